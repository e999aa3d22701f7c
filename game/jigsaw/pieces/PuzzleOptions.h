#pragma once

// How one puzzle is cut and played: what the puzzle dialogs choose (or a challenge category
// fixes), what the play screen keeps while the puzzle runs and what a save game stores. The
// cut reads it, so every step on a puzzle's road takes it explicitly.
struct PuzzleOptions {
    int columns = 0;
    int rows = 0;
    int pieceSize = 1;        // 1 (108 pieces) to 4 (30 pieces)
    int pieceShape = 0;       // 5 knob tabs, 2 zig-zag tabs
    bool rotation = false;    // pieces may be turned
    bool extraBorder = false; // an L-shaped straight cut inside the picture
    int extraBorderIndex = 0; // the grid line of that cut; 0 until the cut draws it
    bool decoys = false;      // pieces that belong nowhere are mixed in
    int backgroundIndex = -1; // -1 the default background
    int seed = 0;             // the random seed the pieces are cut with
};

// The grid a piece size gives: 1 is 12 x 9, 2 is 10 x 6, 3 is 8 x 5 and 4 is 6 x 5. Any other
// size leaves the grid as it is.
void setGridFromPieceSize(PuzzleOptions& options);
