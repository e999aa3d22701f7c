/*
 * Computes both channels from the time accumulated so far, has the subclass write them, and only
 * then adds the new time. With 100 ms and 40 ms frames it shows 0, 40 and 80 ms, then the end.
 */
#include "framework/core/actions/TweenAction.h"

TweenAction::TweenAction(float from0, float to0, float from1, float to1, int durationMs)
    : from_{from0, from1}
    , to_{to0, to1}
    , current_{from0, from1}
    , duration_(durationMs)
    , done_(durationMs <= 0) {}

void TweenAction::update(int elapsedMs) {
    if (done_) {
        current_ = to_;
        writeValues(true);
        finish();
        return;
    }

    // The duration is above 0 here, since done_ starts true otherwise.
    const float t = static_cast<float>(elapsed_) / static_cast<float>(duration_);
    const float eased = smooth_ ? t * t * (3.0f - 2.0f * t) : t;
    for (int channel = 0; channel < 2; ++channel) {
        current_[channel] = from_[channel] + (to_[channel] - from_[channel]) * eased;
    }
    writeValues(false);

    elapsed_ += elapsedMs;
    if (elapsed_ >= duration_) {
        done_ = true;
        elapsed_ = duration_;
    }
}
