/*
 * Works out the measures of a cut from the picture's size and the grid, and judges whether such a
 * cut is possible. The two share makeCutLayout, so the jitter that is checked is the one the cut
 * will use. That function divides by the columns and rows without looking at them, so
 * canCutPicture tests sizes, grid, shape and piece size before it calls it.
 */
#include "game/jigsaw/pieces/CutLayout.h"

#include "framework/core/objects/Rounding.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <string>

namespace {

// The float nearest 0.2 and the float nearest one third, as the cut has always used them.
constexpr float kTabFraction = 0.2f;
constexpr float kJitterFraction = 0.33333334f;

// The smallest jitter each shape can draw its offsets with: knob offsets are a remainder of
// jitter, zig-zag magnitudes are drawn again until they reach 2.
int smallestJitter(int pieceShape) {
    switch (pieceShape) {
    case kShapeKnob:
        return 1;
    case kShapeZigZag:
        return 3;
    default:
        return 0;
    }
}

std::string describeCut(int pictureWidth, int pictureHeight, const PuzzleOptions& options) {
    return "cannot cut a " + std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight) +
           " picture into " + std::to_string(options.columns) + " x " +
           std::to_string(options.rows) + " pieces of shape " + std::to_string(options.pieceShape) +
           " and size " + std::to_string(options.pieceSize);
}

} // namespace

CutLayout makeCutLayout(int pictureWidth, int pictureHeight, const PuzzleOptions& options) {
    CutLayout layout;
    layout.columns = options.columns;
    layout.rows = options.rows;
    layout.pieceShape = options.pieceShape;
    layout.pieceSize = options.pieceSize;
    layout.cellWidth = static_cast<float>(pictureWidth) / static_cast<float>(options.columns);
    layout.cellHeight = static_cast<float>(pictureHeight) / static_cast<float>(options.rows);
    layout.tabWidth = layout.cellWidth * kTabFraction;
    layout.tabHeight = layout.cellHeight * kTabFraction;
    // The larger tab measure decides. A 1200 x 900 picture in 8 x 6 pieces has cells of 150 x 150,
    // tabs of 30 and a jitter of 10.
    layout.jitter = roundToInt(std::max(layout.tabWidth, layout.tabHeight) * kJitterFraction);
    // Larger piece sizes get finer curves: size 1 gives 3 samples a segment and size 4 gives 6,
    // which over a knob edge's five points makes 15 and 30.
    layout.samplesPerSegment = options.pieceSize + 2;
    return layout;
}

bool canCutPicture(int pictureWidth, int pictureHeight, const PuzzleOptions& options) {
    // Logs the reason and returns false, so that each check can refuse in a single statement.
    const auto refuse = [&](const std::string& why) {
        platform::logLine(describeCut(pictureWidth, pictureHeight, options) + ": " + why);
        return false;
    };
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return refuse("the picture is empty");
    }
    if (options.columns < 2 || options.rows < 2) {
        return refuse("a cut needs at least two columns and two rows");
    }
    if (options.pieceShape != kShapeKnob && options.pieceShape != kShapeZigZag &&
        options.pieceShape != kShapeStraight) {
        return refuse("there is no such shape");
    }
    if (options.pieceSize < 1 || options.pieceSize > 4) {
        return refuse("piece sizes run from 1 to 4");
    }
    const CutLayout layout = makeCutLayout(pictureWidth, pictureHeight, options);
    // This check comes last because the shape must be known by now: the smallest jitter of 0 for
    // other shapes then stands for the straight cut alone, which draws no tabs.
    if (layout.jitter < smallestJitter(options.pieceShape)) {
        return refuse("the cells are too small for their tabs");
    }
    return true;
}
