#include "game/jigsaw/play/express/PressTimer.h"

#include <gtest/gtest.h>

namespace {

using express::PressTimer;

// Held for `frames` frames of 16 ms: whether the press counts as a drag.
bool heldFor(PressTimer& timer, int frames) {
    timer.press();
    for (int i = 0; i < frames; ++i) {
        timer.update(16);
    }
    return timer.release();
}

TEST(PressTimer, APressIsADragOnceItHasLasted200Ms) {
    PressTimer timer;
    EXPECT_FALSE(heldFor(timer, 12)) << "192 ms: a click";
    EXPECT_TRUE(heldFor(timer, 13)) << "208 ms: a drag";
    // Each press is timed afresh.
    EXPECT_FALSE(heldFor(timer, 1));
    EXPECT_FALSE(timer.running());
    EXPECT_FALSE(timer.done());
}

TEST(PressTimer, RunsOnlyWhileAPressIsTimed) {
    PressTimer timer;
    timer.update(500);
    EXPECT_FALSE(timer.done());
    timer.press();
    EXPECT_TRUE(timer.running());
    timer.update(199);
    EXPECT_FALSE(timer.done());
    timer.update(1);
    EXPECT_TRUE(timer.done());
    EXPECT_FALSE(timer.running());
    // A second press while the first has lasted long enough does not start it again.
    timer.press();
    EXPECT_TRUE(timer.done());
    EXPECT_TRUE(timer.release());
    EXPECT_EQ(timer.remainingMs(), PressTimer::kLongPressMs);
}

} // namespace
