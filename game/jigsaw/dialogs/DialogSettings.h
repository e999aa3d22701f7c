#pragma once

#include "game/jigsaw/dialogs/DialogVantry.h"

class ConfigNode;
class GameSettings;
class Scene;
class Slider;
class Sprite;
class Switch;

// The settings: the effects and music volumes, full screen, the hints, and the credits. The
// sliders and switches change the game's settings record as soon as the player moves them, and
// the volumes are heard at once; OK switches the display when the full-screen choice differs
// from it and saves the settings; CANCEL only closes, and what was moved stays in the record
// until the next save.
//
// Opening: DialogSettings::show(scene) from the title screen. A play screen takes the dialog from
// DialogSettings::create(scene), wires OK_BUTTON to its own handler, which calls
// DialogSettings::onOk(dialog) first, and CANCEL_BUTTON, then shows it.
class DialogSettings : public DialogVantry {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinitionId = "DIALOGSETTINGS";
    static constexpr const char* kEffectsSlider = "SLIDER_FXVOL";
    static constexpr const char* kMusicSlider = "SLIDER_MUSICVOL";
    static constexpr const char* kFullScreenSwitch = "SWITCH_FULLSCREEN";
    static constexpr const char* kHintsSwitch = "SWITCH_HINTS";
    static constexpr const char* kCreditsButton = "CREDITS_BUTTON";
    static constexpr const char* kOkButton = "OK_BUTTON";
    static constexpr const char* kCancelButton = "CANCEL_BUTTON";
    // The credits, a sliding dialog that closes on its OK_BUTTON.
    static constexpr const char* kCreditsId = "DIALOGCREDITS";
    // Played after each change of the effects volume, as a sample of it.
    static constexpr const char* kSampleSound = "SOUNDFX_DISABLED_BUTTON";
    static constexpr const char* kSampleSection = "defaultSection";

    // Shows the settings record of the settings store (none without a store) and wires the
    // components. On a small screen the game runs in full screen only, and the switch is off.
    explicit DialogSettings(ConfigNode& definition);
    ~DialogSettings() override;

    // The settings dialog of `scene`, got or made, not shown yet; null when the definition
    // makes no settings dialog.
    static DialogSettings* create(Scene& scene);
    // The same, shown on `scene` (unless it shows it already).
    static DialogSettings* show(Scene& scene);

    // Sets the sliders and the hints switch from `settings`, and the full-screen switch from
    // the display (not from the stored setting, which a small screen overrides).
    void showSettings(const GameSettings& settings);

    // The components' callbacks; the user data is the dialog.
    static void onSoundVolume(void* dialog, Sprite* slider);
    static void onMusicVolume(void* dialog, Sprite* slider);
    static void onFullScreenSwitch(void* dialog, Sprite* fullScreenSwitch);
    static void onHintsSwitch(void* dialog, Sprite* hintsSwitch);
    static void onCredits(void* dialog, Sprite* button);
    // Takes the full-screen choice into the record (while the player may make it), switches the
    // display when it differs, saves the settings and closes.
    static void onOk(DialogSettings* dialog);
    static void onOk(void* dialog, Sprite* button);

private:
    void wire();
    void applyAndClose();

    // The settings store's record; null without a store.
    GameSettings* settings_ = nullptr;
    Slider* effectsSlider_ = nullptr;
    Slider* musicSlider_ = nullptr;
    Switch* fullScreenSwitch_ = nullptr;
    Switch* hintsSwitch_ = nullptr;
    // The effects volume heard last: a move that leaves it as it was plays no sample.
    int effectsVolume_ = -1;
};

// Volumes run from 0 to 255, their sliders from 0 to 1: a volume shows as volume / 255, and a
// slider value gives the whole volume below value x 255 (kept within 0 to 255).
float sliderValueOfVolume(int volume);
int volumeOfSliderValue(float value);
