#include "game/jigsaw/play/express/RowGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using express::RowGeometry;

TEST(RowGeometry, EachPieceSizeShowsItsNumberOfPiecesOneSlotApart) {
    const struct {
        int pieceSize, capacity, spacing;
    } cases[] = {{1, 10, 68}, {2, 7, 102}, {3, 5, 136}, {4, 4, 170}};
    for (const auto& c : cases) {
        const RowGeometry row(c.pieceSize, 100, 600);
        EXPECT_EQ(row.capacity(), c.capacity) << c.pieceSize;
        EXPECT_EQ(row.spacing(), c.spacing) << c.pieceSize;
    }
    // A size the game has no grid for shows no row.
    EXPECT_EQ(RowGeometry(0, 100, 600).capacity(), 0);
    EXPECT_EQ(RowGeometry(5, 100, 600).capacity(), 0);
}

// Piece size 3 under a board whose corner lies at x 200: five slots 136 pixels apart, the
// first entry rightmost and the last at the board's left edge. The group stands so that its
// piece's cell, 20 pixels into the group, starts at the slot.
TEST(RowGeometry, TheFirstEntryStandsRightmostAndTheLastAtTheBoardsLeftEdge) {
    const RowGeometry row(3, 200, 600);
    std::vector<int> cellLefts;
    for (int position = 0; position < row.capacity(); ++position) {
        cellLefts.push_back(row.slotX(position, 20) + 20);
    }
    EXPECT_EQ(cellLefts, (std::vector<int>{744, 608, 472, 336, 200}));
}

TEST(RowGeometry, PiecesStandWithTheirCellCentreOnTheRowLine) {
    const RowGeometry row(1, 100, 600);
    EXPECT_EQ(row.lineY({20, 10, 90, 100}), 485 - 60);
    // A turned piece's cell: the centre of the cell as turned counts; halves round down.
    EXPECT_EQ(row.lineY({10, 20, 91, 45}), 485 - 42);
}

TEST(RowGeometry, LoosePiecesAndTheHandWaitBelowTheScreen) {
    const RowGeometry row(2, 150, 600);
    EXPECT_EQ(row.parkedX(12), 138); // the cell under the board's left edge
    EXPECT_EQ(row.parkedY(), 610);
    EXPECT_EQ(row.handX(), 5 * 2 + 150 - 85);
    EXPECT_EQ(row.handRestY(), 610);
    EXPECT_EQ(row.handRaisedY({20, 10, 90, 100}), 495 - 60);
}

} // namespace
