#include "game/jigsaw/pieces/PieceShape.h"

#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using pixeltest::bytesOf;

struct Size {
    int width;
    int height;
};

// Sizes around the edges of the filters' rules (too small to filter, one inner pixel, bands
// that overlap) and a piece's.
constexpr Size kSizes[] = {{1, 1}, {2, 5}, {3, 3}, {4, 7}, {5, 2}, {6, 6}, {71, 64}};

Holder<ByteMask> randomPlane(int width, int height, std::mt19937& random, bool binaryish) {
    Holder<ByteMask> plane(createByteMask(width, height));
    for (int i = 0; i < width * height; ++i) {
        const int value = static_cast<int>(random() % 256);
        // Mostly 0 and 255, as a piece's alpha is, with soft values between.
        plane->bytes()[i] = static_cast<std::uint8_t>(
            binaryish ? (value < 100 ? 0 : (value > 155 ? 255 : value)) : value);
    }
    return plane;
}

// A 32-bit image carrying `plane` in one channel and noise in the others.
Holder<MemoryBuffer32> imageWith(const ByteMask& plane, int channel, std::mt19937& random) {
    Holder<MemoryBuffer32> image(createBuffer32(plane.width(), plane.height()));
    const int shift = channelShift(channel);
    for (int y = 0; y < plane.height(); ++y) {
        for (int x = 0; x < plane.width(); ++x) {
            const std::uint32_t noise = random() & ~(0xFFu << shift);
            image->pixel(x, y) = noise | static_cast<std::uint32_t>(plane.at(x, y)) << shift;
        }
    }
    return image;
}

// Every filter of the table, onto the plane itself and onto a target holding other bytes,
// gives the bytes convolve3x3 gives in that channel of an image.
TEST(PieceShape, ConvolvingAPlaneGivesTheChannelAnImageWouldGet) {
    std::mt19937 random(3);
    for (const Size size : kSizes) {
        for (const FilterRecord& record : kFilterTable) {
            Holder<ByteMask> source = randomPlane(size.width, size.height, random, false);
            Holder<ByteMask> target = randomPlane(size.width, size.height, random, false);
            Holder<MemoryBuffer32> sourceImage = imageWith(*source, kChannelRed, random);
            Holder<MemoryBuffer32> targetImage = imageWith(*target, kChannelRed, random);
            convolve3x3(*sourceImage, *targetImage, record);
            convolvePlane(*source, *target, record);
            Holder<ByteMask> expected(extractChannel(*targetImage, kChannelRed));
            EXPECT_EQ(bytesOf(*target), bytesOf(*expected))
                << record.name << " onto another, " << size.width << " x " << size.height;

            convolve3x3(*sourceImage, *sourceImage, record);
            convolvePlane(*source, *source, record);
            Holder<ByteMask> inPlace(extractChannel(*sourceImage, kChannelRed));
            EXPECT_EQ(bytesOf(*source), bytesOf(*inPlace))
                << record.name << " in place, " << size.width << " x " << size.height;
        }
    }
}

TEST(PieceShape, BevelMasksOfAnAlphaAreThoseOfAnImageWithIt) {
    std::mt19937 random(5);
    for (const Size size : kSizes) {
        for (bool flip : {false, true}) {
            Holder<ByteMask> alpha = randomPlane(size.width, size.height, random, true);
            Holder<MemoryBuffer32> image = imageWith(*alpha, kChannelAlpha, random);
            Holder<ByteMask> expected(makeBevelMask(*image, flip));
            Holder<ByteMask> bevel(bevelMaskOf(*alpha, flip));
            ASSERT_TRUE(bevel);
            EXPECT_EQ(bytesOf(*bevel), bytesOf(*expected))
                << size.width << " x " << size.height << (flip ? " shade" : " light");
        }
    }
}

TEST(PieceShape, APlaneTurnsAsAnImageDoes) {
    std::mt19937 random(7);
    for (const Size size : kSizes) {
        Holder<ByteMask> plane = randomPlane(size.width, size.height, random, false);
        Holder<MemoryBuffer32> image = imageWith(*plane, kChannelGreen, random);
        Holder<MemoryBuffer32> turnedImage(rotate90(image.get(), 1));
        Holder<ByteMask> expected(extractChannel(*turnedImage, kChannelGreen));
        Holder<ByteMask> turned(turnedClockwise(*plane));
        ASSERT_EQ(turned->width(), size.height);
        EXPECT_EQ(bytesOf(*turned), bytesOf(*expected)) << size.width << " x " << size.height;
    }
}

TEST(PieceShape, AMaskTurnsHalfWayAsTheFiltersTurnIt) {
    std::mt19937 random(11);
    for (const Size size : kSizes) {
        Holder<ByteMask> mask = randomPlane(size.width, size.height, random, false);
        Holder<ByteMask> expected(rotateMask180(*mask, 2));
        Holder<ByteMask> turned(halfTurned(*mask));
        ASSERT_TRUE(turned);
        EXPECT_EQ(bytesOf(*turned), bytesOf(*expected)) << size.width << " x " << size.height;
    }
}

// Shading in one pass leaves each pixel as darkening and then lightening it would: every pair
// of mask bytes, over channel bytes that reach both ends, held at 0 and 255 on the way.
TEST(PieceShape, ShadingInOnePassIsDarkeningThenLightening) {
    std::vector<std::uint8_t> shade;
    std::vector<std::uint8_t> light;
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t dark = 0; dark < 256; ++dark) {
        for (std::uint32_t lit = 0; lit < 256; ++lit) {
            shade.push_back(static_cast<std::uint8_t>(dark));
            light.push_back(static_cast<std::uint8_t>(lit));
            const std::uint32_t i = dark * 256 + lit;
            pixels.push_back((i * 2654435761u) ^ (i & 1 ? 0x00FFFFFFu : 0u));
        }
    }
    for (std::uint32_t pixel : {0x00000000u, 0xFFFFFFFFu, 0x80FF0001u, 0x7F00FF64u}) {
        for (int mask : {0, 1, 3, 254, 255}) {
            shade.push_back(static_cast<std::uint8_t>(mask));
            light.push_back(static_cast<std::uint8_t>(255 - mask));
            pixels.push_back(pixel);
        }
    }
    std::vector<std::uint32_t> expected = pixels;
    darkenByMask(shade.data(), expected.data(), expected.size());
    lightenByMask(light.data(), expected.data(), expected.size());
    shadeByMasks(shade.data(), light.data(), pixels.data(), pixels.size());
    ASSERT_EQ(pixels.size(), expected.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(pixels[i], expected[i])
            << "shade " << int(shade[i]) << ", light " << int(light[i]) << ", pixel " << i;
    }
}

// The alpha is what the painter leaves in the red channel of a black image when it fills the
// outline in white, smoothed once.
TEST(PieceShape, APieceAlphaIsTheSmoothedWhiteOfItsFilledOutline) {
    const std::vector<std::vector<PointF>> outlines = {
        // A slanted quadrilateral: edges of every steepness, partly covered pixels all round.
        {{1.3f, 0.6f}, {17.8f, 3.1f}, {15.2f, 14.7f}, {2.4f, 11.9f}, {1.3f, 0.6f}},
        // A thin sliver and a point far outside.
        {{0.0f, 5.0f}, {19.0f, 5.4f}, {30.0f, -4.0f}, {0.0f, 5.0f}},
    };
    for (const auto& points : outlines) {
        Holder<Polygon> outline(new Polygon(static_cast<int>(points.size())));
        for (int i = 0; i < outline->count(); ++i) {
            outline->setPoint(i, points[i].x, points[i].y);
        }
        outline->updateBounds();
        Holder<MemoryBuffer32> image(createBuffer32(20, 16));
        fillMasked(*image, 0xFF000000u, 0xFFFFFFFFu);
        Holder<Painter> painter(image->createPainter());
        painter->setColor(Color(0xFFFFFFu));
        painter->fillPolygon(*outline, true);
        convolve3x3(*image, *image, kFilterTable[kFilterSmoothen]);
        Holder<ByteMask> expected(extractChannel(*image, kChannelRed));

        Holder<ByteMask> alpha(pieceAlphaOf(*outline, 20, 16));
        ASSERT_TRUE(alpha);
        EXPECT_EQ(bytesOf(*alpha), bytesOf(*expected));
        const std::vector<int> bytes = bytesOf(*alpha);
        EXPECT_NE(std::count(bytes.begin(), bytes.end(), 255), 0);
        EXPECT_NE(std::count_if(bytes.begin(), bytes.end(), [](int b) { return b > 0 && b < 255; }),
                  0);
    }
}

} // namespace
