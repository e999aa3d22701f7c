/*
 * Turns one outline into a finished piece. cutPieceImage measures the outline, moves it to the
 * origin to fill its shape, derives the bevel masks from that alpha, then moves it to where the
 * colours come from and lets composeImage join shape and picture. The Piece holds its own
 * references, so the local holders may let go.
 */
#include "game/jigsaw/pieces/PieceCutter.h"

#include "framework/core/objects/Rounding.h"
#include "game/jigsaw/pieces/PieceShape.h"

#include <algorithm>
#include <cstring>

namespace {

// The piece's image: alpha from the shape, red, green and blue from the picture under
// (x, y); black where the image reaches past the picture.
void composeImage(const MemoryBuffer32& picture, int x, int y, const ByteMask& alpha,
                  MemoryBuffer32& image) {
    const int width = image.getWidth();
    // Columns left to right - 1 lie over the picture. With a picture 800 wide and an image 120
    // wide, x = -10 gives 10 to 120 and x = 750 gives 0 to 50. When the image misses the picture
    // sideways, the clamps leave an empty span.
    const int left = std::clamp(-x, 0, width);
    const int right = std::clamp(picture.getWidth() - x, left, width);
    for (int row = 0; row < image.getHeight(); ++row) {
        std::uint32_t* to = image.row(row);
        const std::uint8_t* shape = alpha.row(row);
        const int pictureRow = y + row;
        const bool inside = pictureRow >= 0 && pictureRow < picture.getHeight();
        const std::uint32_t* from = inside ? picture.row(pictureRow) : nullptr;
        for (int column = 0; column < width; ++column) {
            const std::uint32_t colour =
                inside && column >= left && column < right ? from[x + column] & 0x00FFFFFFu : 0u;
            to[column] = static_cast<std::uint32_t>(shape[column]) << 24 | colour;
        }
    }
}

} // namespace

Piece* cutPieceImage(Polygon& outline, const CutLayout& layout, bool decoy,
                     const MemoryBuffer32& picture) {
    // Both are copied before the outline moves, since moveTo changes them. The cell's corner is
    // relative to the box, so a decoy's shifted colours leave it as it is.
    const Rect box = outline.bounds();
    const PointF corner = outline.point(0);
    const Rect cellRect{roundToInt(corner.x) - box.x, roundToInt(corner.y) - box.y,
                        roundToInt(layout.cellWidth), roundToInt(layout.cellHeight)};
    int fromX = box.x;
    int fromY = box.y;
    if (decoy) {
        fromX = roundToInt(layout.cellWidth * 0.5f + box.x);
        fromY = roundToInt(layout.cellHeight * 0.5f + box.y);
    }

    // The shape, filled and smoothed where the image's corner is (0, 0), and its light and
    // shade bands, unturned and turned a quarter clockwise.
    outline.moveTo(0, 0);
    Holder<ByteMask> alpha(pieceAlphaOf(outline, box.w, box.h));
    if (!alpha) {
        return nullptr;
    }
    Holder<ByteMask> turned(turnedClockwise(*alpha));
    Holder<MemoryBuffer32> image(createBuffer32(box.w, box.h));
    if (!turned || !image) {
        return nullptr;
    }
    // A missing bevel mask is no failure: Piece then shows its image unshaded.
    Holder<ByteMask> light0(bevelMaskOf(*alpha, false));
    Holder<ByteMask> dark0(bevelMaskOf(*alpha, true));
    Holder<ByteMask> light1(bevelMaskOf(*turned, false));
    Holder<ByteMask> dark1(bevelMaskOf(*turned, true));

    outline.moveTo(fromX, fromY);
    composeImage(picture, fromX, fromY, *alpha, *image);
    return new Piece(cellRect, fromX, fromY, image.get(), light0.get(), dark0.get(), light1.get(),
                     dark1.get());
}
