/*
 * Fixes the row's measures once from piece size, board offset and screen height; the methods then
 * subtract cell offsets from them.
 */
#include "game/jigsaw/play/express/RowGeometry.h"

namespace express {

namespace {

int rowCapacityFor(int pieceSize) {
    constexpr int kCapacityBySize[] = {10, 7, 5, 4};
    return pieceSize >= 1 && pieceSize <= 4 ? kCapacityBySize[pieceSize - 1] : 0;
}

} // namespace

RowGeometry::RowGeometry(int pieceSize, int boardOffsetX, int screenHeight)
    : capacity_(rowCapacityFor(pieceSize))
    , spacing_(34 * (pieceSize + 1))
    , boardOffsetX_(boardOffsetX)
    , belowScreenY_(screenHeight + kBelowScreen)
    , handX_(5 * pieceSize + boardOffsetX - 85) {}

int RowGeometry::slotX(int position, int cellX) const {
    // Size 2 has 7 slots 102 apart: position 0 lies 612 right of the board's edge, position 6 on
    // it.
    return boardOffsetX_ - cellX + (capacity_ - 1 - position) * spacing_;
}

int RowGeometry::lineY(const Rect& cell) const {
    return kRowLineY - cell.centerY();
}

int RowGeometry::parkedX(int cellX) const {
    return boardOffsetX_ - cellX;
}

int RowGeometry::handRaisedY(const Rect& cell) const {
    // A cell centred 40 down gives 455.
    return kHandLineY - cell.centerY();
}

} // namespace express
