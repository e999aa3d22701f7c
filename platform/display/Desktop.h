#pragma once

namespace platform {

// The desktop the game starts on: its size in pixels and its depth in bytes per pixel. The depth
// is counted in bytes, as memory holds it: a desktop of 8 bits per channel without alpha is 4
// bytes per pixel, although its colours fill only 24 bits.
struct DesktopMode {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
};

// The primary desktop's mode; false (with the reason logged) when video is not running.
bool desktopMode(DesktopMode& out);

// The depth the display runs at and whether it must be full screen, from the desktop's depth,
// the depth asked for (0 takes the desktop's; 2 or 4 ask for that depth) and the mode asked
// for. A packed 3-byte desktop cannot show the game in a window: it runs in full screen at 2
// bytes, and that depth is then remembered as the one asked for. Depths the screen cannot be
// kept in (1 byte, or anything unknown) run at 4 bytes.
struct DisplayDepth {
    int bytesPerPixel = 4;
    bool fullScreen = false;
    int preferredBytesPerPixel = 0;
    bool operator==(const DisplayDepth&) const = default;
};

DisplayDepth chooseDisplayDepth(int desktopBytesPerPixel, int preferredBytesPerPixel,
                                bool fullScreen);

} // namespace platform
