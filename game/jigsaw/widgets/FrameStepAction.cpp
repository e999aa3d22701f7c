/*
 * Turns elapsed time into frame steps of an animated node, and carries the remainder of each
 * interval over so that the rhythm does not drift.
 */
#include "game/jigsaw/widgets/FrameStepAction.h"

#include "framework/core/nodes/AnimatedNode.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(FrameStepAction, Action)

FrameStepAction::FrameStepAction(int intervalMs, int stepDelayMs)
    : interval_(std::max(intervalMs, 1))
    , stepDelay_(stepDelayMs) {}

void FrameStepAction::update(int elapsedMs) {
    elapsed_ += elapsedMs;
    if (stepped_ && elapsed_ >= stepDelay_) {
        stepped_ = false;
        stepTarget();
    }
    // With an interval of 100, 250 ms at once give two steps here and leave 50.
    while (elapsed_ >= interval_ && !isFinished()) {
        elapsed_ -= interval_;
        stepped_ = true;
        stepTarget();
    }
}

void FrameStepAction::stepTarget() {
    if (AnimatedNode* node = asAnimatedNode(getTarget())) {
        node->nextFrame();
    }
}
