/*
 * Carries a rotation in the first channel of the shared tween, whose update computes the value and
 * then calls writeValues.
 */
#include "framework/core/actions/FloatTweenAction.h"

#include "framework/core/nodes/AnimatedNode.h"

JIGSAW_DEFINE_CLASS_INFO(FloatTweenAction, Action)

FloatTweenAction::FloatTweenAction(float from, float to, int durationMs)
    : TweenAction(from, to, 0.0f, 0.0f, durationMs) {
    setApplied(kSecond, false); // a single value
}

// Without an animated target nothing is written, yet the tween still runs to its end.
void FloatTweenAction::writeValues(bool /*atEnd*/) {
    if (AnimatedNode* node = asAnimatedNode(getTarget())) {
        node->setRotation(current(kFirst));
        node->markChanged();
    }
}
