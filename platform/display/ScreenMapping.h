#pragma once

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// How the game's fixed-size logical screen sits in a window of any size: scaled as large as it
// fits with its shape kept, and centred, with bars on the spare sides. In a window of the
// screen's own size it covers the window one to one.
class ScreenMapping {
public:
    ScreenMapping(int outerWidth, int outerHeight, int logicalWidth, int logicalHeight);

    // Where the screen lands, in window pixels.
    const Rect& destination() const { return destination_; }

    // A window pixel as a screen pixel. Points outside the screen (on the bars, or beyond the
    // window while the pointer is captured) give coordinates below 0 or at and beyond the
    // screen's size.
    Point toLogical(int x, int y) const;

private:
    Rect destination_;
    int logicalWidth_;
    int logicalHeight_;
};

} // namespace platform
