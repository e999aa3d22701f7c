#pragma once

#include "framework/core/actions/Action.h"

class AnimatedNode;

// Plays an animated node's frame strip: one frame every `framePeriod` milliseconds, several at
// once when a frame ran long. It ends when the sequence has reached its end `repeatCount` times,
// or the first time when the node's frames play only once; a count of 0 or less plays for ever.
// A period below 1 ms counts as 1 ms.
class FrameAnimationAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    FrameAnimationAction(int framePeriodMs, int repeatCount);

    void update(int elapsedMs) override;

private:
    void sequenceEnded(const AnimatedNode& node);

    int framePeriod_;
    int repeatCount_;
    int accumulated_ = 0;
};
