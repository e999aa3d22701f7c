#pragma once

#include "platform/Random.h"

// Where a dropped group may lie: the screen below the menu bar. A group whose middle lies
// beyond a side slides back in, to within 50 pixels of that side.

struct PlayArea {
    int width = 0; // the screen's
    int height = 0;
    int topLimit = 0; // the menu bar's height
};

// A group on the screen: its absolute position and its size in its current turn, and the
// absolute position of its parent (the targets are in the parent's coordinates).
struct GroupPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int parentX = 0;
    int parentY = 0;
};

// Where the group slides to on each axis; an axis without a move keeps its position.
struct PlayAreaMove {
    bool moveX = false;
    int x = 0;
    bool moveY = false;
    int y = 0;

    bool operator==(const PlayAreaMove&) const = default;
};

// The moves that bring the group back: horizontally when its middle lies left of the screen
// (to x 0..49) or right of it (to 0..49 pixels from the right edge), then vertically when its
// middle lies above the menu bar (to 0..49 below it) or below the screen. Each move that is
// needed draws once from `random`, the horizontal one first.
PlayAreaMove keepInside(const GroupPlace& group, const PlayArea& area,
                        platform::RandomGenerator& random);

// Where a group of `width` x `height` scattered over the table lands, in the table's
// coordinates (the table starts under the menu bar): x from 0 to area.width - width - 1, then y
// from 0 to area.height - topLimit - height - 1, each one draw, x first. A group at least as
// large as the table on an axis lands at 0 on it.
struct ScatterPoint {
    int x = 0;
    int y = 0;
};
ScatterPoint scatterPoint(const PlayArea& area, int width, int height,
                          platform::RandomGenerator& random);

// rand() % range, with a range below 1 taken as 1: a scatter over an area no larger than what
// is scattered puts it at the area's start instead of dividing by zero or drawing a negative
// offset.
int randomBelow(platform::RandomGenerator& random, int range);
