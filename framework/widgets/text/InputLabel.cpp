#include "framework/widgets/text/InputLabel.h"

#include "framework/core/actions/FadeLoopAction.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/graphics/text/GlyphSet.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(InputLabel, Sprite)

namespace {

// The cursor stands on the text's line, centred on it as the line sits in the label, so it
// runs from above the letters to below their baseline; a cursor taller than the line still
// starts no higher than the field's top.
int cursorTop(const Label& label, int cursorHeight) {
    const GlyphSet* font = label.getFont();
    const int lineHeight = font ? font->getLineHeight() : 0;
    const int lineTop = label.getY() + label.getTextBounds().y;
    return std::max(0, lineTop + (lineHeight - cursorHeight) / 2);
}

// The cursor fades in and out at once; the waits between make the blink.
constexpr int kHiddenAlpha = 0;
constexpr int kShownAlpha = 255;
constexpr int kFadeMs = 1;

// The most a character code can be and still be one the fonts draw.
constexpr int kLastFontCharacter = 0xFF;

} // namespace

InputLabel::InputLabel(ConfigNode& definition)
    : Sprite(definition) {
    readDefinition(definition);
    allowed_ = kDefaultCharacterSet;
}

InputLabel::~InputLabel() {
    Dialog::removeListenerFromEveryDialog(this);
}

void InputLabel::readDefinition(ConfigNode& definition) {
    if (const ConfigLeaf* maxLength = findAttribute(definition, "maxlength")) {
        maxLength_ = maxLength->toInt();
    }
    if (const ConfigLeaf* text = findAttribute(definition, "text")) {
        text_ = text->wideValue();
    }
    label_ = makePart<Label>(findDefinition(definition, "label"));
    if (label_) {
        label_->setText(text_);
        addChild(label_.get());
    }
    if (const ConfigLeaf* cursor = findAttribute(definition, "cursorimage")) {
        setCursorImage(
            findImageResource(cursor->narrowValue(), definition.getLeaf("section")->narrowValue()));
    }
    if (const ConfigLeaf* on = findAttribute(definition, "durationon")) {
        const ConfigLeaf* off = findAttribute(definition, "durationoff");
        setCursorDurations(on->toInt(), off ? off->toInt() : on->toInt());
    }
}

void InputLabel::draw(Painter& painter) {
    Sprite::draw(painter);
    if (cursor_ && typing_) {
        int end = 0;
        int top = 0;
        if (label_) {
            const GlyphSet* font = label_->getFont();
            end = label_->getX() + (font ? font->textWidth(text_) : 0);
            top = cursorTop(*label_, cursor_->getHeight());
        }
        cursor_->setX(end);
        cursor_->setY(top);
    }
}

bool InputLabel::hitTest(int x, int y) const {
    return hitTestBox(x, y);
}

void InputLabel::setText(const std::u16string& text) {
    text_ = text;
    if (label_) {
        label_->setText(text_);
    }
    fireCallback(this);
}

void InputLabel::setInputEnabled(bool typing) {
    typing_ = typing;
    showCursor(typing);
}

void InputLabel::showCursor(bool shown) {
    if (cursor_) {
        cursor_->setVisible(shown);
        // A hidden cursor is not stepped, so its blink waits where it was.
        cursor_->setSuspended(!shown);
    }
}

void InputLabel::setCursorImage(PixelBuffer* image) {
    dropCursor();
    if (!image) {
        return;
    }
    cursor_ = new Sprite(0, 0, image);
    addChild(cursor_.get());
    restartBlink();
}

void InputLabel::dropCursor() {
    if (!cursor_) {
        return;
    }
    // The old cursor leaves the field too: left behind it would stand frozen where it was.
    cursor_->clearActions();
    cursor_->setVisible(false);
    cursor_->remove();
    blink_.reset();
    cursor_.reset();
}

void InputLabel::setCursorDurations(int on, int off) {
    durationOn_ = on;
    durationOff_ = off;
    if (cursor_) {
        restartBlink();
    }
}

void InputLabel::restartBlink() {
    // One blink at a time: the old one would go on queueing its own cycles beside the new.
    cursor_->clearActions();
    blink_ =
        new FadeLoopAction(kHiddenAlpha, kShownAlpha, kFadeMs, kFadeMs, durationOn_, durationOff_);
    cursor_->runAction(blink_.get());
    showCursor(typing_);
}

void InputLabel::setEnterCallback(void* userData, KeyCallback callback) {
    enter_ = {userData, callback};
}

void InputLabel::setEscapeCallback(void* userData, KeyCallback callback) {
    escape_ = {userData, callback};
}

bool InputLabel::keyDown(int /*virtualKey*/) {
    return !typing_;
}

bool InputLabel::keyUp(int virtualKey) {
    if (!typing_) {
        return false;
    }
    switch (virtualKey) {
    case kBackspace:
        if (!text_.empty()) {
            setText(text_.substr(0, text_.size() - 1));
        }
        break;
    case kEnter:
        endTyping(enter_);
        break;
    case kEscape:
        endTyping(escape_);
        break;
    default:
        break;
    }
    return true;
}

void InputLabel::endTyping(const KeyTarget& target) {
    setInputEnabled(false);
    if (target.callback) {
        target.callback(target.userData, this);
    }
}

bool InputLabel::character(int charCode) {
    if (!typing_ || charCode < 0 || charCode > kLastFontCharacter) {
        return false;
    }
    const auto typed = static_cast<char16_t>(charCode);
    const bool full = maxLength_ >= 0 && text_.size() >= static_cast<std::size_t>(maxLength_);
    if (full || allowed_.find(typed) == std::u16string::npos) {
        return false;
    }
    setText(text_ + typed);
    return true;
}

bool InputLabel::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    const bool hit = hitTest(x, y);
    setInputEnabled(hit);
    return hit;
}
