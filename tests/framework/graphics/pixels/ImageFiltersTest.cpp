/*
 * Runs the 3 x 3 convolution, the masked fill, the quarter and half turns, the mask-driven
 * lightening and the bevel mask on small images whose results can be worked out by hand. Tests
 * build their input with centreAmong, randomImage or the pixeltest helpers, call the filter, then
 * compare whole images or chosen pixels. The convolution leaves target bytes alone where the
 * filter changes nothing, so what a target holds beforehand is part of each convolution test. The
 * bevel tests also rely on rotateMask180 to relate light to shade. The tests share no state.
 */
#include "framework/graphics/pixels/ImageFilters.h"

#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using pixeltest::bytesOf;
using pixeltest::filledImage;
using pixeltest::hex;
using pixeltest::makeImage;
using pixeltest::maskMatches;
using pixeltest::pixelsMatch;
using pixeltest::pixelsOf;

// A 3 x 3 image with one centre value among eight neighbours of another, in every byte.
Holder<MemoryBuffer32> centreAmong(std::uint8_t centre, std::uint8_t around) {
    // Multiplying by 0x01010101 puts the byte into all four channels without a carry, since a byte
    // is at most 255: 40 gives 0x28282828.
    const std::uint32_t c = 0x01010101u * centre;
    const std::uint32_t a = 0x01010101u * around;
    return makeImage(3, 3, {a, a, a, a, c, a, a, a, a});
}

// The seed is fixed and the standard specifies the std::mt19937 sequence, so the same seed and
// size give the same pixels on every run and a failure can be repeated.
Holder<MemoryBuffer32> randomImage(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (std::uint32_t& pixel : pixels) {
        pixel = random();
    }
    return makeImage(width, height, pixels);
}

TEST(FilterTable, HoldsTheNamedFiltersInOrderAndNeverChanges) {
    // An array counts as const when its elements are, so a writable table stops the build instead
    // of failing at run time.
    static_assert(std::is_const_v<decltype(kFilterTable)>);
    const struct {
        FilterIndex index;
        const char* name;
    } used[] = {{kFilterNone, "No __3x3 filter"},   {kFilterSmoothen, "Smoothen"},
                {kFilterContour, "Countour"},       {kFilterEdgeDetect, "Edge Detect"},
                {kFilterBlur, "Blur3x3"},           {kFilterEmboss, "Emboss"},
                {kFilterEmbossInverted, "EmbossN"}, {kFilterCustom, "Custom 3x3 Filter"}};
    for (const auto& filter : used) {
        // Going through std::string compares the characters, not the addresses. The match is
        // exact, so even the odd spellings in the table are part of what is fixed here.
        EXPECT_EQ(std::string(kFilterTable[filter.index].name), filter.name);
    }
}

TEST(Convolve, IdentityLeavesASeparateTargetAsItWas) {
    // Every result equals its source byte, so nothing is written, whatever the target held.
    Holder<MemoryBuffer32> source = randomImage(5, 4, 1);
    // The fill is a marker: if the filter copied the source across, the random pixels would
    // replace it.
    Holder<MemoryBuffer32> target = filledImage(5, 4, 0x5A5A5A5A);
    convolve3x3(*source, *target, kFilterTable[kFilterNone]);
    EXPECT_TRUE(pixelsMatch(*target, pixelsOf(*filledImage(5, 4, 0x5A5A5A5A))));
}

// A pixel is filtered from its eight neighbours, so both sides must be at least 3. The sizes 2 x
// 10 and 10 x 2 each break this on one side, which catches a check of width or height alone.
TEST(Convolve, ImagesSmallerThanTheKernelAreLeftAlone) {
    const struct { int width, height; } sizes[] = {{2, 10}, {10, 2}, {1, 1}, {0, 0}};
    for (const auto& size : sizes) {
        Holder<MemoryBuffer32> image = randomImage(size.width, size.height, 2);
        const std::vector<std::uint32_t> before = pixelsOf(*image);
        convolve3x3(*image, *image, kFilterTable[kFilterBlur]);
        EXPECT_EQ(pixelsOf(*image), before) << size.width << " x " << size.height;
    }
    // A target of another size is not written either.
    Holder<MemoryBuffer32> source = randomImage(6, 6, 3);
    Holder<MemoryBuffer32> small = filledImage(4, 4, 0);
    convolve3x3(*source, *small, kFilterTable[kFilterBlur]);
    EXPECT_TRUE(pixelsMatch(*small, std::vector<std::uint32_t>(16, 0)));
}

TEST(Convolve, ResultsAreHeldToAByteAndDivisionTruncatesTowardZero) {
    // The fields are name, nine weights, divisor and bias. A centre of 3 gives -3, then -3 / 2 =
    // -1, then -1 + 10 = 9; rounding down would give -2 and so 8.
    const FilterRecord halfNegative = {"", {0, 0, 0, 0, -1, 0, 0, 0, 0}, 2, 10};
    // A centre of 20 gives 3 x 20 = 60, and 60 / 1 + 1 = 61. Used as it stands, the divisor would
    // be an integer division by zero.
    const FilterRecord divisorZero = {"", {0, 0, 0, 0, 3, 0, 0, 0, 0}, 0, 1};
    const struct {
        const char* what;
        const FilterRecord& record;
        std::uint8_t centre, around;
        std::uint8_t expected;
    } cases[] = {
        {"contour of a flat area is its bias", kFilterTable[kFilterContour], 40, 40, 255},
        {"9 x 255 is held to 255", kFilterTable[kFilterSharpenStrong], 255, 0, 255},
        {"-8 x 255 is held to 0", kFilterTable[kFilterSharpenStrong], 0, 255, 0},
        {"blur averages", kFilterTable[kFilterBlur], 90, 0, 10},
        {"smoothen weighs the centre five times", kFilterTable[kFilterSmoothen], 26, 0, 10},
        {"-3 / 2 truncates to -1", halfNegative, 3, 0, 9},
        {"a divisor of 0 counts as 1", divisorZero, 20, 0, 61},
    };
    for (const auto& c : cases) {
        Holder<MemoryBuffer32> image = centreAmong(c.centre, c.around);
        // The zero fill matters for the 9 x 255 case: it expects 255 in a target that began at 0,
        // so a result that had to be held is written even though it ends up equal to its source
        // byte.
        Holder<MemoryBuffer32> target = filledImage(3, 3, 0);
        convolve3x3(*image, *target, c.record);
        // In a 3 x 3 image (1, 1) is the one pixel with eight neighbours. Its channels all carry
        // the same byte, so the expected byte is spread the same way.
        EXPECT_EQ(hex(target->pixel(1, 1)), hex(0x01010101u * c.expected)) << c.what;
        EXPECT_EQ(target->pixel(0, 0), 0u) << c.what << ": the border is never written";
    }
}

TEST(Convolve, WritesOnlyTheBytesThatChange) {
    // A flat source under the blur gives back every byte, so the target keeps its own even
    // where it differs; a byte that does change is written alone.
    Holder<MemoryBuffer32> source = makeImage(3, 3, std::vector<std::uint32_t>(9, 0x10203040));
    // The blue sum is 9 x 0x40 + 9 = 585, and 585 / 9 = 65 = 0x41. The other channels average to
    // their own value, so the target keeps 0xAA there.
    source->pixel(1, 0) = 0x10203049; // nine more in the top neighbour's blue: one more
    Holder<MemoryBuffer32> target = filledImage(3, 3, 0xAAAAAAAA);
    convolve3x3(*source, *target, kFilterTable[kFilterBlur]);
    EXPECT_EQ(hex(target->pixel(1, 1)), hex(0xAAAAAA41));
}

TEST(Convolve, InPlaceGivesTheSameAsASeparateTarget) {
    for (const FilterIndex filter : {kFilterSmoothen, kFilterSharpen, kFilterEmboss,
                                     kFilterEmbossInverted, kFilterEdgeDetectSoft}) {
        Holder<MemoryBuffer32> source = randomImage(9, 7, 4);
        // The separate target starts as a copy because unchanged bytes are not written. A blank
        // one would keep its fill there, while the in-place image holds the source byte.
        Holder<MemoryBuffer32> separate(copyBuffer32(*source));
        Holder<MemoryBuffer32> inPlace(copyBuffer32(*source));
        convolve3x3(*source, *separate, kFilterTable[filter]);
        // Here results land in the image still being read. The sums must use the old neighbours,
        // or the outcome would depend on the scan order.
        convolve3x3(*inPlace, *inPlace, kFilterTable[filter]);
        EXPECT_TRUE(pixelsMatch(*inPlace, pixelsOf(*separate))) << kFilterTable[filter].name;
    }
}

TEST(Convolve, KernelsTooWideForTheResultTableStillDivide) {
    // Weights this large reach past the looked-up sums; the result must be the same rule.
    const FilterRecord huge = {"", {0, 0, 0, 0, 1000000, 0, 0, 0, -1000000}, 1000000, 3};
    Holder<MemoryBuffer32> image = makeImage(3, 3, {0, 0, 0, 0, 0x00000005, 0, 0, 0, 0x00000002});
    Holder<MemoryBuffer32> target = filledImage(3, 3, 0);
    convolve3x3(*image, *target, huge);
    EXPECT_EQ(hex(target->pixel(1, 1)), hex(0x03030306)); // (5 - 2) + 3 = 6; others 0 + 3
}

TEST(FillMasked, ReplacesTheMaskedBitsAndFlagsTheChange) {
    // The rule is (pixel & ~mask) | (colour & mask). With mask 0x0000FF00 only the green byte 0x34
    // gives way, to the colour's 0x00, so 0x11123456 becomes 0x11120056.
    const struct {
        std::uint32_t bitMask, expected;
    } cases[] = {{0xFFFFFFFF, 0x80FF0000}, {0xFF000000, 0x80123456}, {0x0000FF00, 0x11120056}};
    for (const auto& c : cases) {
        Holder<MemoryBuffer32> image = filledImage(2, 2, 0x11123456);
        // Clearing the flag first makes the later isChanged check depend on fillMasked alone.
        image->setChanged(false);
        fillMasked(*image, 0x80FF0000, c.bitMask);
        EXPECT_TRUE(pixelsMatch(*image, std::vector<std::uint32_t>(4, c.expected)))
            << hex(c.bitMask);
        EXPECT_TRUE(image->isChanged());
    }
}

TEST(Rotate90, OneTurnIsAQuarterClockwise) {
    // 1 2 3        4 1
    // 4 5 6   ->   5 2
    //              6 3
    Holder<MemoryBuffer32> image = makeImage(3, 2, {1, 2, 3, 4, 5, 6}, false);
    // Target pixel (x, y) comes from source pixel (y, height - 1 - x): (0, 0) takes (0, 1), which
    // holds 4.
    Holder<MemoryBuffer32> turned(rotate90(image.get(), 1));
    ASSERT_TRUE(turned);
    ASSERT_NE(turned.get(), image.get());
    EXPECT_EQ(turned->getWidth(), 2);
    EXPECT_EQ(turned->getHeight(), 3);
    EXPECT_TRUE(pixelsMatch(*turned, {4, 1, 5, 2, 6, 3}));
    EXPECT_FALSE(turned->hasAlpha());
    // For these counts the input pointer itself comes back, not a copy, and 3 does not mean three
    // quarter turns. A caller has to compare pointers before treating the result as a new image.
    for (const int turns : {0, 2, 3, -1}) {
        EXPECT_EQ(rotate90(image.get(), turns), image.get()) << turns;
    }
}

// Reversing the row-major bytes is a half turn that keeps the 3 x 2 shape: byte i moves to 5 - i.
// Counts of 0 and 1 give null, unlike rotate90, which hands back its input.
TEST(RotateMask180, TwoTurnsReverseTheBytes) {
    Holder<ByteMask> mask(createByteMask(3, 2));
    for (int i = 0; i < 6; ++i) {
        mask->bytes()[i] = static_cast<std::uint8_t>(i + 1);
    }
    Holder<ByteMask> turned(rotateMask180(*mask, 2));
    ASSERT_TRUE(turned);
    EXPECT_TRUE(maskMatches(*turned, {6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(rotateMask180(*mask, 1), nullptr);
    EXPECT_EQ(rotateMask180(*mask, 0), nullptr);
}

TEST(LightenAndDarken, MoveColourByUpToAHundredAndKeepAlpha) {
    // The mask byte scales the shift: 255 moves a channel by 100, 128 by 50 and 0 not at all. So
    // 0x10 under 128 becomes 16 + 50 = 66 = 0x42.
    const std::uint8_t mask[] = {255, 128, 0, 255};
    // The last pixel reaches both ends of the range: 0xC0 + 100 stops at 0xFF and 0x10 - 100 stops
    // at 0, while 0xC0 - 100 is 0x5C.
    const std::uint32_t start[] = {0x10102030, 0x80102030, 0x20102030, 0x40C0F010};
    std::uint32_t lighter[4], darker[4];
    std::copy(start, start + 4, lighter);
    std::copy(start, start + 4, darker);
    lightenByMask(mask, lighter, 4);
    darkenByMask(mask, darker, 4);
    const std::uint32_t lightened[] = {0x10748494, 0x80425262, 0x20102030, 0x40FFFF74};
    const std::uint32_t darkened[] = {0x10000000, 0x80000000, 0x20102030, 0x405C8C00};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hex(lighter[i]), hex(lightened[i])) << i;
        EXPECT_EQ(hex(darker[i]), hex(darkened[i])) << i;
    }
}

TEST(MaxMask, KeepsTheLargerByte) {
    const std::uint8_t source[] = {1, 200, 50};
    std::uint8_t target[] = {100, 100, 50};
    maxMask(source, target, 3);
    EXPECT_EQ(std::vector<int>(target, target + 3), (std::vector<int>{100, 200, 50}));
}

TEST(BevelMask, TransparentImagesStillCarryTheEdgeBands) {
    Holder<MemoryBuffer32> clear = filledImage(8, 8, 0x00FFFFFF);
    Holder<ByteMask> light(makeBevelMask(*clear, false));
    Holder<ByteMask> shade(makeBevelMask(*clear, true));
    ASSERT_TRUE(light);
    ASSERT_TRUE(shade);
    const std::vector<int> bytes = bytesOf(*light);
    // The outer row and column are never blurred: the row bands, then the column bands over
    // them.
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 8),
              (std::vector<int>{0xEE, 0xAA, 0x77, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(light->at(0, y), 0xEE) << y;
    }
    EXPECT_EQ(std::vector<int>(bytes.end() - 8, bytes.end()),
              (std::vector<int>{0xEE, 0xAA, 0x77, 0, 0, 0, 0, 0}));
    // Two blurs carry the bands two pixels in and no further.
    EXPECT_GT(light->at(4, 4), 0);
    // The bands cover indices 0 to 2 and each 3 x 3 blur spreads them by one pixel, so they end at
    // index 4.
    EXPECT_EQ(light->at(5, 5), 0);
    EXPECT_EQ(light->at(6, 6), 0);
    // Shade is light turned half a turn.
    Holder<ByteMask> turned(rotateMask180(*light, 2));
    EXPECT_EQ(bytesOf(*shade), bytesOf(*turned));
}

TEST(BevelMask, LightsTheShapesTopLeftAndShadesItsBottomRight) {
    // An opaque square in a transparent frame.
    Holder<MemoryBuffer32> piece = filledImage(20, 20, 0x00000000);
    // The square spans 6 to 13, clear of the light bands, which end at 4, and of the shade bands,
    // which start at 15. The corner values therefore come from the square's own outline.
    for (int y = 6; y < 14; ++y) {
        for (int x = 6; x < 14; ++x) {
            piece->pixel(x, y) = 0xFF808080;
        }
    }
    Holder<ByteMask> light(makeBevelMask(*piece, false));
    Holder<ByteMask> shade(makeBevelMask(*piece, true));
    ASSERT_TRUE(light);
    ASSERT_TRUE(shade);
    EXPECT_GT(light->at(6, 6), light->at(13, 13));
    EXPECT_GT(shade->at(13, 13), shade->at(6, 6));
    EXPECT_EQ(light->at(10, 10), 0); // the flat inside takes no light
}

// None of these sizes has a pixel with eight neighbours, so the bands show unblurred. In the first
// 2 x 2 case the row bands give 0xEE above 0xAA, then the column bands overwrite both rows with
// 0xEE, 0xAA.
TEST(BevelMask, BandsFitImagesSmallerThanThem) {
    const struct {
        int width, height;
        bool flip;
        std::vector<int> expected;
    } cases[] = {
        {2, 2, false, {0xEE, 0xAA, 0xEE, 0xAA}},
        {2, 2, true, {0xAA, 0xEE, 0xAA, 0xEE}},
        {1, 3, false, {0xEE, 0xEE, 0xEE}},
        {3, 1, true, {0x77, 0xAA, 0xEE}},
    };
    for (const auto& c : cases) {
        Holder<MemoryBuffer32> image = filledImage(c.width, c.height, 0x00000000);
        Holder<ByteMask> mask(makeBevelMask(*image, c.flip));
        ASSERT_TRUE(mask);
        EXPECT_TRUE(maskMatches(*mask, c.expected)) << c.width << " x " << c.height;
    }
}

} // namespace
