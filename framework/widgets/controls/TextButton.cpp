#include "framework/widgets/controls/TextButton.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Color.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/text/Label.h"

#include <cstdint>

JIGSAW_DEFINE_CLASS_INFO(TextButton, Button)

namespace {

constexpr int kDisabledColour = 0x888888;
// Over and pressed tints: light ones for a bright text colour, dark ones for a dark one.
constexpr int kBrightOverColour = 0x88FFFF;
constexpr int kBrightPressedColour = 0x44AAAA;
constexpr int kDarkOverColour = 0x008888;
constexpr int kDarkPressedColour = 0x004444;

// A colour whose channels sum past half of their full sum counts as bright.
bool isBright(int colour) {
    const int sum = ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF);
    return sum > 384;
}

} // namespace

TextButton::TextButton(ConfigNode& definition)
    : Button(definition) {
    readDefinition(definition);
    updateLabelColor();
}

TextButton::~TextButton() = default;

void TextButton::readDefinition(ConfigNode& definition) {
    // A picture with no height asked for stays the button's four-frame strip, shown under the
    // text; otherwise the button is one frame of the height asked for and its picture, if any,
    // is never shown.
    drawsPicture_ = getImage() && !findAttribute(definition, "height");
    if (!drawsPicture_) {
        Sprite::setHeight(definition.getLeaf("height")->toInt());
        setupFrameStrip(1);
    }
    if (const ConfigLeaf* colour = findAttribute(definition, "textcolor")) {
        textColour_ = colour->toInt();
    }
    label_ = makePart<Label>(findDefinition(definition, "label"));
    if (label_) {
        const int width = getWidth();
        const int height = getHeight();
        label_->setSize(width, height);
        label_->setAlignH(Label::kAlignCenter);
        label_->setAlignV(Label::kAlignMiddle);
        label_->setAnchor(kCenter);
        label_->setX(width / 2);
        label_->setY(height / 2);
        addChild(label_.get());
    }
    if (const ConfigLeaf* drawBox = findAttribute(definition, "drawbox")) {
        drawBox_ = drawBox->toBool();
    }
}

void TextButton::draw(Painter& painter) {
    if (drawsPicture_) {
        Button::draw(painter);
    }
    if (drawBox_) {
        const Color saved = painter.getColor();
        const int colour = getColor();
        painter.setColor(Color(static_cast<std::uint32_t>(colour)));
        painter.drawRectAt(getX(), getY(), getWidth(), getHeight());
        // The inner line contrasts with the outer one.
        painter.setColor(Color(isBright(colour) ? 0x000000u : 0xFFFFFFu));
        painter.drawRectAt(getX() + 1, getY() + 1, getWidth() - 2, getHeight() - 2);
        painter.setColor(saved);
    }
    clearDirty();
}

void TextButton::showState(int state) {
    if (frameOfState(state) == getCurrentFrame()) {
        return;
    }
    Button::showState(state);
    updateLabelColor();
}

void TextButton::setTextColor(int colour) {
    textColour_ = colour;
    updateLabelColor();
}

void TextButton::updateLabelColor() {
    if (!label_) {
        return;
    }
    const bool bright = isBright(textColour_);
    if (!isButtonEnabled()) {
        label_->setColor(kDisabledColour);
    } else if (getState() == kNormal) {
        label_->setColor(textColour_);
    } else if (getState() == kOver) {
        label_->setColor(bright ? kBrightOverColour : kDarkOverColour);
    } else if (getState() == kPressed) {
        label_->setColor(bright ? kBrightPressedColour : kDarkPressedColour);
    }
    // The label renders its text into its own image, which must be made again in the new colour.
    label_->layout();
}
