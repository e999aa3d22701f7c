#include "framework/core/actions/CallbackAction.h"

#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(CallbackAction, Action)

CallbackAction::CallbackAction(void* userData, Function function)
    : userData_(userData)
    , function_(function) {}

void CallbackAction::update(int /*elapsedMs*/) {
    if (isFinished()) {
        return; // once only, even when updated again by hand
    }
    // Finished before the call, so a function that walks or clears the queue already sees this
    // action as done.
    setFinished();
    if (function_) {
        function_(userData_, getTarget());
    }
    removeTargetIfAsked();
}
