/*
 * Looks up the grid for a piece size; a size outside 1 to 4 leaves columns and rows unchanged.
 */
#include "game/jigsaw/pieces/PuzzleOptions.h"

namespace {

struct GridSize {
    int columns;
    int rows;
};

// Indexed by size less 1: 108 cells at size 1, 30 at size 4.
constexpr GridSize kGridBySize[] = {{12, 9}, {10, 6}, {8, 5}, {6, 5}};

} // namespace

void setGridFromPieceSize(PuzzleOptions& options) {
    if (options.pieceSize < 1 || options.pieceSize > 4) {
        return;
    }
    const GridSize& grid = kGridBySize[options.pieceSize - 1];
    options.columns = grid.columns;
    options.rows = grid.rows;
}
