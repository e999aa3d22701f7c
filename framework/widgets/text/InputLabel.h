#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/core/objects/Holder.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/sprites/Sprite.h"

#include <string>

class ConfigNode;
class FadeLoopAction;
class Label;
class Painter;

// A one-line text field, as the new-player dialog takes the player's name with. A press on it
// starts typing and a press elsewhere ends it; while typing it takes the characters of the
// fonts' character set (up to its maximum length), Backspace takes the last one off, and
// Enter or Escape end typing and call the owner. A blinking cursor stands at the end of the
// text while typing. The text shows through a child label.
//
// Its change callback (connectWidget) is called on every change of the text.
class InputLabel : public Sprite, public InputListener, public WidgetCallbackSlot {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    using KeyCallback = void (*)(void* userData, InputLabel* field);

    static constexpr int kNoLimit = -1;
    static constexpr int kDefaultDuration = 500;
    // Virtual keys the field answers while typing.
    static constexpr int kBackspace = 8;
    static constexpr int kEnter = 13;
    static constexpr int kEscape = 27;

    // The sprite's attributes, then "maxlength", "text", "label" (a definition made by its
    // class name, which shows the text), "cursorimage" with "section", "durationon" and
    // "durationoff" (only read with "durationon", which it defaults to). Without "label" the
    // field keeps and edits its text but shows none.
    explicit InputLabel(ConfigNode& definition);
    // Leaves every input group it is in.
    ~InputLabel() override;

    // The field's image; then, while typing, puts the cursor at the end of the text, centred
    // on the text's line.
    void draw(Painter& painter) override;
    // The field's box, without its anchor offset.
    bool hitTest(int x, int y) const override;

    // Shows the text and calls the change callback.
    void setText(const std::u16string& text);
    const std::u16string& getText() const { return text_; }
    // Typing on shows the blinking cursor; off hides it and stops its blinking.
    void setInputEnabled(bool typing);
    bool isInputEnabled() const { return typing_; }
    // A new cursor of that picture at the end of the text, blinking afresh; null takes the
    // cursor away.
    void setCursorImage(PixelBuffer* image);
    // Each blink shows the cursor for `off` ms and hides it for `on` ms; a blink under way
    // starts again with the new times.
    void setCursorDurations(int on, int off);
    int getDurationOn() const { return durationOn_; }
    int getDurationOff() const { return durationOff_; }
    // kNoLimit, or the most characters the player may type.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    int getMaxLength() const { return maxLength_; }
    // What Enter and Escape call, with the user data given here, after typing has ended.
    void setEnterCallback(void* userData, KeyCallback callback);
    void setEscapeCallback(void* userData, KeyCallback callback);

    // While typing, key-downs go on to the group's other listeners; while not, the field
    // takes them all.
    bool keyDown(int virtualKey) override;
    // While typing every key-up is taken; Backspace, Enter and Escape act on it.
    bool keyUp(int virtualKey) override;
    // Takes a typed character of the allowed set while there is room. Characters outside the
    // 8-bit set the fonts draw are refused, never cut down to their low byte.
    bool character(int charCode) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;

    Label* getLabel() const { return label_.get(); }
    Sprite* getCursor() const { return cursor_.get(); }
    const std::u16string& getAllowedCharacters() const { return allowed_; }

private:
    struct KeyTarget {
        void* userData = nullptr;
        KeyCallback callback = nullptr;
    };

    void readDefinition(ConfigNode& definition);
    void showCursor(bool shown);
    void restartBlink();
    void dropCursor();
    void endTyping(const KeyTarget& target);

    std::u16string text_;
    std::u16string allowed_;
    bool typing_ = false;
    int maxLength_ = kNoLimit;
    Holder<Label> label_;
    Holder<Sprite> cursor_;
    Holder<FadeLoopAction> blink_;
    int durationOn_ = kDefaultDuration;
    int durationOff_ = kDefaultDuration;
    KeyTarget enter_;
    KeyTarget escape_;
};
