#pragma once

#include "framework/core/objects/Object.h"

class GameNode;

// A timed change of a node, queued on it with GameNode::runAction and updated once a frame by
// the node's step until it reports finished; the node then drops it.
//
// Two flags shape a sequence. A blocking action holds back the actions queued after it on the
// same node until it finishes. An action that removes its target flags the node as removed when
// it finishes, so the scene unlinks the node at the end of that frame. Both flags are clear
// unless a class says otherwise; set them before queueing.
class Action : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // One frame of the action, with the milliseconds since the previous frame.
    virtual void update(int elapsedMs);

    // The node the action works on: set by runAction, a plain back link.
    GameNode* getTarget() const { return target_; }
    void setTarget(GameNode* target) { target_ = target; }

    bool isBlocking() const { return (flags_ & kBlocking) != 0; }
    void setBlocking(bool blocking) { setFlag(kBlocking, blocking); }
    bool removesTarget() const { return (flags_ & kRemoveTarget) != 0; }
    void setRemoveTarget(bool remove) { setFlag(kRemoveTarget, remove); }

    bool isFinished() const { return finished_; }

protected:
    // Marks the action finished; its node drops it after this update.
    void setFinished() { finished_ = true; }
    // Flags the target as removed when the action was asked to.
    void removeTargetIfAsked();
    // The usual end of an action: finished, then the target removed if asked.
    void finish();

private:
    enum : unsigned { kBlocking = 1u << 0, kRemoveTarget = 1u << 1 };

    void setFlag(unsigned flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }

    GameNode* target_ = nullptr;
    unsigned flags_ = 0;
    bool finished_ = false;
};
