#pragma once

#include "framework/graphics/pixels/PixelBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Whole-image operations that give jigsaw pieces their look: 3 x 3 convolutions from a table
// of named filters, fills, quarter turns, lightening and darkening through masks, and the
// bevel mask of light and shade along a piece's edges.

// A named 3 x 3 convolution kernel. Each result is (sum of weight x byte) / divisor + bias,
// the division truncating toward zero; a divisor of 0 counts as 1.
struct FilterRecord {
    const char* name;
    // Row by row: top-left, top, top-right, left, centre, right, bottom-left, bottom,
    // bottom-right.
    std::array<int, 9> weights;
    int divisor;
    int bias;
};

// The filters, addressed by position.
enum FilterIndex : std::size_t {
    kFilterNone = 0,
    kFilterSmoothen = 1,
    kFilterSharpen = 2,
    kFilterSharpenStrong = 3,
    kFilterFindEdges = 4,
    kFilterContour = 5,
    kFilterEdgeDetect = 6,
    kFilterEdgeDetectSoft = 7,
    kFilterBlur = 8,
    kFilterEmboss = 9,
    kFilterEmbossInverted = 10,
    kFilterCustom = 11,
};

// The table every caller shares; it never changes.
extern const std::array<FilterRecord, 12> kFilterTable;

// Convolves every pixel that has all eight neighbours, each of its four bytes on its own. A
// target byte is written only where the result differs from the source byte; the border
// rows and columns are never written. The target may be the source, and is marked changed.
// Images narrower or lower than 3 pixels, and targets of another size than the source, are
// left alone.
void convolve3x3(const MemoryBuffer32& source, MemoryBuffer32& target, const FilterRecord& record);

// Every pixel becomes (colour AND bitMask) OR (pixel AND NOT bitMask); a bitMask of all ones
// (-1) writes the colour whole. Marks the image changed.
void fillMasked(MemoryBuffer32& image, std::uint32_t colour, std::uint32_t bitMask);

// With turns 1, a new image turned a quarter clockwise (height x width; its pixel (x, y) is
// the source's (y, height - 1 - x)); any other turns gives back the image itself. Null when
// the new image cannot be had.
MemoryBuffer32* rotate90(MemoryBuffer32* image, int turns);

// With turns 2, a new mask turned half a turn (byte i is the source's byte count - 1 - i);
// any other turns, or no memory, gives null.
ByteMask* rotateMask180(const ByteMask& mask, int turns);

// For each of count pixels, red, green and blue go up (lighten) or down (darken) by
// floor(mask x 100 / 255), held to 0..255; alpha is kept.
void lightenByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count);
void darkenByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count);

// target byte = max(target byte, source byte) for count bytes.
void maxMask(const std::uint8_t* sourceBytes, std::uint8_t* targetBytes, std::size_t count);

// The light (flip false) or shade (flip true) mask of an image's shape: the image's opaque
// area embossed from the top left (or bottom right), with bands three pixels deep along the
// top and left (or bottom and right) edges, blurred twice. Null when memory runs out.
ByteMask* makeBevelMask(const MemoryBuffer32& image, bool flip);
