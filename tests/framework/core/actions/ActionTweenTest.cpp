/*
 * Checks the values that move, resize and rotation or scale tweens write on each update, using
 * nodes that log their setter calls. A tween shows the time that had passed before the update, so
 * its first write is the start value and the exact end comes one update after the last partial
 * one. Step counts therefore include that extra update. The tests also cover easing, rounding, and
 * axes or properties that are switched off.
 */
#include "framework/core/actions/FloatTweenAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/PairTweenAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "tests/framework/core/actions/ActionTestNodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Values = std::vector<int>;

// expectedX also fixes the step count, as a move writes x once per update: 100 ms in frames of 25
// shows 0, 25, 50, 75 and 100 ms, so five steps.
struct MoveCase {
    const char* name;
    int toX;
    int duration;
    bool smooth;
    int elapsedPerFrame;
    Values expectedX;
};

class MoveActionTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveActionTest, ShowsTheTimeBeforeEachUpdateAndLandsExactly) {
    const MoveCase& test = GetParam();
    RecordingNode node;
    auto* move = new MoveAction(0, 0, test.toX, 0, test.duration, test.smooth);
    const int steps = stepsToFinish(node, move, test.elapsedPerFrame);
    EXPECT_EQ(node.xs, test.expectedX);
    EXPECT_EQ(steps, static_cast<int>(test.expectedX.size()));
    EXPECT_EQ(node.getX(), test.toX);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveActionTest,
    testing::Values(MoveCase{"Linear", 100, 100, false, 25, {0, 25, 50, 75, 100}},
                    // Smoothstep gives 15.625 and 84.375, cut toward zero.
                    MoveCase{"Smooth", 100, 100, true, 25, {0, 15, 50, 84, 100}},
                    // Toward zero, not down: -15.625 is -15.
                    MoveCase{"SmoothLeftward", -100, 100, true, 25, {0, -15, -50, -84, -100}},
                    // The last frame overshoots; the end is still exact, one update later.
                    MoveCase{"UnevenFrames", 100, 100, false, 40, {0, 40, 80, 100}},
                    MoveCase{"NoDuration", 100, 0, false, 16, {100}},
                    MoveCase{"NegativeDuration", 100, -5, true, 16, {100}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(MoveActionAxes, AnAxisLeftAloneIsNeverWritten) {
    RecordingNode node;
    node.setY(7);
    // The setup call above was logged too; clearing it lets an empty log prove that the move wrote
    // no y, not even on landing.
    node.ys.clear();
    auto* move = new MoveAction(10, 20, 30, 40, 10, false);
    move->setApplyY(false);
    EXPECT_EQ(stepsToFinish(node, move, 5), 3);
    EXPECT_EQ(node.xs, (Values{10, 20, 30}));
    EXPECT_TRUE(node.ys.empty());
    EXPECT_EQ(node.getY(), 7);
}

// Halfway through, y is 20 + (-20 - 20) / 2 = 0, so a path that crosses zero is covered as well.
TEST(MoveActionAxes, BothAxesMoveTogether) {
    RecordingNode node;
    EXPECT_EQ(stepsToFinish(node, new MoveAction(10, 20, 30, -20, 10, false), 5), 3);
    EXPECT_EQ(node.xs, (Values{10, 20, 30}));
    EXPECT_EQ(node.ys, (Values{20, 0, -20}));
}

TEST(ResizeAction, RoundsEachSizeToTheNearestEvenOnHalves) {
    FakeSprite sprite(100, 40);
    EXPECT_EQ(stepsToFinish(sprite, new ResizeAction(100, 40, 50, 20, 4), 1), 5);
    // 87.5 and 62.5 go to the even neighbours 88 and 62.
    EXPECT_EQ(sprite.displayWidths, (Values{100, 88, 75, 62, 50}));
    EXPECT_EQ(sprite.displayHeights, (Values{40, 35, 30, 25, 20}));
    // It ends away from the sprite's own size: the stretched rectangle stays.
    ASSERT_TRUE(sprite.display.has_value());
    EXPECT_EQ(sprite.display->width, 50);
    // No change is flagged while the stretched rectangle stays; the next test gets one when the
    // rectangle is dropped.
    EXPECT_EQ(sprite.changes, 0);
}

// The end size 100 by 40 equals the sprite's own, so after the last width is written the rectangle
// is cleared and the sprite flagged once, not on each update.
TEST(ResizeAction, EndingAtTheOwnSizeDropsTheDisplayRectangle) {
    FakeSprite sprite(100, 40);
    auto* resize = new ResizeAction(0, 40, 100, 40, 100);
    resize->setSmooth(true);
    EXPECT_EQ(stepsToFinish(sprite, resize, 25), 5);
    // Smoothstep's 15.625 and 84.375 are rounded here, not cut as a move cuts them.
    EXPECT_EQ(sprite.displayWidths, (Values{0, 16, 50, 84, 100}));
    EXPECT_FALSE(sprite.display.has_value());
    EXPECT_EQ(sprite.changes, 1);
}

TEST(ResizeAction, OneDimensionCanBeLeftAlone) {
    FakeSprite sprite(100, 40);
    auto* resize = new ResizeAction(100, 40, 100, 80, 2);
    resize->setApplyWidth(false);
    EXPECT_EQ(stepsToFinish(sprite, resize, 1), 3);
    EXPECT_TRUE(sprite.displayWidths.empty());
    EXPECT_EQ(sprite.displayHeights, (Values{40, 60, 80}));
}

// With no time to spread over, the first update writes the end size and the start size 100 by 40
// never shows.
TEST(ResizeAction, NoDurationJumpsToTheEnd) {
    FakeSprite sprite(100, 40);
    EXPECT_EQ(stepsToFinish(sprite, new ResizeAction(100, 40, 50, 20, 0), 16), 1);
    EXPECT_EQ(sprite.displayWidths, Values{50});
    EXPECT_EQ(sprite.displayHeights, Values{20});
}

TEST(FloatTweenAction, TurnsTheSpriteAndFlagsEveryChange) {
    FakeSprite sprite;
    EXPECT_EQ(stepsToFinish(sprite, new FloatTweenAction(0.0f, 1.0f, 4), 1), 5);
    // Quarters are exact in binary floating point, so whole vectors can be compared without a
    // tolerance. The first write, which repeats the start value, is flagged as a change too.
    EXPECT_EQ(sprite.rotations, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(sprite.changes, 5);
}

// At a quarter of the time smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, so the turn
// stands at 1 - 2 * 0.15625 = 0.6875, again exact in a float.
TEST(FloatTweenAction, SmoothTurnsEaseInAndOut) {
    FakeSprite sprite;
    auto* turn = new FloatTweenAction(1.0f, -1.0f, 4);
    turn->setSmooth(true);
    stepsToFinish(sprite, turn, 1);
    EXPECT_EQ(sprite.rotations, (std::vector<float>{1.0f, 0.6875f, 0.0f, -0.6875f, -1.0f}));
}

TEST(PairTweenAction, TurnsAndScalesTogether) {
    FakeSprite sprite;
    EXPECT_EQ(stepsToFinish(sprite, new PairTweenAction(0.0f, 2.0f, 1.0f, 3.0f, 2), 1), 3);
    EXPECT_EQ(sprite.rotations, (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(sprite.scales, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // Three updates make six setter calls but flag three changes: one per update, not one per
    // property.
    EXPECT_EQ(sprite.changes, 3);
}

// Switching the scale off skips it in the first two updates only; the finishing update still
// writes the end scale, so the log holds the single value 3.
TEST(PairTweenAction, AScaleLeftAloneStillLandsOnTheEndScale) {
    FakeSprite sprite;
    auto* tween = new PairTweenAction(0.0f, 2.0f, 1.0f, 3.0f, 2);
    tween->setApplyScale(false);
    stepsToFinish(sprite, tween, 1);
    EXPECT_EQ(sprite.rotations, (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(sprite.scales, std::vector<float>{3.0f});
}

// Unlike the scale, a rotation that is switched off is skipped in the finishing update too, so its
// log stays empty.
TEST(PairTweenAction, ARotationLeftAloneIsNeverWritten) {
    FakeSprite sprite;
    auto* tween = new PairTweenAction(0.0f, 2.0f, 1.0f, 3.0f, 2);
    tween->setApplyRotation(false);
    stepsToFinish(sprite, tween, 1);
    EXPECT_TRUE(sprite.rotations.empty());
    EXPECT_EQ(sprite.scales, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

} // namespace
