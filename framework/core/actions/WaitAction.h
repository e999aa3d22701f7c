#pragma once

#include "framework/core/actions/Action.h"
#include "framework/core/objects/Holder.h"

class GameNode;

// A pause in a node's queue: blocking from the start, so the actions after it wait until it
// finishes. It waits either a number of milliseconds or until another node's action queue has
// run empty. A wait for the queue it sits in never finishes.
class WaitAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit WaitAction(int durationMs);
    // Holds `node` until the wait goes.
    explicit WaitAction(GameNode* node);
    ~WaitAction() override;

    void update(int elapsedMs) override;

private:
    Holder<GameNode> awaited_;
    int remaining_ = 0;
};
