#pragma once

#include "framework/core/actions/Action.h"

// Flips a sprite's frame strip at a fixed interval, in two steps: at each interval it steps to
// the in-between frame, and `stepDelay` ms later on to the next frame proper. A long frame that
// covers several intervals steps once for each of them at once. It never finishes by itself;
// it ends when its node clears its actions.
class FrameStepAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // An interval below 1 ms counts as 1 ms, so a step always uses up time.
    FrameStepAction(int intervalMs, int stepDelayMs);

    void update(int elapsedMs) override;

    // Starts the count part of the way into an interval, as if that much time had passed.
    void setElapsed(int elapsedMs) { elapsed_ = elapsedMs; }
    int getElapsed() const { return elapsed_; }
    int getInterval() const { return interval_; }
    bool isStepped() const { return stepped_; }

private:
    void stepTarget();

    int interval_;
    int stepDelay_;
    bool stepped_ = false;
    int elapsed_ = 0;
};
