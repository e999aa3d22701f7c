#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/HitMask.h"
#include "framework/widgets/controls/PressTracking.h"
#include "framework/widgets/sprites/Sprite.h"

#include <string>

class ConfigNode;

// A sprite the player presses. Its image is a vertical strip of four frames: normal, under the
// pointer, pressed and disabled. It follows the pointer, plays an over sound when the pointer
// comes onto it and a click sound when pressed, and calls its callback on the release of a
// press that began on it (also after the pointer left and came back with the button held). A
// release off the button cancels.
//
// Being disabled (setButtonEnabled) is the button's own flag: it shows the disabled frame and
// never fires, but still takes presses and plays its click sound. The listener's flag
// (setEnabled) is another matter: it decides whether the button gets input at all.
//
// connectWidget gives the button its callback (setCallback) and its place in an input group.
class Button : public Sprite, public InputListener, public WidgetCallbackSlot {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum State : int { kNormal = kPressNormal, kOver = kPressOver, kPressed = kPressPressed };
    static constexpr int kDisabledFrame = 3;
    static constexpr int kFrameCount = 4;

    // The sprite's attributes, then "enabled", "hitmask" with "section", "clicksound",
    // "oversound" and "soundsection"; the image becomes a strip of four frames.
    explicit Button(ConfigNode& definition);
    // At (x, y) with the four-frame strip `image` (the button is one frame high), firing
    // `callback` with `userData`.
    Button(int x, int y, PixelBuffer* image, void* userData, WidgetCallback callback);
    // Leaves every input group it is in: the groups keep plain pointers.
    ~Button() override;

    // The box of the frame shown, shaped by the hit mask when there is one.
    bool hitTest(int x, int y) const override;
    // A new image is made a four-frame strip and shows its first frame; the state and the
    // enabled flag show again at the next showState.
    void setImage(PixelBuffer* image) override;

    virtual void setButtonEnabled(bool enabled);
    // One of State; shown at once.
    virtual void setState(int state);
    // Shows the frame of `state`, or the disabled frame while disabled.
    virtual void showState(int state);

    void mouseMove(int x, int y, int keys) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;

    // Names of sound resources of the sound section; buttons made in code get theirs so.
    void setClickSound(const std::string& name) { clickSound_ = name; }
    void setSoundSection(const std::string& name) { soundSection_ = name; }
    const std::string& getClickSound() const { return clickSound_; }
    const std::string& getOverSound() const { return overSound_; }
    const std::string& getSoundSection() const { return soundSection_; }

    // A 32-bit picture, or null for none.
    void setHitMask(PixelBuffer* mask) { hitMask_.set(mask); }
    MemoryBuffer32* getHitMask() const { return hitMask_.get(); }

    int getState() const { return state_; }
    bool isButtonEnabled() const { return buttonEnabled_; }

protected:
    // The frame `state` shows, given the enabled flag.
    int frameOfState(int state) const { return buttonEnabled_ ? state : kDisabledFrame; }

private:
    void readDefinition(ConfigNode& definition);
    void makeFrameStrip();

    int state_ = kNormal;
    bool buttonEnabled_ = true;
    std::string clickSound_;
    std::string overSound_;
    std::string soundSection_;
    HitMask hitMask_;
};
