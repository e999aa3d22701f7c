/*
 * Draws onto small in-memory images through the painter interface and compares the resulting
 * pixels with values worked out by hand or by a second calculation in the test. Most tests build a
 * Canvas, which pairs a 32-bit target with its painter, draw on it, and then either compare the
 * whole image or ask for the pixels that differ from the background. Such a pixel list shows no
 * change where the drawn value equals the background, so test colours and backgrounds are chosen
 * to differ. AnyDepthCanvas does the same job for 16-bit and 32-bit targets, with expected values
 * computed in the target's own depth.
 */
#include "framework/graphics/painters/Painter.h"

#include "framework/graphics/painters/Painter16.h"
#include "framework/graphics/painters/Painter32.h"
#include "framework/graphics/pixels/PolygonFill.h"
#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;
using pixeltest::makeImage;
using pixeltest::pixelsMatch;
using pixeltest::pixelsOf;

constexpr std::uint32_t B = 0xFF000000; // the black, opaque background of most fixtures
// What a full-strength draw in the Canvas colour leaves on B: the colour is set as 0x00FFFFFF, and
// the pixel ends up with 0xFF in its top byte.
constexpr std::uint32_t W = 0xFFFFFFFF;

// A small target with its painter, drawing in white.
struct Canvas {
    Canvas(int width, int height, std::uint32_t background = B)
        : target(filledImage(width, height, background))
        , painter(target->createPainter()) {
        // A painter starts out in black, which on the default background B would leave drawn()
        // with nothing to report.
        painter->setColor(Color(0x00FFFFFF));
    }

    // The pixels that differ from the background, as (x, y, value) triples.
    struct Drawn {
        // Equality and the stream operator below let whole lists of these be compared and printed
        // when an expectation fails.
        int x, y;
        std::uint32_t value;
        bool operator==(const Drawn&) const = default;
    };
    // Scans row by row from the top, so front() is the leftmost changed pixel of the topmost
    // changed row and back() the rightmost of the lowest. Tests rely on that order. The argument
    // must match the background given to the constructor, or untouched pixels are reported too.
    std::vector<Drawn> drawn(std::uint32_t background = B) const {
        std::vector<Drawn> result;
        for (int y = 0; y < target->getHeight(); ++y) {
            for (int x = 0; x < target->getWidth(); ++x) {
                if (target->pixel(x, y) != background) {
                    result.push_back({x, y, target->pixel(x, y)});
                }
            }
        }
        return result;
    }

    // Must stay declared before the painter: members are initialised in declaration order, and the
    // painter is created from this target.
    Holder<MemoryBuffer32> target;
    Holder<Painter> painter;
};

std::ostream& operator<<(std::ostream& out, const Canvas::Drawn& d) {
    return out << "(" << d.x << ", " << d.y << ") " << hex(d.value);
}

Holder<Polygon> makePolygon(const std::vector<PointF>& points) {
    Holder<Polygon> polygon(new Polygon(static_cast<int>(points.size())));
    for (std::size_t i = 0; i < points.size(); ++i) {
        polygon->setPoint(static_cast<int>(i), points[i].x, points[i].y);
    }
    // Done once after the last point, so that the bounds take in the complete set, including an
    // empty one.
    polygon->updateBounds();
    return polygon;
}

Holder<ByteMask> solidMask(int width, int height, std::uint8_t value) {
    Holder<ByteMask> mask(createByteMask(width, height));
    // Writes the mask as one run of width * height bytes, which relies on its rows lying back to
    // back without padding.
    for (int i = 0; i < width * height; ++i) {
        mask->bytes()[i] = value;
    }
    return mask;
}

// An image whose pixel (x, y) is 0xFF000000 | x << 8 | y: every pixel names where it came from.
Holder<MemoryBuffer32> coordinateImage(int width, int height, bool hasAlpha = false) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The two coordinates get one byte each, so both must stay below 256. Pixel (3, 1)
            // becomes 0xFF000301. Pixel (0, 0) becomes 0xFF000000, the same as B, so on the
            // default background it cannot be told from an undrawn one.
            pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x) << 8 |
                             static_cast<std::uint32_t>(y));
        }
    }
    return makeImage(width, height, pixels, hasAlpha);
}

TEST(Painter, StartsWithTheWholeTargetAndOpaqueBlack) {
    // Width and height differ, so a clip with the two swapped would not pass.
    Holder<MemoryBuffer32> target = filledImage(7, 5, 0);
    Holder<Painter> painter(target->createPainter());
    ASSERT_TRUE(isKindOf<Painter32>(painter.get()));
    EXPECT_EQ(painter->getTarget(), target.get());
    EXPECT_EQ(painter->getColor().value, 0u);
    EXPECT_EQ(painter->getAlpha(), 255);
    EXPECT_EQ(painter->getOriginX(), 0);
    EXPECT_EQ(painter->getOriginY(), 0);
    EXPECT_EQ(painter->getClip(), (Rect{0, 0, 7, 5}));
    // The painter holds its target.
    EXPECT_EQ(target->refCount(), 2);
}

// The setter takes an int and cuts it to 0..255 rather than keeping its low byte: 256 becomes 255,
// not 0.
TEST(Painter, AlphaIsClampedToAByte) {
    const struct {
        int given, kept;
    } cases[] = {{300, 255}, {256, 255}, {255, 255}, {128, 128}, {0, 0}, {-4, 0}};
    Canvas canvas(1, 1);
    for (const auto& c : cases) {
        canvas.painter->setAlpha(c.given);
        EXPECT_EQ(canvas.painter->getAlpha(), c.kept) << c.given;
    }
}

TEST(Painter, ClipStaysInsideTheTarget) {
    Canvas canvas(100, 100);
    Painter& painter = *canvas.painter;
    // The rectangle spans -10 to 40 both ways. Cutting moves the corner to 0 and shortens the size
    // by the 10 lost pixels, from 50 to 40.
    painter.setClipAt(-10, -10, 50, 50);
    EXPECT_EQ(painter.getClip(), (Rect{0, 0, 40, 40}));
    // Intersecting narrows the clip already set: 20..120 against 0..40 leaves 20 columns, and
    // 30..130 against 0..40 leaves 10 rows.
    painter.intersectClipAt(20, 30, 100, 100);
    EXPECT_EQ(painter.getClip(), (Rect{20, 30, 20, 10}));
    // setClip starts again from the whole target.
    painter.setClip({90, 90, 50, 50});
    EXPECT_EQ(painter.getClip(), (Rect{90, 90, 10, 10}));
    painter.resetClip();
    EXPECT_EQ(painter.getClip(), (Rect{0, 0, 100, 100}));
}

TEST(Painter, EmptyClipDrawsNothing) {
    Canvas canvas(4, 4);
    canvas.painter->setClipAt(0, 0, 2, 2);
    // Shares no pixel with the clip just set, so the intersection is empty. It must not fall back
    // to either rectangle, which is why the pixel tried below lies inside this second one.
    canvas.painter->intersectClipAt(3, 3, 1, 1);
    canvas.painter->clear();
    canvas.painter->setPixel(3, 3);
    // Channel 0, the top byte, is already 0xFF in B, so writing it would go unnoticed; channel 1
    // would show.
    canvas.painter->fillChannelAll(1, 0xFF);
    EXPECT_TRUE(canvas.drawn().empty());
}

TEST(Painter, OriginMovesDrawingAndTranslatesThroughTheSetters) {
    Canvas canvas(4, 3);
    canvas.painter->setOrigin(1, 1);
    // translate adds to the origin already set: (1, 1) plus (1, -1) gives (2, 0).
    canvas.painter->translate(1, -1);
    EXPECT_EQ(canvas.painter->getOriginX(), 2);
    EXPECT_EQ(canvas.painter->getOriginY(), 0);
    // (-1, 1) and 3 x 1 becomes (1, 1) .. (3, 1); the clip is not moved.
    canvas.painter->fillRectAt(-1, 1, 3, 1);
    canvas.painter->setPixel(5, 0);                      // lands at (7, 0), outside
    EXPECT_TRUE(pixelsMatch(*canvas.target, {B, B, B, B, //
                                             B, W, W, W, //
                                             B, B, B, B}));
}

TEST(Painter, AlphaZeroDrawsNothing) {
    Holder<MemoryBuffer32> image = filledImage(2, 2, W);
    Holder<ByteMask> mask = solidMask(2, 2, 255);
    Holder<Polygon> square = makePolygon({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    // The plain drawing calls that honour the painter alpha. Channel writes are absent because
    // they ignore it, as the channel line and channel fill tests show.
    const std::vector<std::pair<const char*, std::function<void(Painter&)>>> draws = {
        {"clear", [](Painter& p) { p.clear(); }},
        {"setPixel", [](Painter& p) { p.setPixel(1, 1); }},
        {"drawLine", [](Painter& p) { p.drawLine(0, 0, 3, 3); }},
        {"drawLineF", [](Painter& p) { p.drawLineF(1.0f, 1.0f, 3.0f, 2.0f); }},
        {"drawRect", [](Painter& p) { p.drawRectAt(0, 0, 4, 4); }},
        {"fillPolygon", [&](Painter& p) { p.fillPolygon(*square, true); }},
        {"blit", [&](Painter& p) { p.blit(image.get(), 0, 0); }},
        {"blitRotated", [&](Painter& p) { p.blitRotated(image.get(), 0.5f, 1.0f, 1, 1, 1, 1); }},
        {"blitScaled", [&](Painter& p) { p.blitScaled(image.get(), 0, 0, 2, 2, 0, 0, 4, 4); }},
        {"drawMask", [&](Painter& p) { p.drawMask(mask.get(), 0, 0); }},
        {"drawSpan", [](Painter& p) { p.drawSpan(0, 3, 0); }},
    };
    for (const auto& [name, draw] : draws) {
        // A new canvas for each call, so a stray pixel is reported under the name of the call that
        // drew it.
        Canvas canvas(4, 4);
        // The setter clamps -4 to 0, so this covers a negative request and alpha zero at once.
        canvas.painter->setAlpha(-4);
        draw(*canvas.painter);
        EXPECT_TRUE(canvas.drawn().empty()) << name;
    }
}

TEST(Painter, LinesStepAlongTheLongerAxisAndDrawBothEnds) {
    // From (0, 0) to (3, 1) the line takes one pixel per column, with y at 0, 1/3, 2/3 and 1,
    // rounded to 0, 0, 1, 1. From (1, 0) to (2, 3) it steps by rows instead. Equal ends give one
    // pixel, and a line given right to left covers the same pixels.
    const struct {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;
    } cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {1, 0, 2, 3, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {2, 2, 2, 2, {{2, 2}}},
        {3, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    for (const auto& c : cases) {
        Canvas canvas(4, 4);
        canvas.painter->drawLine(c.x1, c.y1, c.x2, c.y2);
        std::vector<Canvas::Drawn> expected;
        // Walks the canvas in the same row order as drawn(), so the pixel lists in the table may
        // be written in any order.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                for (const auto& [px, py] : c.pixels) {
                    if (px == x && py == y) {
                        expected.push_back({x, y, W});
                    }
                }
            }
        }
        EXPECT_EQ(canvas.drawn(), expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(Painter, LinesWithAnEndOutsideTheClipAreNotDrawn) {
    Canvas canvas(4, 4);
    canvas.painter->setClipAt(0, 0, 3, 3);
    // The clip covers columns 0 to 2, so the end at column 3 is one past it. The whole line is
    // dropped, including the part that lies inside.
    canvas.painter->drawLine(0, 0, 3, 1);
    canvas.painter->drawChannelLine(1, 0x12, 3, 0, 0, 0);
    canvas.painter->drawLineF(1.0f, 1.0f, 3.4f, 2.0f); // rounds to (3, 2)
    EXPECT_TRUE(canvas.drawn().empty());
    // A float end that rounds back inside draws.
    canvas.painter->drawLineBetween({0.4f, 0.0f}, {2.5f, 0.0f}); // (0, 0) to (2, 0)
    // The three pixels are columns 0 to 2. The end at 2.5 has to round to 2: at 3 it would lie
    // outside the clip and nothing would be drawn.
    EXPECT_EQ(canvas.drawn().size(), 3u);
}

TEST(Painter, ChannelLinesSetOneChannelWhateverTheAlpha) {
    Canvas canvas(3, 1, 0x11223344);
    canvas.painter->setAlpha(0);
    // Channel 0 is the top byte, and the value is cut to its low eight bits, so 0x1AB is stored as
    // 0xAB. Both end pixels are set and the third keeps its old value.
    canvas.painter->drawChannelLineBetween(0, 0x1AB, {0, 0}, {1, 0});
    EXPECT_TRUE(pixelsMatch(*canvas.target, {0xAB223344, 0xAB223344, 0x11223344}));
}

TEST(Painter, SmoothLinesShadeTwoPixelsAcrossTheLine) {
    // Flat: from (1, 1) to (4, 2.5), half a row per column; weights 127 blend 0 towards 255
    // to 126, 255 to 254, and a weight of 0 leaves black.
    Canvas flat(6, 4);
    flat.painter->drawLineF(1.0f, 1.0f, 4.0f, 2.5f);
    // g is the value where the two pixels share the line evenly, n where one takes it whole. A
    // whole y is shared: column 1 at y 1 puts g in rows 1 and 2. A half is not: column 2 at y 1.5
    // puts n in row 2 alone. Full weight gives 254, so n differs from W.
    const std::uint32_t g = 0xFF7E7E7E;
    const std::uint32_t n = 0xFFFEFEFE;
    EXPECT_TRUE(pixelsMatch(*flat.target, {B, B, B, B, B, B, //
                                           B, g, B, B, B, B, //
                                           B, g, n, g, B, B, //
                                           B, B, B, g, n, B}));
    // Steep with a slope below one: the pair is the pixel and its left neighbour, and
    // column 0 is never drawn.
    Canvas steep(6, 5);
    // Here x moves half a column per row. Row 1 at x 1 would share between columns 0 and 1, but
    // column 0 is skipped, so only one g remains. Row 2 at x 1.5 falls wholly on column 1, and row
    // 3 at x 2 is shared by columns 1 and 2.
    steep.painter->drawLineF(1.0f, 1.0f, 2.5f, 4.0f);
    EXPECT_TRUE(pixelsMatch(*steep.target, {B, B, B, B, B, B, //
                                            B, g, B, B, B, B, //
                                            B, n, B, B, B, B, //
                                            B, g, g, B, B, B, //
                                            B, B, n, B, B, B}));
}

TEST(Painter, SmoothLineOfNoLengthDrawsNothing) {
    Canvas canvas(4, 4);
    canvas.painter->drawLineF(2.0f, 2.0f, 2.0f, 2.0f);
    // Ordered comparisons with NaN are false, so such an end is neither below nor above a limit
    // and needs a case of its own.
    canvas.painter->drawLineF(std::nanf(""), 2.0f, 2.0f, 2.0f);
    EXPECT_TRUE(canvas.drawn().empty());
}

TEST(Painter, RectOutlineIsFourFills) {
    Canvas canvas(5, 4);
    // Width and height count the outline itself: a 4 x 3 box has its last column at 3 and its last
    // row at 2, leaving a 2 x 1 interior untouched.
    canvas.painter->drawRectAt(0, 0, 4, 3);
    EXPECT_TRUE(pixelsMatch(*canvas.target, {W, W, W, W, B, //
                                             W, B, B, W, B, //
                                             W, W, W, W, B, //
                                             B, B, B, B, B}));
}

TEST(Painter, PolygonOutlineNeedsTwoPoints) {
    Canvas one(4, 4);
    // The Holder returned here is a temporary that lives to the end of the full expression, so the
    // polygon stays alive throughout the call.
    one.painter->drawPolygon(*makePolygon({{1, 1}}), false);
    EXPECT_TRUE(one.drawn().empty());

    Canvas open(4, 4);
    // The outline is not closed: no segment runs from (3, 3) back to (0, 0), so the diagonal
    // pixels (1, 1) and (2, 2) stay black.
    open.painter->drawPolygon(*makePolygon({{0, 0}, {3, 0}, {3, 3}}), true);
    // Horizontal and vertical segments are plain lines even when smooth.
    EXPECT_TRUE(pixelsMatch(*open.target, {W, W, W, W, //
                                           B, B, B, W, //
                                           B, B, B, W, //
                                           B, B, B, W}));
}

TEST(Painter, BlitCutByTheClipStartsTheSourceFurtherIn) {
    Canvas canvas(4, 2);
    Holder<MemoryBuffer32> image = coordinateImage(4, 2);
    // The clip starts two columns and one row into the image placed at (0, 0), so copying must
    // start at source pixel (2, 1), which reads 0xFF000201. Cutting the target area without moving
    // the source start would put pixel (0, 0) there.
    canvas.painter->setClipAt(2, 1, 2, 1);
    canvas.painter->blit(image.get(), 0, 0);
    EXPECT_TRUE(pixelsMatch(*canvas.target, {B, B, B, B, //
                                             B, B, 0xFF000201, 0xFF000301}));
}

TEST(Painter, SourceRectanglesAreCutToTheSource) {
    // Frame strips with a wrong frame count ask for pixels past the image: only the part
    // that exists is drawn, where it would have been drawn.
    Holder<MemoryBuffer32> image =
        makeImage(2, 2, {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444}, false);
    Holder<ByteMask> mask = solidMask(2, 2, 255);
    const std::vector<std::pair<const char*, std::function<void(Painter&)>>> draws = {
        {"blitPart", [&](Painter& p) { p.blitPart(image.get(), 0, 0, -1, -1, 4, 4); }},
        {"copyChannelPart",
         [&](Painter& p) { p.copyChannelPart(image.get(), 0, 0, 0, -1, -1, 4, 4); }},
        {"maxChannelPart",
         [&](Painter& p) { p.maxChannelPart(image.get(), 0, 0, 0, -1, -1, 4, 4); }},
        {"setChannelFromMaskPart",
         [&](Painter& p) { p.setChannelFromMaskPart(mask.get(), 0, 0, 0, -1, -1, 4, 4); }},
        {"drawMaskPart", [&](Painter& p) { p.drawMaskPart(mask.get(), 0, 0, -1, -1, 4, 4); }},
    };
    for (const auto& [name, draw] : draws) {
        // A zero background is needed here: the calls on channel 0 write 0xFF into the top byte,
        // which on B would change nothing.
        Canvas canvas(4, 4, 0x00000000);
        draw(*canvas.painter);
        const auto drawn = canvas.drawn(0x00000000);
        // Stops the test on a wrong count, since front() and back() must not be called on an empty
        // list. Four pixels with first (1, 1) and last (2, 2) are what the 2 x 2 block gives.
        ASSERT_EQ(drawn.size(), 4u) << name;
        EXPECT_EQ(drawn.front().x, 1) << name;
        EXPECT_EQ(drawn.front().y, 1) << name;
        EXPECT_EQ(drawn.back().x, 2) << name;
        EXPECT_EQ(drawn.back().y, 2) << name;

        // A source rectangle wholly past the image draws nothing.
        Canvas past(4, 4, 0x00000000);
        past.painter->blitPart(image.get(), 0, 0, 2, 0, 2, 2);
        past.painter->drawMaskPart(mask.get(), 0, 0, 0, 5, 2, 2);
        EXPECT_TRUE(past.drawn(0x00000000).empty()) << name;
    }
    Canvas blitted(4, 4, 0x00000000);
    blitted.painter->blitPart(image.get(), 0, 0, -1, -1, 4, 4);
    // The copy brings over the three colour bytes and leaves the target's top byte, so 0xFF111111
    // arrives as 0x00111111.
    EXPECT_TRUE(pixelsMatch(*blitted.target, {0, 0, 0, 0,                   //
                                              0, 0x00111111, 0x00222222, 0, //
                                              0, 0x00333333, 0x00444444, 0, //
                                              0, 0, 0, 0}));
}

TEST(Painter, RotatedBlitAtRestPlacesThePicturePixelForPixel) {
    Holder<MemoryBuffer32> image = coordinateImage(3, 2);
    for (const bool smooth : {false, true}) {
        Canvas canvas(6, 4);
        // The origin also moves turned images: x 1 plus origin 1 puts the picture's left edge at
        // column 2, while y stays at 1.
        canvas.painter->setOrigin(1, 0);
        if (smooth) {
            canvas.painter->blitRotatedSmooth(image.get(), 0.0f, 1.0f, 1, 1, 0, 0);
        } else {
            canvas.painter->blitRotated(image.get(), 0.0f, 1.0f, 1, 1, 0, 0);
        }
        // No sample falls between pixels at scale 1, so both forms copy.
        EXPECT_TRUE(pixelsMatch(*canvas.target, {B, B, B,          B,          B,          B, //
                                                 B, B, 0xFF000000, 0xFF000100, 0xFF000200, B, //
                                                 B, B, 0xFF000001, 0xFF000101, 0xFF000201, B, //
                                                 B, B, B,          B,          B,          B}))
            << (smooth ? "smooth" : "nearest");
    }
}

TEST(Painter, RotatedBlitTakesThePivotYBeforeX) {
    // A 40 x 20 image at scale 2 with sixth argument 10 and seventh 20 turns about its point
    // (20, 10), which stays at (120, 110): the drawn box runs from (80, 90) to (160, 130).
    Canvas canvas(200, 200);
    Holder<MemoryBuffer32> image = coordinateImage(40, 20);
    // The pivot stays at (100 + 20, 100 + 10), so the corner is at (120 - 2 * 20, 110 - 2 * 10) =
    // (80, 90). With the last two arguments swapped it would be at (90, 80).
    canvas.painter->blitRotated(image.get(), 0.0f, 2.0f, 100, 100, 10, 20);
    EXPECT_EQ(hex(canvas.target->pixel(120, 110)), hex(0xFF00140A));
    // At scale 2 a source pixel covers a 2 x 2 block. The offset (41, 21) from the box corner
    // halves to (20.5, 10.5), which is cut to the same source pixel (20, 10) as the line above.
    EXPECT_EQ(hex(canvas.target->pixel(121, 111)), hex(0xFF00140A));
    const auto drawn = canvas.drawn();
    // (0, 0) of the image is black like the background, so look at the box's far corner.
    EXPECT_EQ(drawn.back().x, 159);
    EXPECT_EQ(drawn.back().y, 129);
    EXPECT_EQ(hex(canvas.target->pixel(80, 92)), hex(0xFF000001));
    EXPECT_EQ(hex(canvas.target->pixel(82, 92)), hex(0xFF000101));
    // One column left of the box, and below it one row past its end: the right and bottom limits
    // are exclusive.
    EXPECT_EQ(canvas.target->pixel(79, 100), B);
    EXPECT_EQ(canvas.target->pixel(100, 130), B);
}

TEST(Painter, PositiveAngleTurnsCounterClockwise) {
    // Red on the left, blue on the right, turned a quarter about the centre: a positive angle
    // brings the right half to the top, a negative one to the bottom.
    std::vector<std::uint32_t> halves;
    for (int i = 0; i < 64; ++i) {
        halves.push_back(i % 8 < 4 ? 0xFFFF0000u : 0xFF0000FFu);
    }
    Holder<MemoryBuffer32> image = makeImage(8, 8, halves, false);
    const struct {
        float angle;
        std::uint32_t top, bottom;
    } cases[] = {{std::numbers::pi_v<float> / 2, 0xFF0000FF, 0xFFFF0000},
                 {-std::numbers::pi_v<float> / 2, 0xFFFF0000, 0xFF0000FF}};
    for (const auto& c : cases) {
        Canvas canvas(48, 48);
        // The float quarter turn is not exact, so the probes stay two or three pixels from the
        // centre, away from the edges where rounding could choose another pixel. The last two lie
        // outside the 8 x 8 picture, which spans about 20 to 28.
        canvas.painter->blitRotated(image.get(), c.angle, 1.0f, 20, 20, 4, 4);
        // The centre lands on (24, 24).
        EXPECT_EQ(hex(canvas.target->pixel(24, 21)), hex(c.top)) << c.angle;
        EXPECT_EQ(hex(canvas.target->pixel(24, 26)), hex(c.bottom)) << c.angle;
        EXPECT_EQ(canvas.target->pixel(18, 24), B) << c.angle;
        EXPECT_EQ(canvas.target->pixel(30, 24), B) << c.angle;
    }
}

TEST(Painter, RotatedBlitTakesEachPixelFromWhereTheInverseTurnLands) {
    // Every pixel of the turned image's bounding box (cut to the clip) is drawn exactly when
    // its 12.20 source position falls inside the image, and then from that source pixel.
    constexpr int width = 23, height = 17;
    std::vector<std::uint32_t> named; // (x + 1, y + 1), so no pixel is 0
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            named.push_back(static_cast<std::uint32_t>(x + 1) << 8 |
                            static_cast<std::uint32_t>(y + 1));
        }
    }
    Holder<MemoryBuffer32> image = makeImage(width, height, named, false);
    // The cases mix enlarging with shrinking, pivots at the top-left and at the far corner, and
    // positions that push the box over the clip edge, so the cut is tested along with the turn.
    const struct {
        float angle, scale;
        int x, y, pivotY, pivotX;
    } cases[] = {{0.3f, 1.0f, 20, 15, 8, 11},    {-2.2f, 0.7f, 30, 30, 0, 0},
                 {1.0f, 1.9f, 10, 5, 17, 23},    {3.1f, 0.5f, -4, 40, 3, 20},
                 {-0.01f, 3.0f, -30, -20, 5, 5}, {6.0f, 1.25f, 25, 25, 16, 22}};
    const Rect clip = {2, 3, 58, 57};
    for (const auto& c : cases) {
        Canvas canvas(64, 64, 0x00000000);
        canvas.painter->setClip(clip);
        canvas.painter->blitRotated(image.get(), c.angle, c.scale, c.x, c.y, c.pivotY, c.pivotX);

        const double m = c.scale;
        const double cs = std::cos(static_cast<double>(c.angle));
        const double sn = std::sin(static_cast<double>(c.angle));
        // Where the image's corner (0, 0) lands when the pivot is held still. The offset is cut
        // towards zero before it is subtracted, and that order matters: for angle -0.01, scale 3
        // and pivot (5, 5) it is about 14.85, cut to 14, so x0 is -30 + 5 - 14 = -39, not -40.
        const long long x0 =
            c.x + c.pivotX - static_cast<long long>(m * (c.pivotX * cs + c.pivotY * sn));
        const long long y0 =
            c.y + c.pivotY - static_cast<long long>(m * (c.pivotY * cs - c.pivotX * sn));
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        // Turns and scales the four corners to find the bounding box. The formulas for u and v
        // further down undo this same turn.
        for (const auto& [u, v] : {std::pair{0, 0}, {width, 0}, {width, height}, {0, height}}) {
            const double px = x0 + m * (u * cs + v * sn);
            const double py = y0 + m * (v * cs - u * sn);
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
        const long long left = static_cast<long long>(minX);
        // The size is cut on its own rather than taken from the cut edges. With minX 2.9 and maxX
        // 6.1, left is 2 and the size 3.2 becomes 3, so right is 5 and column 5 is not drawn,
        // although the corner reaches past 6.
        const long long right = left + static_cast<long long>(maxX - minX);
        const long long top = static_cast<long long>(minY);
        const long long bottom = top + static_cast<long long>(maxY - minY);
        // The source distance covered by one target pixel, in units of 1 / 2^20 pixel. At angle 0
        // and scale 0.5 it is 2097152, two source pixels. It must be cut to a whole number before
        // it is multiplied, or far pixels would drift from the fixed-point result.
        const long long stepC = static_cast<long long>((1 << 20) * cs / m);
        const long long stepS = static_cast<long long>((1 << 20) * sn / m);
        int drawn = 0;
        for (int ty = 0; ty < 64; ++ty) {
            for (int tx = 0; tx < 64; ++tx) {
                const long long u = stepC * (tx - x0) - stepS * (ty - y0);
                const long long v = stepS * (tx - x0) + stepC * (ty - y0);
                const bool inBox = tx >= std::max<long long>(left, clip.x) &&
                                   tx < std::min<long long>(right, clip.right()) &&
                                   ty >= std::max<long long>(top, clip.y) &&
                                   ty < std::min<long long>(bottom, clip.bottom());
                // The sign tests are needed besides the upper limits: a position just left of the
                // image shifts down to -1, which is below the width and would pass.
                const bool inImage = u >= 0 && v >= 0 && (u >> 20) < width && (v >> 20) < height;
                std::uint32_t expected = 0;
                if (inBox && inImage) {
                    ++drawn;
                    expected = static_cast<std::uint32_t>((u >> 20) + 1) << 8 |
                               static_cast<std::uint32_t>((v >> 20) + 1);
                }
                ASSERT_EQ(hex(canvas.target->pixel(tx, ty)), hex(expected))
                    << "angle " << c.angle << " at " << tx << ", " << ty;
            }
        }
        // A case whose picture missed the clip would match an empty canvas and prove nothing.
        EXPECT_GT(drawn, 0) << c.angle;
    }
}

TEST(Painter, RotatedBlitAtScaleZeroOrBelowDrawsNothing) {
    Holder<MemoryBuffer32> image = filledImage(4, 4, W, false);
    for (const float scale :
         {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity(), 1.0e-30f, 1.0e30f}) {
        Canvas canvas(8, 8);
        canvas.painter->blitRotated(image.get(), 0.3f, scale, 2, 2, 2, 2);
        canvas.painter->blitRotatedSmooth(image.get(), 0.3f, scale, 2, 2, 2, 2);
        EXPECT_TRUE(canvas.drawn().empty()) << scale;
    }
}

TEST(Painter, SmoothRotatedBlitSamplesBetweenPixelsButNotPastTheLastOnes) {
    // Black and white columns doubled: the second column falls half way between them; the last
    // source row and column are taken as they are.
    Holder<MemoryBuffer32> image = makeImage(2, 2, {B, W, B, W}, false);
    Canvas canvas(4, 4, 0x00000000);
    canvas.painter->blitRotatedSmooth(image.get(), 0.0f, 2.0f, 0, 0, 0, 0);
    const std::uint32_t k = 0x00000000, h = 0x007F7F7F, w = 0x00FFFFFF;
    // Target column c samples source column c / 2, so column 1 sits at 0.5 and mixes 0 and 255
    // into 0x7F. Rows 2 and 3 sample source row 1, the last, where nothing is mixed, so column 1
    // there takes the black column 0 unchanged.
    EXPECT_TRUE(pixelsMatch(*canvas.target, {k, h, w, w, //
                                             k, h, w, w, //
                                             k, k, w, w, //
                                             k, k, w, w}));
}

TEST(Painter, RotatedBlitWeighsByTheTopLeftSourceAlpha) {
    Holder<MemoryBuffer32> image =
        makeImage(2, 2, {0x80FFFFFF, 0x00FFFFFF, 0x80FFFFFF, 0x00FFFFFF});
    Canvas canvas(4, 2, 0x00000000);
    canvas.painter->blitRotatedSmooth(image.get(), 0.0f, 2.0f, 0, 0, 0, 0);
    // Weight floor(255 * 128 / 256) = 127 where the sample's top-left source pixel is the
    // half-transparent one; 0 where it is the transparent one.
    EXPECT_EQ(hex(canvas.target->pixel(0, 0)), hex(0x007E7E7E));
    // This sample lies half way between source alphas 128 and 0, yet keeps weight 127. Averaging
    // the alphas would give 255 * 64 / 256, about 63, and a much darker pixel.
    EXPECT_EQ(hex(canvas.target->pixel(1, 0)), hex(0x007E7E7E));
    EXPECT_EQ(hex(canvas.target->pixel(2, 0)), hex(0x00000000));
}

// A target of either depth, every pixel `background` (packed at 16 bits), read back as
// pixel values of its own depth.
struct AnyDepthCanvas {
    // Fills one of the two buffers and points target at it. A bits value other than 32 selects the
    // 16-bit buffer.
    AnyDepthCanvas(int bits, int width, int height, std::uint32_t background) {
        if (bits == 32) {
            wide = filledImage(width, height, background);
            target = wide.get();
        } else {
            // Has to come before the fill: valueOf packs to 16 bits only once narrow is set.
            narrow.reset(createBuffer16(width, height));
            for (int y = 0; y < height; ++y) {
                std::fill_n(narrow->row(y), width, valueOf(background));
            }
            target = narrow.get();
        }
        painter.reset(target->createPainter());
    }
    std::uint32_t valueOf(std::uint32_t argb) const {
        return narrow ? packPixel(argb, pixelFormat16()) : argb;
    }
    std::uint32_t at(int x, int y) const { return narrow ? narrow->row(y)[x] : wide->pixel(x, y); }
    // Mixes in the target's own depth. Blending at 32 bits and packing afterwards could round to
    // another 16-bit value than the painter writes.
    std::uint32_t blend(std::uint32_t d, std::uint32_t s, int weight) const {
        return narrow ? pixel16::blend(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(s),
                                       weight)
                      : pixel32::blend(d, s, weight);
    }

    Holder<MemoryBuffer32> wide;
    Holder<MemoryBuffer16> narrow;
    // Does not own the buffer; it points into whichever Holder above was filled.
    PixelBuffer* target = nullptr;
    Holder<Painter> painter;
};

TEST(Painter, TurnedAndStretchedBlitsFadeByThePainterAlpha) {
    // Finished pieces fade out turned and scaled, at a painter alpha below 255. At either
    // depth every drawn pixel of a one-colour picture is that colour faded by the painter
    // alpha, combined with the picture's own alpha where it has one; drawing at full strength
    // would be a fault.
    constexpr int kAlpha = 100;
    constexpr std::uint32_t kSource = 0xC8C86432; // alpha byte 200
    const struct {
        const char* what;
        // The lambdas in this table capture nothing, which lets them convert to a plain function
        // pointer.
        void (*draw)(Painter&, PixelBuffer*);
    } draws[] = {
        {"turned", [](Painter& p, PixelBuffer* i) { p.blitRotated(i, 0.5f, 1.5f, 4, 4, 4, 4); }},
        // At twice the size every sample lies on or half way between pixels, where the
        // bilinear weights are exact.
        {"turned smoothly",
         [](Painter& p, PixelBuffer* i) { p.blitRotatedSmooth(i, 0.0f, 2.0f, 0, 0, 0, 0); }},
        {"stretched",
         [](Painter& p, PixelBuffer* i) { p.blitScaled(i, 0, 0, 8, 8, 2, 2, 12, 12); }},
    };
    // An image marked as having no alpha ignores its alpha byte of 200 and is drawn at weight 100.
    // With its own alpha the weight is 100 * 200 / 256 = 78.125, cut to 78.
    const struct {
        bool hasAlpha;
        int weight;
    } sources[] = {{false, kAlpha}, {true, kAlpha * 200 / 256}};
    for (const int bits : {32, 16}) {
        for (const auto& draw : draws) {
            for (const auto& source : sources) {
                SCOPED_TRACE(std::to_string(bits) + " bits, " + draw.what +
                             (source.hasAlpha ? ", own alpha" : ", opaque"));
                Holder<MemoryBuffer32> image = filledImage(8, 8, kSource, source.hasAlpha);
                AnyDepthCanvas canvas(bits, 16, 16, B);
                canvas.painter->setAlpha(kAlpha);
                draw.draw(*canvas.painter, image.get());
                const std::uint32_t background = canvas.valueOf(B);
                // Both colours are converted to the target's depth before they are mixed, so one
                // expected value serves the whole picture.
                const std::uint32_t faded =
                    canvas.blend(background, canvas.valueOf(kSource), source.weight);
                int drawn = 0;
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 16; ++x) {
                        if (canvas.at(x, y) != background) {
                            ++drawn;
                            ASSERT_EQ(hex(canvas.at(x, y)), hex(faded)) << x << ", " << y;
                        }
                    }
                }
                // Guards against a draw that touches almost nothing. The pictures cover about 12 x
                // 12 or 16 x 16 pixels, and (8, 8) lies inside each of them.
                EXPECT_GT(drawn, 50);
                EXPECT_EQ(hex(canvas.at(8, 8)), hex(faded));
            }
        }
    }
}

TEST(Painter, ScaledBlitRepeatsOrSkipsSourceColumns) {
    Holder<MemoryBuffer32> image = coordinateImage(40, 2);
    Canvas canvas(24, 1);
    // Arguments give the source rectangle first, then the target one. Ten source columns from 20
    // fill twenty target columns from 2, so each appears twice.
    canvas.painter->blitScaled(image.get(), 20, 0, 10, 1, 2, 0, 20, 1);
    std::vector<std::uint32_t> expected = {B, B};
    for (int column = 20; column < 30; ++column) {
        expected.push_back(0xFF000000u | static_cast<std::uint32_t>(column) << 8);
        expected.push_back(0xFF000000u | static_cast<std::uint32_t>(column) << 8);
    }
    expected.push_back(B);
    expected.push_back(B);
    EXPECT_TRUE(pixelsMatch(*canvas.target, expected));

    // The step comes from the single-precision ratio: 52 / 6 rounds up in a float, so the
    // fourth column is source column 26 (25 with the ratio in double precision).
    Canvas uneven(6, 1);
    Holder<MemoryBuffer32> wide = coordinateImage(52, 1);
    // The step is about 8.667, so the columns read are 0, 8, 17, 26, 34 and 43. Three steps come
    // to almost exactly 26, where a tiny rounding difference decides between 25 and 26.
    uneven.painter->blitScaled(wide.get(), 0, 0, 52, 1, 0, 0, 6, 1);
    EXPECT_TRUE(pixelsMatch(
        *uneven.target, {0xFF000000, 0xFF000800, 0xFF001100, 0xFF001A00, 0xFF002200, 0xFF002B00}));

    // Halving takes every other column and row.
    Canvas half(2, 1);
    half.painter->blitScaled(image.get(), 0, 0, 4, 2, 0, 0, 2, 1);
    EXPECT_TRUE(pixelsMatch(*half.target, {0xFF000000, 0xFF000200}));
}

TEST(Painter, ScaledBlitReadsOnlyInsideTheSource) {
    Holder<MemoryBuffer32> image = coordinateImage(4, 4);
    Canvas canvas(8, 8);
    // Asks for columns 2..9 and rows -2..5 of a 4 x 4 image.
    canvas.painter->blitScaled(image.get(), 2, -2, 8, 8, 0, 0, 8, 8);
    const auto drawn = canvas.drawn();
    ASSERT_FALSE(drawn.empty());
    for (const auto& d : drawn) {
        EXPECT_LT(d.x, 2);
        EXPECT_GE(d.y, 2);
        EXPECT_LT(d.y, 6);
    }
    // No destination width (a division by zero for the step) draws nothing.
    canvas.painter->blitScaled(image.get(), 1, 1, 3, 3, 0, 0, 0, 4);
    canvas.painter->blitScaled(image.get(), 1, 1, 3, 3, 0, 0, 4, -1);
    // The canvas was not cleared in between, so an unchanged list means that neither call drew
    // over the earlier picture.
    EXPECT_EQ(canvas.drawn(), drawn);
}

TEST(Painter, FilledPolygonPaintsItsCoverageAtTheOrigin) {
    // Edges at 1 and 4 cover pixels 1 to 3; the far edge is exclusive. The origin then shifts the
    // columns to 2 to 4.
    Holder<Polygon> square = makePolygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}});
    Canvas canvas(6, 5);
    canvas.painter->setOrigin(1, 0);
    canvas.painter->fillPolygon(*square, false);
    EXPECT_TRUE(pixelsMatch(*canvas.target, {B, B, B, B, B, B, //
                                             B, B, W, W, W, B, //
                                             B, B, W, W, W, B, //
                                             B, B, W, W, W, B, //
                                             B, B, B, B, B, B}));
}

TEST(Painter, AntialiasedEdgesDrawAtAScaledAlpha) {
    // A shallow triangle has ramped edge pixels; each is drawn at alpha / (255 / c).
    Holder<Polygon> triangle = makePolygon({{0.5f, 1.2f}, {11.0f, 3.6f}, {0.5f, 5.0f}});
    Canvas canvas(12, 6);
    canvas.painter->setAlpha(200);
    canvas.painter->fillPolygon(*triangle, true);
    Holder<ByteMask> coverage(createByteMask(12, 6));
    // Uses the same coverage routine as a reference, so the test checks how the painter turns
    // coverage into alpha, not the coverage itself.
    fillPolygonCoverage(*triangle, *coverage);
    int partial = 0;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 12; ++x) {
            const int c = coverage->at(x, y);
            std::uint32_t expected = B;
            if (c == 255) {
                expected = pixel32::blend(B, W, 200);
            } else if (c > 0) {
                ++partial;
                // For coverage 128 the weight is 200 / (255.0 / 128), about 100.4, cut to 100.
                expected = pixel32::blend(B, W, static_cast<int>(200 / (255.0 / c)));
            }
            EXPECT_EQ(hex(canvas.target->pixel(x, y)), hex(expected)) << x << ", " << y;
        }
    }
    EXPECT_GT(partial, 0);
    // The scaled alpha of the edge pixels must not remain as the painter's own setting.
    EXPECT_EQ(canvas.painter->getAlpha(), 200);
}

TEST(Painter, PolygonChannelFillWritesAtTargetPositionsAndFlagsTheChange) {
    Holder<Polygon> square = makePolygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    Canvas canvas(4, 4, 0x00000000);
    // Cleared first, so that the flag found at the end comes from the channel fill and not from
    // the setup.
    canvas.target->setChanged(false);
    // If the origin counted, the square would start at (6, 6), off the 4 x 4 canvas; the clip
    // below would leave only pixel (0, 0), which the square does not cover.
    canvas.painter->setOrigin(5, 5);       // ignored
    canvas.painter->setClipAt(0, 0, 1, 1); // ignored
    canvas.painter->setAlpha(0);           // ignored
    canvas.painter->fillPolygonChannel(0, 0xC8, *square, false);
    const std::uint32_t a = 0xC8000000;
    EXPECT_TRUE(pixelsMatch(*canvas.target, {0, 0, 0, 0, //
                                             0, a, a, 0, //
                                             0, a, a, 0, //
                                             0, 0, 0, 0}));
    EXPECT_TRUE(canvas.target->isChanged());
}

TEST(Painter, PolygonsOfFewerThanThreePointsFillNothing) {
    // No points, one and two: none of them encloses an area. The empty list also passes through
    // makePolygon with a size of zero.
    for (const auto& points : {std::vector<PointF>{}, std::vector<PointF>{{1, 1}},
                               std::vector<PointF>{{0, 0}, {4, 4}}}) {
        Holder<Polygon> polygon = makePolygon(points);
        Canvas canvas(4, 4);
        canvas.painter->fillPolygon(*polygon, true);
        canvas.painter->fillPolygonChannel(1, 0xFF, *polygon, true);
        EXPECT_TRUE(canvas.drawn().empty()) << points.size();
    }
}

TEST(Painter, SpanIsOpaqueAndNeedsBothEndsInTheClip) {
    // x2 is exclusive, so 1 to 4 gives three pixels. The clip ends at column 5, and a span
    // reaching past it is dropped whole instead of being shortened.
    const struct {
        int x1, x2, alpha;
        int drawn;
    } cases[] = {
        {1, 4, 255, 3},  // pixels 1, 2, 3
        {1, 4, 254, 0},  // only opaque
        {1, 6, 255, 0},  // end past the clip
        {-1, 3, 255, 0}, // start before it
        {3, 1, 255, 0},  // backwards
    };
    for (const auto& c : cases) {
        Canvas canvas(6, 1);
        canvas.painter->setClipAt(0, 0, 5, 1);
        canvas.painter->setAlpha(c.alpha);
        canvas.painter->drawSpan(c.x1, c.x2, 0);
        const auto drawn = canvas.drawn();
        EXPECT_EQ(static_cast<int>(drawn.size()), c.drawn) << c.x1 << " to " << c.x2;
        if (!drawn.empty()) {
            EXPECT_EQ(drawn.front().x, c.x1);
        }
    }
}

} // namespace
