/*
 * Runs waits, callbacks and target removal through real node queues, one step per game frame. A
 * blocking action holds back those queued after it; once it finishes, the next one runs in that
 * same step. Queues share ownership of their actions by reference count, so a test that looks at
 * an action after it has finished keeps its own Holder on it. A table then checks removal for
 * several kinds of action, and the last test runs sprite actions on a plain node.
 */
#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/FloatTweenAction.h"
#include "framework/core/actions/FrameAnimationAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/PairTweenAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/objects/Holder.h"
#include "tests/framework/core/actions/ActionTestNodes.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The step count is the duration divided by the frame time, rounded up, and at least one: 100 ms
// in frames of 30 passes 30, 60, 90 and 120, so 4, while 0 and -5 still need one update.
struct WaitCase {
    int duration;
    int elapsedPerFrame;
    int expectedSteps;
};

class WaitActionTest : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitActionTest, FinishesWhenItsTimeHasRunOut) {
    RecordingNode node;
    auto* wait = new WaitAction(GetParam().duration);
    EXPECT_TRUE(wait->isBlocking());
    EXPECT_EQ(stepsToFinish(node, wait, GetParam().elapsedPerFrame), GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitActionTest,
                         testing::Values(WaitCase{100, 25, 4}, WaitCase{100, 30, 4},
                                         WaitCase{10, 30, 1}, WaitCase{0, 16, 1},
                                         WaitCase{-5, 16, 1}),
                         [](const auto& info) {
                             return caseName(std::to_string(info.param.duration) +
                                             " ms in frames of " +
                                             std::to_string(info.param.elapsedPerFrame));
                         });

void count(void* calls, GameNode* /*target*/) {
    ++*static_cast<int*>(calls);
}

// The wait counts the current step's time, so 75 ms after three steps is too little and the fourth
// step releases the callback.
TEST(WaitThenCallback, TheCallbackRunsInTheFrameTheWaitRunsOut) {
    RecordingNode node;
    int calls = 0;
    node.runAction(new WaitAction(100));
    node.runAction(new CallbackAction(&calls, count));
    for (int frame = 1; frame <= 3; ++frame) {
        node.step(25);
        EXPECT_EQ(calls, 0) << frame;
    }
    node.step(25); // 100 ms have passed
    EXPECT_EQ(calls, 1);
    node.step(25);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node.hasActions());
}

TEST(WaitForNode, FinishesOnceTheOtherNodesQueueIsEmpty) {
    // Declared before the nodes because a ProbeAction writes to it from its destructor, so it has
    // to outlive both queues.
    Log log;
    Holder<RecordingNode> other{new RecordingNode()};
    other->runAction(new ProbeAction("busy", log, 2));
    RecordingNode waiting;
    waiting.runAction(new WaitAction(other.get()));
    EXPECT_EQ(other->refCount(), 2); // the wait holds the node it waits for
    waiting.runAction(new ProbeAction("after", log, 1));

    waiting.step(1);
    other->step(1);
    waiting.step(1);
    EXPECT_EQ(log, Log{"busy(1)"});
    // The probe finishes and is destroyed here, but the wait only notices the empty queue in its
    // own node's next step, hence "busy gone" before "after(3)".
    other->step(2); // empties the other queue
    waiting.step(3);
    EXPECT_EQ(log, (Log{"busy(1)", "busy(2)", "busy gone", "after(3)", "after gone"}));
    EXPECT_EQ(other->refCount(), 1); // the finished wait let go of it
}

TEST(WaitForNode, AWaitForItsOwnNodeNeverFinishes) {
    Holder<RecordingNode> node{new RecordingNode()};
    EXPECT_EQ(stepsToFinish(*node, new WaitAction(node.get()), 100, 20), 0);
    // The queue holds the wait and the wait holds the node; clearing the queue breaks that cycle,
    // which would otherwise keep both alive.
    node->clearActions();
    EXPECT_EQ(node->refCount(), 1);
}

struct CallRecord {
    int calls = 0;
    GameNode* target = nullptr;
    bool finishedDuringCall = false;
    CallbackAction* action = nullptr;
};

void record(void* data, GameNode* target) {
    auto* record = static_cast<CallRecord*>(data);
    ++record->calls;
    record->target = target;
    // Read inside the call, this shows that the action is marked finished before it calls its
    // function.
    record->finishedDuringCall = record->action->isFinished();
}

TEST(CallbackAction, CallsOnceWithItsDataAndTarget) {
    RecordingNode node;
    CallRecord calls;
    calls.action = new CallbackAction(&calls, record);
    // The queue and stepsToFinish have both let go of the action by the time it is updated by
    // hand, so this Holder keeps it alive.
    const Holder<CallbackAction> held{calls.action};
    EXPECT_FALSE(calls.action->isBlocking());
    EXPECT_EQ(stepsToFinish(node, calls.action, 16), 1);
    calls.action->update(16); // updated again by hand: still once
    EXPECT_EQ(calls.calls, 1);
    EXPECT_EQ(calls.target, &node);
    EXPECT_TRUE(calls.finishedDuringCall);
}

void queueMove(void* /*data*/, GameNode* target) {
    target->runAction(new MoveAction(0, 0, 10, 0, 10, false));
}

// The single 5 ms step runs the callback and then the new move, which writes its start position 0.
// The one action left is that move, with half of its 10 ms to go.
TEST(CallbackAction, WhatItQueuesRunsInTheSameFrame) {
    RecordingNode node;
    node.runAction(new CallbackAction(nullptr, queueMove));
    node.step(5);
    EXPECT_EQ(node.xs, std::vector<int>{0});
    EXPECT_EQ(node.actionCount(), 1u);
}

TEST(CallbackAction, ANullFunctionJustFinishes) {
    RecordingNode node;
    EXPECT_EQ(stepsToFinish(node, new CallbackAction(nullptr, nullptr), 5), 1);
}

// Every kind of action, asked to remove its target, leaves the node flagged as removed in the
// update it finishes in, and not before.
struct RemovalCase {
    const char* name;
    // A factory, because the table is built before the test body creates the other node, and each
    // run needs a fresh action.
    std::function<Action*(GameNode* other)> make;
    int expectedSteps;
};

class RemoveTargetTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveTargetTest, FlagsTheNodeWhenTheActionFinishes) {
    FakeSprite sprite;
    // With two frames played once, a single 10 ms period reaches the last frame, so the animation
    // case finishes in one step.
    sprite.frameCount = 2;
    sprite.wrap = AnimatedNode::kWrapOnce;
    const Holder<RecordingNode> other{new RecordingNode()};
    Action* action = GetParam().make(other.get());
    action->setRemoveTarget(true);
    const Holder<Action> held{action};
    sprite.runAction(action);
    for (int step = 1; step < GetParam().expectedSteps; ++step) {
        sprite.step(10);
        EXPECT_FALSE(sprite.isRemoved()) << step;
    }
    sprite.step(10);
    EXPECT_TRUE(action->isFinished());
    EXPECT_TRUE(sprite.isRemoved());
}

// In steps of 10 ms the 20 ms tweens take 3, since they show 0, 10 and 20, the time before each
// update. The 20 ms wait counts the current step and takes 2. The other node's queue is empty from
// the start, so waiting for it takes 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RemoveTargetTest,
    testing::Values(
        RemovalCase{"Move", [](GameNode*) { return new MoveAction(0, 0, 5, 5, 20, false); }, 3},
        RemovalCase{"Resize", [](GameNode*) { return new ResizeAction(1, 1, 2, 2, 20); }, 3},
        RemovalCase{"Fade", [](GameNode*) { return new FadeAction(0, 255, 20); }, 3},
        RemovalCase{"Rotation", [](GameNode*) { return new FloatTweenAction(0, 1, 20); }, 3},
        RemovalCase{"RotationAndScale",
                    [](GameNode*) { return new PairTweenAction(0, 1, 1, 2, 20); }, 3},
        RemovalCase{"Wait", [](GameNode*) { return new WaitAction(20); }, 2},
        RemovalCase{"WaitForNode", [](GameNode* other) { return new WaitAction(other); }, 1},
        RemovalCase{"Callback", [](GameNode*) { return new CallbackAction(nullptr, nullptr); }, 1},
        RemovalCase{"FrameAnimation", [](GameNode*) { return new FrameAnimationAction(10, 1); },
                    1}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST(ActionsOnOtherNodes, SpriteActionsKeepTheirTimingOnAPlainNode) {
    // A plain node has no alpha, size, rotation or frames: the actions change nothing there,
    // yet still take their time, so a sequence built on them keeps its rhythm.
    RecordingNode node;
    EXPECT_EQ(stepsToFinish(node, new FadeAction(0, 255, 20), 10), 3);
    EXPECT_EQ(stepsToFinish(node, new ResizeAction(1, 1, 2, 2, 20), 10), 3);
    EXPECT_EQ(stepsToFinish(node, new FloatTweenAction(0, 1, 20), 10), 3);
    EXPECT_EQ(stepsToFinish(node, new PairTweenAction(0, 1, 1, 2, 20), 10), 3);
    // Finishing here depends on reaching the end of a frame strip, which a plain node lacks, so
    // the action still runs after the 5 steps allowed.
    EXPECT_EQ(stepsToFinish(node, new FrameAnimationAction(10, 1), 10, 5), 0);
    EXPECT_TRUE(node.xs.empty());
}

} // namespace
