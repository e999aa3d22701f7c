/*
 * Turns presses into a checked flag and picks the frame that shows it. leftDown and mouseMove keep
 * the pointer state, leftUp hands a completed press to click, and click changes the flag through
 * setChecked before it runs the callback and plays the sound. Groups have no object of their own:
 * setChecked finds the other members by walking a shared list, which the constructor joins and the
 * destructor leaves.
 */
#include "framework/widgets/controls/Switch.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/sprites/ResourceLookup.h"

#include <algorithm>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(Switch, Sprite)

namespace {

// Every switch alive, where radio groups are found. Main thread only.
std::vector<Switch*>& allSwitches() {
    static std::vector<Switch*> switches;
    return switches;
}

} // namespace

Switch::Switch(ConfigNode& definition)
    : Sprite(definition) {
    readDefinition(definition);
    setupFrameStrip(kFrameCount);
    setWrapStyle(kWrapSwitch);
    // The definition may have set the checked or disabled flag before the strip was set up, so the
    // frame is chosen again.
    showCurrentFrame();
    allSwitches().push_back(this);
}

Switch::~Switch() {
    // The list holds plain pointers, so a destroyed switch left in it would still be reached by
    // the next setChecked of its group.
    std::erase(allSwitches(), this);
    Dialog::removeListenerFromEveryDialog(this);
}

void Switch::readDefinition(ConfigNode& definition) {
    const std::string section = definition.getLeaf("section")->narrowValue();
    if (const ConfigLeaf* image = findAttribute(definition, "image")) {
        Sprite::setImage(findImageResource(image->narrowValue(), section));
        fitToImage();
    }
    if (const ConfigLeaf* mask = findAttribute(definition, "hitmask")) {
        setHitMask(findImageResource(mask->narrowValue(), section));
    }
    if (const ConfigLeaf* group = findAttribute(definition, "groupid")) {
        groupId_ = group->toInt();
    }
    if (const ConfigLeaf* sound = findAttribute(definition, "onsound")) {
        onSound_ = sound->narrowValue();
    }
    if (const ConfigLeaf* sound = findAttribute(definition, "offsound")) {
        offSound_ = sound->narrowValue();
    }
    if (const ConfigLeaf* sound = findAttribute(definition, "soundsection")) {
        soundSection_ = sound->narrowValue();
    }
    if (const ConfigLeaf* enabled = findAttribute(definition, "enabled")) {
        if (!enabled->toBool()) {
            switchEnabled_ = false;
            showCurrentFrame();
        }
    }
    // This must follow the group id, or the rest of the group would stay checked. When several
    // switches of one group are defined as checked, the last one built keeps the mark.
    if (const ConfigLeaf* checked = findAttribute(definition, "checked")) {
        setChecked(checked->toBool());
    }
}

bool Switch::hitTest(int x, int y) const {
    // The box test has to come first: a point just past the right edge would otherwise be read as
    // the start of the next row of the mask.
    return Sprite::hitTest(x, y) && hitMask_.passes(*this, x, y);
}

void Switch::setSwitchEnabled(bool enabled) {
    if (enabled != switchEnabled_) {
        switchEnabled_ = enabled;
        showCurrentFrame();
    }
}

void Switch::setChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    if (checked && groupId_ >= 0) {
        for (Switch* other : allSwitches()) {
            if (other != this && other->groupId_ == groupId_) {
                // The nested call goes no deeper, because unchecking does not walk the list.
                other->setChecked(false);
            }
        }
    }
    checked_ = checked;
    showCurrentFrame();
}

void Switch::setState(int state) {
    if (state != state_) {
        state_ = state;
        showCurrentFrame();
    }
}

void Switch::showCurrentFrame() {
    // Over and checked gives 1 + 4 = frame 5; disabled and checked gives 3 + 4 = frame 7, whatever
    // the pointer state.
    const int frame = (switchEnabled_ ? state_ : kDisabledFrame) + (checked_ ? kCheckedFrames : 0);
    setFrame(frame);
}

void Switch::mouseMove(int x, int y, int keys) {
    const bool hit = hitTest(x, y);
    if (keys & kLeftButtonHeld) {
        setState(stateAfterHeldMove(state_, hit));
        return;
    }
    setState(hit ? kOver : kNormal);
}

bool Switch::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    if (!hitTest(x, y)) {
        return false;
    }
    setState(kPressed);
    return true;
}

bool Switch::leftUp(int x, int y, int /*keys*/) {
    if (!hitTest(x, y)) {
        setState(kNormal);
        return false;
    }
    // A press that began elsewhere did not set the pressed state, so its release here counts only
    // as the pointer resting on the switch.
    if (!switchEnabled_ || state_ != kPressed) {
        setState(kOver);
        return false;
    }
    click();
    // The pointer is still on the switch, but the over look returns only with the next move.
    setState(kNormal);
    return true;
}

void Switch::click() {
    if (groupId_ < 0) {
        setChecked(!checked_);
    } else if (checked_) {
        // The checked option of a group stays checked: there is nothing to change.
        return;
    } else {
        setChecked(true);
    }
    // The sound tells what the click did, whatever the callback goes on to change.
    const std::string& sound = checked_ ? onSound_ : offSound_;
    fireCallback(this);
    playWidgetSound(sound, soundSection_);
}
