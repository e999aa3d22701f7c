#pragma once

#include "framework/core/actions/Action.h"

// A pause in a node's queue until its parent's action queue has run empty: blocking, so the
// actions after it wait too. It keeps no pointer to the parent, so a child may wait on the node
// that owns it without the two keeping each other alive. Without a parent it finishes at once.
class WaitForParentAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    WaitForParentAction();

    void update(int elapsedMs) override;
};
