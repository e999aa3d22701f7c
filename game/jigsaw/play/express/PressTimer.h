#pragma once

namespace express {

// Tells a click from a drag. A press that picks a piece up starts the timer; released before
// it runs out, the press was a click and the piece follows the pointer until the next click;
// released after, the piece was dragged and is let go where the button comes up.
class PressTimer {
public:
    static constexpr int kLongPressMs = 200;

    // Starts timing a press, unless a press has already lasted long enough.
    void press();
    void update(int elapsedMs);
    // Ends the press: whether it lasted long enough to be a drag. The timer is idle again.
    bool release();

    bool running() const { return running_; }
    bool done() const { return done_; }
    int remainingMs() const { return remainingMs_; }

private:
    bool done_ = false;
    bool running_ = false;
    int remainingMs_ = kLongPressMs;
};

} // namespace express
