#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/FadeLoopAction.h"
#include "framework/core/objects/Holder.h"
#include "tests/framework/core/actions/ActionTestNodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Values = std::vector<int>;

struct FadeCase {
    const char* name;
    int from;
    int to;
    int duration;
    int elapsedPerFrame;
    Values expectedAlpha;
};

class FadeActionTest : public testing::TestWithParam<FadeCase> {};

TEST_P(FadeActionTest, ShowsTheTimeBeforeEachUpdateCutTowardZero) {
    const FadeCase& test = GetParam();
    FakeSprite sprite;
    const int steps = stepsToFinish(sprite, new FadeAction(test.from, test.to, test.duration),
                                    test.elapsedPerFrame);
    EXPECT_EQ(sprite.alphas, test.expectedAlpha);
    EXPECT_EQ(steps, static_cast<int>(test.expectedAlpha.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeActionTest,
    testing::Values(FadeCase{"Rising", 0, 255, 100, 40, {0, 102, 204, 255}},
                    // 178.5 and 25.5 in float; whole-number division would give 179 and 26.
                    FadeCase{"Falling", 255, 0, 100, 30, {255, 178, 102, 25, 0}},
                    FadeCase{"NarrowRange", 10, 20, 3, 1, {10, 13, 16, 20}},
                    FadeCase{"NoDuration", 0, 255, 0, 16, {255}},
                    FadeCase{"OneLongFrame", 40, 200, 50, 1000, {40, 200}}),
    [](const testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

class FadeLoopActionTest : public testing::Test {
protected:
    FakeSprite sprite;
};

TEST_F(FadeLoopActionTest, QueuesAFadeEachWayAndAWaitForEachHold) {
    sprite.runAction(new FadeLoopAction(255, 0, 100, 100, 0, 0));
    sprite.step(10);
    EXPECT_EQ(sprite.actionCount(), 3u); // the loop and two fades

    FakeSprite holding;
    holding.runAction(new FadeLoopAction(255, 0, 100, 100, 50, 30));
    holding.step(10);
    EXPECT_EQ(holding.actionCount(), 5u); // the loop, two fades and two waits
}

TEST_F(FadeLoopActionTest, StartsTheNextCycleInTheFrameAfterTheLastStepEnds) {
    Holder<FadeLoopAction> loop{new FadeLoopAction(255, 0, 20, 20, 0, 0)};
    sprite.runAction(loop.get());
    for (int frame = 0; frame < 9; ++frame) {
        sprite.step(10);
    }
    // Each fade ends one update after its 20 ms, and the next fade starts in that same frame.
    // The fade back up ends in the fifth frame; the next cycle starts in the sixth.
    EXPECT_EQ(sprite.alphas, (Values{255, 127, 0, 0, 127, 255, 255, 127, 0, 0, 127}));
    EXPECT_FALSE(loop->isFinished());
    EXPECT_FALSE(loop->isBlocking());
}

TEST_F(FadeLoopActionTest, HoldsWaitAtEachEnd) {
    sprite.runAction(new FadeLoopAction(200, 100, 10, 10, 20, 20));
    for (int frame = 0; frame < 7; ++frame) {
        sprite.step(10);
    }
    // A hold starts in the frame its fade ends and ends in the next, where the following fade
    // starts; the second hold ends the cycle in the fifth frame, which writes no alpha.
    EXPECT_EQ(sprite.alphas, (Values{200, 100, 100, 200, 200, 100}));
}

TEST_F(FadeLoopActionTest, ClearingTheQueueEndsTheLoop) {
    Holder<FadeLoopAction> loop{new FadeLoopAction(255, 0, 20, 20, 0, 0)};
    sprite.runAction(loop.get());
    sprite.step(10);
    sprite.clearActions();
    sprite.step(10);
    EXPECT_EQ(sprite.alphas, Values{255});
    EXPECT_FALSE(sprite.hasActions());
    EXPECT_EQ(loop->refCount(), 1);
}

} // namespace
