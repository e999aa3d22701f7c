/*
 * Sorts SDL events by type into handlers that build Message records and post them to the queue
 * they are given. Keys and typed text take separate paths, and both can produce WM_CHAR. Button
 * and motion events share the held-button flags, which holdButtons updates before the message is
 * built, so wParam shows the state after the event. Pointer positions go through the optional
 * mapping and are then packed into lParam, while window events bypass both the flags and the
 * mapping.
 */
#include "platform/input/InputTranslator.h"

#include <SDL.h>

namespace platform {

namespace {

// Bits of a key message's lParam: a repeat count of 1, Alt held, the key already down before,
// and the key being released.
constexpr std::intptr_t kRepeatCountOne = 1;
constexpr std::intptr_t kAltHeld = std::intptr_t(1) << 29;
constexpr std::intptr_t kWasDown = std::intptr_t(1) << 30;
constexpr std::intptr_t kReleased = std::intptr_t(1) << 31;

// The handle is the SDL_Window pointer itself, which translateWindowEvent casts back. Id 0 means
// the event belongs to no window and gives null.
WindowHandle windowOf(Uint32 windowId) {
    return windowId != 0 ? static_cast<WindowHandle>(SDL_GetWindowFromID(windowId)) : nullptr;
}

bool isAltKey(SDL_Keycode key) {
    return key == SDLK_LALT || key == SDLK_RALT;
}

// SDL sends no text event for these keys, so translateKey makes their WM_CHAR from the key-down. 0
// means the key has no control character.
int controlCharacter(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

std::uintptr_t buttonFlag(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return MK_MBUTTON;
    case SDL_BUTTON_X1:
        return MK_XBUTTON1;
    case SDL_BUTTON_X2:
        return MK_XBUTTON2;
    default:
        return 0;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3 and sets bit n-1 for button n, which is not
// the MK_ layout, so each bit is translated. Left and right held is state 5 in SDL and becomes
// MK_LBUTTON | MK_RBUTTON, which is 3.
std::uintptr_t buttonFlags(Uint32 state) {
    std::uintptr_t flags = 0;
    for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
        if (state & SDL_BUTTON(button)) {
            flags |= buttonFlag(button);
        }
    }
    return flags;
}

// SDL's mouse events carry no modifiers, so these are read from the keyboard state at the time of
// translation.
std::uintptr_t modifierFlags() {
    const SDL_Keymod mod = SDL_GetModState();
    std::uintptr_t flags = 0;
    if (mod & KMOD_SHIFT) {
        flags |= MK_SHIFT;
    }
    if (mod & KMOD_CTRL) {
        flags |= MK_CONTROL;
    }
    return flags;
}

// The message numbers of one button: down, up, double click.
struct ButtonMessages {
    std::uint32_t down;
    std::uint32_t up;
    std::uint32_t doubleClick;
};

// False for the side buttons: they count as held through buttonFlag but post no message of their
// own.
bool buttonMessages(Uint8 button, ButtonMessages& out) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        out = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        return true;
    case SDL_BUTTON_RIGHT:
        out = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
        return true;
    case SDL_BUTTON_MIDDLE:
        out = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
        return true;
    default:
        return false;
    }
}

} // namespace

// The lead byte gives the sequence length and its top bits, and each continuation byte adds six
// more. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t codePoint = 0;
        // The lowest value that needs this many bytes. Anything below it is an overlong form: C0
        // 80 decodes to 0, which is under 0x80, and is dropped.
        char32_t smallest = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            ++i; // a stray continuation byte or an invalid lead
            continue;
        }
        int taken = 1;
        // Stops at the first byte that is not a continuation, without consuming it, so that byte
        // is decoded afresh as a lead: E2 41 drops the E2 but still yields 'A'.
        while (taken < length && i + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        const bool valid = taken == length && codePoint >= smallest && codePoint <= 0x10FFFF &&
                           (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (valid) {
            out.push_back(codePoint);
        }
    }
    return out;
}

// The ranges rely on SDL numbering those keys consecutively, and on the virtual-key codes doing
// the same. Keys outside them go through the switch.
int InputTranslator::virtualKey(std::int32_t hostKey) {
    if (hostKey >= SDLK_a && hostKey <= SDLK_z) {
        return 'A' + (hostKey - SDLK_a);
    }
    if (hostKey >= SDLK_0 && hostKey <= SDLK_9) {
        return hostKey;
    }
    if (hostKey >= SDLK_F1 && hostKey <= SDLK_F12) {
        return VK_F1 + (hostKey - SDLK_F1);
    }
    // Keypad 3 gives 0x60 + 1 + 2 = 0x63. SDL places keypad 0 after keypad 9, so it cannot join
    // this range and has its own case below.
    if (hostKey >= SDLK_KP_1 && hostKey <= SDLK_KP_9) {
        return VK_NUMPAD0 + 1 + (hostKey - SDLK_KP_1);
    }
    switch (hostKey) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_CLEAR:
        return VK_CLEAR;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_LGUI:
        return VK_LWIN;
    case SDLK_RGUI:
        return VK_RWIN;
    case SDLK_APPLICATION:
        return VK_APPS;
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
        return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    case SDLK_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return VK_SCROLL;
    case SDLK_SEMICOLON:
        return VK_OEM_1;
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_BACKQUOTE:
        return VK_OEM_3;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_BACKSLASH:
        return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    case SDLK_QUOTE:
        return VK_OEM_7;
    default:
        return 0;
    }
}

void InputTranslator::translate(const SDL_Event& event, MessageQueue& queue) {
    switch (event.type) {
    case SDL_KEYDOWN:
        translateKey(event.key, true, queue);
        break;
    case SDL_KEYUP:
        translateKey(event.key, false, queue);
        break;
    case SDL_TEXTINPUT:
        translateText(event.text.text, windowOf(event.text.windowID), queue);
        break;
    case SDL_MOUSEBUTTONDOWN:
        translateButton(event.button, true, queue);
        break;
    case SDL_MOUSEBUTTONUP:
        translateButton(event.button, false, queue);
        break;
    case SDL_MOUSEMOTION:
        translateMotion(event.motion, queue);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, queue);
        break;
    case SDL_QUIT:
        // SIGINT or SIGTERM: the game closes as if its close box had been clicked.
        queue.post(Message{nullptr, WM_CLOSE, 0, 0});
        break;
    default:
        break;
    }
}

void InputTranslator::translateKey(const SDL_KeyboardEvent& key, bool down, MessageQueue& queue) {
    SDL_Keycode hostKey = key.keysym.sym;
    int code = virtualKey(hostKey);
    if (code == 0) {
        // A key of another layout: its place on the keyboard gives its code.
        code = virtualKey(SDL_GetKeyFromScancode(key.keysym.scancode));
        if (code == 0) {
            return;
        }
    }
    // The Alt key is tested by itself as well, because its own release can arrive with KMOD_ALT
    // already cleared.
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || isAltKey(hostKey);
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    // Ctrl only decides the message number: a key with Ctrl and Alt posts WM_KEYDOWN or WM_KEYUP,
    // yet its lParam still has the Alt bit.
    const bool system = alt && !ctrl;

    std::intptr_t lParam = kRepeatCountOne;
    if (alt) {
        lParam |= kAltHeld;
    }
    // A key being released was necessarily down before, so releases set this bit as well. Without
    // Alt, a first press is 1, a repeat 0x40000001 and a release 0xC0000001.
    if (!down || key.repeat) {
        lParam |= kWasDown;
    }
    if (!down) {
        lParam |= kReleased;
    }
    const WindowHandle window = windowOf(key.windowID);
    const std::uint32_t message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    queue.post(Message{window, message, static_cast<std::uintptr_t>(code), lParam});

    // Posted after the key-down so that the game sees the key before its character. Repeats pass
    // here too, so a held Backspace keeps producing characters, while system keys produce none.
    if (down && !system) {
        if (const int control = controlCharacter(hostKey)) {
            queue.post(Message{window, WM_CHAR, static_cast<std::uintptr_t>(control), lParam});
        }
    }
}

void InputTranslator::translateText(std::string_view utf8, WindowHandle window,
                                    MessageQueue& queue) {
    // U+00E9 is posted as 0xE9, while the euro sign, U+20AC, is dropped. The lParam has only the
    // repeat count, as the text event names no key.
    for (const char32_t codePoint : decodeUtf8(utf8)) {
        if (codePoint <= 0xFF) {
            queue.post(
                Message{window, WM_CHAR, static_cast<std::uintptr_t>(codePoint), kRepeatCountOne});
        }
    }
}

// For an 800x600 screen in a 1920x1080 window the picture is 1440x1080 with 240-pixel bars left
// and right. Window point (960, 540) becomes (400, 300), and x = 0 on the left bar becomes -134,
// which is packed as 0xFF7A.
std::intptr_t InputTranslator::pointerParameter(int windowX, int windowY) const {
    const Point point = mapping_ ? mapping_().toLogical(windowX, windowY) : Point{windowX, windowY};
    return packPoint(point.x, point.y);
}

// SDL is called only when the set changes between empty and not empty. A second button pressed
// during a drag leaves the capture alone, and the capture ends when the last button is released.
void InputTranslator::holdButtons(std::uintptr_t buttons) {
    const bool wasHeld = heldButtons_ != 0;
    heldButtons_ = buttons;
    const bool held = heldButtons_ != 0;
    if (held != wasHeld) {
        SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
    }
}

void InputTranslator::translateButton(const SDL_MouseButtonEvent& button, bool down,
                                      MessageQueue& queue) {
    const std::uintptr_t flag = buttonFlag(button.button);
    // Done before the message lookup so that a side button also holds the capture. An unknown
    // button has flag 0 and changes nothing.
    holdButtons(down ? (heldButtons_ | flag) : (heldButtons_ & ~flag));

    ButtonMessages messages{};
    if (!buttonMessages(button.button, messages)) {
        return;
    }
    std::uint32_t message = messages.up;
    if (down) {
        // SDL counts clicks in a row, so presses 1, 2, 3, 4 arrive as down, double, down, double.
        // The release is the plain up message each time.
        const bool secondClick = button.clicks >= 2 && button.clicks % 2 == 0;
        message = secondClick ? messages.doubleClick : messages.down;
    }
    queue.post(Message{windowOf(button.windowID), message, heldButtons_ | modifierFlags(),
                       pointerParameter(button.x, button.y)});
}

void InputTranslator::translateMotion(const SDL_MouseMotionEvent& motion, MessageQueue& queue) {
    // The host's button state is the truth: a release missed while uncaptured is caught here.
    holdButtons(buttonFlags(motion.state));
    // Merging looks only at the newest waiting message, so a click between two moves keeps both
    // moves, in order. The replacement brings its own flags along with its position.
    queue.postMerged(Message{windowOf(motion.windowID), WM_MOUSEMOVE,
                             heldButtons_ | modifierFlags(), pointerParameter(motion.x, motion.y)});
}

void InputTranslator::translateWindowEvent(const SDL_WindowEvent& event, MessageQueue& queue) {
    const WindowHandle window = windowOf(event.windowID);
    auto* host = static_cast<SDL_Window*>(window);
    // Asks the window for its size when called, not from the event. A window that no longer exists
    // gives 0 by 0.
    auto sizeParameter = [&] {
        int width = 0;
        int height = 0;
        if (host) {
            SDL_GetWindowSize(host, &width, &height);
        }
        return packPoint(width, height);
    };

    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        queue.post(Message{window, WM_CLOSE, 0, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        queue.post(Message{window, WM_SETFOCUS, 0, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        queue.post(Message{window, WM_KILLFOCUS, 0, 0});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // A minimised window reports size 0, so a handler must check wParam before using the size.
        queue.post(Message{window, WM_SIZE, SIZE_MINIMIZED, 0});
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Some window managers report full screen as maximised too; only a window asks for it.
        if (!host || (SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN) == 0) {
            queue.post(Message{window, WM_SIZE, SIZE_MAXIMIZED, sizeParameter()});
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
        queue.post(Message{window, WM_SIZE, SIZE_RESTORED, sizeParameter()});
        break;
    case SDL_WINDOWEVENT_MOVED:
        // The position is in desktop coordinates and does not pass through the pointer mapping. It
        // can be negative, and then reads back from its 16 bits as a large value.
        queue.post(Message{window, WM_MOVE, 0, packPoint(event.data1, event.data2)});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        queue.post(Message{window, WM_PAINT, 0, 0});
        break;
    default:
        break;
    }
}

} // namespace platform
