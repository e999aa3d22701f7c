#include "framework/core/actions/FrameAnimationAction.h"
#include "tests/framework/core/actions/ActionTestNodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Frames = std::vector<int>;

struct AnimationCase {
    const char* name;
    int frameCount;
    AnimatedNode::WrapStyle wrap;
    bool reverse;
    int repeatCount;
    int framePeriod;
    int elapsedPerFrame;
    int steps;         // frames of the game run
    Frames expected;   // every frame the strip stepped to
    int finishedAfter; // the step the action finished in; 0 when it still runs
};

class FrameAnimationTest : public testing::TestWithParam<AnimationCase> {};

TEST_P(FrameAnimationTest, StepsTheStripAndStopsAtTheRightEnd) {
    const AnimationCase& test = GetParam();
    FakeSprite sprite;
    sprite.frameCount = test.frameCount;
    sprite.wrap = test.wrap;
    sprite.reverse = test.reverse;
    auto* animation = new FrameAnimationAction(test.framePeriod, test.repeatCount);
    const Holder<Action> held{animation};
    sprite.runAction(animation);

    int finishedAfter = 0;
    for (int step = 1; step <= test.steps && !finishedAfter; ++step) {
        sprite.step(test.elapsedPerFrame);
        if (animation->isFinished()) {
            finishedAfter = step;
        }
    }
    EXPECT_EQ(sprite.frames, test.expected);
    EXPECT_EQ(finishedAfter, test.finishedAfter);
}

using W = AnimatedNode::WrapStyle;
constexpr W kOnce = AnimatedNode::kWrapOnce;
constexpr W kSwitch = AnimatedNode::kWrapSwitch;
constexpr W kLoop = AnimatedNode::kWrapLoop;

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameAnimationTest,
    testing::Values(
        AnimationCase{"LoopOnceThrough", 4, kLoop, false, 1, 10, 10, 6, {1, 2, 3}, 3},
        AnimationCase{"LoopTwice", 4, kLoop, false, 2, 10, 10, 9, {1, 2, 3, 0, 1, 2, 3}, 7},
        // A strip that plays once ends at its last frame whatever the count says.
        AnimationCase{"OnceIgnoresTheCount", 4, kOnce, false, 3, 10, 10, 6, {1, 2, 3}, 3},
        AnimationCase{"OnceWithoutEnd", 4, kOnce, false, 0, 10, 10, 6, {1, 2, 3}, 3},
        // Forward to the last frame counts once, back to frame 0 again.
        AnimationCase{"SwitchThereAndBack", 4, kSwitch, false, 2, 10, 10, 9, {1, 2, 3, 2, 1, 0}, 6},
        AnimationCase{"ReverseEndsAtFrameZero", 4, kLoop, true, 1, 10, 10, 6, {3, 2, 1, 0}, 4},
        AnimationCase{
            "CountZeroPlaysForEver", 3, kLoop, false, 0, 10, 10, 7, {1, 2, 0, 1, 2, 0, 1}, 0},
        AnimationCase{
            "NegativeCountPlaysForEver", 2, kSwitch, false, -1, 10, 10, 5, {1, 0, 1, 0, 1}, 0},
        // 25 ms a frame against a 10 ms period: two frames, then three, then two.
        AnimationCase{
            "LongFramesStepSeveral", 4, kLoop, false, 0, 10, 25, 3, {1, 2, 3, 0, 1, 2, 3}, 0},
        AnimationCase{"ShortFramesAddUp", 4, kLoop, false, 0, 30, 10, 6, {1, 2}, 0},
        // One long frame runs to the end and no further.
        AnimationCase{"FinishesWithinALongFrame", 4, kLoop, false, 1, 10, 100, 3, {1, 2, 3}, 1},
        // A period of 0 or less counts as 1 ms instead of stepping for ever.
        AnimationCase{"ZeroPeriod", 4, kLoop, false, 0, 0, 3, 2, {1, 2, 3, 0, 1, 2}, 0},
        AnimationCase{"NegativePeriod", 4, kLoop, false, 2, -5, 3, 3, {1, 2, 3, 0, 1, 2, 3}, 3}),
    [](const testing::TestParamInfo<AnimationCase>& info) { return info.param.name; });

} // namespace
