#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/sprites/Sprite.h"

class Button;
class ConfigNode;

// A value between a minimum and a maximum, shown as the place of a knob on a track. The player
// drags the knob, presses the track to move the knob there, or steps the value by a tenth of
// the range with the optional increment and decrement buttons, which sit just outside the
// track's ends. Every change the player makes calls the callback; setValue does not.
//
// The knob is a button centred on its place; the slider drives its state itself, so the knob's
// own listener is in no group. The track is the slider's box less two margins at its ends,
// which the knob's centre does not enter together with half the knob.
class Slider : public Sprite, public InputListener, public WidgetCallbackSlot {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The sprite's attributes, then "section" and "image" (the slider takes the image's size,
    // 0 x 0 without one), "button" (the knob), "incbutton", "decbutton", "enabled",
    // "vertical", "minvalue", "maxvalue", "offset1" and "offset2". Without "button" the slider
    // has no knob: it keeps its value and takes presses, but shows and moves nothing.
    explicit Slider(ConfigNode& definition);
    // Leaves every input group it is in.
    ~Slider() override;

    // The slider's box, without its anchor offset.
    bool hitTest(int x, int y) const override;

    // Stores the value and moves the knob to its place; no callback. A value outside the range
    // is kept as it is, but its knob stops at the end of the track.
    void setValue(float value);
    float getValue() const { return value_; }
    // Each keeps the knob inside the track; the knob moves to the value at the next setValue.
    void setMinimum(float minimum);
    void setMaximum(float maximum);
    float getMinimum() const { return minimum_; }
    float getMaximum() const { return maximum_; }
    // Margins at the start and the end of the track; taken up at the next placement.
    void setOffsets(int start, int end);
    int getOffset1() const { return offset1_; }
    int getOffset2() const { return offset2_; }

    // Passed on to the knob and the step buttons, which show it; a disabled slider ignores the
    // pointer but still takes presses on it.
    void setSliderEnabled(bool enabled);
    bool isSliderEnabled() const { return enabled_; }
    // The knob goes to the middle of the slider and the step buttons to the new ends.
    void setVertical(bool vertical);
    bool isVertical() const { return vertical_; }

    void mouseMove(int x, int y, int keys) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;

    Button* getKnob() const { return knob_.get(); }
    Button* getIncrementButton() const { return increment_.get(); }
    Button* getDecrementButton() const { return decrement_.get(); }
    // Where the knob's centre is, along both axes, before rounding to pixels.
    const PointF& getKnobPosition() const { return knobPosition_; }

private:
    void readDefinition(ConfigNode& definition);
    void readButtons(ConfigNode& definition);
    static void ignorePress(void* slider, Sprite* knob);
    static void stepUp(void* slider, Sprite* button);
    static void stepDown(void* slider, Sprite* button);
    void stepTo(float value);
    void layOutStepButtons();

    // Along the slider's axis: its length, the knob's half size and size, and the knob's place.
    int length() const;
    float knobHalf() const;
    float knobSize() const;
    float& axisPosition();
    void clampKnob();
    void knobToPointer(int x, int y);
    void valueFromKnob();

    bool enabled_ = true;
    bool vertical_ = false;
    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    int offset1_ = 0;
    int offset2_ = 0;
    PointF knobPosition_;
    Holder<Button> knob_;
    Holder<Button> increment_;
    Holder<Button> decrement_;
};

// Connects a slider: user data and callback, and the listeners of the slider, its increment
// button and its decrement button at the front of the group, so the group begins decrement,
// increment, slider.
void connectSlider(Sprite& widget, void* userData, WidgetCallback callback,
                   InputListenerGroup* group);
