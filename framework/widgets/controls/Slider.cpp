/*
 * Keeps a number and the place of a knob in step, in both directions. Pointer input runs from the
 * knob to the value: leftDown and mouseMove place the knob, clampKnob bounds it, valueFromKnob
 * reads the number off it, and then the callback runs. The step buttons and outside code run the
 * other way, through setValue to the knob. Both directions share knobPosition_, which keeps the
 * fraction that the drawn knob loses. The knob's own pressed state is what marks a drag: leftDown
 * sets it and leftUp clears it.
 */
#include "framework/widgets/controls/Slider.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/input/InputListenerGroup.h"
#include "framework/core/objects/Rounding.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/sprites/ResourceLookup.h"

#include <algorithm>
#include <cmath>

JIGSAW_DEFINE_CLASS_INFO(Slider, Sprite)

namespace {

// A step button moves the value by this share of the range.
constexpr float kStepShare = 0.1f;

} // namespace

Slider::Slider(ConfigNode& definition)
    : Sprite(definition) {
    readDefinition(definition);
}

Slider::~Slider() {
    Dialog::removeListenerFromEveryDialog(this);
}

// The order matters: the parts are placed from the size that fitToImage gives, and the enabled
// flag and the direction are passed on to parts that must already exist. The range comes after the
// knob's first setValue and only clamps it, and the offsets are just stored.
void Slider::readDefinition(ConfigNode& definition) {
    const std::string section = definition.getLeaf("section")->narrowValue();
    Sprite::setImage(findImageResource(definition.getLeaf("image")->narrowValue(), section));
    fitToImage();
    readButtons(definition);
    if (const ConfigLeaf* enabled = findAttribute(definition, "enabled")) {
        setSliderEnabled(enabled->toBool());
    }
    if (const ConfigLeaf* vertical = findAttribute(definition, "vertical")) {
        setVertical(vertical->toBool());
    }
    if (const ConfigLeaf* minimum = findAttribute(definition, "minvalue")) {
        setMinimum(static_cast<float>(minimum->toDouble()));
    }
    if (const ConfigLeaf* maximum = findAttribute(definition, "maxvalue")) {
        setMaximum(static_cast<float>(maximum->toDouble()));
    }
    if (const ConfigLeaf* offset = findAttribute(definition, "offset1")) {
        offset1_ = offset->toInt();
    }
    if (const ConfigLeaf* offset = findAttribute(definition, "offset2")) {
        offset2_ = offset->toInt();
    }
}

void Slider::readButtons(ConfigNode& definition) {
    knob_ = makePart<Button>(findDefinition(definition, "button"));
    if (knob_) {
        knob_->setCallback(this, &ignorePress);
        // knobHalf takes the anchor point for half the knob's size, which holds only with a centre
        // anchor, so this has to come before setValue.
        knob_->setAnchor(kCenter);
        knob_->setX(getWidth() / 2);
        knob_->setY(getHeight() / 2);
        knobPosition_ = {static_cast<float>(getWidth() / 2), static_cast<float>(getHeight() / 2)};
        addChild(knob_.get());
        setValue(value_);
    }
    increment_ = makePart<Button>(findDefinition(definition, "incbutton"));
    if (increment_) {
        increment_->setCallback(this, &stepUp);
        addChild(increment_.get());
    }
    decrement_ = makePart<Button>(findDefinition(definition, "decbutton"));
    if (decrement_) {
        decrement_->setCallback(this, &stepDown);
        addChild(decrement_.get());
    }
    layOutStepButtons();
}

bool Slider::hitTest(int x, int y) const {
    return hitTestBox(x, y);
}

int Slider::length() const {
    return vertical_ ? getHeight() : getWidth();
}

float Slider::knobHalf() const {
    return vertical_ ? knob_->getAnchorPoint().y : knob_->getAnchorPoint().x;
}

float Slider::knobSize() const {
    return static_cast<float>(vertical_ ? knob_->getHeight() : knob_->getWidth());
}

float& Slider::axisPosition() {
    return vertical_ ? knobPosition_.y : knobPosition_.x;
}

void Slider::setValue(float value) {
    value_ = value;
    if (!knob_) {
        return;
    }
    // For a slider 200 long with both offsets 10 and a knob 20 long, half is 10 and the centre can
    // travel 160 pixels. The value 0.25 in a range of 0 to 1 then puts the centre at 10 + 10 + 40
    // = 60.
    const float half = knobHalf();
    const float track = static_cast<float>(length() - offset1_ - offset2_) - 2.0f * half;
    // The knob shows where in the range the value lies; a value outside the range shows at
    // the end it passed, and an empty range at the start.
    float share = 0.0f;
    if (minimum_ != maximum_) {
        // std::clamp needs its bounds in order, so they are sorted here for a range whose minimum
        // is the larger number. With a range from 10 to 0, the value 8 gives a share of 0.2.
        const float shown =
            std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
        share = std::fabs(minimum_ - shown) / std::fabs(minimum_ - maximum_);
    }
    axisPosition() = static_cast<float>(offset1_) + half + share * track;
    clampKnob();
}

void Slider::setMinimum(float minimum) {
    minimum_ = minimum;
    if (knob_) {
        clampKnob();
    }
}

void Slider::setMaximum(float maximum) {
    maximum_ = maximum;
    if (knob_) {
        clampKnob();
    }
}

void Slider::setOffsets(int start, int end) {
    offset1_ = start;
    offset2_ = end;
}

// Needs a knob, which the callers check for. Only the coordinate along the axis is bounded and
// passed on to the knob. The end bound is applied last, so it wins when the knob is too long for
// its track. Rounding touches only the place given to the button, not the stored position.
void Slider::clampKnob() {
    const float half = knobHalf();
    float& position = axisPosition();
    position = std::max(position, static_cast<float>(offset1_) + half);
    position = std::min(position, static_cast<float>(length() - offset2_) - half);
    if (vertical_) {
        knob_->setY(roundToInt(position));
    } else {
        knob_->setX(roundToInt(position));
    }
    markChanged();
}

void Slider::knobToPointer(int x, int y) {
    // The pointer comes in screen coordinates, while the knob's place counts from the slider's own
    // position.
    axisPosition() = static_cast<float>(vertical_ ? y - getAbsoluteY() : x - getAbsoluteX());
    clampKnob();
}

void Slider::valueFromKnob() {
    const float size = knobSize();
    const float track = static_cast<float>(length() - (offset1_ + offset2_)) - size;
    // A knob that fills its track, or an empty range, has only the one value.
    if (track <= 0.0f || minimum_ == maximum_) {
        value_ = minimum_;
        return;
    }
    // This is the inverse of setValue: in the example there, a centre at 60 gives (60 - 10 - 10) /
    // 160 = 0.25 of the range.
    value_ = minimum_ + (axisPosition() - static_cast<float>(offset1_) - size * 0.5f) / track *
                            (maximum_ - minimum_);
}

void Slider::setSliderEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Each of the three parts is optional, so a null entry is skipped.
    for (Button* button : {knob_.get(), increment_.get(), decrement_.get()}) {
        if (button) {
            button->setButtonEnabled(enabled);
        }
    }
}

void Slider::setVertical(bool vertical) {
    vertical_ = vertical;
    if (knob_) {
        // Both coordinates are reset because the one that ran across the old axis now runs along
        // the new one. value_ stays as it was, even though the knob no longer shows it.
        knobPosition_ = {static_cast<float>(getWidth()) * 0.5f,
                         static_cast<float>(getHeight()) * 0.5f};
        knob_->setX(roundToInt(knobPosition_.x));
        knob_->setY(roundToInt(knobPosition_.y));
        clampKnob();
    }
    layOutStepButtons();
}

void Slider::layOutStepButtons() {
    const int middleX = roundToInt(static_cast<float>(getWidth()) * 0.5f);
    const int middleY = roundToInt(static_cast<float>(getHeight()) * 0.5f);
    // The buttons sit outside the box, against the ends of the track.
    if (decrement_) {
        // A horizontal slider 200 wide gets the right edge of the decrement button at x 0 and the
        // left edge of the increment button at x 200. A vertical one has decrement above and
        // increment below, since its values grow downward.
        decrement_->setAnchor(vertical_ ? kBottom : kRight);
        decrement_->setX(vertical_ ? middleX : 0);
        decrement_->setY(vertical_ ? 0 : middleY);
    }
    if (increment_) {
        increment_->setAnchor(vertical_ ? kTop : kLeft);
        increment_->setX(vertical_ ? middleX : getWidth());
        increment_->setY(vertical_ ? getHeight() : middleY);
    }
}

void Slider::mouseMove(int x, int y, int /*keys*/) {
    // Where the pointer is does not matter, so a drag goes on outside the slider. Past an end the
    // knob stays there, and the callback still runs with the same value.
    if (enabled_ && knob_ && knob_->getState() == Button::kPressed) {
        knobToPointer(x, y);
        valueFromKnob();
        fireCallback(this);
    }
}

bool Slider::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    const bool onKnob = knob_ && knob_->hitTest(x, y);
    const bool onSlider = hitTest(x, y);
    if (enabled_ && knob_) {
        // A press on the knob itself changes no value and calls nothing; the first move after it
        // centres the knob on the pointer. A press on the bare track jumps there at once.
        if (!onKnob && onSlider) {
            knobToPointer(x, y);
            valueFromKnob();
            fireCallback(this);
        }
        if (onKnob || onSlider) {
            // Dragging from here on, whether the press took the knob or the track.
            knob_->setState(Button::kPressed);
        }
    }
    return onKnob || onSlider;
}

bool Slider::leftUp(int x, int y, int /*keys*/) {
    if (knob_ && knob_->hitTest(x, y)) {
        knob_->setState(Button::kOver);
        return true;
    }
    if (knob_) {
        // A release away from the knob must clear the pressed state too, or later moves would go
        // on dragging.
        knob_->setState(Button::kNormal);
    }
    return hitTest(x, y);
}

void Slider::ignorePress(void* /*slider*/, Sprite* /*knob*/) {}

// The user data is the slider that readButtons gave to setCallback. In a range of 0 to 1, a value
// of 0.95 steps to 1.05 and so becomes 1.
void Slider::stepUp(void* slider, Sprite* /*button*/) {
    auto& self = *static_cast<Slider*>(slider);
    const float value = self.value_ + (self.maximum_ - self.minimum_) * kStepShare;
    // A step that reaches an end lands on it exactly.
    self.stepTo(value >= self.maximum_ ? self.maximum_ : value);
}

void Slider::stepDown(void* slider, Sprite* /*button*/) {
    auto& self = *static_cast<Slider*>(slider);
    const float value = self.value_ - (self.maximum_ - self.minimum_) * kStepShare;
    self.stepTo(value <= self.minimum_ ? self.minimum_ : value);
}

void Slider::stepTo(float value) {
    // The value is stored first, so the callback can already read it with getValue.
    setValue(value);
    fireCallback(this);
}

void connectSlider(Sprite& widget, void* userData, WidgetCallback callback,
                   InputListenerGroup* group) {
    // The cast is unchecked, so the widget must really be a Slider.
    auto& slider = static_cast<Slider&>(widget);
    slider.setCallback(userData, callback);
    if (group) {
        group->addListener(&slider, true);
        group->addListener(slider.getIncrementButton(), true);
        group->addListener(slider.getDecrementButton(), true);
    }
}
