#pragma once

// Pieces made without cutting a picture: an image of a given size, opaque over one rectangle
// and transparent elsewhere, in a colour pattern, with the bevel masks the cutter would make
// of that shape.

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/pieces/Piece.h"
#include "game/jigsaw/pieces/PieceShape.h"

#include <cstdint>

namespace piecetest {

// The colour of picture pixel (x, y): every pixel of a piece image tells where it came from.
inline std::uint32_t patternAt(int x, int y) {
    return static_cast<std::uint32_t>((x * 7 + y * 3) & 0xFF) << 16 |
           static_cast<std::uint32_t>((x * 2) & 0xFF) << 8 | static_cast<std::uint32_t>(y & 0xFF);
}

// A piece whose image lies at (homeX, homeY) in the picture.
inline Holder<Piece> makePiece(int id, int width, int height, const Rect& cell, const Rect& opaque,
                               int homeX = 0, int homeY = 0) {
    Holder<MemoryBuffer32> image(createBuffer32(width, height));
    Holder<ByteMask> alpha(createByteMask(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside =
                x >= opaque.x && x < opaque.right() && y >= opaque.y && y < opaque.bottom();
            alpha->at(x, y) = inside ? 255 : 0;
            image->pixel(x, y) = (inside ? 0xFF000000u : 0u) | patternAt(x, y);
        }
    }
    Holder<ByteMask> turned(turnedClockwise(*alpha));
    Holder<ByteMask> light0(bevelMaskOf(*alpha, false));
    Holder<ByteMask> dark0(bevelMaskOf(*alpha, true));
    Holder<ByteMask> light1(bevelMaskOf(*turned, false));
    Holder<ByteMask> dark1(bevelMaskOf(*turned, true));
    Holder<Piece> piece(new Piece(cell, homeX, homeY, image.get(), light0.get(), dark0.get(),
                                  light1.get(), dark1.get()));
    piece->setId(id);
    return piece;
}

// The image a piece shows now.
inline const MemoryBuffer32& shownImage(const Piece& piece) {
    return *static_cast<MemoryBuffer32*>(piece.getImage());
}

} // namespace piecetest
