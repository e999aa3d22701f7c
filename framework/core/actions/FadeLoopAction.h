#pragma once

#include "framework/core/actions/Action.h"
#include "framework/core/objects/Holder.h"

class GameNode;

// Pulses an animated node's alpha for as long as it stays queued: fades from A to B, holds at
// B, fades back to A, holds at A, and again. Each cycle is queued on the node as blocking fades
// and waits behind the loop, which itself never finishes and holds nothing back; a new cycle is
// queued in the frame after the last one's final step. Clearing the node's actions ends it.
class FadeLoopAction : public Action {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    FadeLoopAction(int alphaA, int alphaB, int fadeAtoBMs, int fadeBtoAMs, int holdAtAMs,
                   int holdAtBMs);
    ~FadeLoopAction() override;

    void update(int elapsedMs) override;

private:
    void queueCycle();

    int alphaA_;
    int alphaB_;
    int fadeAtoB_;
    int fadeBtoA_;
    int holdAtA_;
    int holdAtB_;
    GameNode* node_ = nullptr;
    // The last step of the cycle in flight, held so its end can be seen after the node drops it.
    Holder<Action> lastOfCycle_;
};
