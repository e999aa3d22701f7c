/*
 * Polls the parent of the node it runs on, looked up afresh at each update, and finishes once that
 * parent has no actions.
 */
#include "game/jigsaw/dialogs/WaitForParentAction.h"

#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(WaitForParentAction, Action)

WaitForParentAction::WaitForParentAction() {
    setBlocking(true);
}

void WaitForParentAction::update(int /*elapsedMs*/) {
    const GameNode* target = getTarget();
    const GameNode* parent = target ? target->getParent() : nullptr;
    if (!parent || !parent->hasActions()) {
        finish();
    }
}
