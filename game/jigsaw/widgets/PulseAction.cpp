/*
 * Spends its total time on each update and, while some is left, keeps one cycle of moves and
 * tweens queued on the target node. The tweens are the blocking steps, so the way back waits for
 * the way out. The closing tween tells update when the next cycle is due.
 */
#include "game/jigsaw/widgets/PulseAction.h"

#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/PairTweenAction.h"
#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(PulseAction, Action)

PulseAction::PulseAction(float scaleA, int x1, int y1, float scaleB, int x2, int y2, int outMs,
                         int backMs, int totalMs)
    : scaleA_(scaleA)
    , scaleB_(scaleB)
    , x1_(x1)
    , y1_(y1)
    , x2_(x2)
    , y2_(y2)
    , remaining_(totalMs)
    , outMs_(outMs)
    , backMs_(backMs) {}

PulseAction::~PulseAction() = default;

void PulseAction::update(int elapsedMs) {
    if (!node_) {
        node_ = getTarget();
        if (!node_) {
            return;
        }
        node_->setVisible(true);
    }
    remaining_ -= elapsedMs;
    // Exactly 0 ms left still counts as running: with 100 left, a step of 100 keeps the sprite
    // shown and the next one hides it.
    if (remaining_ < 0) {
        setFinished();
        node_->setVisible(false);
        removeTargetIfAsked();
        return;
    }
    // Empty before the first cycle, so that one is queued at once.
    if (lastQueued_ && !lastQueued_->isFinished()) {
        return;
    }
    lastQueued_.reset();
    queueCycle();
}

void PulseAction::queueCycle() {
    // The scale tweens leave the node's turn as it is.
    auto scale = [](float from, float to, int durationMs) {
        auto* tween = new PairTweenAction(0.0f, 0.0f, from, to, durationMs);
        tween->setApplyRotation(false);
        tween->setBlocking(true);
        return tween;
    };
    node_->runAction(new MoveAction(x1_, y1_, x2_, y2_, outMs_, false));
    node_->runAction(scale(scaleA_, scaleB_, outMs_));
    node_->runAction(new MoveAction(x2_, y2_, x1_, y1_, backMs_, false));
    Action* last = scale(scaleB_, scaleA_, backMs_);
    node_->runAction(last);
    lastQueued_.reset(last);
}
