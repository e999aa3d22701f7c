/*
 * Turns two piece snapshots into screen rectangles, reads from the overlap of their reaches which
 * side the dropped piece is on, and confirms that side against the neighbours of the lying piece.
 * The reaches decide whether there is a fit, the cells decide the move. A FitPiece is a copy, so
 * it has to be taken again once a group has moved.
 */
#include "game/jigsaw/play/classic/PieceFit.h"

#include <utility>

namespace {

// The neighbour a piece names on the side of its unturned image that numbering counts from
// the top, counter-clockwise.
int neighbourOnSide(const PieceNeighbours& neighbours, int side) {
    switch (side & 3) {
    case 0:
        return neighbours.top;
    case 1:
        return neighbours.left;
    case 2:
        return neighbours.bottom;
    default:
        return neighbours.right;
    }
}

Rect onScreen(const FitPiece& piece, const Rect& inImage) {
    Rect turned = turnedRect(inImage, piece.imageWidth, piece.imageHeight, piece.quarterTurns);
    turned.x += piece.screenX;
    turned.y += piece.screenY;
    return turned;
}

Rect reachOf(const FitPiece& piece) {
    // The reach is shifted from cell to image coordinates before turning, because turnedRect works
    // from the whole image's size.
    const Rect outer{piece.cell.x + piece.outer.x, piece.cell.y + piece.outer.y, piece.outer.w,
                     piece.outer.h};
    return onScreen(piece, outer);
}

} // namespace

Rect turnedRect(const Rect& rect, int width, int height, int quarterTurns) {
    Rect turned = rect;
    // Each pass is one clockwise quarter turn, after which the image's sides swap. For {10, 20,
    // 30, 40} in a 100 x 80 image, one turn gives {20, 10, 40, 30} in 80 x 100, and a second gives
    // {60, 20, 30, 40}.
    for (int turn = 0; turn < (quarterTurns & 3); ++turn) {
        turned = {height - turned.y - turned.h, turned.x, turned.h, turned.w};
        std::swap(width, height);
    }
    return turned;
}

std::optional<PieceSnap> testFit(const FitPiece& dropped, const FitPiece& lying) {
    if (dropped.id == lying.id || dropped.quarterTurns != lying.quarterTurns || dropped.id < 0) {
        return std::nullopt;
    }
    const Rect a = reachOf(dropped);
    const Rect b = reachOf(lying);
    if (!a.intersects(b)) {
        return std::nullopt;
    }
    Rect overlap;
    a.intersect(b, overlap);
    const int tolerance = dropped.snapTolerance;

    int side = kFitAbove;
    // Being out of line across means side by side. With reaches 130 square, a tolerance of 45 and
    // a shift of 100 to the right, the overlap is 30 wide: 130 - 30 exceeds 45, 30 does not, so
    // the side is right.
    if (a.w - overlap.w > tolerance) {
        if (a.h - overlap.h > tolerance || overlap.w > tolerance) {
            return std::nullopt;
        }
        side = a.x >= b.x ? kFitRight : kFitLeft;
    } else {
        if (overlap.h > tolerance) {
            return std::nullopt;
        }
        side = a.y >= b.y ? kFitBelow : kFitAbove;
    }
    // Adding the turns maps the screen side back to the unturned image: after one clockwise turn,
    // above (0) becomes 1, the original left.
    if (neighbourOnSide(lying.neighbours, side + lying.quarterTurns) != dropped.id) {
        return std::nullopt;
    }

    const Rect from = onScreen(dropped, dropped.cell);
    const Rect to = onScreen(lying, lying.cell);
    int x = to.x;
    int y = to.y;
    switch (side) {
    case kFitAbove:
        y = to.y - to.h;
        break;
    case kFitBelow:
        y = to.y + to.h;
        break;
    case kFitLeft:
        x = to.x - to.w;
        break;
    default:
        x = to.x + to.w;
        break;
    }
    return PieceSnap{side, x - from.x, y - from.y};
}

FitPiece fitPieceOf(const Piece& piece) {
    FitPiece fit;
    fit.id = piece.getId();
    fit.quarterTurns = piece.getQuarterTurns();
    fit.cell = piece.getCellRect();
    fit.outer = piece.getOuterRect();
    fit.imageWidth = piece.getImageWidth();
    fit.imageHeight = piece.getImageHeight();
    fit.screenX = piece.getAbsoluteX();
    fit.screenY = piece.getAbsoluteY();
    fit.neighbours = piece.getNeighbours();
    fit.snapTolerance = piece.getSnapTolerance();
    return fit;
}
