#include "framework/core/actions/FadeAction.h"

#include "framework/core/nodes/AnimatedNode.h"

JIGSAW_DEFINE_CLASS_INFO(FadeAction, Action)

FadeAction::FadeAction(int fromAlpha, int toAlpha, int durationMs)
    : from_(static_cast<float>(fromAlpha))
    , to_(static_cast<float>(toAlpha))
    , current_(from_)
    , duration_(durationMs) {}

void FadeAction::update(int elapsedMs) {
    if (elapsed_ >= duration_) {
        elapsed_ = duration_;
        current_ = to_;
        finish();
    } else {
        // In float throughout: an integer division would round a falling fade up instead of
        // down, one step off the value the same fade shows in float.
        current_ =
            from_ + (to_ - from_) * static_cast<float>(elapsed_) / static_cast<float>(duration_);
    }
    if (AnimatedNode* node = asAnimatedNode(getTarget())) {
        node->setAlpha(static_cast<int>(current_));
    }
    elapsed_ += elapsedMs;
}
