/*
 * Paints a dialog's frame into the painter's target. The canvas is cleared to transparent, the
 * part images are gathered once, and the parts are then drawn in a fixed order, each at the places
 * worked out from the canvas size and the sizes of its neighbours. Tiles may overrun their area,
 * so the result depends on corners and ornaments coming after the centre and edges.
 */
#include "game/jigsaw/dialogs/DialogPainterVantry.h"

#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"

JIGSAW_DEFINE_CLASS_INFO(DialogPainterVantry, DialogPainterBase)

namespace {

constexpr int kPartCount = 11;

// The part images of one paint, looked up once; a missing or empty image counts as 0 x 0.
struct Parts {
    // A null entry stands for a missing or empty image. paint() skips those, which also keeps the
    // tiling loops finite: each loop steps by the size of the part being drawn, and that is never
    // 0 here.
    PixelBuffer* images[kPartCount] = {};

    explicit Parts(DialogPainterBase& painter) {
        for (int i = 0; i < kPartCount; ++i) {
            PixelBuffer* image = painter.getImage(i);
            if (image && image->getWidth() > 0 && image->getHeight() > 0) {
                images[i] = image;
            }
        }
    }
    int w(int part) const { return images[part] ? images[part]->getWidth() : 0; }
    int h(int part) const { return images[part] ? images[part]->getHeight() : 0; }
};

// Every place part `index` is drawn at on a canvas of `W` x `H`, in drawing order.
template <typename Place>
void forEachPlace(const Parts& p, int index, int W, int H, Place place) {
    const int top = DialogPainterVantry::kFrameTop;
    switch (index) {
    case DialogPainterBase::kCentre:
        // Tiles start beside the left edge and below the top one, and stop once they would start
        // under the right or bottom edge. With W = 200, sides 40 wide and tiles 50 wide, x is 40,
        // 90 and 140; the last tile reaches 190, under the right edge that begins at 160.
        for (int y = p.h(1) + top; y < H - p.h(7); y += p.h(4)) {
            for (int x = p.w(3); x < W - p.w(5); x += p.w(4)) {
                place(x, y);
            }
        }
        break;
    case DialogPainterBase::kTop:
        for (int x = p.w(0); x < W - p.w(2); x += p.w(1)) {
            place(x, top);
        }
        break;
    case DialogPainterBase::kBottom:
        for (int x = p.w(6); x < W - p.w(8); x += p.w(7)) {
            place(x, H - p.h(7));
        }
        break;
    case DialogPainterBase::kLeft:
        // The corners above and below set the span, not the edge's own size: a top-left corner 30
        // high makes the first tile start at 30 + 25 = 55.
        for (int y = p.h(0) + top; y < H - p.h(6); y += p.h(3)) {
            place(0, y);
        }
        break;
    case DialogPainterBase::kRight:
        for (int y = p.h(2) + top; y < H - p.h(8); y += p.h(5)) {
            place(W - p.w(5), y);
        }
        break;
    case DialogPainterBase::kTopLeft:
        place(0, top);
        break;
    case DialogPainterBase::kTopRight:
        place(W - p.w(2), top);
        break;
    case DialogPainterBase::kBottomLeft:
        place(0, H - p.h(6));
        break;
    case DialogPainterBase::kBottomRight:
        place(W - p.w(8), H - p.h(8));
        break;
    case DialogPainterVantry::kTopOrnament:
        place((W - p.w(9)) / 2, 0);
        break;
    case DialogPainterVantry::kSecondOrnament:
        // Sits 5 pixels left of the middle: W = 400 and an ornament 120 wide give 200 - 60 - 5 =
        // 135.
        place(W / 2 - p.w(10) / 2 - 5, DialogPainterVantry::kSecondOrnamentY);
        break;
    default:
        break;
    }
}

// The centre and edges first, so the corners and ornaments lie over their cut tiles.
constexpr int kPaintOrder[kPartCount] = {
    DialogPainterBase::kCentre,
    DialogPainterBase::kTop,
    DialogPainterBase::kBottom,
    DialogPainterBase::kLeft,
    DialogPainterBase::kRight,
    DialogPainterBase::kTopLeft,
    DialogPainterBase::kTopRight,
    DialogPainterBase::kBottomLeft,
    DialogPainterBase::kBottomRight,
    DialogPainterVantry::kTopOrnament,
    DialogPainterVantry::kSecondOrnament,
};

} // namespace

DialogPainterVantry::DialogPainterVantry(ConfigNode& definition)
    : DialogPainterBase(definition) {}

void DialogPainterVantry::paint(Painter& painter) {
    const PixelBuffer* target = painter.getTarget();
    const int width = target ? target->getWidth() : 0;
    const int height = target ? target->getHeight() : 0;
    if (width > 0 && height > 0) {
        // Alpha is cleared along with the colours, so places no part covers, such as the rows
        // beside the top ornament, end up transparent.
        for (int channel = kChannelAlpha; channel <= kChannelBlue; ++channel) {
            painter.fillChannelAll(channel, 0);
        }
    }

    const Parts parts(*this);
    for (int index : kPaintOrder) {
        PixelBuffer* image = parts.images[index];
        if (!image) {
            continue;
        }
        // The part's alpha is written over the canvas's; the second ornament only blends.
        Holder<ByteMask> alpha;
        // Extracted once per part and reused for all its tiles.
        if (index != kSecondOrnament && isKindOf<MemoryBuffer32>(image)) {
            alpha = extractChannel(*static_cast<MemoryBuffer32*>(image), kChannelAlpha);
        }
        forEachPlace(parts, index, width, height, [&](int x, int y) {
            // The mask goes on after the blit, so the part's alpha is what remains whatever the
            // blit did to that channel.
            painter.blit(image, x, y);
            if (alpha) {
                painter.setChannelFromMask(alpha.get(), kChannelAlpha, x, y);
            }
        });
    }
    setChanged(false);
}
