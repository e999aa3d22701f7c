/*
 * Counts down milliseconds or, when given a node, checks on each update whether its queue is
 * empty.
 */
#include "framework/core/actions/WaitAction.h"

#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(WaitAction, Action)

WaitAction::WaitAction(int durationMs)
    : remaining_(durationMs) {
    setBlocking(true);
}

WaitAction::WaitAction(GameNode* node)
    : awaited_(node) {
    setBlocking(true);
}

WaitAction::~WaitAction() = default;

void WaitAction::update(int elapsedMs) {
    if (awaited_) {
        if (!awaited_->hasActions()) {
            finish();
        }
        return;
    }
    // The first update already counts: 30 ms with 16 ms frames ends on the second.
    remaining_ -= elapsedMs;
    if (remaining_ <= 0) {
        finish();
    }
}
