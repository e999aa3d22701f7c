/*
 * Connects the settings controls to the game's settings record. The constructor finds the
 * controls, fills them from the record and the display, then wires callbacks that write each
 * change straight back into the record. Volume changes also go to the sound manager at once, while
 * the full-screen choice reaches the display only through OK, which then saves and closes. The
 * record belongs to the settings store and is null without one, so each use checks it.
 */
#include "game/jigsaw/dialogs/DialogSettings.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/Scene.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(DialogSettings, DialogVantry)

namespace {

constexpr int kMaxVolume = 255;

bool displayIsFullScreen() {
    const Renderer* display = Renderer::get();
    return display && display->isFullScreen();
}

// A desktop of at most 800 x 600 runs the game in full screen whatever the setting says.
bool onSmallScreen() {
    return theGameContext && theGameContext->smallScreen;
}

} // namespace

float sliderValueOfVolume(int volume) {
    // Volume 255 gives 1 and volume 51 gives about 0.2.
    return static_cast<float>(volume) * (1.0f / static_cast<float>(kMaxVolume));
}

int volumeOfSliderValue(float value) {
    // The cast drops the fraction before clamping: 0.5 gives 127.5 and so 127, while 1.2 gives
    // 306, which is held at 255.
    return std::clamp(static_cast<int>(value * static_cast<float>(kMaxVolume)), 0, kMaxVolume);
}

DialogSettings::DialogSettings(ConfigNode& definition)
    : DialogVantry(definition) {
    if (SettingsStore* store = SettingsStore::get()) {
        // The address of the store's own record, not a copy: writes through it are what
        // saveToRegistry() later finds, and the record must stay in place while the dialog is in
        // use.
        settings_ = &store->settings();
    }
    effectsSlider_ = findComponentOf<Slider>(*this, kEffectsSlider);
    musicSlider_ = findComponentOf<Slider>(*this, kMusicSlider);
    fullScreenSwitch_ = findComponentOf<Switch>(*this, kFullScreenSwitch);
    hintsSwitch_ = findComponentOf<Switch>(*this, kHintsSwitch);
    if (settings_) {
        // Comes before wire(), so none of this dialog's callbacks is connected while the controls
        // take their first values.
        showSettings(*settings_);
    }
    wire();
    if (fullScreenSwitch_) {
        fullScreenSwitch_->setSwitchEnabled(!onSmallScreen());
    }
}

DialogSettings::~DialogSettings() = default;

void DialogSettings::wire() {
    connect(kEffectsSlider, this, &onSoundVolume, this);
    connect(kMusicSlider, this, &onMusicVolume, this);
    connect(kFullScreenSwitch, this, &onFullScreenSwitch, this);
    connect(kHintsSwitch, this, &onHintsSwitch, this);
    connect(kCreditsButton, this, &onCredits, this);
    // onOk has two overloads, and the cast picks the widget form. That one turns its user data
    // back into a DialogSettings, so `this` is passed as it is, unlike for CANCEL below.
    connect(kOkButton, this, static_cast<WidgetCallback>(&DialogSettings::onOk), this);
    // The closer takes its user data as a node.
    connect(kCancelButton, static_cast<GameNode*>(this),
            static_cast<WidgetCallback>(&DialogVantry::close), this);
}

DialogSettings* DialogSettings::create(Scene& scene) {
    // Getting a dialog the scene already has does not run the constructor again, so its controls
    // stay as they were left unless showSettings() is called.
    return getOrCreateDialog<DialogSettings>(scene, kDefinitionId);
}

DialogSettings* DialogSettings::show(Scene& scene) {
    DialogSettings* dialog = create(scene);
    showDialogOnce(scene, dialog);
    return dialog;
}

void DialogSettings::showSettings(const GameSettings& settings) {
    // Remembered even without a slider, so that a first move that keeps this volume stays silent.
    // Without a record it stays at -1, which no slider value gives, and the first move counts as a
    // change.
    effectsVolume_ = settings.getSoundVolume();
    if (effectsSlider_) {
        effectsSlider_->setValue(sliderValueOfVolume(settings.getSoundVolume()));
    }
    if (musicSlider_) {
        musicSlider_->setValue(sliderValueOfVolume(settings.getMusicVolume()));
    }
    if (fullScreenSwitch_) {
        fullScreenSwitch_->setChecked(displayIsFullScreen() || onSmallScreen());
    }
    if (hintsSwitch_) {
        hintsSwitch_->setChecked(settings.getUseHints());
    }
}

void DialogSettings::onSoundVolume(void* dialog, Sprite* slider) {
    auto& self = *static_cast<DialogSettings*>(dialog);
    // Compared as whole volumes: moving from 0.5 to 0.501 gives 127 both times and is ignored,
    // while 0.503 gives 128.
    const int volume = volumeOfSliderValue(static_cast<Slider*>(slider)->getValue());
    // A drag reports every pointer move, also those that leave the volume as it is (along the
    // track's end, or across it): only a change is heard, once.
    if (volume == self.effectsVolume_) {
        return;
    }
    self.effectsVolume_ = volume;
    if (self.settings_) {
        self.settings_->setSoundVolume(volume);
    }
    if (SoundManager* sound = SoundManager::get()) {
        sound->setSoundVolume(volume);
    }
    // Played last, after the sound manager has the new volume, so the sample is heard at that
    // level.
    playWidgetSound(kSampleSound, kSampleSection);
}

void DialogSettings::onMusicVolume(void* dialog, Sprite* slider) {
    auto& self = *static_cast<DialogSettings*>(dialog);
    // Needs no check for a change as the effects volume does: no sample is played here, and
    // setting the same volume again is harmless.
    const int volume = volumeOfSliderValue(static_cast<Slider*>(slider)->getValue());
    if (self.settings_) {
        self.settings_->setMusicVolume(volume);
    }
    if (SoundManager* sound = SoundManager::get()) {
        sound->setMusicVolume(volume);
    }
}

void DialogSettings::onFullScreenSwitch(void* dialog, Sprite* fullScreenSwitch) {
    auto& self = *static_cast<DialogSettings*>(dialog);
    if (self.settings_) {
        // Only the record changes here; the display waits for OK.
        self.settings_->setFullScreen(static_cast<Switch*>(fullScreenSwitch)->isChecked());
    }
}

void DialogSettings::onHintsSwitch(void* dialog, Sprite* hintsSwitch) {
    auto& self = *static_cast<DialogSettings*>(dialog);
    if (self.settings_) {
        self.settings_->setUseHints(static_cast<Switch*>(hintsSwitch)->isChecked());
    }
}

void DialogSettings::onCredits(void* /*dialog*/, Sprite* /*button*/) {
    Scene* scene = currentScene();
    if (!scene) {
        return;
    }
    // Asks for a plain Dialog, so the credits may be of any dialog class. They open on the current
    // scene, and the settings dialog is not closed.
    Dialog* credits = getOrCreateDialog<Dialog>(*scene, kCreditsId);
    if (!credits) {
        return;
    }
    // The closer takes its user data as a node.
    credits->connect(kOkButton, static_cast<GameNode*>(credits),
                     static_cast<WidgetCallback>(&DialogVantry::close), credits);
    showDialogOnce(*scene, credits);
}

void DialogSettings::onOk(DialogSettings* dialog) {
    if (dialog) {
        dialog->applyAndClose();
    }
}

void DialogSettings::onOk(void* dialog, Sprite* /*button*/) {
    onOk(static_cast<DialogSettings*>(dialog));
}

void DialogSettings::applyAndClose() {
    // The switch, not the record, holds the choice: a change cancelled earlier left the record
    // saying otherwise. A disabled switch is no choice of the player's (a small screen forces
    // full screen), so it leaves the stored setting alone.
    if (fullScreenSwitch_ && fullScreenSwitch_->isSwitchEnabled()) {
        const bool fullScreen = fullScreenSwitch_->isChecked();
        if (settings_) {
            settings_->setFullScreen(fullScreen);
        }
        Renderer* display = Renderer::get();
        // toggleFullScreen() takes no target state, so it may run only when display and choice
        // differ; with both already full screen it would switch to a window.
        if (display && display->isFullScreen() != fullScreen) {
            display->toggleFullScreen();
        }
    }
    if (SettingsStore* store = SettingsStore::get()) {
        // Saved after the full-screen choice is stored, so the save includes it.
        store->saveToRegistry();
    }
    close(this);
}
