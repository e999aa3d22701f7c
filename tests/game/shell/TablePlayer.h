#pragma once

// How the playthrough plays on the table as a player does: it finds a place where a piece can be
// taken, drags it with the mouse to where the game's state says it belongs, and waits for the
// table to come to rest. It reads the pieces' home positions and the groups' places, and moves
// nothing but the pointer.

#include "framework/graphics/pixels/Geometry.h"
#include "tests/game/shell/GameDriver.h"

#include <climits>
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

class ClassicPuzzleScreen;
class ExpressPuzzleScreen;
class Piece;
class PieceGroup;
class PuzzleScreen;

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScreenPoint& point);

class TablePlayer {
public:
    explicit TablePlayer(GameDriver& game)
        : game_(game) {}

    // Waits until nothing on the table moves any more, or the puzzle is done.
    void settle(PuzzleScreen& screen);

    // Every piece of the puzzle that is not a decoy, by number.
    static std::map<int, Piece*> piecesOf(const PuzzleScreen& screen);

    // Solves a classic puzzle as a player does on a crowded table: first clears the place of
    // the picture, parking the pieces that lie on it above it, then lays the first piece and
    // every other piece beside a neighbour already laid, where its place in the picture puts
    // it, until one group holds them all. A piece that others cover waits until they are
    // gone, or the one on top of it is parked.
    //
    // Stops once `layLimit` pieces are laid. A puzzle taken up again goes on from the pieces
    // joined to the first one where they lie.
    void solveClassicPuzzle(ClassicPuzzleScreen& screen, std::size_t layLimit = SIZE_MAX);

    // Places row pieces, the hinted one first, until `count` pieces are on the board or the
    // puzzle is done.
    void placeExpressPieces(ExpressPuzzleScreen& screen, std::size_t count);

    // Where each piece locked on the express board lies on the screen.
    static std::map<int, ScreenPoint> boardPieces(const ExpressPuzzleScreen& screen);

    // Where each piece joined to the first one lies on the screen.
    static std::map<int, ScreenPoint> laidPieces(const ClassicPuzzleScreen& screen);

private:
    // Presses at `from`, moves with the button held to `to` and lets go there, a frame after
    // every few moves as a hand takes its time.
    void drag(ScreenPoint from, ScreenPoint to);

    // Whether the point lies on something drawn over the table: the menu bar, a drawer's
    // handle in its corner, or a dialog or help shown on the screen.
    static bool coveredAt(const PuzzleScreen& screen, ScreenPoint point);

    // A point where the player can take `piece` of `group`: a visible pixel of it that no other
    // group on the table lies over, and nothing else covers.
    static std::optional<ScreenPoint> pressPoint(PuzzleScreen& screen, PieceGroup& group,
                                                 Piece& piece);

    // The drawers' help bubbles pop up now and then over the table; a click on one closes it.
    void closeHelps(PuzzleScreen& screen);

    // Takes the group holding `piece` and drags it so that the piece comes to lie at `target`
    // on the screen.
    void dragPieceTo(PuzzleScreen& screen, Piece& piece, ScreenPoint target);

    // The cells of the whole picture, in the pieces' home coordinates.
    static Rect pictureCells(const std::map<int, Piece*>& pieces);

    static Rect cellOnScreen(Piece& piece);

    static bool overlaps(const Rect& a, const Rect& b);

    // The places where pieces wait out of the picture's way: rows of fanned cells above it,
    // each cell showing a strip of itself beside the next.
    std::vector<ScreenPoint> parkingPlaces(const PuzzleScreen& screen, const Rect& picture,
                                           const Rect& cell) const;

    // Drags the group of `piece` so that its cell comes to lie at `place`.
    void parkPiece(PuzzleScreen& screen, Piece& piece, ScreenPoint place);

    // Moves every piece whose cell lies in `area` to the next of `places`, always the one on top
    // first, so that each can be taken.
    void clearArea(PuzzleScreen& screen, const Rect& area, const std::vector<ScreenPoint>& places,
                   std::size_t& next, int& moves, int moveLimit);

    // The piece nearest the top of the table whose cell lies in `area`.
    Piece* topmostIn(PuzzleScreen& screen, const Rect& area) const;

    // The piece nearest the top of the table whose cell lies over `covered`'s and that the
    // player can take.
    Piece* topmostOver(PuzzleScreen& screen, Piece& covered);

    // Where `piece` locks on the express board, on the screen.
    static ScreenPoint boardPlace(const PuzzleScreen& screen, const Piece& piece);

    // A press held long enough for the express row to tell a drag from a click, a move to
    // `to` and a release there.
    void longDrag(ScreenPoint from, ScreenPoint to);

    // Drags the row piece `id` (the hinted one when there is one) onto its place on the board
    // and waits for the row to fill again.
    void placeRowPiece(ExpressPuzzleScreen& screen, int id);

    GameDriver& game_;
    // The laid group of a puzzle taken up again, which the solver leaves where it lies.
    const PieceGroup* keep_ = nullptr;
};
