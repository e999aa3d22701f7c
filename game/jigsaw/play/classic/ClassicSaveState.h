#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/savegame/SavedPuzzle.h"

#include <array>
#include <vector>

class GameNode;

// The classic table as its save game describes it: the puzzle's options and play time, whether
// every piece shows, and each group of the list in order with its turn, its place in its parent
// and its pieces. A group whose parent is one of the three drawers that keep pieces (left,
// right, tools, in the save game's numbering) is recorded as lying in that drawer, at its place
// in it; every other group at its place on the table.
SavedClassicGame describeClassicGame(const PuzzleOptions& options, bool showAllPieces,
                                     int elapsedMs, const std::vector<Holder<PieceGroup>>& groups,
                                     const std::array<const GameNode*, 3>& drawers);
