#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/HitMask.h"
#include "framework/widgets/controls/PressTracking.h"
#include "framework/widgets/sprites/Sprite.h"

#include <string>

class ConfigNode;

// A two-state button: a check box, or one option of a radio group. Its image is a vertical
// strip of eight frames, the normal, over, pressed and disabled looks unchecked and then the
// same four checked. A click (a press and a release on it) toggles a switch of no group; in a
// group it checks the switch and unchecks the group's others, and clicking the checked one
// changes nothing. Each click that changes it calls the callback and plays the on or off sound.
//
// Group numbers are program-wide: every switch with the same group id 0 or above is in the
// same group, whichever dialog it is in.
class Switch : public Sprite, public InputListener, public WidgetCallbackSlot {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum State : int { kNormal = kPressNormal, kOver = kPressOver, kPressed = kPressPressed };
    static constexpr int kDisabledFrame = 3;
    // Added to the frame of a checked switch.
    static constexpr int kCheckedFrames = 4;
    static constexpr int kFrameCount = 8;
    static constexpr int kNoGroup = -1;

    // The sprite's attributes, then "image" with "section" (the switch takes the image's size),
    // "hitmask" with "section", "groupid", "onsound", "offsound", "soundsection", "enabled" and
    // "checked"; the image becomes a strip of eight frames.
    explicit Switch(ConfigNode& definition);
    // Leaves the radio groups and every input group it is in.
    ~Switch() override;

    // The box of the frame shown, shaped by the hit mask when there is one.
    bool hitTest(int x, int y) const override;
    // The switch's own flag: a disabled switch shows its disabled frame and ignores clicks.
    virtual void setSwitchEnabled(bool enabled);

    // Checking a switch of a group unchecks the group's others first. No callback, no sound.
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }

    void mouseMove(int x, int y, int keys) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;

    // kNoGroup, or the number of the radio group.
    int getGroupId() const { return groupId_; }
    int getState() const { return state_; }
    bool isSwitchEnabled() const { return switchEnabled_; }
    const std::string& getOnSound() const { return onSound_; }
    const std::string& getOffSound() const { return offSound_; }
    const std::string& getSoundSection() const { return soundSection_; }

    // A 32-bit picture, or null for none.
    void setHitMask(PixelBuffer* mask) { hitMask_.set(mask); }
    MemoryBuffer32* getHitMask() const { return hitMask_.get(); }

private:
    void readDefinition(ConfigNode& definition);
    void setState(int state);
    void showCurrentFrame();
    void click();

    int state_ = kNormal;
    bool switchEnabled_ = true;
    bool checked_ = false;
    int groupId_ = kNoGroup;
    std::string onSound_;
    std::string offSound_;
    std::string soundSection_;
    HitMask hitMask_;
};
