#pragma once

// What input delivery needs to know of the display: the size of its client area, whether its
// window has the keyboard focus, and where the pointer is. The display installs itself while it
// runs; without one, input is delivered as it was queued.
class InputDisplay {
public:
    virtual ~InputDisplay() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isActive() const = 0;
    // The pointer in client coordinates, which lie outside the client area when the pointer
    // does; false when the position cannot be read.
    virtual bool cursorPosition(int& x, int& y) const = 0;

    // The display in use, or null. `display` is not owned; a display uninstalls itself by
    // installing null before it goes.
    static InputDisplay* current();
    static void install(InputDisplay* display);
};
