/*
 * Checks the surface buffers that wrap a platform back buffer for drawing. Each test makes a
 * BackBuffer, wraps it with wrapSurface32 or wrapSurface16, writes through the wrapper or its
 * painter, and then looks at the back buffer's own bytes. The wrapper borrows that memory, so it
 * has to be detached before the back buffer goes.
 */
#include "framework/core/objects/Color.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "platform/display/Window.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::uint32_t pixelAt(const platform::BackBuffer& back, int x, int y) {
    std::uint32_t value = 0;
    // The pitch counts bytes, so in a 7-wide, 4-byte buffer pixel (2, 1) starts at 28 + 8 = 36.
    // Copying the bytes out avoids reading them through a pointer of another type.
    std::memcpy(&value, back.pixels() + y * back.pitch() + x * 4, sizeof value);
    return value;
}

TEST(SurfaceBuffer, ThePainterDrawsStraightIntoTheBackBuffer) {
    platform::BackBuffer back(7, 5, 4);
    Holder<SurfaceBuffer32> screen(wrapSurface32(back));
    ASSERT_NE(screen.get(), nullptr);
    EXPECT_EQ(screen->getWidth(), 7);
    EXPECT_EQ(screen->getHeight(), 5);
    EXPECT_EQ(screen->getPitch(), 28);
    EXPECT_EQ(screen->getPixelFormat().redMask, pixelFormat32().redMask);
    EXPECT_TRUE(isKindOf<MemoryBuffer32>(screen.get())) << "it passes for its memory twin";
    ASSERT_TRUE(screen->lock());
    EXPECT_EQ(screen->getPixels(), back.pixels());
    ASSERT_TRUE(screen->unlock());

    Holder<Painter> painter(screen->createPainter());
    ASSERT_NE(painter.get(), nullptr);
    painter->setColor(Color(0xFF123456u));
    painter->fillRectAt(2, 1, 3, 2);
    // The rectangle covers x 2 to 4 and y 1 to 2: the first two checks take opposite corners, the
    // next two the pixels just beyond. The mask leaves the top byte out of the comparison.
    EXPECT_EQ(pixelAt(back, 2, 1) & 0xFFFFFFu, 0x123456u);
    EXPECT_EQ(pixelAt(back, 4, 2) & 0xFFFFFFu, 0x123456u);
    EXPECT_EQ(pixelAt(back, 5, 2), 0u);
    EXPECT_EQ(pixelAt(back, 2, 3), 0u);

    // Freeing is the display's business: the back buffer's memory stays.
    screen->freePixels();
    EXPECT_TRUE(screen->lock());
    EXPECT_EQ(screen->getPixels(), back.pixels());
}

TEST(SurfaceBuffer, SixteenBitScreensKeepTheirOwnFormat) {
    platform::BackBuffer back(6, 2, 2);
    Holder<SurfaceBuffer16> screen(wrapSurface16(back));
    ASSERT_NE(screen.get(), nullptr);
    EXPECT_EQ(screen->getPitch(), 12);
    EXPECT_EQ(screen->getPixelFormat().greenMask, 0x07E0u);
    EXPECT_EQ(screen->alphaPlane(), nullptr);
    EXPECT_TRUE(isKindOf<MemoryBuffer16>(screen.get()));
    ASSERT_TRUE(screen->lock());
    screen->row(1)[5] = 0xF800;
    std::uint16_t stored = 0;
    std::memcpy(&stored, back.pixels() + 1 * 12 + 5 * 2, sizeof stored);
    EXPECT_EQ(stored, 0xF800);
}

// A refused buffer gives a null wrapper: two bytes per pixel do not fit the 32-bit one, four do
// not fit the 16-bit one, and an empty buffer fits neither.
TEST(SurfaceBuffer, OnlyABackBufferOfTheRightDepthIsWrapped) {
    platform::BackBuffer sixteen(4, 4, 2);
    platform::BackBuffer thirtyTwo(4, 4, 4);
    platform::BackBuffer empty;
    EXPECT_EQ(wrapSurface32(sixteen), nullptr);
    EXPECT_EQ(wrapSurface16(thirtyTwo), nullptr);
    EXPECT_EQ(wrapSurface32(empty), nullptr);
    EXPECT_EQ(wrapSurface16(empty), nullptr);
}

TEST(SurfaceBuffer, ADetachedBufferCannotBeLocked) {
    // Made on the heap so that it can be destroyed while the wrapper and its painter live on. The
    // detach has to come before the delete.
    auto* back = new platform::BackBuffer(3, 3, 4);
    Holder<SurfaceBuffer32> screen(wrapSurface32(*back));
    Holder<Painter> painter(screen->createPainter());
    screen->detach();
    delete back;
    EXPECT_FALSE(screen->lock());
    EXPECT_EQ(screen->getPixels(), nullptr);
    painter->setColor(Color(0xFFFFFFFFu));
    painter->fillRectAt(0, 0, 3, 3); // the sanitizer sees any write into the freed memory
    painter->setPixel(1, 1);
}

} // namespace
