#pragma once

#include "platform/display/ScreenMapping.h"
#include "platform/input/MessageQueue.h"
#include "platform/input/Messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_WindowEvent;

namespace platform {

// Turns the host's events into the game's window messages: the only place that knows both.
//
// - Keys arrive as virtual-key codes: letters as their upper-case codes, digits as theirs, both
//   Shift keys as VK_SHIFT, both Ctrl keys as VK_CONTROL, both Alt keys as VK_MENU. A key held
//   with Alt (and without Ctrl), and the Alt keys themselves, are system keys. A key held down
//   repeats as further key-downs.
// - Typed text arrives as one character message per character, each a single byte: characters
//   above 255 cannot be typed into the game and are dropped. Backspace, Tab, Enter and Escape
//   add their control characters after their key-downs.
// - Mouse buttons carry the mouse-key flags of the buttons held after the event and of Shift and
//   Ctrl; every second click in a row is a double click. While a button is held the pointer is
//   captured, so moves and the release outside the window still arrive. Moves waiting in the
//   queue are merged into the latest one.
// - Pointer positions are in screen pixels (the game's logical screen, scaled in full screen),
//   also outside the window.
// - The window's close box, focus, minimising, maximising, restoring, moving and exposure
//   arrive as the messages of the same name.
class InputTranslator {
public:
    // The current mapping from window pixels to screen pixels; asked for at every pointer event.
    using MappingSource = std::function<ScreenMapping()>;

    // Without a mapping, window pixels are screen pixels.
    void setPointerMapping(MappingSource source) { mapping_ = std::move(source); }

    void translate(const SDL_Event& event, MessageQueue& queue);

    // This translator as the queue's translator; it must outlive its use there.
    MessageQueue::Translator asQueueTranslator() {
        return [this](const SDL_Event& event, MessageQueue& queue) { translate(event, queue); };
    }

    // The MK_ button flags held now; the pointer is captured while any is.
    std::uintptr_t heldButtons() const { return heldButtons_; }

    // The virtual-key code of a host key code; 0 for keys the game has no code for.
    static int virtualKey(std::int32_t hostKey);

private:
    void translateKey(const SDL_KeyboardEvent& key, bool down, MessageQueue& queue);
    void translateText(std::string_view utf8, WindowHandle window, MessageQueue& queue);
    void translateButton(const SDL_MouseButtonEvent& button, bool down, MessageQueue& queue);
    void translateMotion(const SDL_MouseMotionEvent& motion, MessageQueue& queue);
    void translateWindowEvent(const SDL_WindowEvent& event, MessageQueue& queue);

    std::intptr_t pointerParameter(int windowX, int windowY) const;
    void holdButtons(std::uintptr_t buttons);

    MappingSource mapping_;
    std::uintptr_t heldButtons_ = 0;
};

// The code points of UTF-8 text, in order. Bytes that do not form a valid character (stray
// continuation bytes, cut or overlong sequences, surrogates, values beyond U+10FFFF) are skipped.
std::u32string decodeUtf8(std::string_view utf8);

} // namespace platform
