#pragma once

#include "game/jigsaw/pieces/Piece.h"

#include <algorithm>
#include <array>
#include <vector>

namespace express {

// The neighbours of every piece of an express puzzle, indexed by piece id: in express play
// every group holds one piece, made in id order, so an id is also the group's position.
using NeighbourTable = std::vector<PieceNeighbours>;

// Whether `id` names a piece of the table; a missing neighbour is a negative number.
inline bool hasPiece(const NeighbourTable& table, int id) {
    return id >= 0 && id < static_cast<int>(table.size());
}

// The four sides in the order the game draws a side by number: top, left, bottom, right.
inline std::array<int, 4> sidesOf(const PieceNeighbours& neighbours) {
    return {neighbours.top, neighbours.left, neighbours.bottom, neighbours.right};
}

inline bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace express
