/*
 * Checks what a sprite puts on a target, pixel by pixel. Each test makes a black Screen, sets up
 * one sprite, draws it through the screen's painter, then compares the box of changed pixels, the
 * set of colours found or single pixels with worked-out values. Images are plain white where place
 * or strength matters, and numbered where a colour must tell which source pixel it came from. Some
 * tests also check that the draw left the painter's alpha and clip as they were, or that it
 * cleared the dirty flag.
 */
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/sprites/Sprite.h"
#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;
using pixeltest::makeImage;

// Stands for an untouched pixel: drawnBox() and drawnValues() cannot see anything drawn in this
// colour.
constexpr std::uint32_t kBlack = 0xFF000000;

// An opaque black screen and its painter.
struct Screen {
    Screen(int width, int height)
        : target(filledImage(width, height, kBlack))
        , painter(target->createPainter()) {}

    // The smallest rectangle holding every pixel that is no longer black.
    Rect drawnBox() const {
        // The box starts inside out, so the first changed pixel sets all four sides. On a 12 x 10
        // screen it starts as left 12, top 10, right -1, bottom -1.
        int left = target->getWidth(), top = target->getHeight(), right = -1, bottom = -1;
        for (int y = 0; y < target->getHeight(); ++y) {
            for (int x = 0; x < target->getWidth(); ++x) {
                if (target->pixel(x, y) != kBlack) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // A right side still at -1 means nothing was drawn. Both ends are inclusive, hence the +
        // 1: columns 3 to 6 are 4 wide.
        return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
    }

    // A set drops repeats and places, so a source pixel stretched over several target pixels
    // counts once. Tests that care about place use drawnBox() or pixel() as well.
    std::set<std::uint32_t> drawnValues() const {
        std::set<std::uint32_t> values;
        for (std::uint32_t pixel : pixeltest::pixelsOf(*target)) {
            if (pixel != kBlack) {
                values.insert(pixel);
            }
        }
        return values;
    }

    // The order matters: members are built in the order declared, and the painter is made from the
    // target. They go in reverse, the painter first.
    Holder<MemoryBuffer32> target;
    Holder<Painter> painter;
};

// An opaque image (no alpha channel) whose every pixel differs, none black: 0xFF8000xy.
Holder<MemoryBuffer32> numberedImage(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // x takes the high four bits of the last byte and y the low four, so both must stay
            // below 16 for the values to differ. Pixel (3, 1) becomes 0xFF800031.
            pixels.push_back(0xFF800000u | static_cast<std::uint32_t>(x << 4 | y));
        }
    }
    return makeImage(width, height, pixels, false);
}

// The value numberedImage() gives its pixel (x, y). The two formulas must change together.
std::uint32_t numbered(int x, int y) {
    return 0xFF800000u | static_cast<std::uint32_t>(x << 4 | y);
}

TEST(SpriteDrawing, DrawsAtItsPositionLessTheAnchorFromThePaintersOrigin) {
    Screen screen(12, 10);
    Holder<MemoryBuffer32> image = numberedImage(4, 2);
    Holder<Sprite> sprite(new Sprite(5, 4, image.get()));
    sprite->setAnchor(Sprite::kBottomRight);
    screen.painter->translate(2, 1); // the parent's position
    sprite->draw(*screen.painter);

    // The bottom right anchor of a 4 x 2 image is (4, 2), so the left edge is 2 + 5 - 4 = 3 and
    // the top edge 1 + 4 - 2 = 3.
    EXPECT_EQ(screen.drawnBox(), (Rect{3, 3, 4, 2}));
    EXPECT_EQ(hex(screen.target->pixel(3, 3)), hex(numbered(0, 0)));
    EXPECT_EQ(hex(screen.target->pixel(6, 4)), hex(numbered(3, 1)));
    EXPECT_FALSE(sprite->isDirty());
}

TEST(SpriteDrawing, DrawsAtItsOwnAlphaAndGivesThePaintersBack) {
    Screen screen(2, 2);
    Holder<MemoryBuffer32> white = filledImage(2, 2, 0xFFFFFFFF, false);
    Holder<Sprite> sprite(new Sprite(0, 0, white.get()));
    sprite->setAlpha(128);
    screen.painter->setAlpha(200);
    sprite->draw(*screen.painter);
    // White at alpha 128 over black comes to about half, 0x7F. The painter's 200 would leave it
    // much brighter, and the two multiplied would give only about 100 per channel.
    EXPECT_EQ(hex(screen.target->pixel(1, 1)), hex(0xFF7F7F7F));
    EXPECT_EQ(screen.painter->getAlpha(), 200);
}

TEST(SpriteDrawing, ShowsOnlyTheCurrentFrameOfAStrip) {
    Screen screen(6, 6);
    Holder<MemoryBuffer32> strip = numberedImage(2, 6);
    Holder<Sprite> sprite(new Sprite(1, 1, strip.get()));
    // Three frames of a 2 x 6 strip are 2 x 2 each, so frame 2 begins at row 4 and its colours
    // carry y 4 and 5.
    sprite->setupFrameStrip(3);
    sprite->setFrame(2);
    sprite->draw(*screen.painter);
    EXPECT_EQ(screen.drawnBox(), (Rect{1, 1, 2, 2}));
    EXPECT_EQ(screen.drawnValues(), (std::set<std::uint32_t>{numbered(0, 4), numbered(1, 4),
                                                             numbered(0, 5), numbered(1, 5)}));
}

TEST(SpriteDrawing, StretchesIntoTheDisplayRectangle) {
    Screen screen(8, 8);
    Holder<MemoryBuffer32> image = numberedImage(2, 2);
    Holder<Sprite> sprite(new Sprite(2, 2, image.get()));
    sprite->setDisplayWidth(4);
    sprite->setDisplayHeight(4);
    sprite->draw(*screen.painter);
    EXPECT_EQ(screen.drawnBox(), (Rect{2, 2, 4, 4}));
    // Each source pixel covers a 2 x 2 block. (3, 3) is the last pixel of the first block, and (4,
    // 5) lies in the block that starts at (4, 4).
    EXPECT_EQ(hex(screen.target->pixel(3, 3)), hex(numbered(0, 0)));
    EXPECT_EQ(hex(screen.target->pixel(4, 5)), hex(numbered(1, 1)));
}

TEST(SpriteDrawing, StretchesOnlyTheCurrentFrame) {
    Screen screen(8, 8);
    Holder<MemoryBuffer32> strip = numberedImage(1, 2);
    Holder<Sprite> sprite(new Sprite(0, 0, strip.get()));
    sprite->setupFrameStrip(2);
    sprite->setFrame(1);
    sprite->setDisplayWidth(3);
    sprite->setDisplayHeight(2);
    sprite->draw(*screen.painter);
    EXPECT_EQ(screen.drawnBox(), (Rect{0, 0, 3, 2}));
    // The frame is the single pixel (0, 1). A stretch that read past the frame would bring in the
    // value of (0, 0) too.
    EXPECT_EQ(screen.drawnValues(), (std::set<std::uint32_t>{numbered(0, 1)}));
}

TEST(SpriteDrawing, ClipRectangleReplacesThePaintersClipWhileDrawing) {
    Screen screen(8, 4);
    Holder<MemoryBuffer32> image = filledImage(8, 4, 0xFFFFFFFF, false);
    Holder<Sprite> sprite(new Sprite(0, 0, image.get()));
    // The two clips share just the pixel (1, 1), so a draw that intersected them would leave a 1 x
    // 1 box.
    screen.painter->setClipAt(0, 0, 2, 2);
    sprite->setClipRect(1, 1, 4, 2);
    sprite->draw(*screen.painter);
    // Drawn beyond the painter's own clip, inside the sprite's.
    EXPECT_EQ(screen.drawnBox(), (Rect{1, 1, 4, 2}));
    EXPECT_EQ(screen.painter->getClip(), (Rect{0, 0, 2, 2}));
}

// A 100 x 40 sprite at (200, 100) with its anchor at the top left and its pivot at the centre
// point (50, 20). The painter takes that as the image pixel (20, 50), so at scale 2 the image
// grows about (20, 50): from (180, 50) to (380, 130), not about its centre.
TEST(SpriteDrawing, ScalesAboutThePivotWithItsCoordinatesSwapped) {
    Screen screen(400, 200);
    Holder<MemoryBuffer32> image = filledImage(100, 40, 0xFFFFFFFF, false);
    Holder<Sprite> sprite(new Sprite(200, 100, image.get()));
    sprite->setScale(2.0f);
    sprite->draw(*screen.painter);
    // The pivot pixel stays at (220, 150), which gives 220 - 2 * 20 = 180 and 150 - 2 * 50 = 50.
    // Scaling about the centre would start at (150, 80).
    EXPECT_EQ(screen.drawnBox(), (Rect{180, 50, 200, 80}));
}

// With equal sides the pivot (20, 20) reads the same when swapped, so the box starts at 100 + 20 -
// 2 * 20 = 80. Smooth drawing must not widen it.
TEST(SpriteDrawing, SquareSpriteScalesAboutItsCentre) {
    Screen screen(200, 200);
    Holder<MemoryBuffer32> image = filledImage(40, 40, 0xFFFFFFFF, false);
    Holder<Sprite> sprite(new Sprite(100, 100, image.get()));
    sprite->setScale(2.0f);
    sprite->setSmoothRotateScale(true);
    sprite->draw(*screen.painter);
    EXPECT_EQ(screen.drawnBox(), (Rect{80, 80, 80, 80}));
}

TEST(SpriteDrawing, ScaledSpriteDrawsItsWholeImageIgnoringFrameAndDisplay) {
    Screen screen(12, 12);
    Holder<MemoryBuffer32> image = numberedImage(2, 2);
    Holder<Sprite> sprite(new Sprite(4, 4, image.get()));
    // Both settings would change an unscaled draw: the frame would leave one pixel value, and the
    // display width would make the box 6 wide.
    sprite->setFrameRect(0, 0, 1, 1);
    sprite->setDisplayWidth(6);
    sprite->setScale(2.0f);
    sprite->draw(*screen.painter);
    // Every pixel of the image, each doubled about the centre (1, 1): from (3, 3) to (7, 7).
    EXPECT_EQ(screen.drawnValues(), (std::set<std::uint32_t>{numbered(0, 0), numbered(1, 0),
                                                             numbered(0, 1), numbered(1, 1)}));
    EXPECT_EQ(screen.drawnBox(), (Rect{3, 3, 4, 4}));
}

TEST(SpriteDrawing, WithoutImageDrawsNothing) {
    Screen screen(4, 4);
    Holder<Sprite> sprite(new Sprite(0, 0, 4, 4));
    sprite->draw(*screen.painter);
    EXPECT_EQ(screen.drawnBox(), (Rect{}));
    // The flag is cleared even when there was no image to draw.
    EXPECT_FALSE(sprite->isDirty());
}

} // namespace
