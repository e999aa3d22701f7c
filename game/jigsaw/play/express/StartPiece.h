#pragma once

#include "game/jigsaw/play/express/NeighbourTable.h"
#include "platform/Random.h"

namespace express {

// The piece a new express puzzle starts with, locked on the board: a random interior piece
// (one with all four neighbours). A grid without one (a single row or column) starts from any
// piece; an empty table gives -1.
int pickStartPiece(const NeighbourTable& table, platform::RandomGenerator& random);

} // namespace express
