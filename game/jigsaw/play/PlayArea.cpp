/*
 * Works out pull-back targets and scatter places as plain arithmetic; it moves no group itself.
 * keepInside compares a group's middle with the edges and answers in the parent's coordinates,
 * while scatterPoint draws a place on the table. Both take their draws from the caller's generator
 * in a fixed order, which has to stay as it is for the same generator state to give the same
 * places.
 */
#include "game/jigsaw/play/PlayArea.h"

#include <algorithm>

namespace {

constexpr int kMargin = 50;

} // namespace

PlayAreaMove keepInside(const GroupPlace& group, const PlayArea& area,
                        platform::RandomGenerator& random) {
    PlayAreaMove move;
    // The middle in floating point: an odd size puts it half a pixel in.
    const float left = static_cast<float>(group.x);
    const float top = static_cast<float>(group.y);
    const float halfWidth = static_cast<float>(group.width) * 0.5f;
    const float halfHeight = static_cast<float>(group.height) * 0.5f;
    if (left + halfWidth < 0.0f) {
        move.moveX = true;
        // With the parent at 30 and a draw of 20 this gives -10, which is 20 on the screen.
        move.x = random.rand() % kMargin - group.parentX;
    } else if (left + static_cast<float>(group.width) - halfWidth >
               static_cast<float>(area.width)) {
        move.moveX = true;
        // In an area 1024 wide, a group 200 wide under a parent at 0 gets 814 from a draw of 10,
        // so its right edge lies at 1014.
        move.x = area.width - random.rand() % kMargin - group.parentX - group.width;
    }
    if (top + halfHeight < static_cast<float>(area.topLimit)) {
        move.moveY = true;
        move.y = random.rand() % kMargin + area.topLimit - group.parentY;
    } else if (top + static_cast<float>(group.height) - halfHeight >
               static_cast<float>(area.height)) {
        move.moveY = true;
        move.y = area.height - random.rand() % kMargin - group.parentY - group.height;
    }
    return move;
}

int randomBelow(platform::RandomGenerator& random, int range) {
    return random.rand() % std::max(range, 1);
}

ScatterPoint scatterPoint(const PlayArea& area, int width, int height,
                          platform::RandomGenerator& random) {
    const int x = randomBelow(random, area.width - width);
    const int y = randomBelow(random, area.height - area.topLimit - height);
    return {x, y};
}
