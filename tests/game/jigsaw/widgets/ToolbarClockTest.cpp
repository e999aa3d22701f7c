/*
 * Checks a toolbar clock whose four digits are sprites stepping through a strip of frames, and the
 * action that does the stepping. The fixture adds the pictures, shows a game screen and hangs the
 * clock under its root node, so the clock moves on with the frames the tests run. The timing tests
 * set a time, run frames of chosen lengths and compare the current frames of the digits. An even
 * frame shows a digit at rest, and the odd frame after it is the flip to the next digit.
 */
#include "game/jigsaw/widgets/ToolbarClock.h"

#include "framework/core/resources/ResourceManager.h"
#include "game/jigsaw/widgets/FrameStepAction.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Frames = std::array<int, 4>;

// The clock in a running game screen, its pictures in the section "toolbar" but not loaded
// yet: the clock loads them itself. The numbers strip is 14 pixels wide.
class ToolbarClockTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // 440 pixels give 20 frames of 22, two for each of the ten digits.
        addPicture(ToolbarClock::kNumbersImage, ToolbarClock::kSection, 14, 440, 0xFFFFFFFF, false);
        addPicture(ToolbarClock::kBackImage, ToolbarClock::kSection, 103, 34, 0xFF000000, false);
        addPicture(ToolbarClock::kLineImage, ToolbarClock::kSection, 99, 2, 0xFF000000, false);
        game = showScreen();
        clock = new ToolbarClock(300, 10);
        game->getRootNode()->addChild(clock);
    }

    // Reads the digits from tens of minutes to units of seconds. A digit d at rest is frame 2 * d,
    // so 12:34 comes back as {2, 4, 6, 8}.
    Frames digitFrames() const {
        Frames frames{};
        for (int digit = 0; digit < 4; ++digit) {
            frames[static_cast<std::size_t>(digit)] = clock->getDigit(digit)->getCurrentFrame();
        }
        return frames;
    }

    MainPuzzleScreen* game = nullptr;
    ToolbarClock* clock = nullptr;
};

TEST_F(ToolbarClockTest, ItsDigitsStandInARowOverTheBackPlateUnderTheLine) {
    ASSERT_EQ(clock->childCount(), 6u);
    auto* back = static_cast<Sprite*>(clock->getFirstChild());
    EXPECT_EQ(back->getWidth(), 103) << "loaded at once";
    const std::array<int, 4> xs{5, 28, 60, 83};
    for (int digit = 0; digit < 4; ++digit) {
        Sprite* sprite = clock->getDigit(digit);
        EXPECT_EQ(sprite->getX(), xs[static_cast<std::size_t>(digit)]) << digit;
        EXPECT_EQ(sprite->getY(), 6);
        EXPECT_EQ(sprite->getHeight(), 22) << "one frame of the strip of 20";
    }
    // A tens digit runs from 0 to 5 and needs 12 frames; a units digit needs all 20.
    EXPECT_EQ(clock->getDigit(ToolbarClock::kMinutesTens)->getFrameCount(), 12);
    EXPECT_EQ(clock->getDigit(ToolbarClock::kSecondsUnits)->getFrameCount(), 20);
    EXPECT_EQ(clock->getLastChild()->getY(), 18) << "the line is on top";
}

TEST_F(ToolbarClockTest, SetTimeShowsTheTimeWithinTheClocksHourAndKeepsTheWholeTime) {
    struct Case {
        int ms;
        Frames frames;
        int kept;
    };
    // The minutes shown are the whole minutes modulo 60: 3907500 ms are 65 minutes and 7.5
    // seconds, so the digits read 05:07 while getElapsedMs() keeps all 3907500.
    const Case cases[] = {
        {0, {0, 0, 0, 0}, 0},
        {754321, {2, 4, 6, 8}, 754321},         // 12:34.321
        {3599999, {10, 18, 10, 18}, 3599999},   // 59:59.999
        {3600000, {0, 0, 0, 0}, 3600000},       // an hour reads 00:00, as the running clock
        {3907500, {0, 10, 0, 14}, 3907500},     // 65:07.5 reads 05:07
        {6000000, {8, 0, 0, 0}, 6000000},       // 100 minutes read 40:00
        {2147483647, {6, 2, 4, 6}, 2147483647}, // the longest time: 596:31:23.647
        {-5000, {0, 0, 0, 0}, 0},               // a broken saved time counts as 0
    };
    for (const Case& c : cases) {
        clock->setTime(c.ms);
        EXPECT_EQ(digitFrames(), c.frames) << c.ms;
        EXPECT_EQ(clock->getElapsedMs(), c.kept) << c.ms;
        for (int digit = 0; digit < 4; ++digit) {
            Sprite* sprite = clock->getDigit(digit);
            EXPECT_LT(sprite->getCurrentFrame(), sprite->getFrameCount()) << c.ms;
            EXPECT_EQ(sprite->actionCount(), 1u) << "one stepper, not one more per setTime";
        }
    }
    clock->setTime(2147483647);
    // Adding 16 ms to the largest int would overflow, so the clock has to hold the value instead.
    frames(1, 16);
    EXPECT_EQ(clock->getElapsedMs(), 2147483647) << "the count stops at the longest time";
}

TEST_F(ToolbarClockTest, EachDigitFlipsThroughItsInBetweenFrameOnTime) {
    // 34.321 seconds are 679 ms short of the next full second: 678 ms change nothing, 1 more
    // starts the flip to frame 9, and 80 more end it at frame 10.
    clock->setTime(754321);
    frames(1, 678);
    EXPECT_EQ(digitFrames(), (Frames{2, 4, 6, 8}));
    frames(1, 1);
    EXPECT_EQ(digitFrames(), (Frames{2, 4, 6, 9})) << "679 ms later the second flips";
    frames(1, 79);
    EXPECT_EQ(digitFrames(), (Frames{2, 4, 6, 9}));
    frames(1, 1);
    EXPECT_EQ(digitFrames(), (Frames{2, 4, 6, 10})) << "and 80 ms after that shows 5";
    EXPECT_EQ(clock->getElapsedMs(), 754321 + 759);
}

TEST_F(ToolbarClockTest, AfterFiftyNineFiftyNineEveryDigitRollsOverToZero) {
    // 1 ms before the hour all four digits are on their last number and flip together; the tens
    // wrap from frame 11 and the units from frame 19 to 0.
    clock->setTime(3599999);
    frames(1, 1);
    EXPECT_EQ(digitFrames(), (Frames{11, 19, 11, 19}));
    frames(1, 80);
    EXPECT_EQ(digitFrames(), (Frames{0, 0, 0, 0}));
}

TEST_F(ToolbarClockTest, APausedClockKeepsItsTimeAndDigitsUntilResumed) {
    clock->setTime(0);
    frames(10, 100);
    EXPECT_EQ(digitFrames(), (Frames{0, 0, 0, 1}));
    clock->pause();
    // 3000 ms pass here without counting; after resume() the next 100 ms go on from 1000, which is
    // past the 80 ms of the flip.
    frames(30, 100);
    EXPECT_EQ(clock->getElapsedMs(), 1000);
    EXPECT_EQ(digitFrames(), (Frames{0, 0, 0, 1}));
    clock->resume();
    frames(1, 100);
    EXPECT_EQ(clock->getElapsedMs(), 1100);
    EXPECT_EQ(digitFrames(), (Frames{0, 0, 0, 2}));
}

// A sprite with a strip of 20 frames, stepped by hand.
TEST(FrameStepAction, ALongFrameStepsOncePerIntervalAndTheInBetweenStepFollowsLater) {
    Holder<Sprite> sprite(new Sprite(0, 0, pixeltest::filledImage(2, 40, 0).get()));
    sprite->setupFrameStrip(20);
    sprite->runAction(new FrameStepAction(1000, 80));
    // 2500 ms hold two intervals, one step each, and leave 500; the in-between step waits for a
    // later call, even one of 0 ms. Then 500 + 400 is still short of 1000, and the last 100
    // complete the interval.
    sprite->step(2500);
    EXPECT_EQ(sprite->getCurrentFrame(), 2);
    sprite->step(0);
    EXPECT_EQ(sprite->getCurrentFrame(), 3) << "elapsed is past the 80 ms already";
    sprite->step(400);
    EXPECT_EQ(sprite->getCurrentFrame(), 3);
    sprite->step(100);
    EXPECT_EQ(sprite->getCurrentFrame(), 4);
    EXPECT_TRUE(sprite->hasActions()) << "it never finishes by itself";

    // An interval of nothing still uses up time: one step per millisecond.
    Holder<Sprite> fast(new Sprite(0, 0, pixeltest::filledImage(2, 40, 0).get()));
    fast->setupFrameStrip(20);
    fast->runAction(new FrameStepAction(0, 80));
    fast->step(5);
    EXPECT_EQ(fast->getCurrentFrame(), 5);
}

} // namespace
