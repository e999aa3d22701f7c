#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/controls/Button.h"

class ConfigNode;
class Label;
class Painter;

// A button that shows a text: a child label tinted by the button's state, optionally inside a
// two-line box in the button's own colour. Given a picture and no height, it keeps the picture
// as its four-frame strip and shows the frame of its state under the text, so a blank button
// picture takes a caption from the texts (and a language's captions with them); otherwise it
// shows no picture at all.
class TextButton : public Button {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The button's attributes, then "height" (the button's one frame; 0 when absent, unless
    // the button has a picture), "textcolor", "label" (a definition, made by its class name
    // and centred on the button) and "drawbox". Without "label" the button shows no text and
    // its colours change nothing.
    explicit TextButton(ConfigNode& definition);
    ~TextButton() override;

    // The frame of the state when the button keeps its picture, then the box when asked for;
    // the text is the label child's.
    void draw(Painter& painter) override;
    // Re-colours the label when the frame to show changes.
    void showState(int state) override;

    // 0xRRGGBB: the label's colour in the normal state; the other states derive theirs from it.
    void setTextColor(int colour);
    // Gives the label the colour of the current state and lays its text out again in it.
    void updateLabelColor();

    int getTextColor() const { return textColour_; }
    bool drawsBox() const { return drawBox_; }
    bool drawsPicture() const { return drawsPicture_; }
    Label* getLabel() const { return label_.get(); }

private:
    void readDefinition(ConfigNode& definition);

    Holder<Label> label_;
    int textColour_ = 0;
    bool drawBox_ = true;
    bool drawsPicture_ = false;
};
