#pragma once

#include "framework/graphics/pixels/PixelBuffer.h"

#include <cstddef>
#include <cstdint>

// Decoding of picture files held whole in memory into new 0xAARRGGBB images (hasAlpha set).
// Both decoders return null for anything they cannot decode completely: data that is not of
// their kind, truncated or corrupt data, kinds they do not convert, and images wider or taller
// than kMaxBufferSide. They keep no shared state, so the loader thread may run them.

// Palette images with 8-bit indices and 8-bit RGB images decode opaque, 8-bit RGBA images keep
// their alpha. Grey images, 16-bit channels and palettes of fewer than 8 bits are refused.
// Data whose first four bytes are not the PNG signature's is refused before libpng sees it,
// which is how a JPEG is told from a PNG.
MemoryBuffer32* loadPngImage(const std::uint8_t* data, std::size_t size);

// Colour and grey JPEGs decode opaque, as RGB. Kinds the library cannot turn into RGB (CMYK)
// are refused, and so is data that ends before the last row.
MemoryBuffer32* loadJpegImage(const std::uint8_t* data, std::size_t size);

// Alpha from a mask picture: the image's alpha becomes the mask's red channel, pixel for pixel
// from the top-left corner, as far as both pictures reach. Colours are kept.
void applyMaskImage(MemoryBuffer32& image, const MemoryBuffer32& mask);

// A picture that is only a mask: the image becomes a solid `colour` (0xRRGGBB) whose alpha is
// the image's own red channel.
void makeMaskOnlyImage(MemoryBuffer32& image, std::uint32_t colour);
