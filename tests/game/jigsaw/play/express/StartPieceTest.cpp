/*
 * Draws start pieces with express::pickStartPiece from seeded generators, over grids of piece
 * sizes 1 to 4, a single row and an empty table, and checks which ids come back.
 */
#include "game/jigsaw/play/express/StartPiece.h"

#include "tests/game/jigsaw/play/express/ExpressTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StartPiece, ANewPuzzleStartsFromAnInteriorPiece) {
    for (int pieceSize = 1; pieceSize <= 4; ++pieceSize) {
        const auto table = expresstest::tableForPieceSize(pieceSize);
        std::set<int> picked;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            platform::RandomGenerator random(seed);
            const int id = express::pickStartPiece(table, random);
            // Stops the test before a bad id is used as an index into the table below.
            ASSERT_TRUE(express::hasPiece(table, id));
            for (int side : express::sidesOf(table[id])) {
                EXPECT_TRUE(express::hasPiece(table, side))
                    << "size " << pieceSize << " piece " << id;
            }
            picked.insert(id);
        }
        // The set keeps distinct ids only, so 300 seeds must give at least six different pieces.
        EXPECT_GT(picked.size(), 5u) << "the start piece is drawn at random";
    }
}

// A grid of one row has no interior piece: any piece will do, and the pick still ends.
TEST(StartPiece, AGridWithoutInteriorPiecesStartsFromAnyPiece) {
    platform::RandomGenerator random(3);
    const int id = express::pickStartPiece(expresstest::gridTable(5, 1), random);
    EXPECT_TRUE(id >= 0 && id < 5) << id;
    EXPECT_EQ(express::pickStartPiece({}, random), -1);
}

} // namespace
