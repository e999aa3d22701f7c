/*
 * Builds 32-bit test images from literal pixel lists and turns images and byte masks back into
 * flat lists, so a test can write its input and its expected result as rows of numbers. Both
 * directions run left to right, then top to bottom: index i stands for x = i % width, y = i /
 * width. The two comparisons return a gtest AssertionResult rather than failing by themselves, so
 * the caller wraps them in EXPECT_TRUE or ASSERT_TRUE, which prints the attached message.
 */
#pragma once

// Small images written out pixel by pixel, and comparisons that print where two of them differ.

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pixeltest {

// A width x height image filled row by row from `pixels` (which must hold width x height
// values), with the given hasAlpha flag.
inline Holder<MemoryBuffer32>
makeImage(int width, int height, const std::vector<std::uint32_t>& pixels, bool hasAlpha = true) {
    Holder<MemoryBuffer32> image(createBuffer32(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In an image 3 wide, pixel (1, 2) takes value 2 * 3 + 1 = 7. The checked at() throws
            // when the list is too short instead of reading past its end.
            image->pixel(x, y) = pixels.at(static_cast<std::size_t>(y * width + x));
        }
    }
    image->setHasAlpha(hasAlpha);
    return image;
}

inline Holder<MemoryBuffer32> filledImage(int width, int height, std::uint32_t value,
                                          bool hasAlpha = true) {
    return makeImage(width, height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), value),
                     hasAlpha);
}

inline std::vector<std::uint32_t> pixelsOf(const MemoryBuffer32& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            pixels.push_back(image.pixel(x, y));
        }
    }
    return pixels;
}

inline std::vector<int> bytesOf(const ByteMask& mask) {
    std::vector<int> bytes;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            bytes.push_back(mask.at(x, y));
        }
    }
    return bytes;
}

inline std::string hex(std::uint32_t value) {
    char text[16];
    // Eight digits with leading zeros keep the alpha byte visible: 0xFF prints as 0x000000FF. That
    // is ten characters and the terminator, within the 16 of the array.
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Every pixel equal to `expected` (row by row), each channel within `tolerance`. On failure
// the message lists the pixels that differ.
inline ::testing::AssertionResult pixelsMatch(const MemoryBuffer32& image,
                                              const std::vector<std::uint32_t>& expected,
                                              int tolerance = 0) {
    const int width = image.getWidth();
    // The size is settled before the loop, which reads the image at positions worked out from the
    // length of the expected list. It also means that a zero width goes with an empty list, so the
    // divisions by width are never reached.
    if (expected.size() != static_cast<std::size_t>(width * image.getHeight())) {
        return ::testing::AssertionFailure() << "image is " << width << " x " << image.getHeight()
                                             << ", expected " << expected.size() << " pixels";
    }
    std::string differences;
    int count = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::uint32_t got =
            image.pixel(static_cast<int>(i) % width, static_cast<int>(i) / width);
        bool close = true;
        // The four bytes are compared one by one, because a difference of the whole values would
        // let one channel's error hide in another. With tolerance 8, 0x10 matches 0x18 but not
        // 0x19.
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((got >> shift) & 0xFFu);
            const int b = static_cast<int>((expected[i] >> shift) & 0xFFu);
            close = close && std::abs(a - b) <= tolerance;
        }
        // The count goes on past twelve while the text stops there, so a wholly wrong image still
        // gives a readable message with the true total.
        if (!close && ++count <= 12) {
            differences += "\n  (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                           "): got " + hex(got) + ", expected " + hex(expected[i]);
        }
    }
    if (count == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << count << " pixels differ:" << differences;
}

// The mask's bytes equal `expected` row by row; on failure both grids are printed.
inline ::testing::AssertionResult maskMatches(const ByteMask& mask,
                                              const std::vector<int>& expected) {
    const std::vector<int> actual = bytesOf(mask);
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    auto grid = [&](const std::vector<int>& bytes) {
        std::string text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // A new line starts at each multiple of the mask's width, for the expected grid too,
            // so the two line up cell for cell.
            if (i % static_cast<std::size_t>(mask.width()) == 0) {
                text += "\n ";
            }
            char cell[8];
            std::snprintf(cell, sizeof cell, "%4d", bytes[i]);
            text += cell;
        }
        return text;
    };
    return ::testing::AssertionFailure()
           << "mask differs; got:" << grid(actual) << "\nexpected:" << grid(expected);
}

} // namespace pixeltest
