#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "game/jigsaw/pieces/CutLayout.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "platform/system/Random.h"

#include <vector>

// The cut lines of a picture: rows + 1 horizontal and columns + 1 vertical lines across the
// whole picture, in picture pixels, with one knob or zig-zag tab per cell edge inside the
// picture, and from them the outline of each piece.
//
// Everything random comes from the generator handed in, and the order and number of its draws
// is part of the save-game format: a saved puzzle is cut again from its seed and must get the
// same lines, decoys and turns. That generator is the cut's own instance, not the
// program-wide one, so that nothing drawing between two frames of a cut can change it. Whoever
// runs the cut keeps that instance for the whole puzzle and hands it, in this order, to build
// (the first pass), to the rotation draw of each cut piece (rand() % 4, drawn whenever the
// puzzle turns pieces or a restored puzzle did), to build again for the decoy pass, and to
// drawDecoy and the decoys' rotation draws. build seeds it with the puzzle's seed; only the
// extra-border index is drawn before that, from whatever state the instance has, so start the
// instance from the puzzle's seed (RandomGenerator(seed)) for that index to change from one
// new puzzle to the next. A save game stores the index, so a resumed puzzle never draws it.
class CutLines {
public:
    // Builds every line for a picture of this size, replacing any earlier lines. With the
    // extra border on and options.extraBorderIndex outside 1 .. min(columns, rows) - 1, the
    // index is drawn first (written back into options); an index in range is kept. Then the
    // generator is seeded with options.seed and every line point draws its offsets, on the
    // outer lines and the extra border's straight L too, although they are not moved there.
    // Refuses (false, with a log line, the lines left empty) what canCutPicture refuses.
    bool build(int pictureWidth, int pictureHeight, PuzzleOptions& options,
               platform::RandomGenerator& random);

    // Set once build has made the lines.
    bool isReady() const { return ready_; }
    const CutLayout& layout() const { return layout_; }
    const std::vector<Holder<Polygon>>& horizontalLines() const { return horizontal_; }
    const std::vector<Holder<Polygon>>& verticalLines() const { return vertical_; }

    // A new closed outline of the piece in cell (index % columns, index / columns): its top edge
    // left to right, right edge downwards, bottom edge right to left and left edge upwards, so
    // point 0 is the cell's top-left corner. Its bounds are up to date. Null before build and
    // for an index outside the grid.
    Holder<Polygon> buildPieceOutline(int index) const;

    // The decoy pass's question for cell `index`: one draw, and a decoy for seven draws in ten.
    // Cells in the last column or the last row never get one and cost no draw.
    bool drawDecoy(int index, platform::RandomGenerator& random) const;

private:
    void layOutKnobLines(platform::RandomGenerator& random, int extraBorderIndex);
    void layOutZigZagLines(platform::RandomGenerator& random, int extraBorderIndex);
    void smoothLines();

    CutLayout layout_;
    std::vector<Holder<Polygon>> horizontal_;
    std::vector<Holder<Polygon>> vertical_;
    bool ready_ = false;
};
