/*
 * Checks piece cutting in two ways. The first test builds cut lines over a noise picture, has
 * cutPieceImage cut a sample of pieces, and compares the image, bevel masks, cell and home
 * position with a slow reference made from whole-image operations. The second uses a picture whose
 * pixels encode their own coordinates, so that the expected numbers can be worked out by hand.
 * Both cutting routes move the outline they are given, so anything that depends on its built
 * position has to be read before the cut.
 */
#include "game/jigsaw/pieces/PieceCutter.h"

#include "framework/core/objects/Rounding.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/game/jigsaw/pieces/CutTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using cuttest::puzzleOptions;
using pixeltest::bytesOf;
using pixeltest::pixelsOf;

// The smoothing, masks and copies are compared exactly, so both routes must be given this same
// picture size, which is also the size the lines are built for.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;

// The fixed seed makes the noise the same on every run, since std::mt19937 has a standard-defined
// sequence. Noise makes a copy that is off by one pixel show up, where a flat picture would hide
// it. Alpha is forced to 255.
Holder<MemoryBuffer32> noisePicture() {
    Holder<MemoryBuffer32> picture(createBuffer32(kPictureWidth, kPictureHeight));
    std::mt19937 random(17);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            picture->pixel(x, y) = 0xFF000000u | (static_cast<std::uint32_t>(random()) & 0xFFFFFFu);
        }
    }
    return picture;
}

// One piece cut the long way, each step an image operation on whole 32-bit images: the
// outline filled white on black and smoothed, its red made the piece's alpha, the bevel masks
// of the piece and of the piece turned a quarter, and the picture's colours under the box.
struct Reference {
    // Relative to the top left of the piece's image, not to the picture.
    Rect cellRect;
    // Where the image's top left lies in the picture; for a decoy this is already shifted by half
    // a cell.
    int homeX = 0;
    int homeY = 0;
    Holder<MemoryBuffer32> image;
    // light1 and dark1 belong to the image after one rotate90 step, so they need a further half
    // turn before they can be compared with the piece's own.
    Holder<ByteMask> light0, dark0, light1, dark1;
};

// Leaves the outline at the home position, not where it was built, so the caller must pass one it
// can spare.
Reference cutTheLongWay(Polygon& outline, const CutLayout& layout, bool decoy,
                        const MemoryBuffer32& picture) {
    Reference cut;
    // The box and point 0 must be read before moveTo(0, 0). The box is a copy and stays put, but
    // point 0 moves with the outline, and their difference would then no longer be the cell's
    // offset in the image.
    const Rect box = outline.bounds();
    cut.cellRect = {roundToInt(outline.point(0).x) - box.x, roundToInt(outline.point(0).y) - box.y,
                    roundToInt(layout.cellWidth), roundToInt(layout.cellHeight)};
    cut.homeX = decoy ? roundToInt(layout.cellWidth * 0.5f + box.x) : box.x;
    cut.homeY = decoy ? roundToInt(layout.cellHeight * 0.5f + box.y) : box.y;
    cut.image = createBuffer32(box.w, box.h);
    Holder<MemoryBuffer32> coverage(createBuffer32(box.w, box.h));
    // The buffers are only as large as the box, so the outline has to start at their origin to be
    // drawn inside them.
    outline.moveTo(0, 0);
    fillMasked(*cut.image, 0, 0xFFFFFFFFu);
    fillMasked(*coverage, 0xFF000000u, 0xFFFFFFFFu);
    {
        Holder<Painter> painter(coverage->createPainter());
        painter->setColor(Color(0xFFFFFFu));
        painter->fillPolygon(outline, true);
    }
    // Smoothing comes before the red channel is taken, so the softened greys along the outline
    // turn into partial alpha.
    convolve3x3(*coverage, *coverage, kFilterTable[kFilterSmoothen]);
    {
        Holder<ByteMask> red(extractChannel(*coverage, kChannelRed));
        Holder<Painter> painter(cut.image->createPainter());
        painter->setChannelFromMask(red.get(), kChannelAlpha, 0, 0);
    }
    // The masks are made while the image holds alpha over zero colour, before the picture is
    // copied in.
    cut.light0 = makeBevelMask(*cut.image, false);
    cut.dark0 = makeBevelMask(*cut.image, true);
    Holder<MemoryBuffer32> turned(rotate90(cut.image.get(), 1));
    cut.light1 = makeBevelMask(*turned, false);
    cut.dark1 = makeBevelMask(*turned, true);
    // The outline's bounds serve as the source rectangle below, so this move decides which part of
    // the picture the piece shows; a decoy thereby takes its colours from half a cell further on.
    outline.moveTo(cut.homeX, cut.homeY);
    Holder<Painter> painter(cut.image->createPainter());
    // Alpha is left out, because it already holds the smoothed shape and copying the picture's 255
    // would make the whole box opaque.
    for (int channel : {kChannelRed, kChannelGreen, kChannelBlue}) {
        painter->copyChannelRect(&const_cast<MemoryBuffer32&>(picture), channel, 0, 0,
                                 outline.bounds());
    }
    return cut;
}

// A failing ASSERT here returns from this helper only, so the calling loop goes on to the next
// piece.
void expectCutAsTheLongWay(const CutLines& lines, int index, bool decoy,
                           const MemoryBuffer32& picture) {
    Holder<Polygon> outline = lines.buildPieceOutline(index);
    // A second outline is built because each route moves its own; the bounds check below then
    // shows that both left it in the same place.
    Holder<Polygon> copy = lines.buildPieceOutline(index);
    Holder<Piece> piece(cutPieceImage(*outline, lines.layout(), decoy, picture));
    ASSERT_TRUE(piece);
    const Reference expected = cutTheLongWay(*copy, lines.layout(), decoy, picture);
    EXPECT_EQ(outline->bounds(), copy->bounds()) << index;
    EXPECT_EQ(piece->getCellRect(), expected.cellRect) << index;
    EXPECT_EQ(piece->getHomeX(), expected.homeX) << index;
    EXPECT_EQ(piece->getHomeY(), expected.homeY) << index;
    ASSERT_TRUE(piece->getBaseImage());
    EXPECT_EQ(pixelsOf(*piece->getBaseImage()), pixelsOf(*expected.image)) << index;
    EXPECT_EQ(bytesOf(*piece->getLightMask0()), bytesOf(*expected.light0)) << index;
    EXPECT_EQ(bytesOf(*piece->getDarkMask0()), bytesOf(*expected.dark0)) << index;
    // The piece keeps its quarter-turned pair half a turn round.
    Holder<ByteMask> light1(rotateMask180(*expected.light1, 2));
    Holder<ByteMask> dark1(rotateMask180(*expected.dark1, 2));
    EXPECT_EQ(bytesOf(*piece->getLightMask1()), bytesOf(*light1)) << index;
    EXPECT_EQ(bytesOf(*piece->getDarkMask1()), bytesOf(*dark1)) << index;
}

// Cutting works on single byte planes for speed; every piece must come out as the whole-image
// operations make it, bit for bit.
TEST(PieceCutter, EveryPieceIsWhatTheImageOperationsMakeOfIt) {
    const Holder<MemoryBuffer32> picture = noisePicture();
    for (int shape : {kShapeKnob, kShapeZigZag}) {
        for (int pieceSize : {1, 4}) {
            PuzzleOptions options = puzzleOptions(pieceSize, shape, 90210);
            CutLines lines;
            platform::RandomGenerator random;
            ASSERT_TRUE(lines.build(kPictureWidth, kPictureHeight, options, random));
            // The corners, an edge piece, inner pieces and the last one; and a decoy.
            const int columns = options.columns;
            const int last = columns * options.rows - 1;
            // In a 6 x 5 grid, for example, last is 29 and these are 0, 5, 6, 7, 14, 23 and 29.
            for (int index :
                 {0, columns - 1, columns, columns + 1, last / 2, last - columns, last}) {
                // The helper's messages give only the index, so the trace adds the shape and size.
                SCOPED_TRACE("shape " + std::to_string(shape) + ", size " +
                             std::to_string(pieceSize) + ", piece " + std::to_string(index));
                expectCutAsTheLongWay(lines, index, false, *picture);
            }
            SCOPED_TRACE("a decoy");
            expectCutAsTheLongWay(lines, columns + 2, true, *picture);
        }
    }
}

// The 6 x 5 grid of a 600 x 450 picture: cells of 100 x 90.
TEST(PieceCutter, APieceKnowsItsCellAndItsPlaceInThePicture) {
    Holder<MemoryBuffer32> picture(createBuffer32(600, 450));
    for (int y = 0; y < 450; ++y) {
        for (int x = 0; x < 600; ++x) {
            // The pixel's x starts at the green byte and its y at the blue one. An x above 255
            // runs on into red: x = 300, y = 180 gives 0xFF012CB4.
            picture->pixel(x, y) =
                0xFF000000u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
        }
    }
    PuzzleOptions options = puzzleOptions(4, kShapeKnob, 3);
    CutLines lines;
    platform::RandomGenerator random;
    ASSERT_TRUE(lines.build(600, 450, options, random));
    for (bool decoy : {false, true}) {
        const int index = 6 + 2; // column 2, row 1
        Holder<Polygon> outline = lines.buildPieceOutline(index);
        // Kept by value before the cut, because cutPieceImage moves the outline to the home
        // position, as the checks on its bounds below expect.
        const Rect box = outline->bounds();
        Holder<Piece> piece(cutPieceImage(*outline, lines.layout(), decoy, *picture));
        ASSERT_TRUE(piece);
        const Rect& cell = piece->getCellRect();
        // Column 2 of 100-wide cells starts at 200 and row 1 of 90-high ones at 90. The box's own
        // offset is subtracted because a knob can push the box past the cell.
        EXPECT_EQ(cell.x, 200 - box.x);
        EXPECT_EQ(cell.y, 90 - box.y);
        EXPECT_EQ(cell.w, 100);
        EXPECT_EQ(cell.h, 90);
        EXPECT_EQ(piece->getImageWidth(), box.w);
        EXPECT_EQ(piece->getImageHeight(), box.h);
        // A decoy shows the picture half a cell further right and down.
        const int homeX = decoy ? box.x + 50 : box.x;
        const int homeY = decoy ? box.y + 45 : box.y;
        EXPECT_EQ(piece->getHomeX(), homeX);
        EXPECT_EQ(piece->getHomeY(), homeY);
        EXPECT_EQ(outline->bounds().x, homeX);
        EXPECT_EQ(outline->bounds().y, homeY);
        // Opaque picture colours inside the cell, nothing at the box's corner.
        const MemoryBuffer32& image = *piece->getBaseImage();
        const int cx = cell.x + cell.w / 2;
        const int cy = cell.y + cell.h / 2;
        // The box offset cancels out: the real piece shows picture point (200 + 50, 90 + 45) =
        // (250, 135), which is 0xFF00FA87, and the decoy shows (300, 180).
        EXPECT_EQ(image.pixel(cx, cy), 0xFF000000u | static_cast<std::uint32_t>(homeX + cx) << 8 |
                                           static_cast<std::uint32_t>(homeY + cy));
        EXPECT_EQ(image.pixel(0, 0) >> 24, 0u);
    }
}

} // namespace
