/*
 * Decides whether a dropped piece locks, and by which shift, from plain coordinates.
 */
#include "game/jigsaw/play/express/SnapWindow.h"

#include "game/jigsaw/pieces/Piece.h"

namespace express {

std::optional<SnapShift> snapShift(const SnapQuery& query) {
    if (query.quarterTurns != 0) {
        return std::nullopt;
    }
    const int dx = query.x - query.homeX;
    const int dy = query.y - query.homeY;
    const int m = query.margin;
    if (dx < -m || dx > m || dy < -m || dy > m) {
        return std::nullopt;
    }
    // With x 107, homeX 100, y 48, homeY 50 and margin 10, the offsets 7 and -2 give the shift
    // (-7, 2).
    return SnapShift{-dx, -dy};
}

int snapMargin(const Piece& piece) {
    return -piece.getOuterRect().x;
}

} // namespace express
