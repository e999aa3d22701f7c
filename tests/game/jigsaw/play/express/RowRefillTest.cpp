#include "game/jigsaw/play/express/RowRefill.h"

#include "game/jigsaw/play/express/RowGeometry.h"
#include "game/jigsaw/play/express/StartPiece.h"
#include "tests/game/jigsaw/play/express/ExpressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using express::RowCandidate;
using expresstest::gridSteps;

// Around one interior piece of a 5 x 5 grid: the four pieces beside it, the four diagonal ones
// (each reached over two of its neighbours) and the four two pieces away in a straight line.
TEST(RowRefill, CandidatesAreWeightedByHowOftenTheDrawLandsOnThem) {
    const auto table = expresstest::gridTable(5, 5);
    EXPECT_EQ(express::rowCandidates(table, {12}, {}), (std::vector<RowCandidate>{{2, 1},
                                                                                  {6, 2},
                                                                                  {7, 8},
                                                                                  {8, 2},
                                                                                  {10, 1},
                                                                                  {11, 8},
                                                                                  {13, 8},
                                                                                  {14, 1},
                                                                                  {16, 2},
                                                                                  {17, 8},
                                                                                  {18, 2},
                                                                                  {22, 1}}));
    // From the corner only two sides lead anywhere; the row's pieces are no candidates.
    EXPECT_EQ(express::rowCandidates(table, {0}, {6}),
              (std::vector<RowCandidate>{{1, 8}, {2, 1}, {5, 8}, {10, 1}}));
}

TEST(RowRefill, FillsTheRowWithDistinctPiecesNearThePlacedOnes) {
    const auto table = expresstest::gridTable(12, 9);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        platform::RandomGenerator random(seed);
        const std::vector<int> placed = {50, 51, 63};
        std::vector<int> row = {38};
        express::refillRow(table, placed, row, 10, random);
        ASSERT_EQ(row.size(), 10u) << seed;
        EXPECT_EQ(row.front(), 38) << "the row keeps its entries";
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(std::count(row.begin(), row.end(), row[i]), 1) << seed;
            EXPECT_EQ(std::count(placed.begin(), placed.end(), row[i]), 0) << seed;
            const bool near = std::any_of(placed.begin(), placed.end(),
                                          [&](int id) { return gridSteps(id, row[i], 12) <= 2; });
            EXPECT_TRUE(near) << seed << ": piece " << row[i];
        }
    }
}

// Late in a 30-piece puzzle every loose piece is already in the row: nothing can join it.
TEST(RowRefill, LeavesTheRowShortWhenNoPieceCanJoinIt) {
    const auto table = expresstest::tableForPieceSize(4);
    std::vector<int> placed;
    const std::vector<int> loose = {0, 1, 6};
    for (int id = 0; id < 30; ++id) {
        if (std::find(loose.begin(), loose.end(), id) == loose.end()) {
            placed.push_back(id);
        }
    }
    std::vector<int> row = loose;
    platform::RandomGenerator random(7);
    express::refillRow(table, placed, row, 4, random);
    EXPECT_EQ(row, loose);
}

// Plays a whole express puzzle the way a player who always places a row piece does, the row
// refilled after every piece. The row never runs dry before the end, so every puzzle can be
// finished, also when fewer pieces are left than the row has slots.
TEST(RowRefill, EveryPuzzleCanBeFinishedFromTheRow) {
    for (int pieceSize = 1; pieceSize <= 4; ++pieceSize) {
        const auto table = expresstest::tableForPieceSize(pieceSize);
        const int capacity = express::RowGeometry(pieceSize, 0, 600).capacity();
        for (unsigned seed = 1; seed <= 100; ++seed) {
            platform::RandomGenerator random(seed);
            std::vector<int> placed = {express::pickStartPiece(table, random)};
            std::vector<int> row;
            express::refillRow(table, placed, row, capacity, random);
            while (!row.empty()) {
                const auto taken = row.begin() + random.rand() % static_cast<int>(row.size());
                placed.push_back(*taken);
                row.erase(taken);
                express::refillRow(table, placed, row, capacity, random);
                if (static_cast<int>(row.size()) < capacity) {
                    EXPECT_TRUE(express::rowCandidates(table, placed, row).empty())
                        << "a short row while a piece could join it, size " << pieceSize << " seed "
                        << seed;
                }
            }
            EXPECT_EQ(placed.size(), table.size()) << "size " << pieceSize << " seed " << seed;
        }
    }
}

} // namespace
