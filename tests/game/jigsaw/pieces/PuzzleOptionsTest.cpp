/*
 * Checks that setGridFromPieceSize fills in columns and rows for piece sizes 1 to 4 and leaves
 * both alone for a size outside that range.
 */
#include "game/jigsaw/pieces/PuzzleOptions.h"

#include <gtest/gtest.h>

namespace {

struct GridCase {
    int pieceSize;
    int columns;
    int rows;
};

TEST(PuzzleOptions, EachPieceSizeGivesItsGrid) {
    const GridCase cases[] = {{1, 12, 9}, {2, 10, 6}, {3, 8, 5}, {4, 6, 5}};
    for (const GridCase& c : cases) {
        PuzzleOptions options;
        options.pieceSize = c.pieceSize;
        setGridFromPieceSize(options);
        EXPECT_EQ(options.columns, c.columns) << c.pieceSize;
        EXPECT_EQ(options.rows, c.rows) << c.pieceSize;
    }
}

TEST(PuzzleOptions, ASizeOutsideTheTableKeepsTheGrid) {
    // 0 and 5 lie just outside the table's ends; 7 x 3 matches none of its grids, so an overwrite
    // would show.
    for (int size : {0, 5, -1}) {
        PuzzleOptions options;
        options.columns = 7;
        options.rows = 3;
        options.pieceSize = size;
        setGridFromPieceSize(options);
        EXPECT_EQ(options.columns, 7) << size;
        EXPECT_EQ(options.rows, 3) << size;
    }
}

} // namespace
