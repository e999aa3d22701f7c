#pragma once

#include "framework/graphics/pixels/Geometry.h"
#include "game/jigsaw/pieces/Piece.h"

#include <optional>

// Whether a dropped piece fits the piece of another group it lies beside, and how far its group
// must move to lie flush against it.
//
// A piece reaches out by its snapping margin m on every side of its cell. Two pieces fit when
// they are turned alike, their reaches overlap, and one lies beside the other: side by side,
// their reaches overlap by at most three margins across and they are out of line by at most
// three margins; one above the other, their reaches overlap by at most three margins. On top
// of that the piece lying there must name the dropped one as its neighbour on the side where
// the dropped one lies. Decoys, numbered below 0, never fit.

// Which side of the piece lying there the dropped piece is on, as the screen shows it.
enum FitSide : int { kFitAbove = 0, kFitLeft = 1, kFitBelow = 2, kFitRight = 3 };

// One piece as the fit test sees it.
struct FitPiece {
    int id = 0;
    int quarterTurns = 0;
    // In the unturned image: the cell, and the reach relative to the cell's corner.
    Rect cell;
    Rect outer;
    int imageWidth = 0;
    int imageHeight = 0;
    // Where the turned image's corner lies on the screen.
    int screenX = 0;
    int screenY = 0;
    PieceNeighbours neighbours;
    int snapTolerance = 0;
};

// What a fit asks of the dropped piece's group: the side, and the move that snaps it flush.
struct PieceSnap {
    int side = kFitAbove;
    int dx = 0;
    int dy = 0;

    bool operator==(const PieceSnap&) const = default;
};

// `rect` of a width x height image, after the image is turned `quarterTurns` clockwise.
Rect turnedRect(const Rect& rect, int width, int height, int quarterTurns);

// The fit test of the dropped piece against a piece lying there.
std::optional<PieceSnap> testFit(const FitPiece& dropped, const FitPiece& lying);

// A piece as it lies on the screen now.
FitPiece fitPieceOf(const Piece& piece);
