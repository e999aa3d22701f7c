/*
 * Turns mouse events into button states and states into frames of the image strip. The mouse
 * handlers decide the next state, setState stores a change, and showState picks the frame. A press
 * only marks the button; the callback runs on a release over it while it is pressed and enabled.
 */
#include "framework/widgets/controls/Button.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/sprites/ResourceLookup.h"

JIGSAW_DEFINE_CLASS_INFO(Button, Sprite)

Button::Button(ConfigNode& definition)
    : Sprite(definition) {
    readDefinition(definition);
    makeFrameStrip();
    setWrapStyle(kWrapSwitch);
    // Runs after the strip is set up, so the frame is chosen from the divided image.
    showState(state_);
}

Button::Button(int x, int y, PixelBuffer* image, void* userData, WidgetCallback callback)
    : Sprite(x, y, 0, 0) {
    setCallback(userData, callback);
    // This also sets up the frame strip, which showState below relies on.
    Button::setImage(image);
    setWrapStyle(kWrapSwitch);
    showState(state_);
}

Button::~Button() {
    // Keeps dialogs from calling a button that no longer exists.
    Dialog::removeListenerFromEveryDialog(this);
}

void Button::readDefinition(ConfigNode& definition) {
    if (const ConfigLeaf* enabled = findAttribute(definition, "enabled")) {
        if (!enabled->toBool()) {
            buttonEnabled_ = false;
            showState(state_);
        }
    }
    if (const ConfigLeaf* mask = findAttribute(definition, "hitmask")) {
        setHitMask(
            findImageResource(mask->narrowValue(), definition.getLeaf("section")->narrowValue()));
    }
    if (const ConfigLeaf* sound = findAttribute(definition, "clicksound")) {
        clickSound_ = sound->narrowValue();
    }
    if (const ConfigLeaf* sound = findAttribute(definition, "oversound")) {
        overSound_ = sound->narrowValue();
    }
    if (const ConfigLeaf* section = findAttribute(definition, "soundsection")) {
        soundSection_ = section->narrowValue();
    }
}

void Button::makeFrameStrip() {
    setupFrameStrip(kFrameCount);
}

bool Button::hitTest(int x, int y) const {
    return Sprite::hitTest(x, y) && hitMask_.passes(*this, x, y);
}

void Button::setImage(PixelBuffer* image) {
    if (image == getImage()) {
        return;
    }
    Sprite::setImage(image);
    makeFrameStrip();
}

void Button::setButtonEnabled(bool enabled) {
    if (enabled != buttonEnabled_) {
        buttonEnabled_ = enabled;
        // The state itself is unchanged, so setState would skip the redraw; the frame is chosen
        // again directly.
        showState(state_);
    }
}

void Button::setState(int state) {
    if (state != state_) {
        state_ = state;
        showState(state);
    }
}

void Button::showState(int state) {
    // setFrame leaves a frame that is shown already as it is.
    setFrame(frameOfState(state));
}

void Button::mouseMove(int x, int y, int keys) {
    const bool hit = hitTest(x, y);
    if (keys & kLeftButtonHeld) {
        setState(stateAfterHeldMove(state_, hit));
        return;
    }
    if (!hit) {
        setState(kNormal);
        return;
    }
    // Only the step from normal to over makes the sound; further moves across the button find it
    // in kOver and stay silent.
    if (state_ == kNormal) {
        playWidgetSound(overSound_, soundSection_);
    }
    setState(kOver);
}

bool Button::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    if (!hitTest(x, y)) {
        return false;
    }
    playWidgetSound(clickSound_, soundSection_);
    setState(kPressed);
    return true;
}

bool Button::leftUp(int x, int y, int /*keys*/) {
    if (!hitTest(x, y)) {
        setState(kNormal);
        return false;
    }
    // A release without a press on this button, say in state kOver, does not fire and returns
    // false. Enabled is tested here and not in leftDown, so a disabled button still shows the
    // press.
    const bool fired = buttonEnabled_ && state_ == kPressed;
    if (fired) {
        fireCallback(this);
    }
    // The state is written after the callback, so the callback must leave the button alive. After
    // firing, the button goes to normal even though the pointer is on it; the next move without
    // the button held brings it back to kOver.
    setState(fired ? kNormal : kOver);
    return fired;
}
