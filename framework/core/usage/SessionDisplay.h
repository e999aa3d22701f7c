#pragma once

// What a playing session records of the display: whether it is full screen and how many bytes
// a pixel of its screen takes. The display installs itself while it runs; without one a
// session records a window of depth 0.
class SessionDisplay {
public:
    virtual ~SessionDisplay() = default;

    virtual bool isFullScreen() const = 0;
    virtual int getBytesPerPixel() const = 0;

    // The display in use, or null. `display` is not owned; a display uninstalls itself by
    // installing null before it goes.
    static SessionDisplay* current();
    static void install(SessionDisplay* display);
};
