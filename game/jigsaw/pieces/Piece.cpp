#include "game/jigsaw/pieces/Piece.h"

#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "game/jigsaw/pieces/PieceShape.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <string>

JIGSAW_DEFINE_CLASS_INFO(Piece, Sprite)

namespace {

// A piece snaps to its neighbour from this far outside its cell, as a share of the cell.
constexpr float kSnapMarginShare = 0.15f;
constexpr int kHighlightRed = 187;
// Pixels more transparent than this let the pointer through to what lies below.
constexpr int kMostTransparentHit = 153;

int snapMargin(const Rect& cell) {
    return std::max(static_cast<int>(kSnapMarginShare * static_cast<float>(cell.w)),
                    static_cast<int>(kSnapMarginShare * static_cast<float>(cell.h)));
}

void turnHalfWay(Holder<ByteMask>& mask) {
    if (!mask) {
        return;
    }
    Holder<ByteMask> turned(halfTurned(*mask));
    if (turned) {
        mask = turned;
    }
}

bool fits(const ByteMask* mask, const MemoryBuffer32& image) {
    return mask && mask->width() == image.getWidth() && mask->height() == image.getHeight();
}

} // namespace

Piece::Piece(const Rect& cellRect, int homeX, int homeY, MemoryBuffer32* image,
             ByteMask* lightMask0, ByteMask* darkMask0, ByteMask* lightMask1, ByteMask* darkMask1)
    : cellRect_(cellRect)
    , homeX_(homeX)
    , homeY_(homeY)
    , lightMask0_(lightMask0)
    , darkMask0_(darkMask0)
    , lightMask1_(lightMask1)
    , darkMask1_(darkMask1) {
    const int margin = snapMargin(cellRect);
    outerRect_ = {-margin, -margin, cellRect.w + 2 * margin, cellRect.h + 2 * margin};
    snapTolerance_ = 3 * margin;
    if (image) {
        imageWidth_ = image->getWidth();
        imageHeight_ = image->getHeight();
    }
    setBaseImage(image);
    updateImage(false);
    // The quarter-turned pair is kept half a turn round: the first quarter turn flips it back
    // into line with the turned shape.
    turnHalfWay(lightMask1_);
    turnHalfWay(darkMask1_);
}

Piece::~Piece() = default;

void Piece::setBaseImage(MemoryBuffer32* image) {
    baseImage_ = image;
    if (image) {
        setFrameRect(0, 0, image->getWidth(), image->getHeight());
    }
}

void Piece::updateImage(bool flipMasks) {
    if (!baseImage_) {
        return;
    }
    Holder<MemoryBuffer32> image(copyBuffer32(*baseImage_));
    if (!image) {
        return;
    }
    image->setHasAlpha(baseImage_->hasAlpha());
    const bool quarterTurned = quarterTurns_ % 2 == 1;
    Holder<ByteMask>& light = quarterTurned ? lightMask1_ : lightMask0_;
    Holder<ByteMask>& dark = quarterTurned ? darkMask1_ : darkMask0_;
    if (flipMasks) {
        turnHalfWay(light);
        turnHalfWay(dark);
    }
    // Upside down, the pair's light band lies along the bottom right: the roles swap so the
    // light always falls from the top left of the screen.
    const bool upsideDown = quarterTurns_ >= 2;
    const ByteMask* shade = upsideDown ? light.get() : dark.get();
    const ByteMask* lit = upsideDown ? dark.get() : light.get();
    if (fits(shade, *image) && fits(lit, *image)) {
        const auto width = static_cast<std::size_t>(image->getWidth());
        if (image->getPitch() == image->getWidth() * 4) {
            // Rows follow each other in the image as in the masks: one run.
            shadeByMasks(shade->bytes(), lit->bytes(), image->row(0),
                         width * static_cast<std::size_t>(image->getHeight()));
        } else {
            for (int y = 0; y < image->getHeight(); ++y) {
                shadeByMasks(shade->row(y), lit->row(y), image->row(y), width);
            }
        }
    }
    setImage(image.get());
}

void Piece::refreshImage() {
    updateImage(false);
}

void Piece::highlight() {
    PixelBuffer* image = getImage();
    if (!image) {
        return;
    }
    if (Holder<Painter> painter{image->createPainter()}) {
        painter->fillChannelAt(kChannelRed, kHighlightRed, 0, 0, image->getWidth(),
                               image->getHeight());
    }
    image->setChanged(true);
    markChanged();
}

Rect Piece::rotatedCellRect() const {
    const Rect& c = cellRect_;
    const int w = imageWidth_;
    const int h = imageHeight_;
    switch (quarterTurns_) {
    case 1:
        return {h - c.h - c.y, c.x, c.h, c.w};
    case 2:
        return {w - c.w - c.x, h - c.h - c.y, c.w, c.h};
    case 3:
        return {c.y, w - c.w - c.x, c.h, c.w};
    default:
        return c;
    }
}

bool Piece::cellInside(int x, int y, int w, int h) const {
    const int left = getAbsoluteX() + cellRect_.x;
    const int top = getAbsoluteY() + cellRect_.y;
    return left >= x && top >= y && left + cellRect_.w <= x + w && top + cellRect_.h <= y + h;
}

bool Piece::hitTestPixel(int x, int y) {
    PixelBuffer* image = getImage();
    const int localX = x - getAbsoluteX();
    const int localY = y - getAbsoluteY();
    if (!image || localX < 0 || localY < 0 || localX >= image->getWidth() ||
        localY >= image->getHeight()) {
        return false;
    }
    Holder<PixelAccessor> alpha(image->getPixels() ? image->createPixelAccessor(kChannelAlpha)
                                                   : nullptr);
    if (!alpha) {
        // Nothing to read: the pointer passes through. Said once, since the pointer asks again
        // on every move.
        if (!reportedMissingPixels_) {
            reportedMissingPixels_ = true;
            platform::logLine("piece " + std::to_string(id_) +
                              " has no pixel data to hit-test; it lets the pointer through");
        }
        return false;
    }
    return alpha->getChannel(localX, localY) > kMostTransparentHit;
}
