/*
 * Checks the 32-bit and 16-bit memory buffers, the byte mask, the pixel formats behind them and
 * the accessor that works on one channel of a 32-bit buffer. Pixels are written as 0xAARRGGBB, and
 * channels are numbered 0 to 3 from the alpha byte down to blue. Colour passes from a 32-bit
 * buffer through the 16-bit format's losses and shifts into the packed pixels, while alpha goes to
 * a separate plane. Much of the rest concerns limits: refused sizes, channel numbers out of range,
 * and rectangles that reach past a buffer. The tests share no state.
 */
#include "framework/graphics/pixels/PixelBuffer.h"

#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::makeImage;
using pixeltest::pixelsMatch;

// A loss is 8 minus the number of bits in the mask, and a shift is the position of the mask's
// lowest bit. Mask 0xF800 has five bits starting at bit 11, so red loses 3 and shifts by 11. An
// empty alpha mask gives loss 8 and shift 0.
TEST(PixelFormat, LossesAndShiftsComeFromTheMasks) {
    struct Case {
        const char* name;
        PixelFormat format;
        int losses[4];
        int shifts[4];
    };
    // The fixed formats sit in the same table, so they must agree with what the 565 and argb masks
    // produce.
    const std::vector<Case> cases{
        {"565", pixelFormatFromMasks(2, 0, 0xF800, 0x07E0, 0x001F), {8, 3, 2, 3}, {0, 11, 5, 0}},
        {"555", pixelFormatFromMasks(2, 0, 0x7C00, 0x03E0, 0x001F), {8, 3, 3, 3}, {0, 10, 5, 0}},
        {"argb",
         pixelFormatFromMasks(4, 0xFF000000u, 0xFF0000, 0xFF00, 0xFF),
         {0, 0, 0, 0},
         {24, 16, 8, 0}},
        {"fixed 16", pixelFormat16(), {8, 3, 2, 3}, {0, 11, 5, 0}},
        {"fixed 32", pixelFormat32(), {0, 0, 0, 0}, {24, 16, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelFormat& f = c.format;
        EXPECT_EQ(f.alphaLoss, c.losses[0]);
        EXPECT_EQ(f.redLoss, c.losses[1]);
        EXPECT_EQ(f.greenLoss, c.losses[2]);
        EXPECT_EQ(f.blueLoss, c.losses[3]);
        EXPECT_EQ(f.alphaShift, c.shifts[0]);
        EXPECT_EQ(f.redShift, c.shifts[1]);
        EXPECT_EQ(f.greenShift, c.shifts[2]);
        EXPECT_EQ(f.blueShift, c.shifts[3]);
    }
}

// Each channel is shifted right by its loss, then left by its shift. In the 16-bit format alpha
// loses all 8 bits, which is why 0xFF070307 packs to 0 despite its full alpha.
TEST(PixelFormat, PackingDropsLowBitsWithoutRounding) {
    // Red 128, green 64, blue 192 are fields 16, 16, 24; 0xFF in every channel fills every
    // field; 7, 3, 7 are below the smallest step of each field and vanish.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases{
        {0xFF8040C0u, (16u << 11) | (16u << 5) | 24u},
        {0x00FFFFFFu, 0xFFFFu},
        {0xFF070307u, 0u},
        {0x12345678u, ((0x34u >> 3) << 11) | ((0x56u >> 2) << 5) | (0x78u >> 3)},
    };
    for (const auto& [argb, packed] : cases) {
        EXPECT_EQ(packPixel(argb, pixelFormat16()), packed) << pixeltest::hex(argb);
        // With no losses and shifts of 24, 16, 8 and 0, packing puts each byte back where it was.
        EXPECT_EQ(packPixel(argb, pixelFormat32()), argb);
    }
}

TEST(PixelBuffer, CreatedBuffersDescribeTheirBlock) {
    Holder<MemoryBuffer32> image(createBuffer32(7, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 7);
    EXPECT_EQ(image->getHeight(), 3);
    // Pitch counts bytes, 7 x 4 = 28, whereas pixelIndex counts pixels, 1 x 7 + 2 = 9. Mixing the
    // two would step four times too far.
    EXPECT_EQ(image->getPitch(), 28);
    EXPECT_EQ(image->pixelIndex(2, 1), 9);
    EXPECT_EQ(image->getPixelFormat().bytesPerPixel, 4);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_FALSE(image->isChanged());
    EXPECT_EQ(image->shadow16(), nullptr);
    EXPECT_TRUE(image->lock());
    EXPECT_TRUE(image->unlock());

    Holder<MemoryBuffer16> screen(createBuffer16(5, 2));
    ASSERT_TRUE(screen);
    // Two bytes per pixel make 5 x 2 = 10, while the index of (4, 1) is still in pixels: 1 x 5 + 4
    // = 9.
    EXPECT_EQ(screen->getPitch(), 10);
    EXPECT_EQ(screen->pixelIndex(4, 1), 9);
    EXPECT_EQ(screen->getPixelFormat().greenMask, 0x07E0u);
    EXPECT_NE(screen->alphaPlane(), nullptr);
    // The alpha plane's rows are the width long.
    EXPECT_EQ(screen->alphaRow(1) - screen->alphaPlane(), 5);
}

TEST(PixelBuffer, SidesOutsideTheLimitGiveNoBuffer) {
    // The limit is on each side, not on the area: a buffer one pixel high is refused if it is too
    // wide. The last pair has a product that does not fit in an int, so the sides have to be
    // checked before they are multiplied.
    const std::vector<std::pair<int, int>> refused{
        {-1, 10}, {10, -1}, {kMaxBufferSide + 1, 1}, {1, kMaxBufferSide + 1}, {1 << 30, 1 << 30}};
    for (const auto& [w, h] : refused) {
        SCOPED_TRACE(::testing::Message() << w << " x " << h);
        EXPECT_EQ(createBuffer32(w, h), nullptr);
        EXPECT_EQ(createBuffer16(w, h), nullptr);
        EXPECT_EQ(createByteMask(w, h), nullptr);
    }
    // Zero is inside the limit: an empty image is a real object, not null.
    Holder<MemoryBuffer32> empty(createBuffer32(0, 0));
    EXPECT_TRUE(empty);
}

// The two memory buffers are siblings: each counts as a PixelBuffer, but neither passes for the
// other, so code can use the kind to choose a pixel layout.
TEST(PixelBuffer, KindsAreTheirOwn) {
    Holder<MemoryBuffer32> image(createBuffer32(1, 1));
    Holder<MemoryBuffer16> screen(createBuffer16(1, 1));
    EXPECT_TRUE(isKindOf<PixelBuffer>(image.get()));
    EXPECT_TRUE(isKindOf<MemoryBuffer32>(image.get()));
    EXPECT_FALSE(isKindOf<MemoryBuffer16>(image.get()));
    EXPECT_TRUE(isKindOf<PixelBuffer>(screen.get()));
    EXPECT_FALSE(isKindOf<MemoryBuffer32>(screen.get()));
}

TEST(PixelBuffer, ShadowIsHeldUntilTheImageGoes) {
    Holder<MemoryBuffer16> shadow(createBuffer16(1, 1));
    {
        Holder<MemoryBuffer32> image(createBuffer32(1, 1));
        image->setShadow16(shadow.get());
        // One reference belongs to the local holder and one to the image.
        EXPECT_EQ(shadow->refCount(), 2);
        // Setting the shadow that is already held must neither add a second reference nor drop the
        // existing one, so the count stays at 2.
        image->setShadow16(shadow.get());
        EXPECT_EQ(shadow->refCount(), 2);
    }
    EXPECT_EQ(shadow->refCount(), 1);
}

TEST(PixelBuffer, FreePixelsLeavesNoDanglingPointer) {
    Holder<MemoryBuffer32> image(createBuffer32(2, 2));
    image->freePixels();
    EXPECT_EQ(image->getPixels(), nullptr);
    // The second call finds a null pointer and must do nothing; a pointer left in place after the
    // first would be freed twice.
    image->freePixels();

    Holder<MemoryBuffer16> screen(createBuffer16(2, 2));
    screen->freePixels();
    EXPECT_EQ(screen->getPixels(), nullptr);
    // The 16-bit buffer owns two blocks, so both pointers have to be cleared.
    EXPECT_EQ(screen->alphaPlane(), nullptr);
}

TEST(PixelBuffer, CopyIsIndependentOfTheSource) {
    Holder<MemoryBuffer32> source = makeImage(2, 2, {1, 2, 3, 4});
    Holder<MemoryBuffer32> copy(copyBuffer32(*source));
    ASSERT_TRUE(copy);
    // The source is changed after copying, so a copy that shared its pixels would show 99.
    source->pixel(0, 0) = 99;
    EXPECT_TRUE(pixelsMatch(*copy, {1, 2, 3, 4}));
}

TEST(PixelBuffer, ConvertTo16PacksColourAndKeepsAlphaInThePlane) {
    Holder<MemoryBuffer32> source = makeImage(2, 1, {0xFF8040C0u, 0x12FFFFFFu});
    Holder<MemoryBuffer16> converted(convertTo16(*source));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->row(0)[0], (16u << 11) | (16u << 5) | 24u);
    // Alpha does not scale the colour: white at alpha 0x12 still packs to 0xFFFF, and the 0x12
    // turns up in the plane.
    EXPECT_EQ(converted->row(0)[1], 0xFFFFu);
    EXPECT_EQ(converted->alphaRow(0)[0], 0xFF);
    EXPECT_EQ(converted->alphaRow(0)[1], 0x12);

    // Converting into an existing copy refreshes it.
    source->pixel(0, 0) = 0x40000000u;
    convertTo16Into(*source, *converted);
    EXPECT_EQ(converted->row(0)[0], 0u);
    EXPECT_EQ(converted->alphaRow(0)[0], 0x40);
}

TEST(PixelBuffer, ConvertIntoASmallerTargetStaysInsideIt) {
    Holder<MemoryBuffer32> source = filledImage(4, 4, 0xFFFFFFFFu);
    Holder<MemoryBuffer16> target(createBuffer16(2, 1));
    // The target's two pixels, not the source's sixteen, must bound the loops over rows and
    // columns.
    convertTo16Into(*source, *target);
    // This is the target's last pixel, so the cut must not stop one short either.
    EXPECT_EQ(target->row(0)[1], 0xFFFFu);
}

// A channel outside 0 to 3 falls back to alpha, as 7 and -1 show. PixelAccessor differs: there
// channel 5 reads as 0 and writes nothing.
TEST(PixelBuffer, ExtractChannelTakesTheNamedByte) {
    Holder<MemoryBuffer32> source = makeImage(2, 1, {0x11223344u, 0xAABBCCDDu});
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {0, {0x11, 0xAA}}, {1, {0x22, 0xBB}}, {2, {0x33, 0xCC}},
        {3, {0x44, 0xDD}}, {7, {0x11, 0xAA}}, {-1, {0x11, 0xAA}}};
    for (const auto& [channel, bytes] : cases) {
        Holder<ByteMask> mask(extractChannel(*source, channel));
        ASSERT_TRUE(mask);
        EXPECT_EQ(pixeltest::bytesOf(*mask), bytes) << "channel " << channel;
    }
}

TEST(PixelAccessor, OnlyThirtyTwoBitBuffersHaveOne) {
    Holder<MemoryBuffer16> screen(createBuffer16(4, 4));
    // A 16-bit buffer answers with null, so callers that hold a plain PixelBuffer have to check
    // the result.
    EXPECT_EQ(screen->createPixelAccessor(0), nullptr);
    Holder<MemoryBuffer32> image(createBuffer32(4, 4));
    Holder<PixelAccessor> accessor(image->createPixelAccessor(2));
    ASSERT_TRUE(accessor);
    EXPECT_EQ(accessor->buffer(), image.get());
    EXPECT_EQ(accessor->channel(), 2);
}

TEST(PixelAccessor, ReadsAndWritesOneChannelOnly) {
    Holder<MemoryBuffer32> image = makeImage(2, 1, {0x11223344u, 0x55667788u});
    const std::vector<std::pair<int, std::uint32_t>> cases{
        {0, 0xAB223344u}, {1, 0x11AB3344u}, {2, 0x1122AB44u}, {3, 0x112233ABu}, {5, 0x11223344u}};
    for (const auto& [channel, expected] : cases) {
        // The pixel is reset for each case because the previous one has overwritten a channel.
        image->pixel(0, 0) = 0x11223344u;
        Holder<PixelAccessor> accessor(image->createPixelAccessor(channel));
        // Values are cut to their low byte, not held to 255: 0x1AB is stored as 0xAB.
        accessor->setChannel(0, 0, 0x1AB);
        EXPECT_EQ(image->pixel(0, 0), expected) << "channel " << channel;
        EXPECT_EQ(image->pixel(1, 0), 0x55667788u);
    }
    Holder<PixelAccessor> green(image->createPixelAccessor(2));
    EXPECT_EQ(green->getChannel(1, 0), 0x77);
    Holder<PixelAccessor> none(image->createPixelAccessor(5));
    EXPECT_EQ(none->getChannel(1, 0), 0);
}

TEST(PixelAccessor, FillRectIsCutToTheBuffer) {
    Holder<MemoryBuffer32> image = filledImage(3, 2, 0);
    Holder<PixelAccessor> red(image->createPixelAccessor(1));
    // Of this 5 x 5 rectangle only (2, 1) lies inside the 3 x 2 image. The next two lie wholly
    // outside, one ending at column -2 and one starting at column 10, and must write nothing.
    red->fillRect(2, 1, 5, 5, 0xFF);
    red->fillRect(-4, -4, 3, 3, 0xFF);
    red->fillRect(10, 0, 1, 1, 0xFF);
    EXPECT_TRUE(pixelsMatch(*image, {0, 0, 0, 0, 0, 0x00FF0000u}));

    Holder<PixelAccessor> alpha(image->createPixelAccessor(0));
    // The low byte of 0x180 is 0x80. The red already at (2, 1) stays, as fill touches the
    // accessor's own channel alone.
    alpha->fill(0x180);
    EXPECT_TRUE(pixelsMatch(
        *image, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x80FF0000u}));
}

TEST(PixelAccessor, CopyAndMaxMoveChannelsBetweenBuffersAndChannels) {
    Holder<MemoryBuffer32> source =
        makeImage(2, 2, {0x00000010u, 0x00000020u, 0x00000030u, 0x00000040u});
    Holder<MemoryBuffer32> target = filledImage(3, 3, 0x25000000u);
    Holder<PixelAccessor> blue(source->createPixelAccessor(3));
    Holder<PixelAccessor> alpha(target->createPixelAccessor(0));

    // The source's top-left lands on (1, 1). There 0x10 and 0x20 lose to the 0x25 already present,
    // while 0x30 and 0x40 win on the bottom row.
    alpha->maxFrom(*blue, 1, 1);
    EXPECT_TRUE(
        pixelsMatch(*target, {0x25000000u, 0x25000000u, 0x25000000u, 0x25000000u, 0x25000000u,
                              0x25000000u, 0x25000000u, 0x30000000u, 0x40000000u}));

    // Only the source rectangle's pixels are copied, to where the rectangle starts.
    alpha->copyRectFrom(*blue, 0, 0, 1, 0, 1, 2);
    EXPECT_EQ(target->pixel(0, 0), 0x20000000u);
    EXPECT_EQ(target->pixel(0, 1), 0x40000000u);
    EXPECT_EQ(target->pixel(1, 0), 0x25000000u);
}

TEST(PixelAccessor, CopiesReachingPastEitherBufferAreCut) {
    Holder<MemoryBuffer32> source =
        makeImage(2, 2, {0x00000010u, 0x00000020u, 0x00000030u, 0x00000040u});
    Holder<MemoryBuffer32> target = filledImage(2, 2, 0);
    Holder<PixelAccessor> from(source->createPixelAccessor(3));
    Holder<PixelAccessor> to(target->createPixelAccessor(3));

    // Destination hanging off the bottom right: only the top-left source pixel fits.
    to->copyFrom(*from, 1, 1);
    EXPECT_TRUE(pixelsMatch(*target, {0, 0, 0, 0x10}));

    // Destination off the top left: the source is entered further right and down.
    target->pixel(1, 1) = 0;
    // With the corner at (-1, -1) the first source row and column fall outside, so source pixel
    // (1, 1), 0x40, lands on (0, 0).
    to->copyFrom(*from, -1, -1);
    EXPECT_TRUE(pixelsMatch(*target, {0x40, 0, 0, 0}));

    // A source rectangle larger than the source reads only what is there.
    target->pixel(0, 0) = 0;
    // The rectangle starts at (-1, -1), so source pixel (0, 0) is one step in from its corner and
    // lands on (1, 1). Cutting the rectangle must move the destination by the same amount, or 0x10
    // would end up at (0, 0).
    to->maxRectFrom(*from, 0, 0, -1, -1, 8, 8);
    EXPECT_TRUE(pixelsMatch(*target, {0, 0, 0, 0x10}));
}

TEST(ByteMask, HasTheRequestedShape) {
    Holder<ByteMask> mask(createByteMask(3, 2));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->width(), 3);
    EXPECT_EQ(mask->height(), 2);
    // Mask rows follow each other without padding, so the step from one row to the next is the
    // width, 3 bytes.
    EXPECT_EQ(mask->row(1) - mask->bytes(), 3);
    EXPECT_TRUE(mask->lock());
    EXPECT_TRUE(mask->unlock());
}

} // namespace
