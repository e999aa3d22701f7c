/*
 * Gives actions an update that does nothing by default and an ending that marks them finished
 * before flagging the target.
 */
#include "framework/core/actions/Action.h"

#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(Action, Object)

void Action::update(int /*elapsedMs*/) {}

void Action::removeTargetIfAsked() {
    if (removesTarget() && target_) {
        target_->setRemoved(true);
    }
}

void Action::finish() {
    setFinished();
    removeTargetIfAsked();
}
