#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/controls/Button.h"

class ConfigNode;
class Label;
class Painter;

// A button that shows a text instead of its image: a child label tinted by the button's state,
// optionally inside a two-line box in the button's own colour.
class TextButton : public Button {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The button's attributes, then "height" (the button's one frame; 0 when absent),
    // "textcolor", "label" (a definition, made by its class name and centred on the button)
    // and "drawbox". Without "label" the button shows no text and its colours change nothing.
    explicit TextButton(ConfigNode& definition);
    ~TextButton() override;

    // The box, when asked for; the text is the label child's. The image is never drawn.
    void draw(Painter& painter) override;
    // Re-colours the label when the frame to show changes.
    void showState(int state) override;

    // 0xRRGGBB: the label's colour in the normal state; the other states derive theirs from it.
    void setTextColor(int colour);
    // Gives the label the colour of the current state and lays its text out again in it.
    void updateLabelColor();

    int getTextColor() const { return textColour_; }
    bool drawsBox() const { return drawBox_; }
    Label* getLabel() const { return label_.get(); }

private:
    void readDefinition(ConfigNode& definition);

    Holder<Label> label_;
    int textColour_ = 0;
    bool drawBox_ = true;
};
