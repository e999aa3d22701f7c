/*
 * Plain arithmetic on cell positions and piece counts, with no state kept, so the functions can be
 * called in any order.
 */
#include "game/jigsaw/pieces/PieceRules.h"

int pieceIdFor(int pieceCount, bool decoy) {
    return decoy ? pieceCount - kDecoyIdOffset : pieceCount;
}

PieceNeighbours neighboursOf(int id, int column, int row, int columns, int rows, bool decoy) {
    const int none = decoy ? kNoDecoyNeighbour : kNoNeighbour;
    return {
        row == 0 ? none : id - columns,
        column == 0 ? none : id - 1,
        row == rows - 1 ? none : id + columns,
        column == columns - 1 ? none : id + 1,
    };
}

bool isBorderCell(int column, int row, int columns, int rows, int extraBorderIndex) {
    if (column == 0 || column == columns - 1 || row == 0 || row == rows - 1) {
        return true;
    }
    // Without the extra border (0) these add nothing the edges have not.
    const int e = extraBorderIndex;
    // With e = 3, columns 2 and 3 count from row 3 down, and rows 2 and 3 from column 3
    // rightwards.
    return (row >= e && (column == e || column == e - 1)) ||
           (column >= e && (row == e || row == e - 1));
}
