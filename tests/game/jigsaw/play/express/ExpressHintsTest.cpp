/*
 * Takes ExpressHints through its cycle without a screen: refresh finds the candidates from the
 * neighbour table, the placed pieces and the row, give picks one and uses up a hint, and
 * piecePlaced ends it. Each test gets its own fixture, already refreshed once and with three hints
 * left.
 */
#include "game/jigsaw/play/express/ExpressHints.h"

#include "tests/game/jigsaw/play/express/ExpressTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using express::ExpressHints;

// A 6 x 5 grid with pieces 14 and 15 placed. In the row: 13 and 20 border them, 2 lies two
// pieces beyond, 16 borders 15.
class ExpressHintsTest : public testing::Test {
protected:
    void SetUp() override { hints.refresh(table, placed, row); }

    const express::NeighbourTable table = expresstest::gridTable(6, 5);
    const std::vector<int> placed = {14, 15};
    const std::vector<int> row = {13, 2, 20, 16};
    ExpressHints hints;
    platform::RandomGenerator random{1};
};

TEST_F(ExpressHintsTest, OnlyRowPiecesBesideThePlacedOnesAreCandidates) {
    EXPECT_EQ(hints.candidates(), (std::vector<int>{13, 20, 16}));
}

TEST_F(ExpressHintsTest, ThreeHintsAreGivenOneAtATime) {
    for (int given = 1; given <= 3; ++given) {
        ASSERT_TRUE(hints.available());
        const auto target = hints.give(random);
        ASSERT_TRUE(target.has_value());
        EXPECT_NE(std::find(row.begin(), row.end(), *target), row.end());
        EXPECT_NE(*target, 2) << "a piece that borders nothing placed";
        EXPECT_EQ(hints.left(), 3 - given);
        EXPECT_EQ(hints.target(), *target);
        // While it shows, no second hint.
        EXPECT_FALSE(hints.available());
        EXPECT_FALSE(hints.give(random).has_value());
        EXPECT_EQ(hints.left(), 3 - given);
        // Placing another piece leaves it showing; placing its own ends it.
        const int other = *target == 13 ? 20 : 13;
        // The other piece is 20 when the hint is for 13, and 13 otherwise, so it is never the
        // target.
        EXPECT_FALSE(hints.piecePlaced(other));
        EXPECT_TRUE(hints.showing());
        EXPECT_TRUE(hints.piecePlaced(*target));
        EXPECT_FALSE(hints.showing());
        // The placed list stays as it was, so the next round draws from the same three candidates.
        hints.refresh(table, placed, row);
    }
    EXPECT_EQ(hints.left(), 0);
    EXPECT_FALSE(hints.available());
    EXPECT_FALSE(hints.give(random).has_value());
    EXPECT_EQ(hints.left(), 0);
}

TEST_F(ExpressHintsTest, WithNoRowPieceBesideThePlacedOnesTheHintIsKept) {
    // The grid is six wide, so 27 lies two rows below 15 (15 + 12) and 2 lies two rows above 14.
    // The hint still counts as available: finding no candidate costs nothing.
    hints.refresh(table, placed, {2, 27});
    EXPECT_TRUE(hints.candidates().empty());
    EXPECT_FALSE(hints.give(random).has_value());
    EXPECT_EQ(hints.left(), 3);
    EXPECT_TRUE(hints.available());
}

TEST_F(ExpressHintsTest, ASavedPuzzleGoesOnWithTheHintsItHadLeft) {
    hints.reset(0);
    // This row does have candidates, so only the count of 0 holds the hint back, and refreshing
    // must not restore it.
    hints.refresh(table, placed, row);
    EXPECT_FALSE(hints.available());
    EXPECT_FALSE(hints.give(random).has_value());
    EXPECT_EQ(hints.left(), 0);
}

} // namespace
