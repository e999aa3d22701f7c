#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/frames/SceneHandler.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"
#include "tests/framework/core/actions/ActionTestNodes.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ActionQueueTest : public testing::Test {
protected:
    ProbeAction* probe(const std::string& name, int updatesToFinish = 0, bool blocking = false) {
        auto* action = new ProbeAction(name, log, updatesToFinish);
        action->setBlocking(blocking);
        return action;
    }

    Log log;
    RecordingNode node;
};

TEST_F(ActionQueueTest, QueueingTakesOneReferenceAndSetsTheTarget) {
    ProbeAction* action = probe("a");
    node.runAction(action);
    node.runAction(action); // already queued: no second entry, no second reference
    node.runAction(action, false);
    EXPECT_EQ(action->refCount(), 1);
    EXPECT_EQ(action->getTarget(), &node);
    EXPECT_EQ(node.actionCount(), 1u);
    node.runAction(nullptr);
    EXPECT_EQ(node.actionCount(), 1u);
}

TEST_F(ActionQueueTest, TheNodeUpdatesItselfBeforeItsActions) {
    ProbeAction* action = probe("a");
    action->onUpdate = [&] { log.push_back("node saw " + std::to_string(node.updates.size())); };
    node.runAction(action);
    node.step(16);
    EXPECT_EQ(log, (Log{"a(16)", "node saw 1"}));
}

TEST_F(ActionQueueTest, NonBlockingActionsRunSideBySideInQueueOrder) {
    node.runAction(probe("a"));
    node.runAction(probe("b"));
    node.step(10);
    node.step(20);
    EXPECT_EQ(log, (Log{"a(10)", "b(10)", "a(20)", "b(20)"}));
}

TEST_F(ActionQueueTest, ABlockingActionHoldsBackTheRestUntilItFinishes) {
    node.runAction(probe("free"));
    node.runAction(probe("block", 2, true));
    node.runAction(probe("after"));
    node.step(1);
    node.step(2);
    node.step(3);
    // The action behind the blocking one gets its first update in the frame the blocking one
    // finishes in; the one before it never waits.
    EXPECT_EQ(log, (Log{"free(1)", "block(1)", "free(2)", "block(2)", "block gone", "after(2)",
                        "free(3)", "after(3)"}));
}

TEST_F(ActionQueueTest, ABlockingActionThatFinishesAtOnceHoldsNothingBack) {
    node.runAction(probe("quick", 1, true));
    node.runAction(probe("after", 1));
    node.step(5);
    EXPECT_EQ(log, (Log{"quick(5)", "quick gone", "after(5)", "after gone"}));
    EXPECT_FALSE(node.hasActions());
}

TEST_F(ActionQueueTest, FrontInsertionRunsBeforeTheQueuedActions) {
    node.runAction(probe("queued", 0, true));
    node.runAction(probe("urgent"), false);
    node.step(1);
    EXPECT_EQ(log, (Log{"urgent(1)", "queued(1)"}));
}

TEST_F(ActionQueueTest, AnActionAppendedDuringTheWalkRunsInTheSameWalk) {
    ProbeAction* first = probe("first", 1);
    first->onUpdate = [&] {
        node.runAction(probe("appended", 1));
        node.runAction(probe("front", 1), false); // ahead of the walk: waits for the next frame
    };
    node.runAction(first);
    node.step(7);
    EXPECT_EQ(log, (Log{"first(7)", "first gone", "appended(7)", "appended gone"}));
    node.step(8);
    EXPECT_EQ(log.back(), "front gone");
}

TEST_F(ActionQueueTest, FinishedActionsAreReleasedInTheFrameTheyFinish) {
    Holder<ProbeAction> kept{probe("kept", 1)};
    node.runAction(kept.get());
    node.runAction(probe("dropped", 1));
    node.step(1);
    EXPECT_FALSE(node.hasActions());
    EXPECT_EQ(kept->refCount(), 1);
    EXPECT_EQ(log.back(), "dropped gone");
}

TEST_F(ActionQueueTest, ClearingDropsActionsWithoutUpdatingOrFinishingThem) {
    Holder<ProbeAction> kept{probe("kept")};
    node.runAction(kept.get());
    node.runAction(probe("dropped"));
    node.clearActions();
    EXPECT_EQ(log, Log{"dropped gone"});
    EXPECT_FALSE(kept->isFinished());
    EXPECT_EQ(kept->refCount(), 1);
    node.step(1);
    EXPECT_EQ(log, Log{"dropped gone"});
}

TEST_F(ActionQueueTest, AnActionMayClearItsOwnQueue) {
    ProbeAction* clearing = probe("clearing");
    clearing->onUpdate = [&] {
        node.clearActions();
        node.runAction(probe("fresh"));
    };
    node.runAction(clearing);
    node.runAction(probe("behind"));
    node.step(1);
    // The walk ends with the cleared queue; the action queued after the clear runs next frame.
    EXPECT_EQ(log, (Log{"clearing(1)", "behind gone", "clearing gone"}));
    node.step(2);
    EXPECT_EQ(log.back(), "fresh(2)");
}

TEST_F(ActionQueueTest, DestroyingANodeReleasesItsActions) {
    Holder<ProbeAction> kept{probe("kept")};
    {
        RecordingNode doomed;
        doomed.runAction(kept.get());
        doomed.runAction(probe("dropped"));
    }
    EXPECT_EQ(log, Log{"dropped gone"});
    EXPECT_EQ(kept->refCount(), 1);
}

// Steps one node every frame of the frame scheduler, as a scene's update walk does.
class NodeStepper : public SceneHandler {
public:
    explicit NodeStepper(GameNode& node)
        : node_(node) {}
    void update(int elapsedMs) override { node_.step(elapsedMs); }

private:
    GameNode& node_;
};

void recordTime(void* times, GameNode* /*target*/) {
    static_cast<std::vector<std::uint32_t>*>(times)->push_back(platform::timeGetTime());
}

TEST(ActionQueueOnTheFrameClock, ASequenceRunsOnTheTimeTheFramesHandIn) {
    ManualClock clock{10000};
    FrameScheduler* scheduler = FrameScheduler::create();
    scheduler->setFramesPerSecond(50);
    RecordingNode node;
    scheduler->addHandler(new NodeStepper(node));

    auto* move = new MoveAction(0, 0, 100, 0, 100, false);
    move->setBlocking(true);
    node.runAction(move);
    node.runAction(new WaitAction(30));
    std::vector<std::uint32_t> calls;
    node.runAction(new CallbackAction(&calls, recordTime));

    // Frames start 20 ms apart, except that the fourth comes 35 ms after the third: the move
    // takes up the longer frame.
    for (std::uint32_t busy : {0u, 0u, 0u, 35u, 0u, 0u, 0u, 0u, 0u, 0u}) {
        clock.advance(busy);
        scheduler->tick();
    }
    HandlerScheduler::releaseInstance();

    EXPECT_EQ(node.xs, (std::vector<int>{0, 20, 40, 60, 95, 100}));
    // The move writes its end in the frame at 10135, where the wait starts counting; the wait's
    // 30 ms have run out in the frame at 10155, and the callback runs in that same frame.
    EXPECT_EQ(calls, std::vector<std::uint32_t>{10155});
    EXPECT_FALSE(node.hasActions());
}

} // namespace
