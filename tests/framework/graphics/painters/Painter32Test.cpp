/*
 * Checks the arithmetic of the 32-bit painter and holds its packed kernels to it. The first tests
 * compare blends, blits, masks and channel calls with results worked out by hand. The
 * parameterised fixture then runs random pixels through the kernels and through the per-pixel
 * rules, either by way of two painters or by calling the kernels directly, and expects equal
 * results with the wide kernels switched on and off. Pixels hold alpha in the top byte, then red,
 * green and blue. Weights divide by 256, not 255, which is why full weight can fall one short of
 * the source.
 */
#include "framework/graphics/painters/Painter32.h"

#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;
using pixeltest::makeImage;
using pixeltest::pixelsMatch;
using pixeltest::pixelsOf;

// The Holder owns the painter but not the target it draws into. Callers declare the target first,
// so that it is destroyed after the painter.
Holder<Painter> painterOn(MemoryBuffer32* target) {
    return Holder<Painter>(target->createPainter());
}

// Takes the bytes row by row with no padding between rows. A list that is too short throws from
// at() instead of reading past its end; surplus bytes are ignored.
Holder<ByteMask> maskOf(int width, int height, const std::vector<std::uint8_t>& bytes) {
    Holder<ByteMask> mask(createByteMask(width, height));
    for (int i = 0; i < width * height; ++i) {
        mask->bytes()[i] = bytes.at(static_cast<std::size_t>(i));
    }
    return mask;
}

// Draws with the painter's own one-pixel-at-a-time rules, so the packed kernels of the 32-bit
// painter can be held against them.
class ReferencePainter : public Painter32 {
public:
    using Painter32::Painter32;
    // The qualified call skips virtual dispatch and so passes over the override in Painter32.
    // Virtual calls made inside the base version still reach Painter32.
    void blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) override {
        Painter::blitPart(image, x, y, srcX, srcY, w, h);
    }
    void drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) override {
        Painter::drawMaskPart(mask, x, y, srcX, srcY, w, h);
    }
};

TEST(Blend, MovesTowardTheSourceRoundingDown) {
    struct Case {
        std::uint32_t d, s;
        int weight;
        std::uint32_t expected;
    };
    // The weighted difference is floored, also when it is negative: 200 towards 100 at 255 moves
    // by floor(-100 * 255 / 256) = floor(-99.6) = -100 and lands on 100, while 0 towards 255 moves
    // by floor(254.004) = 254. In the last row red goes from 16 towards 240 by 224 * 64 / 256 =
    // 56, giving 72, or 0x48.
    const Case cases[] = {
        {0x00000000, 0x00FFFFFF, 128, 0x007F7F7F}, // 0 towards 255 at 128
        {0x00FFFFFF, 0x00000000, 128, 0x007F7F7F}, // 255 towards 0 rounds down too
        {0x00C8C8C8, 0x00646464, 255, 0x00646464}, // 200 towards 100 at 255 reaches 100
        {0x00000000, 0x00FFFFFF, 255, 0x00FEFEFE}, // but 0 towards 255 stops at 254
        {0x12345678, 0xFF000000, 0, 0x12345678},   // weight 0 keeps everything
        {0x80102030, 0x7FF0E0D0, 64, 0x80485058},  // channels apart; the target keeps alpha
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(pixel32::blend(c.d, c.s, c.weight)), hex(c.expected))
            << hex(c.d) << " towards " << hex(c.s) << " at " << c.weight;
    }
}

TEST(Painter32, ColourOperationsKeepTheTargetAlpha) {
    // The target alpha 0x12 differs from the colour's 0xFF, so a write that let the colour's alpha
    // through would show. The third pixel is not drawn and must stay as it was.
    Holder<MemoryBuffer32> target = filledImage(3, 1, 0x12000000);
    Holder<Painter> painter = painterOn(target.get());
    painter->setColor(Color(0xFFFFFFFF));
    painter->setPixel(0, 0);
    // Alpha applies to the calls that follow it: the first pixel took the colour in full, the
    // second gets 255 * 128 / 256 = 127, or 0x7F.
    painter->setAlpha(128);
    painter->setPixel(1, 0);
    EXPECT_TRUE(pixelsMatch(*target, {0x12FFFFFF, 0x127F7F7F, 0x12000000}));
}

TEST(Painter32, BlitFollowsTheSourceKindAndAlpha) {
    struct Case {
        const char* what;
        std::uint32_t source;
        bool hasAlpha;
        int alpha;
        std::uint32_t target;
        std::uint32_t expected;
    };
    // Fading an opaque image differs from blend in its rounding. Going from 255 to 0 at 128 gives
    // 255 + 0 - floor(255 * 128 / 256) = 255 - 127 = 128, or 0x80, where blend gives 0x7F. With
    // own alpha two floors follow each other: 0x80 at 255 weighs floor(128 * 255 / 256) = 127, and
    // 255 * 127 / 256 then floors to 126, or 0x7E.
    const Case cases[] = {
        // Opaque images at 255 copy colour and leave the target alpha.
        {"opaque copy", 0x00ABCDEF, false, 255, 0x40000000, 0x40ABCDEF},
        // Faded opaque images move every byte, alpha included, by the difference of the
        // scaled bytes.
        {"opaque faded", 0xFFFFFFFF, false, 128, 0x00000000, 0x7F7F7F7F},
        {"opaque faded down", 0x00000000, false, 128, 0xFFFFFFFF, 0x80808080},
        // Own alpha weighs by floor(a * A / 256): an opaque pixel at 255 blends at 254.
        {"own alpha opaque", 0xFFFFFFFF, true, 255, 0xFF000000, 0xFFFDFDFD},
        {"own alpha half", 0x80FFFFFF, true, 255, 0x00000000, 0x007E7E7E},
        {"own alpha faded", 0xFFFFFFFF, true, 128, 0x00000000, 0x007E7E7E},
        {"own alpha zero weight", 0x01FFFFFF, true, 255, 0x00102030, 0x00102030},
    };
    for (const Case& c : cases) {
        // Whether the source's alpha counts is a flag of the image and is not read from its
        // pixels: the "opaque copy" source has alpha 0 and still lands in full.
        Holder<MemoryBuffer32> image = filledImage(1, 1, c.source, c.hasAlpha);
        Holder<MemoryBuffer32> target = filledImage(1, 1, c.target);
        Holder<Painter> painter = painterOn(target.get());
        painter->setAlpha(c.alpha);
        painter->blit(image.get(), 0, 0);
        EXPECT_TRUE(pixelsMatch(*target, {c.expected})) << c.what;
    }
}

TEST(Painter32, MaskWeighsTheColourByEachByte) {
    Holder<MemoryBuffer32> target = filledImage(4, 1, 0xFF000000);
    // Byte 128 weighs floor(128 * 255 / 256) = 127 and turns 0 towards 255 into 126, or 0x7E. Byte
    // 255 weighs 254 and gives 253, or 0xFD.
    Holder<ByteMask> mask = maskOf(4, 1, {0, 1, 128, 255});
    Holder<Painter> painter = painterOn(target.get());
    painter->setColor(Color(0x00FFFFFF));
    painter->drawMask(mask.get(), 0, 0);
    // Byte 1 weighs floor(1 * 255 / 256) = 0 and leaves the pixel.
    EXPECT_TRUE(pixelsMatch(*target, {0xFF000000, 0xFF000000, 0xFF7E7E7E, 0xFFFDFDFD}));
}

TEST(Painter32, ChannelOperationsTouchOnlyTheirByte) {
    Holder<MemoryBuffer32> image = makeImage(2, 1, {0x10203040, 0xF0E0D0C0});
    Holder<ByteMask> mask = maskOf(2, 1, {0xAA, 0x55});

    // The lambdas capture nothing, which lets them convert to a plain function pointer; the image
    // and the mask therefore come in as arguments.
    struct Case {
        const char* what;
        void (*draw)(Painter&, MemoryBuffer32*, ByteMask*);
        std::vector<std::uint32_t> expected;
    };
    // Channel 0 is alpha, 1 is red and 2 is green. "Max red" shows both outcomes: 0x20 loses to
    // the target's 0x80, while 0xE0 replaces it.
    const Case cases[] = {
        {"copy green",
         [](Painter& p, MemoryBuffer32* i, ByteMask*) { p.copyChannel(i, 2, 0, 0); },
         {0x80803080, 0x8080D080}},
        {"max red",
         [](Painter& p, MemoryBuffer32* i, ByteMask*) { p.maxChannel(i, 1, 0, 0); },
         {0x80808080, 0x80E08080}},
        {"mask into alpha",
         [](Painter& p, MemoryBuffer32*, ByteMask* m) { p.setChannelFromMask(m, 0, 0, 0); },
         {0xAA808080, 0x55808080}},
        {"fill green with the low byte",
         [](Painter& p, MemoryBuffer32*, ByteMask*) { p.fillChannelAll(2, 0x1FF); },
         {0x8080FF80, 0x8080FF80}},
        {"no such channel",
         [](Painter& p, MemoryBuffer32* i, ByteMask* m) {
             // Numbers just past either end and further out must leave the target as it was, for
             // each of the four calls.
             p.copyChannel(i, 4, 0, 0);
             p.maxChannel(i, -1, 0, 0);
             p.setChannelFromMask(m, 5, 0, 0);
             p.fillChannelAll(7, 0);
         },
         {0x80808080, 0x80808080}},
    };
    for (const Case& c : cases) {
        // A fresh target for each case keeps one operation's result from feeding the next, which
        // matters most for the maximum.
        Holder<MemoryBuffer32> target = filledImage(2, 1, 0x80808080);
        Holder<Painter> painter = painterOn(target.get());
        painter->setAlpha(0); // channel operations ignore alpha
        c.draw(*painter, image.get(), mask.get());
        EXPECT_TRUE(pixelsMatch(*target, c.expected)) << c.what;
    }
}

// The packed kernels work several pixels at a step and finish the rest one by one; their
// results must equal the per-pixel rules for every width, offset and alpha, in the widest
// form the processor runs and in the narrower one.
class KernelsAgainstRules : public ::testing::TestWithParam<bool> {
protected:
    // The switch outlives a single test, so the old setting is kept and TearDown puts it back.
    // TearDown also runs after a failed ASSERT has ended the test body.
    void SetUp() override { previous_ = pixel32::useWideKernels(GetParam()); }
    void TearDown() override { pixel32::useWideKernels(previous_); }

    Holder<MemoryBuffer32> randomImage(int width, int height, bool hasAlpha) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
        for (std::uint32_t& pixel : pixels) {
            pixel = random_();
            // Plenty of fully transparent and fully opaque pixels, as pieces have.
            const std::uint32_t kind = random_() % 4;
            // About a quarter of the pixels get alpha 0 and another quarter alpha 255; the rest
            // keep a random alpha. Purely random alpha would hit either extreme only about once in
            // 256 pixels.
            if (kind == 0) {
                pixel &= 0x00FFFFFFu;
            } else if (kind == 1) {
                pixel |= 0xFF000000u;
            }
        }
        return makeImage(width, height, pixels, hasAlpha);
    }

    // The fixed seed makes failures repeatable. The fixture is built anew for each test, so the
    // wide and the narrower run of a test start from the same sequence and see the same pixels.
    std::mt19937 random_{20240613};
    bool previous_ = true;
};

// Runs each TEST_P below twice, and the generator names the runs so that a failure tells which
// kernel form was active.
INSTANTIATE_TEST_SUITE_P(Kernels, KernelsAgainstRules, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Widest" : "Narrower"; });

TEST_P(KernelsAgainstRules, BlitsMatchForEveryWidthAndAlpha) {
    for (const bool hasAlpha : {true, false}) {
        for (const int alpha : {1, 77, 128, 254, 255}) {
            // Widths 1 to 19 cover runs shorter than a step as well as whole steps with a
            // remainder; with a step of eight pixels, for example, 19 is two steps and three left
            // over.
            for (int width = 1; width <= 19; ++width) {
                Holder<MemoryBuffer32> image = randomImage(width + 3, 3, hasAlpha);
                // The target is larger than the drawn area: columns 0 and 1, the last three
                // columns and row 0 stay outside it. As the whole image is compared, a kernel that
                // writes beyond its run is caught too.
                Holder<MemoryBuffer32> fast = randomImage(width + 5, 4, true);
                // Both painters must start from identical pixels, because the result depends on
                // what is already in the target.
                Holder<MemoryBuffer32> slow(copyBuffer32(*fast));
                Holder<Painter> packed = painterOn(fast.get());
                Holder<Painter> reference(new ReferencePainter(slow.get()));
                for (Painter* painter : {packed.get(), reference.get()}) {
                    painter->setAlpha(alpha);
                    painter->blitPart(image.get(), 2, 1, 1, 0, width, 3);
                }
                ASSERT_TRUE(pixelsMatch(*fast, pixelsOf(*slow)))
                    << "width " << width << ", alpha " << alpha << ", own alpha " << hasAlpha;
            }
        }
    }
}

TEST_P(KernelsAgainstRules, MasksMatchForEveryWidthAndAlpha) {
    for (const int alpha : {1, 100, 255}) {
        for (int width = 1; width <= 19; ++width) {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width * 2));
            for (std::uint8_t& byte : bytes) {
                const std::uint32_t kind = random_() % 3;
                // About a third of the bytes are forced to 0, so that runs mix pixels to be left
                // alone with pixels to be blended.
                byte = kind == 0 ? 0 : static_cast<std::uint8_t>(random_());
            }
            Holder<ByteMask> mask = maskOf(width, 2, bytes);
            // The mask is drawn at x = 1, so column 0 must survive and the run starts one pixel
            // into the row.
            Holder<MemoryBuffer32> fast = randomImage(width + 1, 2, true);
            Holder<MemoryBuffer32> slow(copyBuffer32(*fast));
            Holder<Painter> packed = painterOn(fast.get());
            Holder<Painter> reference(new ReferencePainter(slow.get()));
            for (Painter* painter : {packed.get(), reference.get()}) {
                painter->setColor(Color(0x00C01080));
                painter->setAlpha(alpha);
                painter->drawMask(mask.get(), 1, 0);
            }
            ASSERT_TRUE(pixelsMatch(*fast, pixelsOf(*slow)))
                << "width " << width << ", alpha " << alpha;
        }
    }
}

TEST_P(KernelsAgainstRules, RowKernelsMatchThePixelRules) {
    // Length 0 is included: the kernels must accept an empty run.
    for (std::size_t n = 0; n <= 37; ++n) {
        std::vector<std::uint32_t> src(n), dst(n);
        std::vector<std::uint8_t> mask(n);
        for (std::size_t i = 0; i < n; ++i) {
            src[i] = random_();
            dst[i] = random_();
            mask[i] = static_cast<std::uint8_t>(random_());
        }
        const std::uint32_t colour = random_();
        // Yields 1 to 254, which leaves out the two end values 0 and 255.
        const int alpha = static_cast<int>(random_() % 254) + 1;
        // The kernel works on a copy, so the rule can still read the original target from dst. An
        // ASSERT in the lambda leaves only the lambda, so the remaining kernels are still tried
        // after a mismatch.
        const auto expectEach = [&](const char* what, auto kernel, auto rule) {
            std::vector<std::uint32_t> out = dst;
            kernel(out.data());
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(hex(out[i]), hex(rule(i))) << what << ", pixel " << i << " of " << n;
            }
        };
        expectEach(
            "fill", [&](std::uint32_t* p) { pixel32::fillColour(p, n, colour); },
            [&](std::size_t i) { return pixel32::takeColour(dst[i], colour); });
        expectEach(
            "blend colour", [&](std::uint32_t* p) { pixel32::blendColour(p, n, colour, alpha); },
            [&](std::size_t i) { return pixel32::blend(dst[i], colour, alpha); });
        std::vector<int> columns(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Columns may repeat and jump backwards. The remainder by n is safe for n = 0 because
            // the loop body does not run then.
            columns[i] = static_cast<int>(random_() % n);
        }
        expectEach(
            "colour from columns",
            [&](std::uint32_t* p) {
                pixel32::copyColourFromColumns(p, src.data(), columns.data(), n);
            },
            [&](std::size_t i) {
                return pixel32::takeColour(dst[i], src[static_cast<std::size_t>(columns[i])]);
            });
        expectEach(
            "fade", [&](std::uint32_t* p) { pixel32::fadeOpaqueRow(p, src.data(), n, alpha); },
            [&](std::size_t i) { return pixel32::fadeOpaque(dst[i], src[i], alpha); });
        // The last argument is the bit position of the byte: 16 selects red, and the other three
        // bytes must come through unchanged.
        expectEach(
            "mask into red",
            [&](std::uint32_t* p) { pixel32::setByteFromMask(p, mask.data(), n, 16); },
            [&](std::size_t i) { return (dst[i] & 0xFF00FFFFu) | (mask[i] << 16); });
        expectEach(
            "max blue", [&](std::uint32_t* p) { pixel32::maxBits(p, src.data(), n, 0xFFu); },
            [&](std::size_t i) {
                return (dst[i] & 0xFFFFFF00u) | std::max(dst[i] & 0xFFu, src[i] & 0xFFu);
            });
        expectEach(
            "copy alpha",
            [&](std::uint32_t* p) { pixel32::copyBits(p, src.data(), n, 0xFF000000u); },
            [&](std::size_t i) { return (dst[i] & 0x00FFFFFFu) | (src[i] & 0xFF000000u); });
    }
}

TEST_P(KernelsAgainstRules, OpaqueSourcesBlendAt254ForEveryPairOfBytes) {
    // Opaque sources at full alpha take a path of their own; try every source byte against
    // every target byte, in each colour channel.
    std::vector<std::uint32_t> src, dst;
    for (std::uint32_t s = 0; s < 256; ++s) {
        for (std::uint32_t d = 0; d < 256; ++d) {
            // Red and blue pair source s with target d, and green pairs them the other way round,
            // so the two loops cover all 65536 pairs in each colour channel. For s = 0x10 and d =
            // 0x20 the source is 0xFF102010 and the target 0x7A201020. The target alpha varies as
            // well, so a change to it would show.
            src.push_back(0xFF000000u | s << 16 | d << 8 | s);
            dst.push_back((d ^ 0x5Au) << 24 | d << 16 | s << 8 | d);
        }
    }
    std::vector<std::uint32_t> out = dst;
    // Alpha 255 on opaque pixels weighs floor(255 * 255 / 256) = 254, the weight the expected
    // value uses.
    pixel32::blendByAlpha(out.data(), src.data(), out.size(), 255);
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(hex(out[i]), hex(pixel32::blend(dst[i], src[i], 254)))
            << hex(src[i]) << " over " << hex(dst[i]);
    }
}

TEST_P(KernelsAgainstRules, SamplersFollowTheNearestAndBilinearRules) {
    constexpr int width = 7, height = 5;
    Holder<MemoryBuffer32> image = randomImage(width, height, true);
    const Pixels32 pixels(image.get());
    // Coordinates are fixed-point with 20 fraction bits: u >> 20 is the column and u % one the
    // position within it.
    const long long one = 1 << 20;
    for (int line = 0; line < 80; ++line) {
        // A straight run of samples between two points inside the image, some of them in the
        // last row or column.
        const long long u0 = random_() % (width * one), v0 = random_() % (height * one);
        const long long u1 = random_() % (width * one), v1 = random_() % (height * one);
        const std::size_t n = 1 + random_() % 40;
        // Division truncates towards zero, so the last sample may fall short of the end point but
        // not pass it, and the run stays inside the image: from 0 to 10 in 4 samples the step is 3
        // and the last lands on 9. A single sample needs no step, and n - 1 would be a zero
        // divisor.
        const long long du = n > 1 ? (u1 - u0) / static_cast<long long>(n - 1) : 0;
        const long long dv = n > 1 ? (v1 - v0) / static_cast<long long>(n - 1) : 0;
        std::vector<std::uint32_t> nearest(n), smooth(n);
        pixel32::sampleNearest(pixels, u0, v0, du, dv, n, nearest.data());
        pixel32::sampleBilinear(pixels, u0, v0, du, dv, n, smooth.data());
        for (std::size_t i = 0; i < n; ++i) {
            const long long u = u0 + du * static_cast<long long>(i);
            const long long v = v0 + dv * static_cast<long long>(i);
            const int x = static_cast<int>(u >> 20), y = static_cast<int>(v >> 20);
            const std::uint32_t p = image->pixel(x, y);
            ASSERT_EQ(hex(nearest[i]), hex(p));
            // In the last row or column a neighbour would lie outside the image, so the rule there
            // is the plain nearest pixel. Elsewhere the fractions weigh the pixel with those to
            // its right, below and diagonal. A 20-bit fraction fits a float exactly, so the
            // conversion itself adds no rounding.
            const std::uint32_t expected =
                x == width - 1 || y == height - 1
                    ? p
                    : pixel32::bilinear(p, image->pixel(x + 1, y), image->pixel(x, y + 1),
                                        image->pixel(x + 1, y + 1),
                                        static_cast<float>(u % one) / static_cast<float>(one),
                                        static_cast<float>(v % one) / static_cast<float>(one));
            ASSERT_EQ(hex(smooth[i]), hex(expected)) << "sample " << i << " at " << x << ", " << y;
        }
    }
}

TEST(Bilinear, WeighsTheFourNeighboursAndTruncates) {
    // Half way across and a quarter down between black, white, red and blue.
    const std::uint32_t sample =
        pixel32::bilinear(0x80000000, 0x00FFFFFF, 0x00FF0000, 0x000000FF, 0.5f, 0.25f);
    // Weights 0.375, 0.375, 0.125, 0.125: red 0.375 * 255 + 0.125 * 255 = 127.5, green
    // 0.375 * 255 = 95.625, blue 127.5 again. Alpha is the top-left pixel's.
    EXPECT_EQ(hex(sample), hex(0x807F5F7F));
    // With both fractions 0 the top-left pixel has all the weight and must come back bit for bit,
    // with nothing of the white neighbours mixed in.
    EXPECT_EQ(hex(pixel32::bilinear(0x11223344, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0.0f, 0.0f)),
              hex(0x11223344));
}

} // namespace
