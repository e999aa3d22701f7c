#pragma once

#include <cstdint>

// Something that sees every window message: the display's listener list calls it, in list
// order, before the window itself handles the message.
class WindowMessageListener {
public:
    virtual ~WindowMessageListener() = default;
    virtual void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// The display's own announcements, sent through the listener list and never posted to the
// window: full screen was switched (wParam 1 for on, 0 for off), the window was minimised, and
// it was restored.
inline constexpr unsigned kFullScreenChangedMessage = 0xAF00FA00u;
inline constexpr unsigned kWindowMinimisedMessage = 0xAF00FA01u;
inline constexpr unsigned kWindowRestoredMessage = 0xAF00FA02u;
