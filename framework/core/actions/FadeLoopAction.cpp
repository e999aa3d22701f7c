/*
 * Keeps a pulse going by queueing ordinary fades and waits on the target and watching the last of
 * them. While that step is unfinished update does nothing; afterwards it lets the step go and
 * queues the next cycle.
 */
#include "framework/core/actions/FadeLoopAction.h"

#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(FadeLoopAction, Action)

FadeLoopAction::FadeLoopAction(int alphaA, int alphaB, int fadeAtoBMs, int fadeBtoAMs,
                               int holdAtAMs, int holdAtBMs)
    : alphaA_(alphaA)
    , alphaB_(alphaB)
    , fadeAtoB_(fadeAtoBMs)
    , fadeBtoA_(fadeBtoAMs)
    , holdAtA_(holdAtAMs)
    , holdAtB_(holdAtBMs) {}

FadeLoopAction::~FadeLoopAction() = default;

void FadeLoopAction::update(int /*elapsedMs*/) {
    if (!node_) {
        node_ = getTarget();
    }
    if (!node_ || (lastOfCycle_ && !lastOfCycle_->isFinished())) {
        return;
    }
    lastOfCycle_.reset();
    queueCycle();
}

void FadeLoopAction::queueCycle() {
    Action* last = nullptr;
    const auto queue = [&](Action* action) {
        // Blocking makes the steps run one after another; otherwise both fades would write the
        // alpha in the same frames.
        action->setBlocking(true);
        node_->runAction(action, true);
        last = action;
    };
    queue(new FadeAction(alphaA_, alphaB_, fadeAtoB_));
    if (holdAtB_ > 0) {
        queue(new WaitAction(holdAtB_));
    }
    queue(new FadeAction(alphaB_, alphaA_, fadeBtoA_));
    if (holdAtA_ > 0) {
        queue(new WaitAction(holdAtA_));
    }
    // The last step is the wait at A, or the fade back to A when holdAtA_ is 0 or less.
    lastOfCycle_.reset(last);
}
