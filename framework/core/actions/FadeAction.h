#pragma once

#include "framework/core/actions/Action.h"

// Fades an animated node's alpha from one value to another, linearly. Each update shows the
// alpha for the time accumulated before it, cut toward zero; the update after the duration has
// passed shows the end alpha and finishes. A fade of 0 ms shows its end alpha at once.
class FadeAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    FadeAction(int fromAlpha, int toAlpha, int durationMs);

    void update(int elapsedMs) override;

private:
    float from_;
    float to_;
    float current_;
    int elapsed_ = 0;
    int duration_;
};
