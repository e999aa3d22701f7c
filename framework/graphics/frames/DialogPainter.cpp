/*
 * Measures and draws a nine-part frame. The two snap methods and paint each start by building a
 * fresh Parts, so the image pointers live no longer than one call. paint lays down the centre,
 * then the edges, then the corners, and each later layer covers what the earlier one ran over.
 * Every blit goes through drawPart, which follows the two alpha flags set once by the constructor.
 */
#include "framework/graphics/frames/DialogPainter.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

JIGSAW_DEFINE_CLASS_INFO(DialogPainter, DialogPainterBase)

namespace {

// The nine images of one paint or snap, looked up once. For painting, a part whose image has
// no area counts as missing: it has nothing to show, and tiling by a step of 0 would never end.
struct Parts {
    // Snapping uses Keep, because an image with no area can still have one real side: a 0 by 12
    // image still adds 12 to a height.
    enum class Empty { Keep, Drop };

    std::array<PixelBuffer*, 9> images{};

    Parts(DialogPainterBase& painter, Empty empty) {
        for (int i = 0; i < 9; ++i) {
            PixelBuffer* image = painter.getImage(i);
            const bool hasArea = image && image->getWidth() > 0 && image->getHeight() > 0;
            if (image && (hasArea || empty == Empty::Keep)) {
                images[static_cast<std::size_t>(i)] = image;
            }
        }
    }
    PixelBuffer* operator[](int part) const { return images[static_cast<std::size_t>(part)]; }
    // A missing part measures 0, so the sums and loop bounds below need no null checks.
    int w(int part) const { return (*this)[part] ? (*this)[part]->getWidth() : 0; }
    int h(int part) const { return (*this)[part] ? (*this)[part]->getHeight() : 0; }
};

// The fixed share plus as many whole tiles as it takes to reach `size`.
int snap(int size, int fixed, int tile) {
    // With no tile there is nothing to divide by, and the larger of the two sizes is taken as it
    // is.
    if (tile == 0) {
        return std::max(size, fixed);
    }
    int tiles = 0;
    if (size > fixed) {
        // Size 100 with 20 fixed and a tile of 32 gives 80 / 32 = 2.5, rounded up to 3 tiles, so
        // 116. Dividing as integers would give 2 tiles and 84, less than was asked for.
        tiles = static_cast<int>(std::ceil(static_cast<double>(size - fixed) / tile));
    }
    return fixed + tiles * tile;
}

} // namespace

DialogPainter::DialogPainter(ConfigNode& definition)
    : DialogPainterBase(definition) {
    // An attribute that is present but not a leaf is ignored and the default stays.
    if (const ConfigValue* value = definition.findChild("adjustalpha"); value && value->isLeaf()) {
        adjustAlpha_ = definition.getLeaf("adjustalpha")->toBool();
    }
    const ConfigValue* initAlpha = definition.findChild("initalpha");
    const bool hasInitAlpha = initAlpha && initAlpha->isLeaf();
    if (hasInitAlpha) {
        adjustAlpha_ = definition.getLeaf("initalpha")->toBool();
    }
    if (definition.findChild("usemaxalpha")) {
        useMaxAlpha_ = hasInitAlpha && definition.getLeaf("initalpha")->toBool();
    }
}

int DialogPainter::snapWidth(int width) {
    const Parts parts(*this, Parts::Empty::Keep);
    // Each side counts its wider corner: left corners of 10 and 14 with right corners of 12 and 12
    // make 14 + 12 = 26.
    int fixed = std::max(parts.w(kTopLeft), parts.w(kBottomLeft)) +
                std::max(parts.w(kTopRight), parts.w(kBottomRight));
    // A frame without corners still has to leave room for its side edges.
    if (fixed == 0) {
        fixed = parts.w(kLeft) + parts.w(kRight);
    }
    int tile = std::max(parts.w(kTop), parts.w(kBottom));
    if (tile == 0) {
        tile = parts.w(kCentre);
    }
    return snap(width, fixed, tile);
}

// The calculation of snapWidth with rows in place of columns: corner heights are fixed and the
// side edges give the step.
int DialogPainter::snapHeight(int height) {
    const Parts parts(*this, Parts::Empty::Keep);
    int fixed = std::max(parts.h(kTopLeft), parts.h(kTopRight)) +
                std::max(parts.h(kBottomLeft), parts.h(kBottomRight));
    if (fixed == 0) {
        fixed = parts.h(kTop) + parts.h(kBottom);
    }
    int tile = std::max(parts.h(kLeft), parts.h(kRight));
    if (tile == 0) {
        tile = parts.h(kCentre);
    }
    return snap(height, fixed, tile);
}

void DialogPainter::drawPart(Painter& painter, PixelBuffer& image, int x, int y) const {
    const bool ownAlpha = image.hasAlpha();
    // The flag is changed on the resource's own image, not on a copy, so the old value is read
    // first and put back after the last draw.
    image.setHasAlpha(!adjustAlpha_);
    painter.blit(&image, x, y);
    if (adjustAlpha_ && ownAlpha) {
        if (useMaxAlpha_) {
            painter.maxChannel(&image, kChannelAlpha, x, y);
        } else {
            painter.copyChannel(&image, kChannelAlpha, x, y);
        }
    }
    image.setHasAlpha(ownAlpha);
}

void DialogPainter::paint(Painter& painter) {
    const Parts parts(*this, Parts::Empty::Drop);
    PixelBuffer* target = painter.getTarget();
    const int width = target ? target->getWidth() : 0;
    const int height = target ? target->getHeight() : 0;

    if (PixelBuffer* centre = parts[kCentre]) {
        const int left = parts.w(kLeft);
        const int top = parts.h(kTop);
        const int right = width - parts.w(kRight);
        const int bottom = height - parts.h(kBottom);
        // drawPart carries no alpha over from an image without the channel, so the inside is
        // filled before its tiles are drawn.
        if (adjustAlpha_ && !centre->hasAlpha()) {
            painter.fillChannelAt(kChannelAlpha, 255, left, top, right - left, bottom - top);
        }
        // Tiles are drawn whole and the last may pass the inside's border: from 10 to 188 in steps
        // of 50 they start at 10, 60, 110 and 160, the last ending at 210. The edges must
        // therefore come after the centre.
        for (int y = top; y < bottom; y += centre->getHeight()) {
            for (int x = left; x < right; x += centre->getWidth()) {
                drawPart(painter, *centre, x, y);
            }
        }
    }
    if (PixelBuffer* topEdge = parts[kTop]) {
        // Each edge runs between the corners of its own side, so corners of different sizes at top
        // and bottom give the two edges different spans.
        for (int x = parts.w(kTopLeft); x < width - parts.w(kTopRight); x += topEdge->getWidth()) {
            drawPart(painter, *topEdge, x, 0);
        }
    }
    if (PixelBuffer* bottomEdge = parts[kBottom]) {
        const int y = height - bottomEdge->getHeight();
        for (int x = parts.w(kBottomLeft); x < width - parts.w(kBottomRight);
             x += bottomEdge->getWidth()) {
            drawPart(painter, *bottomEdge, x, y);
        }
    }
    if (PixelBuffer* leftEdge = parts[kLeft]) {
        for (int y = parts.h(kTopLeft); y < height - parts.h(kBottomLeft);
             y += leftEdge->getHeight()) {
            drawPart(painter, *leftEdge, 0, y);
        }
    }
    if (PixelBuffer* rightEdge = parts[kRight]) {
        const int x = width - rightEdge->getWidth();
        for (int y = parts.h(kTopRight); y < height - parts.h(kBottomRight);
             y += rightEdge->getHeight()) {
            drawPart(painter, *rightEdge, x, y);
        }
    }
    // Corners come last, to cover edge tiles that reach into them.
    if (PixelBuffer* corner = parts[kTopLeft]) {
        drawPart(painter, *corner, 0, 0);
    }
    if (PixelBuffer* corner = parts[kTopRight]) {
        drawPart(painter, *corner, width - corner->getWidth(), 0);
    }
    if (PixelBuffer* corner = parts[kBottomLeft]) {
        drawPart(painter, *corner, 0, height - corner->getHeight());
    }
    if (PixelBuffer* corner = parts[kBottomRight]) {
        drawPart(painter, *corner, width - corner->getWidth(), height - corner->getHeight());
    }
    setChanged(false);
}
