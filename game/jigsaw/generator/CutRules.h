#pragma once

#include "framework/core/objects/Color.h"

#include <cstdint>
#include <vector>

class MemoryBuffer32;

// Small rules of the cut that need no screen.

// The region key of the piece whose middle lies at (x, y) of the picture: the negated 32-bit
// pixel of the region mask there, worked out in unsigned arithmetic (so every pixel has a key).
// A point outside the mask, or no mask, reads as pixel 0.
Color regionKeyAt(const MemoryBuffer32* mask, int x, int y);

// Whether the key starts a region of its own: none of `known` is equal to it, and it is not
// negative as a signed number (a mask pixel with alpha whose top bit the negation sets is
// counted with no region).
bool isNewRegion(Color key, const std::vector<Color>& known);

// How far the loading bar is filled after `done` of `cells` cells: whole steps of
// barWidth / cells pixels each, so a bar ends short of its full width unless the cell count
// divides it.
int loadingBarWidth(int barWidth, int cells, int done);
