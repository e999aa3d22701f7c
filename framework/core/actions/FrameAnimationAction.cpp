/*
 * Turns elapsed time into frame steps: update banks the milliseconds, spends one period per step
 * and, whenever a step lands on the end of the strip, lets sequenceEnded decide whether to finish.
 */
#include "framework/core/actions/FrameAnimationAction.h"

#include "framework/core/nodes/AnimatedNode.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(FrameAnimationAction, Action)

namespace {

bool atEndOfSequence(const AnimatedNode& node) {
    return node.isReverse() ? node.getCurrentFrame() == 0
                            : node.getCurrentFrame() == node.getFrameCount() - 1;
}

} // namespace

FrameAnimationAction::FrameAnimationAction(int framePeriodMs, int repeatCount)
    // A period of 0 would step frames without ever using up the accumulated time.
    : framePeriod_(std::max(framePeriodMs, 1))
    , repeatCount_(repeatCount) {}

void FrameAnimationAction::update(int elapsedMs) {
    accumulated_ += elapsedMs;
    if (accumulated_ < framePeriod_) {
        return;
    }
    AnimatedNode* node = asAnimatedNode(getTarget());
    // With a period of 40 ms, 100 ms steps two frames and carries 20 ms over. Finishing stops the
    // steps even when time is left.
    while (!isFinished()) {
        accumulated_ -= framePeriod_;
        if (node) {
            node->nextFrame();
            if (atEndOfSequence(*node)) {
                sequenceEnded(*node);
            }
        }
        if (accumulated_ < framePeriod_) {
            break;
        }
    }
}

void FrameAnimationAction::sequenceEnded(const AnimatedNode& node) {
    // A count of 3 drops to 2, then to 1, and the third end finishes; 0 or less is never counted
    // down.
    if (node.getWrapStyle() == AnimatedNode::kWrapOnce || repeatCount_ == 1) {
        finish();
    } else if (repeatCount_ >= 2) {
        --repeatCount_;
    }
}
