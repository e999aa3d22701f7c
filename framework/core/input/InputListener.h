#pragma once

// The input side of widgets, dialogs and screens: a second base that is not reference counted.
// Each operation answers whether the listener consumed the message, which ends its delivery.
// Coordinates are client pixels of the game's screen; `keys` holds the mouse-key flags of the
// message (buttons held, Shift and Ctrl). A coordinate may equal the screen's width or height,
// so anything that indexes pixels with it must check its bounds.
class InputListener {
public:
    virtual ~InputListener() = default;

    virtual bool keyDown(int /*virtualKey*/) { return false; }
    virtual bool keyUp(int /*virtualKey*/) { return false; }
    virtual bool character(int /*charCode*/) { return false; }
    // A pointer move cannot be consumed: every enabled listener on the way sees it.
    virtual void mouseMove(int /*x*/, int /*y*/, int /*keys*/) {}
    virtual bool leftDown(int /*x*/, int /*y*/, int /*keys*/, bool /*doubleClick*/) {
        return false;
    }
    virtual bool leftUp(int /*x*/, int /*y*/, int /*keys*/) { return false; }
    virtual bool middleDown(int /*x*/, int /*y*/, int /*keys*/, bool /*doubleClick*/) {
        return false;
    }
    virtual bool middleUp(int /*x*/, int /*y*/, int /*keys*/) { return false; }
    virtual bool rightDown(int /*x*/, int /*y*/, int /*keys*/, bool /*doubleClick*/) {
        return false;
    }
    virtual bool rightUp(int /*x*/, int /*y*/, int /*keys*/) { return false; }

    // A disabled listener receives nothing.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};
