/*
 * Plays jigsaw puzzles through pointer events alone. A solver reads the pieces' home places and
 * neighbours, picks the next piece, finds a free pixel of it to press, drags it by the distance
 * between where it lies and where it belongs, and lets the table come to rest before it reads the
 * state again. The classic solver first clears space and parks pieces that cover others, while the
 * express one feeds pieces from the row to the board. Trouble is reported as fatal gtest failures,
 * which end just the function they occur in, so callers wrap such steps in ASSERT_NO_FATAL_FAILURE
 * to stop as well.
 */
#include "tests/game/shell/TablePlayer.h"

#include "game/jigsaw/pieces/Piece.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/GameMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

// A drag from a press to a release takes this many moves with the button held, a frame after
// every few of them: more than the classic table needs to tell a drag from a click.
constexpr int kDragMoves = 9;
// With nine moves the frames fall after moves 3, 6 and 9, so the last one runs with the pointer
// already at its target and the button still held.
constexpr int kMovesPerFrame = 3;

} // namespace

// gtest uses this to print readable points when a comparison of them fails.
std::ostream& operator<<(std::ostream& out, const ScreenPoint& point) {
    return out << "(" << point.x << ", " << point.y << ")";
}

void TablePlayer::drag(ScreenPoint from, ScreenPoint to) {
    GameDriver::moveTo(from.x, from.y);
    GameDriver::press(from.x, from.y);
    game_.deliver();
    game_.pass();
    for (int move = 1; move <= kDragMoves; ++move) {
        // Each position is worked out from the start point, so rounding does not add up: from x
        // 100 to 200 the moves go to 111, 122, 133 and so on, and the ninth lands on 200 exactly.
        GameDriver::moveTo(from.x + (to.x - from.x) * move / kDragMoves,
                           from.y + (to.y - from.y) * move / kDragMoves, true);
        game_.deliver();
        if (move % kMovesPerFrame == 0) {
            game_.pass();
        }
    }
    GameDriver::release(to.x, to.y);
    game_.deliver();
    game_.pass();
}

bool TablePlayer::coveredAt(const PuzzleScreen& screen, ScreenPoint point) {
    constexpr int kCorner = 70;
    const int top = screen.getTopLimit();
    // Two pixels are kept clear along each edge, with the top limit as the upper one: a limit of
    // 30 leaves rows 32 to 597 open.
    if (point.x < 2 || point.x > 797 || point.y < top + 2 || point.y > 597) {
        return true;
    }
    const bool left = point.x < kCorner;
    const bool right = point.x > 800 - kCorner;
    const bool upper = point.y < top + kCorner;
    const bool lower = point.y > 600 - kCorner;
    // A corner needs both a side and an end. With a top limit of 30, (60, 560) is refused, while
    // (60, 300) passes because it is near the left edge only.
    if ((left || right) && (upper || lower)) {
        return true;
    }
    for (const Holder<GameNode>& shown : screen.addedComponents()) {
        // The game menu's own rectangle blocks nothing here; other visible sprites block their
        // whole rectangle, transparent pixels included.
        if (!isKindOf<Sprite>(shown.get()) || !shown->isVisible() ||
            shown.get() == screen.getGameMenu()) {
            continue;
        }
        const auto& sprite = static_cast<const Sprite&>(*shown);
        const int x = sprite.getAbsoluteX();
        const int y = sprite.getAbsoluteY();
        if (point.x >= x && point.x < x + sprite.getWidth() && point.y >= y &&
            point.y < y + sprite.getHeight()) {
            return true;
        }
    }
    return false;
}

std::optional<ScreenPoint> TablePlayer::pressPoint(PuzzleScreen& screen, PieceGroup& group,
                                                   Piece& piece) {
    const GameNode* table = screen.getTableLayer();
    std::vector<PieceGroup*> above;
    bool after = false;
    // Later siblings lie on top, so just the visible groups after this one can hide its pieces.
    for (GameNode* child = table->getFirstChild(); child; child = child->getNextSibling()) {
        if (child == &group) {
            after = true;
        } else if (after && isKindOf<PieceGroup>(child) && child->isVisible()) {
            above.push_back(static_cast<PieceGroup*>(child));
        }
    }
    const Rect cell = piece.rotatedCellRect();
    // The search starts in the middle of the cell and works outwards in steps of 5, mirrored into
    // all four quadrants: a cell of 60 by 60 tries (30, 30), then (35, 30) and (25, 30).
    for (int dy = cell.h / 2; dy < cell.h; dy += 5) {
        for (int dx = cell.w / 2; dx < cell.w; dx += 5) {
            for (const ScreenPoint offset :
                 {ScreenPoint{dx, dy}, ScreenPoint{cell.w - dx, cell.h - dy},
                  ScreenPoint{dx, cell.h - dy}, ScreenPoint{cell.w - dx, dy}}) {
                const ScreenPoint point{piece.getAbsoluteX() + cell.x + offset.x,
                                        piece.getAbsoluteY() + cell.y + offset.y};
                if (!piece.hitTestPixel(point.x, point.y) || coveredAt(screen, point) ||
                    std::any_of(above.begin(), above.end(), [&](PieceGroup* other) {
                        return other->hitTest(point.x, point.y);
                    })) {
                    continue;
                }
                return point;
            }
        }
    }
    // A sliver that shows only between the steps is missed, so an empty result means no tried
    // point was free, not that the piece is fully hidden.
    return std::nullopt;
}

void TablePlayer::settle(PuzzleScreen& screen) {
    constexpr int kSettleFrames = 50;
    // The state is asked before each skip, so a table already at rest costs no game time.
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        if (screen.isIdle() || screen.isCompleted()) {
            return;
        }
        game_.skip(GameDriver::kBulkFrameMs);
    }
    FAIL() << "the table never comes to rest";
}

void TablePlayer::closeHelps(PuzzleScreen& screen) {
    // The helps are gathered first because the clicks below let the game run, which may change the
    // component list while it is being walked.
    std::vector<ArrowHelp*> shown;
    for (const Holder<GameNode>& component : screen.addedComponents()) {
        ArrowHelp* help = asArrowHelp(component.get());
        if (help && help->isShown()) {
            shown.push_back(help);
        }
    }
    for (ArrowHelp* help : shown) {
        GameDriver::click(help->getAbsoluteX() + help->getWidth() / 2,
                          help->getAbsoluteY() + help->getHeight() / 2);
        // One help has to be gone before the next is clicked.
        ASSERT_TRUE(game_.waitGone(help->getName().c_str()));
    }
}

void TablePlayer::dragPieceTo(PuzzleScreen& screen, Piece& piece, ScreenPoint target) {
    // A shown help counts as cover in coveredAt and could leave the piece without a press point.
    ASSERT_NO_FATAL_FAILURE(closeHelps(screen));
    auto* group = static_cast<PieceGroup*>(piece.getParent());
    ASSERT_TRUE(isKindOf<PieceGroup>(group));
    const std::optional<ScreenPoint> from = pressPoint(screen, *group, piece);
    ASSERT_TRUE(from) << "piece " << piece.getId() << " cannot be taken at " << piece.getAbsoluteX()
                      << ", " << piece.getAbsoluteY();
    // The release point is shifted by the same distance as the piece, which keeps the grip: a
    // piece at (100, 100) held at (130, 140) and bound for (300, 200) is let go at (330, 240).
    drag(*from,
         {from->x + target.x - piece.getAbsoluteX(), from->y + target.y - piece.getAbsoluteY()});
    settle(screen);
}

// The map is ordered by number, so its first entry is the lowest one; the classic solver and
// laidPieces both take that entry as the first piece.
std::map<int, Piece*> TablePlayer::piecesOf(const PuzzleScreen& screen) {
    std::map<int, Piece*> pieces;
    for (const Holder<PieceGroup>& group : screen.getGroups()) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            if (!piece->isDecoy()) {
                pieces[piece->getId()] = piece.get();
            }
        }
    }
    return pieces;
}

// The extremes start inverted, so the map must hold at least one piece. Two cells 50 wide at home
// x 0 and 50 give left 0 and width 100.
Rect TablePlayer::pictureCells(const std::map<int, Piece*>& pieces) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& [id, piece] : pieces) {
        const Rect cell = piece->getCellRect();
        left = std::min(left, piece->getHomeX() + cell.x);
        top = std::min(top, piece->getHomeY() + cell.y);
        right = std::max(right, piece->getHomeX() + cell.x + cell.w);
        bottom = std::max(bottom, piece->getHomeY() + cell.y + cell.h);
    }
    return {left, top, right - left, bottom - top};
}

Rect TablePlayer::cellOnScreen(Piece& piece) {
    const Rect cell = piece.rotatedCellRect();
    return {piece.getAbsoluteX() + cell.x, piece.getAbsoluteY() + cell.y, cell.w, cell.h};
}

// Rectangles that only touch do not overlap: one from x 0 with width 10 and one starting at x 10
// are apart.
bool TablePlayer::overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::vector<ScreenPoint> TablePlayer::parkingPlaces(const PuzzleScreen& screen, const Rect& picture,
                                                    const Rect& cell) const {
    constexpr int kFanStep = 24;
    constexpr int kRowStep = 40;
    // More than the 70 pixel corners that coveredAt refuses, so parked cells stay out of them.
    constexpr int kClear = 75;
    std::vector<ScreenPoint> places;
    // With a top limit of 30, a cell of 60 by 60 and a picture at y 200, rows start at 38, 78 and
    // 118, since a fourth would end at 218. Each row holds 25 places, from x 75 to 651.
    for (int y = screen.getTopLimit() + 8; y + cell.h <= picture.y - 2; y += kRowStep) {
        for (int x = kClear; x + cell.w <= 800 - kClear; x += kFanStep) {
            places.push_back({x, y});
        }
    }
    return places;
}

void TablePlayer::parkPiece(PuzzleScreen& screen, Piece& piece, ScreenPoint place) {
    const Rect cell = piece.rotatedCellRect();
    // Places are meant for the cell but dragPieceTo moves the piece's origin, so the cell's offset
    // is taken off: place x 99 with an offset of 12 gives target 87.
    ASSERT_NO_FATAL_FAILURE(dragPieceTo(screen, piece, {place.x - cell.x, place.y - cell.y}));
}

void TablePlayer::solveClassicPuzzle(ClassicPuzzleScreen& screen, std::size_t layLimit) {
    const std::map<int, Piece*> pieces = piecesOf(screen);
    ASSERT_FALSE(pieces.empty());
    const Rect cells = pictureCells(pieces);
    Piece& first = *pieces.begin()->second;
    auto* begun = static_cast<PieceGroup*>(first.getParent());
    // A group of two or more counts as a picture already begun. The origin is where home (0, 0)
    // falls on the screen: a begun piece at (310, 290) with home (10, 40) gives (300, 250), while
    // a new picture of 400 by 300 cells from home (0, 0) gets (200, 296).
    const bool goingOn = begun->getPieces().size() > 1;
    // The picture at the bottom of the table, in the middle.
    const ScreenPoint origin =
        goingOn ? ScreenPoint{first.getAbsoluteX() - first.getHomeX(),
                              first.getAbsoluteY() - first.getHomeY()}
                : ScreenPoint{(800 - cells.w) / 2 - cells.x, 600 - 4 - cells.h - cells.y};
    // Set on each call, so that a group kept for an earlier puzzle is not carried over.
    keep_ = goingOn ? begun : nullptr;
    constexpr int kMargin = 15;
    const Rect picture{origin.x + cells.x - kMargin, origin.y + cells.y - kMargin,
                       cells.w + 2 * kMargin, cells.h + 2 * kMargin};
    const std::vector<ScreenPoint> places =
        parkingPlaces(screen, picture, pieces.begin()->second->getCellRect());
    ASSERT_GE(places.size(), pieces.size()) << "no room above the picture";
    std::size_t nextPlace = 0;
    int moves = 0;
    // One budget for both clearings and the laying, four moves a piece, so a table that keeps
    // shuffling the same pieces ends in a failure and not in an endless loop.
    const int moveLimit = static_cast<int>(pieces.size()) * 4;

    // First the band where the pieces will wait is emptied onto the picture's place, then
    // that place into the band.
    const Rect band{0, screen.getTopLimit(), 800, picture.y - screen.getTopLimit()};
    // Fifteen drop points, the top row 20 below the picture's upper edge and so outside the band.
    // A picture 430 wide has its columns 20, 87, 155, 222 and 290 from its left edge.
    std::vector<ScreenPoint> spread;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            spread.push_back({picture.x + 20 + column * (picture.w - 160) / 4,
                              picture.y + 20 + row * (picture.h - 140) / 2});
        }
    }
    std::size_t nextSpread = 0;
    ASSERT_NO_FATAL_FAILURE(clearArea(screen, band, spread, nextSpread, moves, moveLimit));
    ASSERT_NO_FATAL_FAILURE(clearArea(screen, picture, places, nextPlace, moves, moveLimit));

    std::set<int> laid;
    if (goingOn) {
        for (const Holder<Piece>& piece : begun->getPieces()) {
            laid.insert(piece->getId());
        }
    } else {
        ASSERT_NO_FATAL_FAILURE(
            dragPieceTo(screen, first, {origin.x + first.getHomeX(), origin.y + first.getHomeY()}));
        laid.insert(first.getId());
    }
    // Pieces joined before the call count towards the limit: with 12 already together and a limit
    // of 10, nothing more is laid.
    while (laid.size() < std::min(layLimit, pieces.size()) && !screen.isCompleted()) {
        ASSERT_LT(++moves, moveLimit);
        Piece* next = nullptr;
        Piece* covered = nullptr;
        for (const auto& [id, piece] : pieces) {
            if (laid.contains(id)) {
                continue;
            }
            const PieceNeighbours& n = piece->getNeighbours();
            const std::array<int, 4> around{n.top, n.left, n.bottom, n.right};
            // Only a piece next to a laid one can join, so the picture grows outwards from the
            // first piece.
            if (std::none_of(around.begin(), around.end(),
                             [&](int neighbour) { return laid.contains(neighbour); })) {
                continue;
            }
            auto* group = static_cast<PieceGroup*>(piece->getParent());
            if (pressPoint(screen, *group, *piece)) {
                next = piece;
                break;
            }
            // The first bordering piece out of reach is remembered, in case no other can be taken.
            covered = covered ? covered : piece;
        }
        if (next) {
            // The target is measured from where the first piece lies now, not from the planned
            // origin, so it stays right if the group has shifted. With the first at (210, 300) and
            // home (10, 4), a piece of home (60, 4) goes to (260, 300).
            ASSERT_NO_FATAL_FAILURE(
                dragPieceTo(screen, *next,
                            {first.getAbsoluteX() + next->getHomeX() - first.getHomeX(),
                             first.getAbsoluteY() + next->getHomeY() - first.getHomeY()}));
            laid.insert(next->getId());
            if (!screen.isCompleted()) {
                EXPECT_EQ(next->getParent(), first.getParent())
                    << "piece " << next->getId() << " did not join the picture";
            }
            continue;
        }
        ASSERT_NE(covered, nullptr) << "no piece borders the laid ones";
        Piece* top = topmostOver(screen, *covered);
        ASSERT_NE(top, nullptr) << "piece " << covered->getId() << " is out of reach";
        // Parking lays nothing; the next pass searches again with one cover less. The index wraps,
        // so places are used again once all have had a turn.
        ASSERT_NO_FATAL_FAILURE(parkPiece(screen, *top, places[nextPlace++ % places.size()]));
    }
}

void TablePlayer::clearArea(PuzzleScreen& screen, const Rect& area,
                            const std::vector<ScreenPoint>& places, std::size_t& next, int& moves,
                            int moveLimit) {
    // Searched afresh each time, since a drag takes a whole group along. The loop can end only if
    // the places keep cells out of the area, as the spread points do for the band and the parking
    // places for the picture.
    while (Piece* piece = topmostIn(screen, area)) {
        ASSERT_LT(++moves, moveLimit);
        ASSERT_NO_FATAL_FAILURE(parkPiece(screen, *piece, places[next++ % places.size()]));
    }
}

// Children run from bottom to top, so the walk goes on to the end and the last match wins. Null
// means the area is clear, which ends clearArea.
Piece* TablePlayer::topmostIn(PuzzleScreen& screen, const Rect& area) const {
    Piece* found = nullptr;
    for (GameNode* child = screen.getTableLayer()->getFirstChild(); child;
         child = child->getNextSibling()) {
        if (!isKindOf<PieceGroup>(child)) {
            continue;
        }
        if (child == keep_) {
            continue;
        }
        for (const Holder<Piece>& piece : static_cast<PieceGroup*>(child)->getPieces()) {
            if (!piece->isDecoy() && overlaps(cellOnScreen(*piece), area)) {
                found = piece.get();
            }
        }
    }
    return found;
}

Piece* TablePlayer::topmostOver(PuzzleScreen& screen, Piece& covered) {
    const Rect cell = cellOnScreen(covered);
    Piece* found = nullptr;
    for (GameNode* child = screen.getTableLayer()->getFirstChild(); child;
         child = child->getNextSibling()) {
        // The covered piece's own group is passed over, as parking it would carry the covered
        // piece away too.
        if (!isKindOf<PieceGroup>(child) || child == covered.getParent()) {
            continue;
        }
        auto* group = static_cast<PieceGroup*>(child);
        for (const Holder<Piece>& piece : group->getPieces()) {
            // Decoys count here, unlike in topmostIn, since they can hide a piece as well.
            if (overlaps(cellOnScreen(*piece), cell) && pressPoint(screen, *group, *piece)) {
                found = piece.get();
            }
        }
    }
    return found;
}

// Across, the board is measured from the background's left edge; down, from the top limit.
ScreenPoint TablePlayer::boardPlace(const PuzzleScreen& screen, const Piece& piece) {
    return {screen.getBackgroundX() + screen.boardOffsetX + piece.getHomeX(),
            screen.getTopLimit() + screen.boardOffsetY + piece.getHomeY()};
}

void TablePlayer::longDrag(ScreenPoint from, ScreenPoint to) {
    constexpr int kHoldMs = 300;
    GameDriver::moveTo(from.x, from.y);
    GameDriver::press(from.x, from.y);
    // The hold comes before the first move, which is what sets this apart from drag; the moves
    // after it are delivered without a frame between them.
    game_.skip(kHoldMs);
    for (int move = 1; move <= kDragMoves; ++move) {
        GameDriver::moveTo(from.x + (to.x - from.x) * move / kDragMoves,
                           from.y + (to.y - from.y) * move / kDragMoves, true);
        game_.deliver();
    }
    GameDriver::release(to.x, to.y);
    game_.skip(GameDriver::kBulkFrameMs);
}

void TablePlayer::placeRowPiece(ExpressPuzzleScreen& screen, int id) {
    const std::map<int, Piece*> pieces = piecesOf(screen);
    // An id that is not among the pieces, such as a decoy's, makes at() throw.
    Piece& piece = *pieces.at(id);
    auto* group = static_cast<PieceGroup*>(piece.getParent());
    const std::optional<ScreenPoint> from = pressPoint(screen, *group, piece);
    ASSERT_TRUE(from) << "row piece " << id << " cannot be taken";
    const ScreenPoint place = boardPlace(screen, piece);
    longDrag(*from,
             {from->x + place.x - piece.getAbsoluteX(), from->y + place.y - piece.getAbsoluteY()});
    ASSERT_NO_FATAL_FAILURE(settle(screen));
    EXPECT_TRUE(group->isPlaced()) << "row piece " << id << " did not lock on the board";
}

void TablePlayer::placeExpressPieces(ExpressPuzzleScreen& screen, std::size_t count) {
    // Twice as many moves as pieces, so a piece that fails to lock cannot keep the loop going for
    // ever.
    const std::size_t limit = piecesOf(screen).size() * 2;
    for (std::size_t move = 0; screen.getPlacedPieces().size() < count && !screen.isCompleted();
         ++move) {
        ASSERT_LT(move, limit);
        ASSERT_FALSE(screen.getRowPieces().empty()) << "the row ran dry";
        // A negative target means no hint, and then the front of the row is played.
        const int hinted = screen.getHints().target();
        ASSERT_NO_FATAL_FAILURE(
            placeRowPiece(screen, hinted >= 0 ? hinted : screen.getRowPieces().front()));
    }
}

std::map<int, ScreenPoint> TablePlayer::boardPieces(const ExpressPuzzleScreen& screen) {
    std::map<int, ScreenPoint> placed;
    const std::map<int, Piece*> pieces = piecesOf(screen);
    for (int id : screen.getPlacedPieces()) {
        placed[id] = {pieces.at(id)->getAbsoluteX(), pieces.at(id)->getAbsoluteY()};
    }
    return placed;
}

// Needs at least one piece on the table. Before anything has joined, the result holds just the
// first piece.
std::map<int, ScreenPoint> TablePlayer::laidPieces(const ClassicPuzzleScreen& screen) {
    std::map<int, ScreenPoint> laid;
    const std::map<int, Piece*> pieces = piecesOf(screen);
    for (const Holder<Piece>& piece :
         static_cast<PieceGroup*>(pieces.begin()->second->getParent())->getPieces()) {
        laid[piece->getId()] = {piece->getAbsoluteX(), piece->getAbsoluteY()};
    }
    return laid;
}
