/*
 * Checks the rules that number pieces, find their neighbours and mark border cells. They are plain
 * functions of their arguments, so the tests share no state and run from tables of inputs and
 * expected results, or from a text map of a whole grid.
 */
#include "game/jigsaw/pieces/PieceRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The count becomes the number as it stands, less 500 for a decoy: 60 - 500 = -440. The count runs
// on through the decoys, so the next one is 61 - 500 = -439.
TEST(PieceRules, RealPiecesCountFromZeroAndDecoysFromMinusFiveHundred) {
    const struct {
        int pieceCount;
        bool decoy;
        int id;
    } cases[] = {
        {0, false, 0},    {59, false, 59}, {60, true, -440}, // the first decoy of a 60-piece puzzle
        {61, true, -439}, {499, true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pieceIdFor(c.pieceCount, c.decoy), c.id) << c.pieceCount;
    }
}

// A 10 x 6 grid.
TEST(PieceRules, NeighboursAreOneColumnOrOneRowAwayAndNoneAtTheEdges) {
    // Expected values run above, left, below, right. With 10 columns, 34 has 34 - 10, 34 - 1, 34 +
    // 10 and 34 + 1. The column and row alone decide which sides are edges, since a decoy's number
    // does not tell its cell: -439 is put at (0, 0) and so lacks the upper and left ones. A real
    // piece marks a missing neighbour with -501, because -1 is a number a decoy can have.
    const struct {
        int id, column, row;
        bool decoy;
        PieceNeighbours expected;
    } cases[] = {
        {0, 0, 0, false, {-501, -501, 10, 1}},
        {9, 9, 0, false, {-501, 8, 19, -501}},
        {34, 4, 3, false, {24, 33, 44, 35}},
        {59, 9, 5, false, {49, 58, -501, -501}},
        // A decoy's numbers come from its own negative number; "none" is -1 for it.
        {-440, 3, 2, true, {-450, -441, -430, -439}},
        {-439, 0, 0, true, {-1, -1, -429, -438}},
        {-438, 9, 5, true, {-448, -439, -1, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(neighboursOf(c.id, c.column, c.row, 10, 6, c.decoy), c.expected) << c.id;
    }
}

// Draws one string per row, so that a comparison covers every cell and a failure prints as a
// readable picture.
std::vector<std::string> borderMap(int columns, int rows, int extraBorderIndex) {
    std::vector<std::string> map;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            line += isBorderCell(column, row, columns, rows, extraBorderIndex) ? 'B' : '.';
        }
        map.push_back(line);
    }
    return map;
}

TEST(PieceRules, BorderPiecesLieOnTheEdgesAndBesideTheExtraBordersL) {
    // With index 0 there is no L, and only the outer frame is border.
    EXPECT_EQ(borderMap(8, 5, 0), (std::vector<std::string>{
                                      "BBBBBBBB",
                                      "B......B",
                                      "B......B",
                                      "B......B",
                                      "BBBBBBBB",
                                  }));
    // The L at grid line 3 runs between columns 2 and 3 from row 3 down and between rows 2
    // and 3 from column 3 rightwards: the pieces on both sides of it are border pieces.
    EXPECT_EQ(borderMap(8, 5, 3), (std::vector<std::string>{
                                      "BBBBBBBB",
                                      "B......B",
                                      "B..BBBBB",
                                      "B.BBBBBB",
                                      "BBBBBBBB",
                                  }));
    EXPECT_EQ(borderMap(12, 9, 1), (std::vector<std::string>{
                                       "BBBBBBBBBBBB",
                                       "BBBBBBBBBBBB",
                                       "BB.........B",
                                       "BB.........B",
                                       "BB.........B",
                                       "BB.........B",
                                       "BB.........B",
                                       "BB.........B",
                                       "BBBBBBBBBBBB",
                                   }));
}

} // namespace
