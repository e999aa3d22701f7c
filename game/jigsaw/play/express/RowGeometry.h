#pragma once

#include "framework/graphics/pixels/Geometry.h"

namespace express {

// Where the pieces of the express row stand, in the coordinates of the table layer (the
// background's). The row runs under the board from its left edge rightwards; its first entry
// stands rightmost, in the last slot, and every later entry one slot further left, so a new
// piece comes in at the left end and the row moves right as pieces leave it. Each piece stands
// with the centre of its cell (as turned now) on one line. Pieces that are neither on the
// board nor in the row wait below the screen, under the board's left edge; the hand that
// brings new pieces in rests below the screen at the row's left end.
class RowGeometry {
public:
    static constexpr int kRowLineY = 485;
    // The hand rises until its line lies this far down.
    static constexpr int kHandLineY = 495;
    // How far below the screen parked pieces and the resting hand wait.
    static constexpr int kBelowScreen = 10;

    RowGeometry(int pieceSize, int boardOffsetX, int screenHeight);

    // Pieces the row shows: 10, 7, 5 and 4 for piece sizes 1 to 4, none for any other size.
    int capacity() const { return capacity_; }
    // The distance between two slots: 34 pixels for every step of piece size, plus one.
    int spacing() const { return spacing_; }

    // The group's x for row entry `position` (0 is the first, rightmost entry) when its first
    // piece's cell, as turned now, starts `cellX` into the group.
    int slotX(int position, int cellX) const;
    // The group's y that puts the centre of `cell` (as turned now) on the row line.
    int lineY(const Rect& cell) const;

    int parkedX(int cellX) const;
    int parkedY() const { return belowScreenY_; }

    int handX() const { return handX_; }
    int handRestY() const { return belowScreenY_; }
    // The hand's y at the top of its rise behind a new piece whose cell is `cell`.
    int handRaisedY(const Rect& cell) const;

private:
    int capacity_;
    int spacing_;
    int boardOffsetX_;
    int belowScreenY_;
    int handX_;
};

} // namespace express
