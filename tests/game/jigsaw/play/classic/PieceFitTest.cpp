#include "game/jigsaw/play/classic/PieceFit.h"

#include "game/jigsaw/pieces/PieceRules.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Every piece has a 140 x 130 image holding its 100 x 90 cell at (20, 10): a margin of 15, so
// it reaches 15 pixels past its cell and snaps from three margins, 45 pixels.
constexpr Rect kCell{20, 10, 100, 90};
constexpr int kImageWidth = 140;
constexpr int kImageHeight = 130;
constexpr int kMargin = 15;
constexpr int kTolerance = 3 * kMargin;

constexpr PieceNeighbours kNoNeighbours{kNoNeighbour, kNoNeighbour, kNoNeighbour, kNoNeighbour};

// A piece turned `turns` whose cell shows with its corner at (cellX, cellY) on the screen.
FitPiece piece(int id, int turns, int cellX, int cellY,
               PieceNeighbours neighbours = kNoNeighbours) {
    FitPiece fit;
    fit.id = id;
    fit.quarterTurns = turns;
    fit.cell = kCell;
    fit.outer = {-kMargin, -kMargin, kCell.w + 2 * kMargin, kCell.h + 2 * kMargin};
    fit.imageWidth = kImageWidth;
    fit.imageHeight = kImageHeight;
    const Rect shown = turnedRect(kCell, kImageWidth, kImageHeight, turns);
    fit.screenX = cellX - shown.x;
    fit.screenY = cellY - shown.y;
    fit.neighbours = neighbours;
    fit.snapTolerance = kTolerance;
    return fit;
}

// Piece 10 of a 12-column puzzle lies with its cell at (300, 300): 4 above it, 9 on its left,
// 22 below and 11 on its right.
const PieceNeighbours kTens{/*top*/ 4, /*left*/ 9, /*bottom*/ 22, /*right*/ 11};
const FitPiece kLying = piece(10, 0, 300, 300, kTens);

struct FitCase {
    std::string what;
    FitPiece dropped;
    FitPiece lying;
    std::optional<PieceSnap> snap;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) {
    return out << c.what;
}

class PieceFitTable : public testing::TestWithParam<FitCase> {};

TEST_P(PieceFitTable, TheDroppedPieceFitsOnlyBesideItsNeighbourAndSnapsFlush) {
    const FitCase& c = GetParam();
    const std::optional<PieceSnap> snap = testFit(c.dropped, c.lying);
    ASSERT_EQ(snap.has_value(), c.snap.has_value());
    if (snap) {
        EXPECT_EQ(snap->side, c.snap->side);
        EXPECT_EQ(snap->dx, c.snap->dx);
        EXPECT_EQ(snap->dy, c.snap->dy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PieceFitTable,
    testing::Values(
        FitCase{"flush on the right", piece(11, 0, 400, 300), kLying, PieceSnap{kFitRight, 0, 0}},
        FitCase{"on the right three margins low", piece(11, 0, 400, 300 + kTolerance), kLying,
                PieceSnap{kFitRight, 0, -kTolerance}},
        FitCase{"on the right three margins high", piece(11, 0, 400, 300 - kTolerance), kLying,
                PieceSnap{kFitRight, 0, kTolerance}},
        FitCase{"on the right three margins and a pixel low", piece(11, 0, 400, 301 + kTolerance),
                kLying, std::nullopt},
        FitCase{"two margins less a pixel off to the right", piece(11, 0, 429, 310), kLying,
                PieceSnap{kFitRight, -29, -10}},
        FitCase{"two margins off to the right, out of reach", piece(11, 0, 430, 300), kLying,
                std::nullopt},
        FitCase{"overlapping by one margin", piece(11, 0, 385, 300), kLying,
                PieceSnap{kFitRight, 15, 0}},
        FitCase{"overlapping by a margin and a pixel", piece(11, 0, 384, 300), kLying,
                std::nullopt},
        FitCase{"dropped right on top of it", piece(11, 0, 300, 300), kLying, std::nullopt},
        FitCase{"flush below", piece(22, 0, 300, 390), kLying, PieceSnap{kFitBelow, 0, 0}},
        FitCase{"below, three margins to the side and a gap", piece(22, 0, 300 + kTolerance, 419),
                kLying, PieceSnap{kFitBelow, -kTolerance, -29}},
        FitCase{"below, three margins and a pixel to the side", piece(22, 0, 301 + kTolerance, 390),
                kLying, std::nullopt},
        FitCase{"below, overlapping by a margin and a pixel", piece(22, 0, 300, 374), kLying,
                std::nullopt},
        FitCase{"flush on the left", piece(9, 0, 200, 300), kLying, PieceSnap{kFitLeft, 0, 0}},
        FitCase{"flush above", piece(4, 0, 300, 210), kLying, PieceSnap{kFitAbove, 0, 0}},
        FitCase{"the right neighbour dropped on the left", piece(11, 0, 200, 300), kLying,
                std::nullopt},
        FitCase{"a piece that is not its neighbour", piece(12, 0, 400, 300), kLying, std::nullopt},
        FitCase{"the neighbour turned differently", piece(11, 1, 400, 300), kLying, std::nullopt},
        FitCase{"a decoy it names as its neighbour", piece(-440, 0, 400, 300),
                piece(10, 0, 300, 300, {4, 9, 22, -440}), std::nullopt},
        FitCase{"the piece itself", piece(10, 0, 400, 300), kLying, std::nullopt}),
    NamedBy<&FitCase::what>());

// Turned r quarter turns, the piece lying there shows its side (s + r) mod 4 on the screen side
// s: a piece dropped on screen side s fits when it is the neighbour named on that side.
TEST(PieceFit, EachDirectionFitsAtEachTurnWhereTheTurnedNeighbourLies) {
    for (int turns = 0; turns < 4; ++turns) {
        // The cell as shown: 100 x 90 upright and half turned, 90 x 100 at a quarter.
        const Rect shown = turnedRect(kCell, kImageWidth, kImageHeight, turns);
        for (int side = 0; side < 4; ++side) {
            int x = 300;
            int y = 300;
            switch (side) {
            case kFitAbove:
                y -= shown.h;
                break;
            case kFitBelow:
                y += shown.h;
                break;
            case kFitLeft:
                x -= shown.w;
                break;
            default:
                x += shown.w;
                break;
            }
            for (int named = 0; named < 4; ++named) {
                int slots[4] = {kNoNeighbour, kNoNeighbour, kNoNeighbour, kNoNeighbour};
                slots[named] = 7;
                const FitPiece lying =
                    piece(6, turns, 300, 300, {slots[0], slots[1], slots[2], slots[3]});
                // Dropped 12 pixels across and 8 along, it snaps back flush.
                const std::optional<PieceSnap> snap =
                    testFit(piece(7, turns, x + 8, y + 12), lying);
                const bool expected = named == (side + turns) % 4;
                ASSERT_EQ(snap.has_value(), expected)
                    << "turns " << turns << ", screen side " << side << ", named on side " << named;
                if (snap) {
                    EXPECT_EQ(*snap, (PieceSnap{side, -8, -12})) << turns << " " << side;
                }
            }
        }
    }
}

TEST(PieceFit, TurningARectangleFollowsTheImage) {
    // The cell of a 140 x 130 image at its four turns.
    EXPECT_EQ(turnedRect(kCell, kImageWidth, kImageHeight, 0), kCell);
    EXPECT_EQ(turnedRect(kCell, kImageWidth, kImageHeight, 1), (Rect{30, 20, 90, 100}));
    EXPECT_EQ(turnedRect(kCell, kImageWidth, kImageHeight, 2), (Rect{20, 30, 100, 90}));
    EXPECT_EQ(turnedRect(kCell, kImageWidth, kImageHeight, 3), (Rect{10, 20, 90, 100}));
}

} // namespace
