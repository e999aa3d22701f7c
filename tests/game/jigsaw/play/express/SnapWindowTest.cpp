/*
 * Runs a table of piece positions through express::snapShift, each given as an offset from the
 * piece's home and a number of quarter turns. The parameterised test adds the offset to a fixed
 * home, takes the margin from a real piece and compares the result with the row's expected shift.
 * A row without a shift expects no snap.
 */
#include "game/jigsaw/play/express/SnapWindow.h"

#include "tests/game/jigsaw/pieces/PieceTestSupport.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using express::SnapQuery;
using express::SnapShift;

struct SnapCase {
    const char* what;
    int offX;
    int offY;
    int quarterTurns;
    // The move that brings the piece home, so the offset negated: 15 right of home gives -15.
    // Empty when no snap is expected.
    std::optional<SnapShift> shift;
};

class SnapWindow : public testing::TestWithParam<SnapCase> {};

// A piece with a 100 x 90 cell may lie 15 pixels off its place: the larger of 15% of either
// side.
TEST_P(SnapWindow, LocksAnUprightPieceWithinItsMarginOnBothAxes) {
    const SnapCase& c = GetParam();
    const Holder<Piece> piece =
        piecetest::makePiece(7, 140, 130, {20, 10, 100, 90}, {0, 0, 140, 130});
    const int homeX = 200 + 35; // the board's corner plus the piece's place in the picture
    const int homeY = 15 + 48;
    SnapQuery query;
    query.x = homeX + c.offX;
    query.y = homeY + c.offY;
    query.homeX = homeX;
    query.homeY = homeY;
    // 15% of 100 is 15 and of 90 is 13.5, so 15 holds on both axes: 15 down still snaps although
    // it is past 13.5.
    query.margin = express::snapMargin(*piece);
    query.quarterTurns = c.quarterTurns;
    EXPECT_EQ(express::snapShift(query), c.shift);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SnapWindow,
    testing::Values(SnapCase{"on its place", 0, 0, 0, SnapShift{0, 0}},
                    SnapCase{"the margin right", 15, 0, 0, SnapShift{-15, 0}},
                    SnapCase{"the margin left", -15, 0, 0, SnapShift{15, 0}},
                    SnapCase{"the margin down", 0, 15, 0, SnapShift{0, -15}},
                    SnapCase{"the margin up and right", 15, -15, 0, SnapShift{-15, 15}},
                    SnapCase{"one past the margin right", 16, 0, 0, std::nullopt},
                    SnapCase{"one past the margin left", -16, 0, 0, std::nullopt},
                    SnapCase{"one past the margin down", 3, 16, 0, std::nullopt},
                    SnapCase{"one past the margin up", 0, -16, 0, std::nullopt},
                    SnapCase{"a quarter turned on its place", 0, 0, 1, std::nullopt},
                    SnapCase{"half turned on its place", 0, 0, 2, std::nullopt},
                    SnapCase{"three quarters turned near its place", 2, 1, 3, std::nullopt}),
    NamedBy<&SnapCase::what>());

} // namespace
