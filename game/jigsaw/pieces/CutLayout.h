#pragma once

#include "game/jigsaw/pieces/PuzzleOptions.h"

// The tab shapes a cut can give its pieces. The puzzle options offer knobs and zig-zags; the
// straight cut has the knob layout without any tab.
enum PieceShape : int {
    kShapeStraight = 1,
    kShapeZigZag = 2,
    kShapeKnob = 5,
};

// The measures of one cut, from the picture's size and the puzzle's grid. They are single
// precision floats computed in a fixed order: a saved puzzle is cut again bit for bit from its
// seed, on any machine, so none of this arithmetic may change.
struct CutLayout {
    int columns = 0;
    int rows = 0;
    int pieceShape = 0;
    int pieceSize = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    // A fifth of the cell: the step between the points of a knob edge, and how far a knob's
    // head reaches across the line.
    float tabWidth = 0;
    float tabHeight = 0;
    // Random offsets of tab points lie in -(jitter - 1) .. jitter - 1.
    int jitter = 0;
    // Curve samples per segment of a smoothed line.
    int samplesPerSegment = 0;

    bool isZigZag() const { return pieceShape == kShapeZigZag; }
    // A knob is remade while its neck is narrower than this and its head wider.
    int neckLimit() const { return 3 * pieceSize; }
    // Points of one cell edge before smoothing: corner, neck, head, head, neck for knobs (and
    // the straight cut), corner and tip for zig-zags.
    int pointsPerEdge() const { return isZigZag() ? 2 : 5; }
    // Points of one cell edge in the finished line; zig-zag lines are not smoothed.
    int samplesPerEdge() const {
        return isZigZag() ? pointsPerEdge() : pointsPerEdge() * samplesPerSegment;
    }
};

CutLayout makeCutLayout(int pictureWidth, int pictureHeight, const PuzzleOptions& options);

// Whether a picture of this size can be cut with these options: positive sizes, a grid of at
// least two columns and two rows, a known shape, a piece size of 1 to 4, and cells large enough
// for their tabs to get random offsets (a knob needs a jitter of 1, a zig-zag of 3, since its
// tips are at least 2 x 5 pixels off the line). Logs why when it cannot.
bool canCutPicture(int pictureWidth, int pictureHeight, const PuzzleOptions& options);
