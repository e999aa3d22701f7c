#include "game/jigsaw/widgets/PulseAction.h"

#include "framework/widgets/sprites/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
    bool visible;
    int x;
    int y;
    float scale;
};

// One second of pulsing out from (10, 10) to (30, 50) over 250 ms and back over 350 ms, at 50 ms
// a frame: one whole cycle of 650 ms, then part of the next, then the sprite is hidden.
TEST(PulseAction, ItPulsesOutAndBackAgainAndAgainUntilItsTimeRunsOut) {
    Holder<Sprite> arrow(new Sprite(10, 10, 8, 8));
    arrow->setVisible(false);
    arrow->runAction(new PulseAction(1.0f, 10, 10, 2.0f, 30, 50, 250, 350, 1000));

    std::vector<Frame> seen;
    for (int frame = 0; frame < 24; ++frame) {
        arrow->step(50);
        seen.push_back({arrow->isVisible(), arrow->getX(), arrow->getY(), arrow->getScale()});
    }
    EXPECT_TRUE(seen[0].visible) << "shown by its first update";
    // Out in 250 ms (the sixth frame writes the end), back in 350 ms.
    EXPECT_EQ(seen[5].x, 30);
    EXPECT_EQ(seen[5].y, 50);
    EXPECT_FLOAT_EQ(seen[5].scale, 2.0f);
    EXPECT_EQ(seen[12].x, 10);
    EXPECT_FLOAT_EQ(seen[12].scale, 1.0f);
    // The next cycle starts in the frame after, and is under way when the time runs out.
    EXPECT_EQ(seen[13].x, 10);
    EXPECT_GT(seen[15].x, 10);
    EXPECT_LT(seen[15].x, 30);
    EXPECT_TRUE(seen[19].visible) << "1000 ms used up exactly is not yet over";
    EXPECT_FALSE(seen[20].visible);
    EXPECT_FALSE(seen[23].visible);
    EXPECT_FALSE(arrow->isRemoved()) << "removed only when asked";
}

TEST(PulseAction, AskedToRemoveItsTargetItDoesSoWhenItEnds) {
    Holder<Sprite> arrow(new Sprite(0, 0, 8, 8));
    auto* pulse = new PulseAction(1.0f, 0, 0, 1.5f, 0, 10, 100, 100, 300);
    pulse->setRemoveTarget(true);
    arrow->runAction(pulse);
    for (int frame = 0; frame < 6; ++frame) {
        arrow->step(50);
    }
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FALSE(arrow->isRemoved());
    arrow->step(50);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(arrow->isRemoved());
}

} // namespace
