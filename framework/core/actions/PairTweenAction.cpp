/*
 * Maps rotation to the first tween channel and scale to the second, both written by the shared
 * tween update.
 */
#include "framework/core/actions/PairTweenAction.h"

#include "framework/core/nodes/AnimatedNode.h"

JIGSAW_DEFINE_CLASS_INFO(PairTweenAction, Action)

PairTweenAction::PairTweenAction(float rotationFrom, float rotationTo, float scaleFrom,
                                 float scaleTo, int durationMs)
    : TweenAction(rotationFrom, rotationTo, scaleFrom, scaleTo, durationMs) {}

void PairTweenAction::writeValues(bool atEnd) {
    AnimatedNode* node = asAnimatedNode(getTarget());
    if (!node) {
        return;
    }
    if (isApplied(kFirst)) {
        node->setRotation(current(kFirst));
    }
    // Only the scale has this exception at the end; a rotation that is switched off is never
    // written.
    if (isApplied(kSecond) || atEnd) {
        node->setScale(current(kSecond));
    }
    node->markChanged();
}
