#pragma once

#include "framework/core/actions/Action.h"

class GameNode;

// Calls a function once, with its user data and the node it was queued on, then finishes.
// The function may queue further actions, on that node or elsewhere.
class CallbackAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    using Function = void (*)(void* userData, GameNode* target);

    CallbackAction(void* userData, Function function);

    void update(int elapsedMs) override;

private:
    void* userData_;
    Function function_;
};
