#pragma once

#include "game/jigsaw/play/express/NeighbourTable.h"
#include "platform/Random.h"

#include <vector>

namespace express {

// How the row is refilled. A new row piece is drawn near the placed ones: a random placed
// piece, a random side of it, and then in two draws out of three the neighbour on that side,
// in one out of three that neighbour's neighbour on a second random side. So the row holds
// pieces that border the picture laid so far, or lie one piece beyond it.

// A piece the row may take, with the chance the draw lands on it: each placed piece gives a
// direct neighbour 8 and a neighbour's neighbour 1 (of 48 for each placed piece).
struct RowCandidate {
    int id = 0;
    int weight = 0;

    bool operator==(const RowCandidate&) const = default;
};

// Every piece the draw can land on that is neither placed nor in the row, by ascending id.
std::vector<RowCandidate> rowCandidates(const NeighbourTable& table, const std::vector<int>& placed,
                                        const std::vector<int>& row);

// Appends pieces to `row` until it holds `capacity` of them, each drawn from the candidates
// with the draw's own chances. The candidates are worked out first, so a row that no piece
// can join (late in the puzzle every loose piece may already be in it) stays short instead of
// drawing for ever; once one of the placed pieces is near the last loose ones, they come too.
void refillRow(const NeighbourTable& table, const std::vector<int>& placed, std::vector<int>& row,
               int capacity, platform::RandomGenerator& random);

} // namespace express
