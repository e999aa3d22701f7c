#pragma once

// The player's hands on a dialog: clicks, drags, typing and keys as the window sends them,
// delivered by the current scene's next frame.

#include "framework/core/input/ListenerList.h"
#include "platform/Messages.h"
#include "tests/framework/scenes/SceneTestSupport.h"

#include <string>

namespace jigsawtest {

// The pointer comes onto (x, y), presses and lets go there.
inline void click(ListenerList& messages, int x, int y) {
    messages.broadcast(platform::WM_MOUSEMOVE, 0, scenetest::pointAt(x, y));
    messages.broadcast(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, scenetest::pointAt(x, y));
    messages.broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(x, y));
}

// The pointer moves to (x, y) with the left button held.
inline void dragTo(ListenerList& messages, int x, int y) {
    messages.broadcast(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, scenetest::pointAt(x, y));
}

inline void pressAt(ListenerList& messages, int x, int y) {
    messages.broadcast(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, scenetest::pointAt(x, y));
}

inline void releaseAt(ListenerList& messages, int x, int y) {
    messages.broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(x, y));
}

// Each character of `text` typed.
inline void type(ListenerList& messages, const std::u16string& text) {
    for (char16_t c : text) {
        messages.broadcast(platform::WM_CHAR, c, 0);
    }
}

// A key pressed and let go.
inline void pressKey(ListenerList& messages, int virtualKey) {
    messages.broadcast(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey), 0);
    messages.broadcast(platform::WM_KEYUP, static_cast<std::uintptr_t>(virtualKey), 0);
}

} // namespace jigsawtest
