#include "game/jigsaw/play/SeamGlow.h"

#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/ImageFilters.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFu;

// The edges of one piece's shape, white along the inside of its outline and black within,
// with the piece's own alpha, in an image of the piece's size.
Holder<MemoryBuffer32> pieceEdges(Piece& piece) {
    if (!isKindOf<MemoryBuffer32>(piece.getImage())) {
        return {};
    }
    auto* image = static_cast<MemoryBuffer32*>(piece.getImage());
    Holder<ByteMask> alpha(extractChannel(*image, kChannelAlpha));
    Holder<MemoryBuffer32> edges(createBuffer32(image->getWidth(), image->getHeight()));
    if (!alpha || !edges) {
        return {};
    }
    // The shape in black on white: edge detection leaves the shape's inner rim white and its
    // inside black.
    Holder<Painter> painter(edges->createPainter());
    painter->setColor(Color(kWhite));
    painter->clear();
    painter->fillChannelAll(kChannelAlpha, 255);
    painter->setColor(Color(0x000000));
    painter->drawMask(alpha.get(), 0, 0);
    convolve3x3(*edges, *edges, kFilterTable[kFilterEdgeDetect]);
    painter->setChannelFromMask(alpha.get(), kChannelAlpha, 0, 0);
    return edges;
}

} // namespace

Holder<MemoryBuffer32> makeSeamGlow(const std::vector<Holder<PieceGroup>>& groups, int width,
                                    int height, int originX, int originY) {
    Holder<MemoryBuffer32> glow(createBuffer32(width, height));
    if (!glow) {
        return {};
    }
    Holder<Painter> painter(glow->createPainter());
    painter->setColor(Color(0x000000));
    painter->clear();
    painter->fillChannelAll(kChannelAlpha, 255);
    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            Holder<MemoryBuffer32> edges = pieceEdges(*piece);
            if (edges) {
                painter->blit(edges.get(), piece->getAbsoluteX() - originX,
                              piece->getAbsoluteY() - originY);
            }
        }
    }
    convolve3x3(*glow, *glow, kFilterTable[kFilterBlur]);
    Holder<ByteMask> strength(extractChannel(*glow, kChannelRed));
    if (strength) {
        painter->setChannelFromMask(strength.get(), kChannelAlpha, 0, 0);
    }
    // White everywhere, the glow's strength kept in the alpha.
    fillMasked(*glow, kWhite, kWhite);
    return glow;
}
