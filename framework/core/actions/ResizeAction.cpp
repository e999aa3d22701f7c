/*
 * Maps width and height to the two tween channels and, in the final update, drops a display
 * rectangle that is no longer needed.
 */
#include "framework/core/actions/ResizeAction.h"

#include "framework/core/nodes/AnimatedNode.h"
#include "framework/core/objects/Rounding.h"

JIGSAW_DEFINE_CLASS_INFO(ResizeAction, Action)

ResizeAction::ResizeAction(int fromWidth, int fromHeight, int toWidth, int toHeight, int durationMs)
    : TweenAction(static_cast<float>(fromWidth), static_cast<float>(toWidth),
                  static_cast<float>(fromHeight), static_cast<float>(toHeight), durationMs) {}

void ResizeAction::writeValues(bool atEnd) {
    AnimatedNode* node = asAnimatedNode(getTarget());
    if (!node) {
        return;
    }
    if (isApplied(kFirst)) {
        node->setDisplayWidth(roundToInt(current(kFirst)));
    }
    if (isApplied(kSecond)) {
        node->setDisplayHeight(roundToInt(current(kSecond)));
    }
    // The sizes are read back from the node, so an axis this action leaves alone must also be at
    // its own size before the rectangle goes.
    if (atEnd && node->getDisplayWidth() == node->getWidth() &&
        node->getDisplayHeight() == node->getHeight()) {
        node->clearDisplayRect();
        node->markChanged();
    }
}
