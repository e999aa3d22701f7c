/*
 * Checks drawing into RGB565 buffers, the pixel16 row kernels behind such drawing, and the 16-bit
 * copy a 32-bit picture keeps of itself. Results are measured against literal field values,
 * against blendByRule, which works the blend out field by field, or against the 32-bit painter's
 * result after packing. Most drawing tests use Canvas16, which holds a target with known pixels
 * and a known alpha plane, so unwanted writes to either show up. Random input comes from fixed
 * seeds, so a failure can be repeated.
 */
#include "framework/graphics/painters/Painter16.h"

#include "framework/graphics/painters/Painter32.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "platform/display/Window.h"
#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;
using pixeltest::makeImage;

constexpr std::uint16_t kWhite = 0xFFFF;
// Neither 0 nor 255, so clearing the plane or making it opaque would be noticed.
constexpr std::uint8_t kPlane = 0x5A; // what the alpha plane of every fixture starts as

// Values are compared as text so that a failing check prints them in hexadecimal. The six
// characters and the terminator take 7 of the 8 bytes.
std::string hex16(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// The RGB565 value of the three fields.
constexpr std::uint16_t rgb(int red, int green, int blue) {
    // Nothing is masked: red and blue must be 0 to 31 and green 0 to 63, or a field spills into
    // its neighbour. rgb(31, 0, 0) is 0xF800.
    return static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
}

// A 16-bit target in memory, every pixel `background` and every alpha byte kPlane, with its
// painter drawing in white.
struct Canvas16 {
    // Fills through the row pointers and not through the painter, so the starting state does not
    // depend on the code being tested.
    Canvas16(int width, int height, std::uint16_t background = 0)
        : target(createBuffer16(width, height))
        , painter(target->createPainter()) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                target->row(y)[x] = background;
                target->alphaRow(y)[x] = kPlane;
            }
        }
        painter->setColor(Color(0xFFFFFFFFu));
    }

    // Gives width x height values row by row, the order in which the expected lists are written.
    std::vector<std::uint16_t> pixels() const {
        std::vector<std::uint16_t> all;
        for (int y = 0; y < target->getHeight(); ++y) {
            all.insert(all.end(), target->row(y), target->row(y) + target->getWidth());
        }
        return all;
    }
    std::uint16_t at(int x, int y) const { return target->row(y)[x]; }
    // Compares with kPlane, so a stray write of exactly that value would go unseen.
    bool planeUntouched() const {
        for (int y = 0; y < target->getHeight(); ++y) {
            for (int x = 0; x < target->getWidth(); ++x) {
                if (target->alphaRow(y)[x] != kPlane) {
                    return false;
                }
            }
        }
        return true;
    }

    // Declared before the painter, which is made from it: members are built in this order and
    // destroyed in reverse, so the target outlives its painter.
    Holder<MemoryBuffer16> target;
    Holder<Painter> painter;
};

::testing::AssertionResult pixelsAre(const std::vector<std::uint16_t>& got,
                                     const std::vector<std::uint16_t>& expected) {
    if (got == expected) {
        return ::testing::AssertionSuccess();
    }
    std::string text;
    // Runs to the longer of the two lists and prints a dash where one has ended, so a wrong length
    // is shown as well as wrong values.
    for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        const std::string a = i < got.size() ? hex16(got[i]) : "-";
        const std::string b = i < expected.size() ? hex16(expected[i]) : "-";
        text += "\n  " + std::to_string(i) + ": got " + a + (a == b ? "" : ", expected " + b);
    }
    return ::testing::AssertionFailure() << "pixels differ:" << text;
}

// B16 as the rule reads: each field moves toward the source by (s - d) * weight / 256,
// rounded toward minus infinity.
std::uint16_t blendByRule(std::uint16_t d, std::uint16_t s, int weight) {
    // C++ division cuts toward zero, so a falling field needs its own branch to round down. Green
    // 63 toward 0 at 128: moved is -8064, (8064 + 255) / 256 = 32, and 63 - 32 = 31. Rising blue 0
    // toward 31 at 128 gives 3968 / 256 = 15.
    const auto field = [&](int shift, int bits) {
        const int df = (d >> shift) & ((1 << bits) - 1);
        const int sf = (s >> shift) & ((1 << bits) - 1);
        const int moved = (sf - df) * weight;
        return df + (moved >= 0 ? moved / 256 : -((-moved + 255) / 256));
    };
    return rgb(field(11, 5), field(5, 6), field(0, 5));
}

// Uses the product's own packing, so tests built on it prove agreement with that packing;
// KeepsTheColourAsSetBesideItsPackedForm checks the packing against literal values.
std::uint16_t pack(std::uint32_t argb) {
    return static_cast<std::uint16_t>(packPixel(argb, pixelFormat16()));
}

// A picture of random pixels, the same for the same seed.
Holder<MemoryBuffer32> noiseImage(int width, int height, unsigned seed, bool hasAlpha) {
    // The standard fixes the output of mt19937, so a seed gives the same picture on any platform.
    // Alpha bytes are random too and count only if hasAlpha is set.
    std::mt19937 random(seed);
    std::vector<std::uint32_t> noise(static_cast<std::size_t>(width * height));
    for (std::uint32_t& pixel : noise) {
        pixel = static_cast<std::uint32_t>(random());
    }
    return makeImage(width, height, noise, hasAlpha);
}

TEST(Painter16, EveryWayToA16BitBufferDrawsThroughIt) {
    Holder<MemoryBuffer16> memory(createBuffer16(2, 2));
    // Declared before the wrapper that draws into it, so it is destroyed after it.
    platform::BackBuffer back(2, 2, 2);
    Holder<SurfaceBuffer16> screen(wrapSurface16(back));
    for (PixelBuffer* buffer :
         {static_cast<PixelBuffer*>(memory.get()), static_cast<PixelBuffer*>(screen.get())}) {
        Holder<Painter> painter(buffer->createPainter());
        ASSERT_NE(painter.get(), nullptr);
        EXPECT_TRUE(isKindOf<Painter16>(painter.get()));
        EXPECT_EQ(painter->getTarget(), buffer);
    }
}

TEST(Painter16, KeepsTheColourAsSetBesideItsPackedForm) {
    // Packing drops the low three bits of red and blue and the low two of green. 0x80, 0x40 and
    // 0xC0 become 16, 16 and 24, and 7, 3, 7 vanish altogether.
    const struct {
        std::uint32_t colour;
        std::uint16_t packed;
    } cases[] = {
        {0xFFFF0000u, 0xF800},          // red fills its five bits
        {0xFF8040C0u, rgb(16, 16, 24)}, // low bits dropped, not rounded
        {0x0000F800u, 0x07C0},          // green 0xF8 is field 62
        {0x00070307u, 0x0000},
    };
    for (const auto& c : cases) {
        Canvas16 canvas(1, 1);
        auto& painter = static_cast<Painter16&>(*canvas.painter);
        painter.setColor(Color(c.colour));
        EXPECT_EQ(hex16(painter.packedColour()), hex16(c.packed)) << hex(c.colour);
        // The full 32 bits must come back. Widening the packed form again could not restore
        // 0x00070307, which packs to 0.
        EXPECT_EQ(hex(painter.getColor().value), hex(c.colour));
        painter.fillRectAt(0, 0, 1, 1);
        EXPECT_EQ(hex16(canvas.at(0, 0)), hex16(c.packed));
    }

    // A widget that saves the colour, draws in another and puts the first back draws on in
    // the first.
    Canvas16 canvas(1, 1);
    canvas.painter->setColor(Color(0xFF3366CCu));
    const Color saved = canvas.painter->getColor();
    canvas.painter->setColor(Color(0xFF000000u));
    canvas.painter->setColor(saved);
    canvas.painter->setPixel(0, 0);
    EXPECT_EQ(hex16(canvas.at(0, 0)), hex16(pack(0xFF3366CCu)));
}

TEST(Blend16, MovesEachFieldTowardTheSourceRoundingDown) {
    // In the fourth row red falls by 31 x 64 / 256 = 7.75, rounded to 8, and ends at 23, while
    // green rises by 15.75, rounded to 15. Both directions round down in value.
    const struct {
        std::uint16_t d, s;
        int weight;
        std::uint16_t expected;
    } cases[] = {
        {rgb(0, 0, 0), rgb(0, 0, 31), 128, rgb(0, 0, 15)},        // blue 0 towards 31
        {rgb(0, 63, 0), rgb(0, 0, 0), 128, rgb(0, 31, 0)},        // green 63 towards 0
        {rgb(0, 0, 0), kWhite, 255, rgb(30, 62, 30)},             // full weight stops short
        {rgb(31, 0, 31), rgb(0, 63, 0), 64, rgb(23, 15, 23)},     // fields apart
        {rgb(5, 40, 17), rgb(30, 2, 0), 0, rgb(5, 40, 17)},       // weight 0 keeps all
        {rgb(20, 20, 20), rgb(10, 10, 10), 256, rgb(10, 10, 10)}, // 256 is the source
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex16(pixel16::blend(c.d, c.s, c.weight)), hex16(c.expected))
            << hex16(c.d) << " towards " << hex16(c.s) << " at " << c.weight;
    }
    std::mt19937 random(565);
    for (int i = 0; i < 100000; ++i) {
        // The cast keeps the low 16 bits, so any field combination can occur; the weights cover 0
        // to 256 with both ends included.
        const auto d = static_cast<std::uint16_t>(random());
        const auto s = static_cast<std::uint16_t>(random());
        const int weight = static_cast<int>(random() % 257);
        ASSERT_EQ(hex16(pixel16::blend(d, s, weight)), hex16(blendByRule(d, s, weight)))
            << hex16(d) << " towards " << hex16(s) << " at " << weight;
    }
}

TEST(Painter16, BlitFollowsTheSourceKindAndAlpha) {
    // White with a row of alpha bytes, onto black. At full painter alpha an own-alpha picture
    // is taken four pixels at a time from the left of what is drawn: whole transparent groups
    // are left, whole opaque ones copied, and in a mixed group an opaque pixel is blended at
    // 255. The pixels after the last whole group are taken one by one.
    const std::vector<std::uint8_t> alphas = {255, 255, 255, 255, 255, 128, 0, 255, 255, 255};
    // 31 x 255 / 256 is 30 and 63 x 255 / 256 is 62, so a white pixel blended at 255 can be told
    // from a copied one, which stays 0xFFFF.
    const std::uint16_t at255 = rgb(30, 62, 30);
    const std::uint16_t at128 = rgb(15, 31, 15);
    // Cutting one pixel off the left moves the groups: the drawn alphas are 255 four times, then
    // 128, 0, 255, 255 as a mixed group, then a lone 255 that is copied. In the faded case the
    // weights are 255 x 128 / 256 = 127 and 128 x 128 / 256 = 64, giving rgb(15, 31, 15) and
    // rgb(7, 15, 7).
    const struct {
        const char* what;
        bool hasAlpha;
        int alpha;
        int x; // where the picture goes; -1 cuts its first pixel off
        std::vector<std::uint16_t> expected;
    } cases[] = {
        {"opaque copy", false, 255, 0, std::vector<std::uint16_t>(10, kWhite)},
        {"opaque faded", false, 128, 0, std::vector<std::uint16_t>(10, at128)},
        {"own alpha in groups of four",
         true,
         255,
         0,
         {kWhite, kWhite, kWhite, kWhite, at255, at128, 0, at255, kWhite, kWhite}},
        {"groups start where the drawing does",
         true,
         255,
         -1,
         {kWhite, kWhite, kWhite, kWhite, at128, 0, at255, at255, kWhite, 0}},
        {"own alpha faded by the painter",
         true,
         128,
         0,
         {rgb(15, 31, 15), rgb(15, 31, 15), rgb(15, 31, 15), rgb(15, 31, 15), rgb(15, 31, 15),
          rgb(7, 15, 7), 0, rgb(15, 31, 15), rgb(15, 31, 15), rgb(15, 31, 15)}},
    };
    std::vector<std::uint32_t> source;
    for (const std::uint8_t alpha : alphas) {
        source.push_back(static_cast<std::uint32_t>(alpha) << 24 | 0x00FFFFFFu);
    }
    for (const auto& c : cases) {
        // Without the alpha flag the same source bytes must be drawn as if opaque, so the 128 and
        // the 0 in the row have no effect.
        Holder<MemoryBuffer32> image = makeImage(10, 1, source, c.hasAlpha);
        Canvas16 canvas(10, 1);
        canvas.painter->setAlpha(c.alpha);
        canvas.painter->blit(image.get(), c.x, 0);
        EXPECT_TRUE(pixelsAre(canvas.pixels(), c.expected)) << c.what;
        EXPECT_TRUE(canvas.planeUntouched()) << c.what;
    }
}

TEST(Painter16, SmoothTurnsArePixelForPixelTheNearestOnes) {
    // Uses real alpha, so blended, skipped and opaque pixels all have to agree between the two
    // calls.
    Holder<MemoryBuffer32> image = noiseImage(13, 9, 16, true);
    Canvas16 nearest(40, 40);
    Canvas16 smooth(40, 40);
    nearest.painter->blitRotated(image.get(), 0.7f, 1.6f, 12, 10, 4, 6);
    smooth.painter->blitRotatedSmooth(image.get(), 0.7f, 1.6f, 12, 10, 4, 6);
    EXPECT_TRUE(pixelsAre(smooth.pixels(), nearest.pixels()));
}

// At full alpha, every opaque drawing gives the packed form of what the 32-bit painter gives:
// the 16-bit painter copies the same pixels, only packed.
TEST(Painter16, OpaqueDrawingIsThe32BitDrawingPacked) {
    Holder<MemoryBuffer32> picture = noiseImage(23, 17, 32, false);
    Holder<Polygon> triangle(new Polygon(4));
    triangle->setPoint(0, 3.0f, 2.0f);
    triangle->setPoint(1, 30.0f, 9.0f);
    triangle->setPoint(2, 8.0f, 28.0f);
    // Repeats the first corner to close the outline. The bounds are brought up to date once the
    // last point is in place.
    triangle->setPoint(3, 3.0f, 2.0f);
    triangle->updateBounds();

    const struct {
        const char* what;
        // The flag is true for the 16-bit painter. One entry needs it to choose a different call
        // for each depth.
        std::function<void(Painter&, bool sixteen)> draw;
    } draws[] = {
        {"blit part", [&](Painter& p, bool) { p.blitPart(picture.get(), -3, 4, 2, 1, 20, 15); }},
        {"turned",
         [&](Painter& p, bool) { p.blitRotated(picture.get(), -0.4f, 1.3f, 6, 5, 8, 11); }},
        {"turned smoothly at 16 bits",
         [&](Painter& p, bool sixteen) {
             // At 16 bits the smooth turn picks nearest pixels, so its counterpart on the 32-bit
             // side is the plain turn.
             if (sixteen) {
                 p.blitRotatedSmooth(picture.get(), 2.5f, 0.8f, 9, 9, 3, 3);
             } else {
                 p.blitRotated(picture.get(), 2.5f, 0.8f, 9, 9, 3, 3);
             }
         }},
        {"stretched",
         [&](Painter& p, bool) { p.blitScaled(picture.get(), 4, 2, 11, 9, -1, 3, 33, 20); }},
        {"shapes",
         [&](Painter& p, bool) {
             p.setColor(Color(0x00D0A060u));
             p.fillRectAt(2, 20, 9, 5);
             p.drawLine(2, 4, 28, 20);
             p.drawRectAt(12, 14, 10, 8);
             p.setColor(Color(0x0040C0F0u));
             p.fillPolygon(*triangle, false);
             p.setPixel(31, 1);
             p.drawSpan(4, 20, 27);
         }},
    };
    // Its fields are 6, 18 and 12 with no low bits lost, so pixels left alone compare equal on
    // both sides.
    const std::uint32_t background = 0xFF304860u; // packs without loss
    for (const auto& draw : draws) {
        Holder<MemoryBuffer32> wide = filledImage(32, 30, background);
        Canvas16 narrow(32, 30, pack(background));
        Holder<Painter> painter32(wide->createPainter());
        for (Painter* painter : {painter32.get(), narrow.painter.get()}) {
            // Both painters get the same shifted origin and a clip inside the canvas, so the
            // comparison also covers how each depth moves and cuts its drawing.
            painter->setOrigin(1, -2);
            painter->setClipAt(1, 1, 29, 27);
            draw.draw(*painter, painter == narrow.painter.get());
        }
        std::vector<std::uint16_t> packed;
        for (const std::uint32_t pixel : pixeltest::pixelsOf(*wide)) {
            packed.push_back(pack(pixel));
        }
        EXPECT_TRUE(pixelsAre(narrow.pixels(), packed)) << draw.what;
        // If both painters drew nothing, the check above would still pass, so some pixel has to
        // differ from the background.
        EXPECT_NE(narrow.pixels(), std::vector<std::uint16_t>(32 * 30, pack(background)))
            << draw.what << " drew nothing";
    }
}

TEST(Painter16, BlendedColourAndMasksFollowTheFieldRule) {
    const std::uint16_t background = rgb(31, 0, 10);
    Holder<ByteMask> mask(createByteMask(4, 1));
    const std::uint8_t bytes[] = {0, 1, 128, 255};
    std::copy(std::begin(bytes), std::end(bytes), mask->bytes());

    // One canvas row for each operation, so their blends cannot pile up on the same pixel.
    Canvas16 canvas(4, 3, background);
    // The colour's own alpha byte is 0, yet it is expected to draw: the strength comes from
    // setAlpha.
    canvas.painter->setColor(Color(0x0000FF00u));
    canvas.painter->setAlpha(128);
    canvas.painter->fillRectAt(0, 0, 4, 1);
    canvas.painter->setAlpha(255);
    // The weight is mask byte x painter alpha / 256, so 128 gives 127 and 255 gives 254. Even a
    // full mask byte stops short of the plain colour.
    canvas.painter->drawMask(mask.get(), 0, 1);
    canvas.painter->setAlpha(100);
    canvas.painter->drawLine(0, 2, 3, 2);

    const std::uint16_t green = pack(0x0000FF00u);
    // Worked out, red 31 falls by 16 to 15, green rises to 31 and blue 10 falls by 5, which makes
    // rgb(15, 31, 5).
    const std::uint16_t half = blendByRule(background, green, 128);
    const std::uint16_t line = blendByRule(background, green, 100);
    // Mask byte 1 weighs floor(1 * 255 / 256) = 0 and leaves the pixel.
    EXPECT_TRUE(
        pixelsAre(canvas.pixels(), {half, half, half, half, //
                                    background, background, blendByRule(background, green, 127),
                                    blendByRule(background, green, 254), //
                                    line, line, line, line}));
    EXPECT_TRUE(canvas.planeUntouched());
}

TEST(Painter16, ChannelOperationsSetFieldsAndTheAlphaPlane) {
    // Full white and a full mask would visibly raise the fields from 9 if the picture channel
    // operations had any effect.
    Holder<MemoryBuffer32> image = filledImage(2, 1, 0xFFFFFFFFu);
    Holder<ByteMask> mask(createByteMask(2, 1));
    mask->bytes()[0] = mask->bytes()[1] = 0xFF;
    const std::uint16_t start = rgb(9, 9, 9);
    // Channel 0 is alpha, 1 red, 2 green and 3 blue. Values are taken as field values and cut to
    // the field's width, not scaled from 8 bits: 0x141 leaves 1 in green's six bits, 0x3E leaves
    // 30 in blue's five, and 0x1C3 leaves 0xC3 in the alpha byte. Setting alpha by pixel or line
    // reaches the plane, while filling alpha does not.
    const struct {
        const char* what;
        std::function<void(Painter&)> draw;
        std::vector<std::uint16_t> pixels;
        std::vector<std::uint8_t> plane;
    } cases[] = {
        {"red from the low five bits",
         [](Painter& p) { p.setPixelChannel(1, 0xFF, 0, 0); },
         {rgb(31, 9, 9), start},
         {kPlane, kPlane}},
        {"green from the low six bits",
         [](Painter& p) { p.setPixelChannel(2, 0x141, 1, 0); },
         {start, rgb(9, 1, 9)},
         {kPlane, kPlane}},
        {"alpha into the plane",
         [](Painter& p) { p.setPixelChannel(0, 0x1C3, 1, 0); },
         {start, start},
         {kPlane, 0xC3}},
        {"a channel line",
         [](Painter& p) { p.drawChannelLine(3, 0x3E, 0, 0, 1, 0); },
         {rgb(9, 9, 30), rgb(9, 9, 30)},
         {kPlane, kPlane}},
        {"alpha line into the plane",
         [](Painter& p) { p.drawChannelLine(0, 7, 0, 0, 1, 0); },
         {start, start},
         {7, 7}},
        {"fill red",
         [](Painter& p) { p.fillChannelAll(1, 0xFF); },
         {rgb(31, 9, 9), rgb(31, 9, 9)},
         {kPlane, kPlane}},
        {"filling alpha changes nothing",
         [](Painter& p) { p.fillChannelAll(0, 0x10); },
         {start, start},
         {kPlane, kPlane}},
        {"filling no channel clears the pixels",
         [](Painter& p) { p.fillChannelAt(7, 5, 1, 0, 1, 1); },
         {start, 0},
         {kPlane, kPlane}},
        {"picture channels change nothing",
         [&](Painter& p) {
             // These calls are expected to leave fields and plane as they are, as is setting a
             // pixel on channel 4, which names no channel.
             p.copyChannel(image.get(), 1, 0, 0);
             p.maxChannel(image.get(), 2, 0, 0);
             p.setChannelFromMask(mask.get(), 3, 0, 0);
             p.setPixelChannel(4, 0xFF, 0, 0);
         },
         {start, start},
         {kPlane, kPlane}},
    };
    for (const auto& c : cases) {
        // A fresh canvas per case, since the operations would otherwise build on one another.
        Canvas16 canvas(2, 1, start);
        canvas.painter->setAlpha(0); // channel operations ignore alpha
        c.draw(*canvas.painter);
        EXPECT_TRUE(pixelsAre(canvas.pixels(), c.pixels)) << c.what;
        const std::vector<std::uint8_t> plane(canvas.target->alphaPlane(),
                                              canvas.target->alphaPlane() + 2);
        EXPECT_EQ(plane, c.plane) << c.what;
    }
}

TEST(Painter16, TheScreenHasNoAlphaPlaneToWrite) {
    platform::BackBuffer back(3, 2, 2);
    Holder<SurfaceBuffer16> screen(wrapSurface16(back));
    Holder<Painter> painter(screen->createPainter());
    // A copy of the whole back buffer, so that a stray write anywhere in it is found and not just
    // one at the drawn pixels.
    const std::vector<std::uint8_t> before(back.pixels(), back.pixels() + back.sizeInBytes());
    // The sanitizer sees any write through the missing plane.
    painter->setPixelChannel(0, 0xFF, 1, 1);
    painter->drawChannelLine(0, 0xFF, 0, 0, 2, 1);
    painter->fillChannelAll(0, 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(back.pixels(), back.pixels() + back.sizeInBytes()), before);

    // Everything else draws straight into the back buffer.
    painter->setColor(Color(0xFF0000FFu));
    painter->fillRectAt(1, 0, 2, 1);
    std::uint16_t shown = 0;
    // Two bytes a pixel put offset 4 at x = 2 of the first row, the last pixel filled. memcpy
    // reads it from the byte buffer without alignment or aliasing trouble. Full blue is 0x001F.
    std::memcpy(&shown, back.pixels() + 4, 2);
    EXPECT_EQ(hex16(shown), hex16(0x001F));
}

// The 16-bit copy of a picture is made once and again only after the picture changed; every
// way of changing a picture says so, or the screen would go on showing the old one.
TEST(Painter16, APictureIsConvertedOnceUntilItChanges) {
    // The two colours differ in the packed form of every field, so a stale 16-bit copy cannot pass
    // for a new one.
    const std::uint32_t before = 0xFF102030u;
    const std::uint32_t after = 0xFFF3E1CFu;
    Holder<MemoryBuffer32> other = filledImage(3, 3, after, false);
    Holder<ByteMask> solid(createByteMask(3, 3));
    std::fill(solid->bytes(), solid->bytes() + 9, 0xFF);
    // The writers aim at the centre pixel of a 3 x 3 picture, which leaves the corner as proof
    // that the rest was kept.
    const struct {
        const char* what;
        std::function<void(MemoryBuffer32&)> change;
    } writers[] = {
        {"its painter fills it",
         [&](MemoryBuffer32& image) {
             Holder<Painter> painter(image.createPainter());
             painter->setColor(Color(after));
             painter->fillRectAt(1, 1, 1, 1);
         }},
        {"its painter blits onto it",
         [&](MemoryBuffer32& image) {
             Holder<Painter> painter(image.createPainter());
             painter->blitPart(other.get(), 1, 1, 0, 0, 1, 1);
         }},
        {"its painter draws a pixel",
         [&](MemoryBuffer32& image) {
             Holder<Painter> painter(image.createPainter());
             painter->setColor(Color(after));
             painter->setPixel(1, 1);
         }},
        {"its painter draws a mask",
         [&](MemoryBuffer32& image) {
             Holder<Painter> painter(image.createPainter());
             painter->setColor(Color(after));
             // Draws a single mask byte of 255. The outcome is read back from the picture later,
             // so it need not be exactly the after colour.
             painter->drawMaskPart(solid.get(), 1, 1, 0, 0, 1, 1);
         }},
        {"its painter sets a channel",
         [&](MemoryBuffer32& image) {
             Holder<Painter> painter(image.createPainter());
             // On a 32-bit picture a channel holds a full byte, so three fills build up F3, E1 and
             // CF.
             painter->fillChannelAt(1, 0xF3, 1, 1, 1, 1);
             painter->fillChannelAt(2, 0xE1, 1, 1, 1, 1);
             painter->fillChannelAt(3, 0xCF, 1, 1, 1, 1);
         }},
        {"a pixel accessor writes one pixel",
         [&](MemoryBuffer32& image) {
             // Writes through accessors and not through a painter, a separate path that must mark
             // the picture as changed too.
             Holder<PixelAccessor> red(image.createPixelAccessor(1));
             Holder<PixelAccessor> green(image.createPixelAccessor(2));
             Holder<PixelAccessor> blue(image.createPixelAccessor(3));
             red->setChannel(1, 1, 0xF3);
             green->setChannel(1, 1, 0xE1);
             blue->setChannel(1, 1, 0xCF);
         }},
        {"a pixel accessor fills a rectangle",
         [&](MemoryBuffer32& image) {
             for (int channel = 1; channel <= 3; ++channel) {
                 Holder<PixelAccessor> accessor(image.createPixelAccessor(channel));
                 // Shifts of 16, 8 and 0 bring F3, E1 and CF into the low byte for channels 1, 2
                 // and 3. The higher bits are not masked off here.
                 accessor->fillRect(1, 1, 1, 1, static_cast<int>(after >> (24 - 8 * channel)));
             }
         }},
        {"a pixel accessor copies a channel in",
         [&](MemoryBuffer32& image) {
             for (int channel = 1; channel <= 3; ++channel) {
                 Holder<PixelAccessor> from(other->createPixelAccessor(channel));
                 Holder<PixelAccessor> to(image.createPixelAccessor(channel));
                 to->copyRectFrom(*from, 1, 1, 1, 1, 1, 1);
             }
         }},
        {"a filter writes it",
         [&](MemoryBuffer32& image) {
             // Sharpened, a dark centre on black becomes nine times as bright: `after`.
             Holder<MemoryBuffer32> dark = filledImage(3, 3, 0xFF000000u, false);
             // Nine times 0x1B, 0x19 and 0x17 is 0xF3, 0xE1 and 0xCF, with the black neighbours
             // adding nothing. The corner check further down also needs the filter to leave the
             // border pixels as they were.
             dark->pixel(1, 1) = 0xFF1B1917u;
             convolve3x3(*dark, image, kFilterTable[kFilterSharpenStrong]);
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        Holder<MemoryBuffer32> image = filledImage(3, 3, before, false);
        Canvas16 screen(3, 3);
        // Three kinds of drawing share one converted copy: the plain one makes it, and the
        // unturned rotation and the unscaled stretch must find it ready.
        screen.painter->blit(image.get(), 0, 0);
        screen.painter->blitRotated(image.get(), 0.0f, 1.0f, 0, 0, 0, 0);
        screen.painter->blitScaled(image.get(), 0, 0, 3, 3, 0, 0, 3, 3);
        EXPECT_EQ(image->shadowConversions(), 1) << "drawn three times, converted once";
        EXPECT_EQ(hex16(screen.at(1, 1)), hex16(pack(before)));

        writer.change(*image);
        // The mark has to last until the next drawing, which converts again and clears it.
        EXPECT_TRUE(image->isChanged());
        screen.painter->blit(image.get(), 0, 0);
        EXPECT_EQ(image->shadowConversions(), 2);
        EXPECT_FALSE(image->isChanged());
        // A change lost in packing would make the old copy look right, so the new pixel must
        // differ in 16 bits as well.
        ASSERT_NE(pack(image->pixel(1, 1)), pack(before));
        // Compared with what the picture holds now, since a writer may end close to the after
        // colour without hitting it.
        EXPECT_EQ(hex16(screen.at(1, 1)), hex16(pack(image->pixel(1, 1))));
        EXPECT_EQ(hex16(screen.at(0, 0)), hex16(pack(before)));
    }
}

TEST(Painter16, OnlyThirtyTwoBitPicturesAreDrawn) {
    // A 16-bit source or a null one must be ignored by the painter, leaving the background whole.
    Holder<MemoryBuffer16> sixteen(createBuffer16(2, 2));
    Canvas16 canvas(4, 4, rgb(1, 2, 3));
    canvas.painter->blit(sixteen.get(), 0, 0);
    canvas.painter->blitRotated(sixteen.get(), 0.3f, 1.0f, 0, 0, 1, 1);
    canvas.painter->blitScaled(sixteen.get(), 0, 0, 2, 2, 0, 0, 4, 4);
    canvas.painter->blit(nullptr, 0, 0);
    EXPECT_TRUE(pixelsAre(canvas.pixels(), std::vector<std::uint16_t>(16, rgb(1, 2, 3))));
}

// The packed row kernels work eight pixels at a step and finish the rest one by one; their
// results must be the per-pixel rules for every length.
TEST(Pixel16Kernels, MatchThePixelRulesForEveryLength) {
    std::mt19937 random(1616);
    // Covers the empty row, rows shorter than one step of eight, exact multiples, and remainders
    // up to 37 = 4 x 8 + 5.
    for (std::size_t n = 0; n <= 37; ++n) {
        std::vector<std::uint16_t> dst(n), src(n);
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i) {
            dst[i] = static_cast<std::uint16_t>(random());
            src[i] = static_cast<std::uint16_t>(random());
            // Plenty of fully transparent and fully opaque bytes, in runs, as pieces have.
            const std::uint32_t kind = random() % 8;
            // Three kinds in eight give 0, three give 255 and two a random byte, so groups of four
            // that are wholly opaque or transparent turn up often enough to be tested.
            bytes[i] = kind < 3 ? 0 : kind < 6 ? 255 : static_cast<std::uint8_t>(random());
        }
        const auto colour = static_cast<std::uint16_t>(random());
        // Gives 1 to 254, which leaves out a painter that draws nothing and one at full alpha.
        const int alpha = static_cast<int>(random() % 254) + 1;
        // The kernel works on a copy, because the rule needs the untouched dst to compute its
        // answer. A failed assertion leaves just this lambda, and the other kernels are still
        // checked.
        const auto expectEach = [&](const char* what, auto kernel, auto rule) {
            std::vector<std::uint16_t> out = dst;
            kernel(out.data());
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(hex16(out[i]), hex16(rule(i))) << what << ", pixel " << i << " of " << n;
            }
        };
        expectEach(
            "blend colour", [&](std::uint16_t* p) { pixel16::blendColour(p, n, colour, alpha); },
            [&](std::size_t i) { return blendByRule(dst[i], colour, alpha); });
        expectEach(
            "blend row", [&](std::uint16_t* p) { pixel16::blendRow(p, src.data(), n, alpha); },
            [&](std::size_t i) { return blendByRule(dst[i], src[i], alpha); });
        expectEach(
            "by alpha",
            [&](std::uint16_t* p) { pixel16::blendByAlpha(p, src.data(), bytes.data(), n, alpha); },
            [&](std::size_t i) { return blendByRule(dst[i], src[i], bytes[i] * alpha / 256); });
        // The byte and the alpha are joined into one weight first, rounded down, and then blended
        // once: 255 at alpha 254 weighs 253.
        expectEach(
            "by mask",
            [&](std::uint16_t* p) { pixel16::blendByMask(p, bytes.data(), n, colour, alpha); },
            [&](std::size_t i) { return blendByRule(dst[i], colour, bytes[i] * alpha / 256); });
        expectEach(
            "by own alpha",
            [&](std::uint16_t* p) { pixel16::blendByOwnAlpha(p, src.data(), bytes.data(), n); },
            [&](std::size_t i) {
                // Start of the group of four the pixel belongs to, counted from the start of the
                // row: pixel 6 is in the group at 4. With n = 10, pixels 8 and 9 have no whole
                // group and are judged alone.
                const std::size_t group = i - i % 4;
                bool whole = group + 4 <= n;
                bool opaque = true;
                // The loop is skipped for an incomplete group, which also keeps it from reading
                // beyond bytes.
                for (std::size_t k = group; whole && k < group + 4; ++k) {
                    opaque = opaque && bytes[k] == 255;
                }
                // A 255 is copied when its whole group is opaque or when it stands after the last
                // group. In a mixed group it is blended at 255 and ends a little short of the
                // source.
                if (bytes[i] == 255 && (!whole || opaque)) {
                    return src[i];
                }
                return blendByRule(dst[i], src[i], bytes[i]);
            });
    }
}

} // namespace
