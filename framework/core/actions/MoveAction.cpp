/*
 * Maps x to the first tween channel and y to the second, so the shared update interpolates in
 * float and only the written position is whole.
 */
#include "framework/core/actions/MoveAction.h"

#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(MoveAction, Action)

MoveAction::MoveAction(int fromX, int fromY, int toX, int toY, int durationMs, bool smooth)
    : TweenAction(static_cast<float>(fromX), static_cast<float>(toX), static_cast<float>(fromY),
                  static_cast<float>(toY), durationMs) {
    setSmooth(smooth);
}

void MoveAction::writeValues(bool /*atEnd*/) {
    GameNode* node = getTarget();
    if (!node) {
        return;
    }
    if (isApplied(kFirst)) {
        // The cast turns 10.9 into 10 and -10.9 into -10.
        node->setX(static_cast<int>(current(kFirst)));
    }
    if (isApplied(kSecond)) {
        node->setY(static_cast<int>(current(kSecond)));
    }
}
