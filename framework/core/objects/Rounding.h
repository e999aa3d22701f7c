#pragma once

#include <cmath>

// The nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). Every
// float-to-pixel conversion of the widgets and of the piece cut goes through it, so the cut is
// the same on every machine.
inline int roundToInt(float value) {
    // nearbyint rounds in the current mode, which the game never changes from to-nearest-even.
    return static_cast<int>(std::nearbyint(value));
}
