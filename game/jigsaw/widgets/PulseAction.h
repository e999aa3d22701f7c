#pragma once

#include "framework/core/actions/Action.h"
#include "framework/core/objects/Holder.h"

class GameNode;

// Keeps a sprite bobbing and pulsing for a while: it moves out from one point to another while
// it scales from one factor to another, then back while it scales back, again and again. Each
// cycle is queued on the node behind the pulse as moves and blocking scale tweens; a new one is
// queued once the last step of the cycle before has finished. When the total time has run out
// the sprite is hidden (and removed, when the action is asked to remove its target).
class PulseAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The help arrows pulse for as long as they live.
    static constexpr int kForever = 0x7FFFFFFF;

    PulseAction(float scaleA, int x1, int y1, float scaleB, int x2, int y2, int outMs, int backMs,
                int totalMs);
    ~PulseAction() override;

    void update(int elapsedMs) override;

    int getRemaining() const { return remaining_; }

private:
    void queueCycle();

    float scaleA_;
    float scaleB_;
    int x1_;
    int y1_;
    int x2_;
    int y2_;
    int remaining_;
    int outMs_;
    int backMs_;
    // The last step of the cycle in flight, held so its end can be seen after the node drops it.
    Holder<Action> lastQueued_;
    GameNode* node_ = nullptr;
};
