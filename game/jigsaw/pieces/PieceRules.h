#pragma once

#include "game/jigsaw/pieces/Piece.h"

// The numbering rules of a cut, the same for every picture.

// A decoy's number is the running piece count less this, so it is always negative.
constexpr int kDecoyIdOffset = 500;
// "No neighbour" on that side: a real piece says -501, a decoy -1. The fit test only joins
// pieces numbered 0 or more, so a decoy never joins anything.
constexpr int kNoNeighbour = -501;
constexpr int kNoDecoyNeighbour = -1;

// The number of the piece cut when `pieceCount` pieces have been numbered before it (the count
// starts at 0 with the cut's first pass): real pieces are numbered 0 .. N - 1 in cell order,
// and decoys continue the count, less 500.
int pieceIdFor(int pieceCount, bool decoy);

// The numbers of the pieces beside the piece `id` of cell (column, row): one grid row up or
// down is `columns` numbers away. A decoy's are worked out from its own negative number the
// same way.
PieceNeighbours neighboursOf(int id, int column, int row, int columns, int rows, bool decoy);

// Whether the piece of cell (column, row) is a border piece: on the picture's edge, or beside
// the straight L of the extra border at grid line `extraBorderIndex` (0 for none).
bool isBorderCell(int column, int row, int columns, int rows, int extraBorderIndex);
