#pragma once

// Neighbour tables of the game's grids, for the express rules' tests.

#include "game/jigsaw/pieces/PieceRules.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "game/jigsaw/play/express/NeighbourTable.h"

namespace expresstest {

inline express::NeighbourTable gridTable(int columns, int rows) {
    express::NeighbourTable table;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int id = row * columns + column;
            table.push_back(neighboursOf(id, column, row, columns, rows, false));
        }
    }
    return table;
}

// The grid of one of the game's piece sizes.
inline express::NeighbourTable tableForPieceSize(int pieceSize) {
    PuzzleOptions options;
    options.pieceSize = pieceSize;
    setGridFromPieceSize(options);
    return gridTable(options.columns, options.rows);
}

// The number of steps from one grid cell to another, moving along rows and columns.
inline int gridSteps(int a, int b, int columns) {
    const int dx = a % columns - b % columns;
    const int dy = a / columns - b / columns;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

} // namespace expresstest
