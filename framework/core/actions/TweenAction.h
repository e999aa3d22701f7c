#pragma once

#include "framework/core/actions/Action.h"

#include <array>

// The shared rule of the actions that carry one or two values from a start to an end over a
// duration, linearly or along a smoothstep curve.
//
// Each update shows the value for the time accumulated before it, so the first update shows the
// start value. The update after the accumulated time has reached the duration writes the exact
// end value and finishes. A duration of 0 or less is over from the start: the first update
// writes the end value.
class TweenAction : public Action {
public:
    void update(int elapsedMs) override;

    bool isSmooth() const { return smooth_; }
    void setSmooth(bool smooth) { smooth_ = smooth; }

protected:
    static constexpr int kFirst = 0;
    static constexpr int kSecond = 1;

    TweenAction(float from0, float to0, float from1, float to1, int durationMs);

    float current(int channel) const { return current_[channel]; }
    bool isApplied(int channel) const { return applied_[channel]; }
    void setApplied(int channel, bool applied) { applied_[channel] = applied; }

    // Writes the current values of the applied channels to the target. `atEnd` is true in the
    // update that writes the exact end values.
    virtual void writeValues(bool atEnd) = 0;

private:
    std::array<float, 2> from_;
    std::array<float, 2> to_;
    std::array<float, 2> current_;
    std::array<bool, 2> applied_{true, true};
    int elapsed_ = 0;
    int duration_;
    bool done_;
    bool smooth_ = false;
};
