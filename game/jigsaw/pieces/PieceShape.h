#pragma once

#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "framework/graphics/pixels/PixelBuffer.h"

// A piece's shape worked out one byte a pixel. The cut's look is defined by whole-image
// operations (a white-on-black polygon fill, 3 x 3 filters, bevel masks), but only one channel
// of each image they make is ever read, and every channel is computed on its own. These give
// exactly the bytes of that channel while working a quarter of the data, which is what keeps
// cutting 108 pieces within a few frames.

// convolve3x3 on one plane: every byte with all eight neighbours becomes the filtered value,
// held to 0..255, where that differs from the source byte; elsewhere the target keeps what it
// holds. The target may be the source. Planes narrower or lower than 3 bytes, and targets of
// another size, are left alone.
void convolvePlane(const ByteMask& source, ByteMask& target, const FilterRecord& record);

// The piece's alpha: the red channel of a black image of width x height with the outline
// (in the image's coordinates) filled white with anti-aliased edges, then smoothed once with
// "Smoothen". Null when memory runs out.
ByteMask* pieceAlphaOf(const Polygon& outline, int width, int height);

// The bevel mask makeBevelMask gives for an image whose alpha is `alpha`.
ByteMask* bevelMaskOf(const ByteMask& alpha, bool flip);

// The plane turned a quarter clockwise, as rotate90 turns an image: byte (x, y) of the result
// is the source's (y, height - 1 - x).
ByteMask* turnedClockwise(const ByteMask& plane);

// The mask turned half a turn, as rotateMask180 turns it: byte i of the result is the source's
// byte count - 1 - i. Null when memory runs out.
ByteMask* halfTurned(const ByteMask& mask);

// For each of count pixels, darkened by the shade mask and then lightened by the light mask,
// as darkenByMask and then lightenByMask would leave it, in one pass.
void shadeByMasks(const std::uint8_t* shadeBytes, const std::uint8_t* lightBytes,
                  std::uint32_t* pixels, std::size_t count);
