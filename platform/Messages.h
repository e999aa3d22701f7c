#pragma once

#include <cstdint>

namespace platform {

// Window messages travel through the game as the records of the desktop API it was designed
// around: a message number with two parameters. The numbers below are those values; the input
// translator is the only place that makes them from the host's events.
using WindowHandle = void*;

struct Message {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;

} // namespace platform
