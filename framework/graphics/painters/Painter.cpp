/*
 * Draws pixels, lines, rectangles, polygons, pictures, masks and text into a 32-bit pixel buffer
 * using a current colour, alpha, origin and clip. A drawing call usually turns its coordinates
 * into target coordinates by adding the origin in 64 bits, tests or cuts them against the clip,
 * locks the buffer and only then writes pixels. Larger shapes are built from smaller ones:
 * outlines and polygon fills end in fillRectAt and setPixel, while turned and scaled pictures are
 * sampled a row at a time and drawn by drawSamples. The clip is kept in target coordinates and
 * within the target's size, and the pixel writes rely on this because they do no bounds test of
 * their own. Calls that set a single channel ignore the current colour and alpha.
 */
#include "framework/graphics/painters/Painter.h"

#include "framework/core/objects/Rounding.h"
#include "framework/graphics/painters/Painter32.h"
#include "framework/graphics/painters/PainterRows.h"
#include "framework/graphics/pixels/PolygonFill.h"
#include "framework/graphics/text/GlyphSet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(Painter, Object)

namespace {

// Float positions far outside any buffer are kept out of the integer conversions.
constexpr float kFarAway = 1.0e9f;

// The nearest pixel of a float position, halves to even; positions that are not numbers or lie
// far outside every buffer become a position outside every clip.
int pixelOf(float value) {
    // The test is negated on purpose: every comparison with a NaN is false, so writing it as `>=
    // kFarAway` would let a NaN through to the integer conversion.
    if (!(std::fabs(value) < kFarAway)) {
        return -(1 << 30);
    }
    return roundToInt(value);
}

// The scales a rotated blit accepts: beyond these the image is smaller than a millionth of a
// pixel or the fixed-point steps would leave 64 bits.
constexpr double kMinScale = 1.0 / (1 << 20);
// At this largest scale a step is 2^20 / 2^16 = 16 units of fixed point, so it still has a few
// significant bits. At the smallest scale it is 2^40.
constexpr double kMaxScale = 65536.0;
// One whole source pixel in the fixed point of the rotated blits, which has 20 fraction bits.
constexpr double kFixedOne = 1 << 20;

// The polygon's coverage of a target of the given size; null when the mask cannot be had.
ByteMask* coverageOf(const Polygon& polygon, bool antialias, int width, int height) {
    // The new mask belongs to the caller; both polygon fills put it in a Holder at once.
    ByteMask* mask = createByteMask(width, height);
    if (mask == nullptr) {
        return nullptr;
    }
    if (antialias) {
        fillPolygonCoverage(polygon, *mask);
    } else {
        fillPolygonPlain(polygon, *mask);
    }
    return mask;
}

} // namespace

// The clip is taken from the target's size, so target_ has to be set before resetClip runs.
Painter::Painter(PixelBuffer* target)
    : target_(target) {
    resetClip();
}

Painter::~Painter() = default;

// Cuts a rectangle to the source and then to the clip, moving source and destination together so
// each pixel keeps its partner. For example, with origin 0, x 5, srcX -3, w 10, a source 20 wide
// and a clip starting at 10, the source cut gives destination 8, source 0, width 7, and the clip
// cut then gives 10, 2 and 5. On false, `out` is not written.
bool Painter::clipToSource(int x, int y, int srcX, int srcY, int w, int h, int sourceW, int sourceH,
                           Span& out) const {
    // 64-bit throughout: positions near the int limits must not wrap into the clip.
    long long dx = static_cast<long long>(x) + originX_;
    long long dy = static_cast<long long>(y) + originY_;
    long long sx = srcX;
    long long sy = srcY;
    long long cw = w;
    long long ch = h;
    // A negative sourceW means that there is no source to stay inside, and only the clip counts.
    if (sourceW >= 0) {
        // The source rectangle stays inside the source: a cut on its left or top moves the
        // destination with it.
        if (sx < 0) {
            dx -= sx;
            cw += sx;
            sx = 0;
        }
        if (sy < 0) {
            dy -= sy;
            ch += sy;
            sy = 0;
        }
        // When the start lies beyond the source's far edge this becomes zero or negative, and the
        // size test further down turns the call away.
        cw = std::min(cw, sourceW - sx);
        ch = std::min(ch, sourceH - sy);
    }
    // A cut on the clip's left or top also advances the source position; without that the picture
    // would slide instead of being cropped.
    const long long cutLeft = clip_.x - dx;
    if (cutLeft > 0) {
        dx += cutLeft;
        sx += cutLeft;
        cw -= cutLeft;
    }
    const long long cutTop = clip_.y - dy;
    if (cutTop > 0) {
        dy += cutTop;
        sy += cutTop;
        ch -= cutTop;
    }
    // The far edges are cut last because they depend on dx and dy as the near cuts left them.
    cw = std::min(cw, static_cast<long long>(clip_.x) + clip_.w - dx);
    ch = std::min(ch, static_cast<long long>(clip_.y) + clip_.h - dy);
    // Past this test the destination and size lie within the clip, so narrowing them back to int
    // loses nothing.
    if (cw < 1 || ch < 1) {
        return false;
    }
    out = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx),
           static_cast<int>(sy), static_cast<int>(cw), static_cast<int>(ch)};
    return true;
}

// This is an ordinary fill from drawing position (0, 0), so the current colour, alpha, origin and
// clip all take part. With alpha 0 nothing changes, and with alpha 128 the old contents shine
// through.
void Painter::clear() {
    fillRectAt(0, 0, target_->getWidth(), target_->getHeight());
}

bool Painter::clippedPixel(int x, int y, int& targetX, int& targetY) const {
    const long long px = static_cast<long long>(x) + originX_;
    const long long py = static_cast<long long>(y) + originY_;
    // The test is made on the 64-bit sums, before they are narrowed, so a position near the int
    // limits cannot wrap round into the clip. The outputs are written only on success.
    if (!insideClip(px, py)) {
        return false;
    }
    targetX = static_cast<int>(px);
    targetY = static_cast<int>(py);
    return true;
}

// Accepts a line only when both ends are inside the clip, and then replaces the ends by target
// coordinates. A line that crosses the edge is dropped whole, not shortened: with a clip 100 wide,
// a line from 90 to 110 draws nothing. As the clip is a rectangle, every pixel between two
// accepted ends is inside it too.
bool Painter::clippedLineEnds(int& x1, int& y1, int& x2, int& y2) const {
    const long long ax = static_cast<long long>(x1) + originX_;
    const long long ay = static_cast<long long>(y1) + originY_;
    const long long bx = static_cast<long long>(x2) + originX_;
    const long long by = static_cast<long long>(y2) + originY_;
    if (!insideClip(ax, ay) || !insideClip(bx, by)) {
        return false;
    }
    x1 = static_cast<int>(ax);
    y1 = static_cast<int>(ay);
    x2 = static_cast<int>(bx);
    y2 = static_cast<int>(by);
    return true;
}

// Adds the origin to the ends in place, even when the answer is false, so a caller must not use
// them again after a refusal.
bool Painter::smoothLineEnds(float& x1, float& y1, float& x2, float& y2) const {
    x1 += static_cast<float>(originX_);
    y1 += static_cast<float>(originY_);
    x2 += static_cast<float>(originX_);
    y2 += static_cast<float>(originY_);
    // Ends are judged by their nearest pixel, so -0.4 counts as column 0 and is inside a clip that
    // starts there. An end that is not a number becomes a far-off pixel and fails.
    const auto inside = [this](float x, float y) {
        const int px = pixelOf(x);
        const int py = pixelOf(y);
        return px >= clip_.x && py >= clip_.y && px < clip_.right() && py < clip_.bottom();
    };
    // A line of no length has no direction to step in.
    return alpha_ != 0 && inside(x1, y1) && inside(x2, y2) && !(x1 == x2 && y1 == y2);
}

void Painter::setPixel(int x, int y) {
    int px = 0;
    int py = 0;
    if (alpha_ == 0 || !clippedPixel(x, y, px, py)) {
        return;
    }
    // The buffer is locked only after the cheap tests, so a call that draws nothing never locks
    // it.
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    std::uint32_t& pixel = locked.pixels.row(py)[px];
    // Full alpha takes the colour directly; anything less mixes it with the pixel already there.
    pixel = alpha_ == 255 ? pixel32::takeColour(pixel, colour_)
                          : pixel32::blend(pixel, colour_, alpha_);
}

// Sets one channel of one pixel and leaves the others. A channel with no bits is ignored, and so
// is the painter's alpha.
void Painter::setPixelChannel(int channel, int value, int x, int y) {
    int px = 0;
    int py = 0;
    if (pixel32::channelBits(channel) == 0 || !clippedPixel(x, y, px, py)) {
        return;
    }
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    // Only the low 8 bits of the value are used, so 256 writes 0 and -1 writes 255.
    pixel32::setByte(locked.pixels.row(py) + px, 1, channelShift(channel),
                     static_cast<std::uint32_t>(value) & 0xFFu);
}

void Painter::drawLineBetween(const PointF& point1, const PointF& point2) {
    drawLine(pixelOf(point1.x), pixelOf(point1.y), pixelOf(point2.x), pixelOf(point2.y));
}

// Shared by colour lines and channel lines, which differ only in what `plot` does to each pixel.
// The alpha test is left to the callers, since channel lines are drawn whatever the alpha.
template <typename Plot>
void Painter::drawClippedLine(int x1, int y1, int x2, int y2, Plot plot) {
    if (!clippedLineEnds(x1, y1, x2, y2)) {
        return;
    }
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    // No pixel is tested here: clippedLineEnds has already shown both ends, and so the whole line,
    // to be inside the clip.
    bresenham(x1, y1, x2, y2, [&](int x, int y) { plot(locked.pixels.row(y)[x]); });
}

void Painter::drawLine(int x1, int y1, int x2, int y2) {
    if (alpha_ == 0) {
        return;
    }
    drawClippedLine(x1, y1, x2, y2, [this](std::uint32_t& pixel) {
        pixel = alpha_ == 255 ? pixel32::takeColour(pixel, colour_)
                              : pixel32::blend(pixel, colour_, alpha_);
    });
}

void Painter::drawChannelLineBetween(int channel, int value, const PointF& point1,
                                     const PointF& point2) {
    drawChannelLine(channel, value, pixelOf(point1.x), pixelOf(point1.y), pixelOf(point2.x),
                    pixelOf(point2.y));
}

// Works as drawLine does, but replaces one byte of each pixel instead of mixing in the colour.
void Painter::drawChannelLine(int channel, int value, int x1, int y1, int x2, int y2) {
    if (pixel32::channelBits(channel) == 0) {
        return;
    }
    const int shift = channelShift(channel);
    const std::uint32_t byte = static_cast<std::uint32_t>(value) & 0xFFu;
    drawClippedLine(x1, y1, x2, y2,
                    [=](std::uint32_t& pixel) { pixel32::setByte(&pixel, 1, shift, byte); });
}

void Painter::drawLineFBetween(const PointF& point1, const PointF& point2) {
    drawLineF(point1.x, point1.y, point2.x, point2.y);
}

// Draws with fractional ends. The walker hands over pixels together with a weight, and that weight
// decides how far each pixel moves towards the colour.
void Painter::drawLineF(float x1, float y1, float x2, float y2) {
    // This call also adds the origin and handles alpha 0, so neither is repeated here.
    if (!smoothLineEnds(x1, y1, x2, y2)) {
        return;
    }
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    const Pixels32& pixels = locked.pixels;
    walkSmoothLine(x1, y1, x2, y2, pixels.width, pixels.height, [&](int x, int y, int weight) {
        std::uint32_t& pixel = pixels.row(y)[x];
        pixel = pixel32::blend(pixel, colour_, weight);
    });
}

void Painter::drawRect(const Rect& rect) {
    drawRectAt(rect.x, rect.y, rect.w, rect.h);
}

void Painter::drawRectAt(int x, int y, int w, int h) {
    // A box far beyond any target (a size read from a damaged definition) is cut to one that
    // still reaches beyond it, so that the sums of its edges stay within int; what is drawn
    // is the same.
    constexpr int kFar = INT_MAX / 4;
    x = std::clamp(x, -kFar, kFar);
    y = std::clamp(y, -kFar, kFar);
    w = std::clamp(w, -kFar, kFar);
    h = std::clamp(h, -kFar, kFar);
    // The top and bottom rows take the corners and the side columns start one row in and end one
    // row early. With sides of at least 2 each edge pixel is therefore drawn once, which matters
    // when the alpha is below 255. A 4 by 3 box is 4 + 4 + 1 + 1 = 10 pixels.
    fillRectAt(x, y, w, 1);
    fillRectAt(x, y + h - 1, w, 1);
    fillRectAt(x, y + 1, 1, h - 2);
    fillRectAt(x + w - 1, y + 1, 1, h - 2);
}

void Painter::fillRect(const Rect& rect) {
    fillRectAt(rect.x, rect.y, rect.w, rect.h);
}

// The base of clear, the rectangle outline and the solid runs of fillPolygon. The row helper does
// the clipping and calls back with the pixels left in each row.
void Painter::fillRectAt(int x, int y, int w, int h) {
    if (alpha_ == 0) {
        return;
    }
    forEachTargetRow(x, y, w, h, [this](std::uint32_t* dst, std::size_t n) {
        if (alpha_ == 255) {
            pixel32::fillColour(dst, n, colour_);
        } else {
            pixel32::blendColour(dst, n, colour_, alpha_);
        }
    });
}

// Overwrites one byte of each pixel in the rectangle. It does not look at alpha, so it works even
// while the painter is set to draw nothing.
void Painter::fillChannelAt(int channel, int value, int x, int y, int w, int h) {
    if (pixel32::channelBits(channel) == 0) {
        return;
    }
    const int shift = channelShift(channel);
    const std::uint32_t byte = static_cast<std::uint32_t>(value) & 0xFFu;
    forEachTargetRow(x, y, w, h, [=](std::uint32_t* dst, std::size_t n) {
        pixel32::setByte(dst, n, shift, byte);
    });
}

void Painter::fillChannel(int channel, int value, const Rect& rect) {
    fillChannelAt(channel, value, rect.x, rect.y, rect.w, rect.h);
}

void Painter::fillChannelAll(int channel, int value) {
    fillChannelAt(channel, value, 0, 0, target_->getWidth(), target_->getHeight());
}

// Joins each point to the next and does not close the shape: n points give n - 1 lines, so a
// closed outline has to repeat its first point at the end. Fewer than two points draw nothing.
void Painter::drawPolygon(const Polygon& polygon, bool smooth) {
    for (int i = 0; i + 1 < polygon.count(); ++i) {
        const PointF& from = polygon.point(i);
        const PointF& to = polygon.point(i + 1);
        // Level and upright edges gain nothing from smoothing and take the plain line even when
        // `smooth` is set. An edge of no length also goes this way, since drawLineF refuses one.
        if (!smooth || from.x == to.x || from.y == to.y) {
            drawLineBetween(from, to);
        } else {
            drawLineFBetween(from, to);
        }
    }
}

// Works out the polygon's coverage in a mask as large as the target, then draws it row by row with
// the current colour. Fewer than three points enclose no area and are ignored.
void Painter::fillPolygon(const Polygon& polygon, bool antialias) {
    const int width = target_->getWidth();
    const int height = target_->getHeight();
    if (alpha_ == 0 || polygon.count() < 3 || width <= 0 || height <= 0) {
        return;
    }
    Holder<ByteMask> coverage(coverageOf(polygon, antialias, width, height));
    if (!coverage) {
        return;
    }
    // The mask is in target coordinates; drawing adds the origin, so a polygon given in
    // drawing coordinates lands where it was drawn. Runs of full coverage are drawn as
    // one-row rectangles, which is setPixel for each of their pixels.
    const int alpha = alpha_;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = coverage->row(y);
        int x = 0;
        while (x < width) {
            const int c = row[x];
            if (c == 0) {
                ++x;
            } else if (c == 255) {
                // Gathers neighbouring fully covered pixels into one run, so that the buffer is
                // not locked again for each of them.
                int end = x + 1;
                while (end < width && row[end] == 255) {
                    ++end;
                }
                fillRectAt(x, y, end - x, 1);
                x = end;
            } else {
                // An edge pixel gets the alpha scaled by its coverage and rounded down: alpha 200
                // with coverage 128 gives 200 / 1.992, which is 100.
                setAlpha(static_cast<int>(alpha / (255.0 / c)));
                setPixel(x, y);
                // The alpha is put back after every edge pixel, because the next run or edge must
                // start from the full value and the caller expects its own setting to survive.
                alpha_ = alpha;
                ++x;
            }
        }
    }
}

// Writes one channel where the polygon covers the target. It works on the locked pixels directly
// in target coordinates, so origin, clip and alpha play no part. The mask has the target's size,
// which keeps the row and column in range.
void Painter::fillPolygonChannel(int channel, int value, const Polygon& polygon, bool antialias) {
    const int width = target_->getWidth();
    const int height = target_->getHeight();
    if (pixel32::channelBits(channel) == 0 || polygon.count() < 3 || width <= 0 || height <= 0 ||
        target_->getPixelFormat().bytesPerPixel != 4) {
        return;
    }
    Holder<ByteMask> coverage(coverageOf(polygon, antialias, width, height));
    if (!coverage) {
        return;
    }
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    const int shift = channelShift(channel);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = coverage->row(y);
        std::uint32_t* dst = locked.pixels.row(y);
        for (int x = 0; x < width; ++x) {
            const int c = row[x];
            // Pixels without coverage keep the channel value they had.
            if (c <= 0) {
                continue;
            }
            // The value is scaled by the coverage and then replaces the old byte; the two are not
            // mixed. With value 200 and coverage 128 the pixel gets 100, whatever it held before.
            const int written = c >= 255 ? value : static_cast<int>(value / (255.0 / c));
            pixel32::setByte(dst + x, 1, shift, static_cast<std::uint32_t>(written) & 0xFFu);
        }
    }
    target_->setChanged(true);
}

// The base of blit and blitRect. A null image is turned away here, so blitRect needs no test of
// its own.
void Painter::blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) {
    if (image == nullptr || alpha_ == 0) {
        return;
    }
    const bool ownAlpha = image->hasAlpha();
    forEachSourceRow(image, x, y, srcX, srcY, w, h,
                     [=, this](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
                         for (std::size_t i = 0; i < n; ++i) {
                             if (ownAlpha) {
                                 // The pixel's own alpha and the painter's alpha are joined into
                                 // one weight. A weight of 0 leaves the target pixel untouched.
                                 const int weight =
                                     pixel32::weightOf(static_cast<int>(s[i] >> 24), alpha_);
                                 if (weight != 0) {
                                     d[i] = pixel32::blend(d[i], s[i], weight);
                                 }
                             } else if (alpha_ == 255) {
                                 d[i] = pixel32::takeColour(d[i], s[i]);
                             } else {
                                 d[i] = pixel32::fadeOpaque(d[i], s[i], alpha_);
                             }
                         }
                     });
}

void Painter::blitRect(PixelBuffer* image, int x, int y, const Rect& srcRect) {
    blitPart(image, x, y, srcRect.x, srcRect.y, srcRect.w, srcRect.h);
}

void Painter::blit(PixelBuffer* image, int x, int y) {
    // The null test has to come before the image is asked for its size.
    if (image != nullptr) {
        blitPart(image, x, y, 0, 0, image->getWidth(), image->getHeight());
    }
}

// Prepares a turned and scaled blit: the target box to visit, and the source position and steps
// for walking it. The angle is in radians, and a positive one turns the picture anticlockwise on
// screen. Note the order of the parameters, pivotY before pivotX. `out` is usable only when the
// answer is true.
bool Painter::rotatedBlitOf(const PixelBuffer* image, float angle, float scale, int x, int y,
                            int pivotY, int pivotX, RotatedBlit& out) const {
    const double m = scale;
    // The scale's range test is negated so that a NaN is refused as well.
    if (image == nullptr || alpha_ == 0 || !(m >= kMinScale && m <= kMaxScale) ||
        !std::isfinite(angle)) {
        return false;
    }
    const int width = image->getWidth();
    const int height = image->getHeight();
    if (width <= 0 || height <= 0) {
        return false;
    }
    const double cosA = std::cos(static_cast<double>(angle));
    const double sinA = std::sin(static_cast<double>(angle));

    // Where the image's top-left corner goes, so that the pivot lands on (x + pivotX, y +
    // pivotY).
    const long long originX = static_cast<long long>(x) + originX_;
    const long long originY = static_cast<long long>(y) + originY_;
    // With angle 0, scale 2 and pivotX 10 this gives originX + 10 - 20, ten pixels left of the
    // plain position. The pivot column then lands at originX - 10 + 2 * 10, which is originX + 10
    // as wanted.
    const long long x0 =
        originX + pivotX - static_cast<long long>(m * (pivotX * cosA + pivotY * sinA));
    const long long y0 =
        originY + pivotY - static_cast<long long>(m * (pivotY * cosA - pivotX * sinA));

    // The bounding box of the turned image, cut to the clip.
    const double cornersU[4] = {0.0, static_cast<double>(width), static_cast<double>(width), 0.0};
    const double cornersV[4] = {0.0, 0.0, static_cast<double>(height), static_cast<double>(height)};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Turning can bring any of the four corners to any side, so all of them are needed to find the
    // extent.
    for (int i = 0; i < 4; ++i) {
        const double cx = static_cast<double>(x0) + m * (cornersU[i] * cosA + cornersV[i] * sinA);
        const double cy = static_cast<double>(y0) + m * (cornersV[i] * cosA - cornersU[i] * sinA);
        minX = i == 0 ? cx : std::min(minX, cx);
        maxX = i == 0 ? cx : std::max(maxX, cx);
        minY = i == 0 ? cy : std::min(minY, cy);
        maxY = i == 0 ? cy : std::max(maxY, cy);
    }
    const double left = std::trunc(minX);
    const double top = std::trunc(minY);
    const double right = left + std::trunc(maxX - minX);
    const double bottom = top + std::trunc(maxY - minY);
    // The box is cut to the clip while still in double, and only the results become integers.
    out.left = static_cast<long long>(std::max<double>(left, clip_.x));
    out.top = static_cast<long long>(std::max<double>(top, clip_.y));
    out.right = static_cast<long long>(std::min<double>(right, clip_.right()));
    out.bottom = static_cast<long long>(std::min<double>(bottom, clip_.bottom()));
    if (out.left >= out.right || out.top >= out.bottom) {
        return false;
    }

    // 12.20 fixed point. The box lies within the turned image's extent, so every product
    // stays far inside 64 bits for the scales accepted above.
    out.c = static_cast<long long>(kFixedOne * cosA / m);
    out.s = static_cast<long long>(kFixedOne * sinA / m);
    // The source position of the box's top-left pixel, measured from the image's placed corner.
    // This keeps the picture still when the clip cuts the box: with c at 524288 and 3 columns cut
    // away, rowU starts at 1572864, which is source column 1.5.
    out.rowU = out.c * (out.left - x0) - out.s * (out.top - y0);
    out.rowV = out.s * (out.left - x0) + out.c * (out.top - y0);
    // The image's size in the same fixed point as rowU and rowV, so that positions can be compared
    // with it without converting them.
    out.limitU = static_cast<long long>(width) << 20;
    out.limitV = static_cast<long long>(height) << 20;
    return true;
}

// Smooth chooses the sampler at compile time; everything else is the same for both kinds of
// rotated blit.
template <bool Smooth>
void Painter::blitRotatedImpl(PixelBuffer* image, float angle, float scale, int x, int y,
                              int pivotY, int pivotX) {
    RotatedBlit blit;
    if (!rotatedBlitOf(image, angle, scale, x, y, pivotY, pivotX, blit)) {
        return;
    }
    const LockedTargetAndImage locked(target_.get(), image);
    if (!locked.ready()) {
        return;
    }
    const Pixels32& dst = locked.dst;
    const Pixels32& src = locked.src;
    // One buffer serves all runs. It is as wide as the clipped box, which is the most that one row
    // can need.
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(blit.right - blit.left));
    forEachRotatedRun(blit, [&](int ty, long long tx, long long u, long long v, std::size_t count) {
        if constexpr (Smooth) {
            pixel32::sampleBilinear(src, u, v, blit.c, blit.s, count, samples.data());
        } else {
            pixel32::sampleNearest(src, u, v, blit.c, blit.s, count, samples.data());
        }
        drawSamples(dst.row(ty) + tx, samples.data(), count, image->hasAlpha());
    });
}

// Draws a row of fetched source pixels for the rotated and scaled blits. Alpha 0 does not reach it
// from there, because the preparing methods refuse it. Pictures with their own alpha go first, as
// their pixels need weighing even at full painter alpha.
void Painter::drawSamples(std::uint32_t* dst, const std::uint32_t* samples, std::size_t count,
                          bool ownAlpha) const {
    if (ownAlpha) {
        pixel32::blendByAlpha(dst, samples, count, alpha_);
    } else if (alpha_ == 255) {
        pixel32::copyColour(dst, samples, count);
    } else {
        pixel32::blendRow(dst, samples, count, alpha_);
    }
}

void Painter::blitRotated(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                          int pivotX) {
    blitRotatedImpl<false>(image, angle, scale, x, y, pivotY, pivotX);
}

void Painter::blitRotatedSmooth(PixelBuffer* image, float angle, float scale, int x, int y,
                                int pivotY, int pivotX) {
    blitRotatedImpl<true>(image, angle, scale, x, y, pivotY, pivotX);
}

// Prepares a scaled blit: the clipped target area, the row step, and a table of source columns
// that is the same for every row. The target sizes are tested before they are used as divisors.
bool Painter::scaledBlitOf(const PixelBuffer* image, int srcX, int srcY, int srcW, int srcH,
                           int dstX, int dstY, int dstW, int dstH, ScaledBlit& out) const {
    if (image == nullptr || alpha_ == 0 || dstW <= 0 || dstH <= 0 ||
        !clipRect(dstX, dstY, dstW, dstH, out.span)) {
        return false;
    }
    // The steps are taken from the single-precision ratio, as the game has always drawn them.
    const long long stepX =
        static_cast<long long>(static_cast<float>(srcW) / static_cast<float>(dstW) * 1048576.0f);
    out.stepY =
        static_cast<long long>(static_cast<float>(srcH) / static_cast<float>(dstH) * 1048576.0f);
    // The start is the unclipped one. If the clip hides the first 5 columns of a blit at step 2,
    // the first drawn column still reads srcX + 10, so clipping does not shift the picture.
    const long long startX = static_cast<long long>(dstX) + originX_;
    out.startY = static_cast<long long>(dstY) + originY_;
    out.srcY = srcY;
    // The source column of every drawn column. The mapping only ever moves one way, so the
    // columns that fall inside the image form one run.
    const int sourceWidth = image->getWidth();
    out.columns.clear();
    out.first = -1;
    for (int i = 0; i < out.span.w; ++i) {
        const long long column = srcX + (((out.span.x + i - startX) * stepX) >> 20);
        if (column >= 0 && column < sourceWidth) {
            // Remembers how many columns of the span come before the image begins, so that
            // blitScaled can skip the same number in the target.
            if (out.first < 0) {
                out.first = i;
            }
            out.columns.push_back(static_cast<int>(column));
        } else if (out.first >= 0) {
            // Once the run has left the image it cannot come back, so the remaining columns need
            // no look.
            break;
        }
    }
    // With no column inside the image there is nothing to draw, and blitScaled returns before
    // locking.
    return !out.columns.empty();
}

void Painter::blitScaled(PixelBuffer* image, int srcX, int srcY, int srcW, int srcH, int dstX,
                         int dstY, int dstW, int dstH) {
    ScaledBlit blit;
    if (!scaledBlitOf(image, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, blit)) {
        return;
    }
    const LockedTargetAndImage locked(target_.get(), image);
    if (!locked.ready()) {
        return;
    }
    const Pixels32& dst = locked.dst;
    const Pixels32& src = locked.src;
    const std::size_t count = blit.columns.size();
    std::vector<std::uint32_t> samples(count);
    for (int row = 0; row < blit.span.h; ++row) {
        const long long sourceRow = blit.sourceRow(row);
        // Columns were checked in advance, but rows are checked here. A row outside the image is
        // skipped rather than ending the loop, since later rows may still fall inside.
        if (sourceRow < 0 || sourceRow >= src.height) {
            continue;
        }
        const std::uint32_t* s = src.row(static_cast<int>(sourceRow));
        const int* column = blit.columns.data();
        std::uint32_t* d = dst.row(blit.span.y + row) + blit.span.x + blit.first;
        if (!image->hasAlpha() && alpha_ == 255) {
            // The common shrink of an opaque picture: one pass, no samples kept.
            pixel32::copyColourFromColumns(d, s, column, count);
            continue;
        }
        // Gathers the chosen columns into a plain row, the form drawSamples takes.
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = s[column[i]];
        }
        drawSamples(d, samples.data(), count, image->hasAlpha());
    }
}

// Draws the current colour through a mask: each mask byte, joined with the painter's alpha, is the
// weight of the colour at that pixel. A mask byte of 0 leaves the target as it was.
void Painter::drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) {
    if (alpha_ == 0) {
        return;
    }
    forEachSourceRow(mask, x, y, srcX, srcY, w, h,
                     [this](std::uint32_t* d, const std::uint8_t* m, std::size_t n) {
                         for (std::size_t i = 0; i < n; ++i) {
                             const int weight = pixel32::weightOf(m[i], alpha_);
                             if (weight != 0) {
                                 d[i] = pixel32::blend(d[i], colour_, weight);
                             }
                         }
                     });
}

void Painter::drawMaskRect(ByteMask* mask, int x, int y, const Rect& srcRect) {
    drawMaskPart(mask, x, y, srcRect.x, srcRect.y, srcRect.w, srcRect.h);
}

void Painter::drawMask(ByteMask* mask, int x, int y) {
    if (mask != nullptr) {
        drawMaskPart(mask, x, y, 0, 0, mask->width(), mask->height());
    }
}

void Painter::copyChannelRect(PixelBuffer* image, int channel, int x, int y, const Rect& srcRect) {
    copyChannelPart(image, channel, x, y, srcRect.x, srcRect.y, srcRect.w, srcRect.h);
}

void Painter::copyChannel(PixelBuffer* image, int channel, int x, int y) {
    // As in the other whole-picture forms, null is caught here because the size is read from the
    // image before the call.
    if (image != nullptr) {
        copyChannelPart(image, channel, x, y, 0, 0, image->getWidth(), image->getHeight());
    }
}

void Painter::setChannelFromMaskRect(ByteMask* mask, int channel, int x, int y,
                                     const Rect& srcRect) {
    setChannelFromMaskPart(mask, channel, x, y, srcRect.x, srcRect.y, srcRect.w, srcRect.h);
}

void Painter::setChannelFromMask(ByteMask* mask, int channel, int x, int y) {
    if (mask != nullptr) {
        setChannelFromMaskPart(mask, channel, x, y, 0, 0, mask->width(), mask->height());
    }
}

void Painter::maxChannelRect(PixelBuffer* image, int channel, int x, int y, const Rect& srcRect) {
    maxChannelPart(image, channel, x, y, srcRect.x, srcRect.y, srcRect.w, srcRect.h);
}

void Painter::maxChannel(PixelBuffer* image, int channel, int x, int y) {
    if (image != nullptr) {
        maxChannelPart(image, channel, x, y, 0, 0, image->getWidth(), image->getHeight());
    }
}

// Turns a span into target coordinates, changing the arguments only on success. It asks for full
// alpha, both ends inside the clip and x2 to the right of x1; otherwise the span is not drawn at
// all.
bool Painter::clippedSpan(int& x1, int& x2, int& y) const {
    const long long left = static_cast<long long>(x1) + originX_;
    const long long right = static_cast<long long>(x2) + originX_;
    const long long row = static_cast<long long>(y) + originY_;
    if (alpha_ != 255 || !insideClip(left, row) || !insideClip(right, row) || right <= left) {
        return false;
    }
    x1 = static_cast<int>(left);
    x2 = static_cast<int>(right);
    y = static_cast<int>(row);
    return true;
}

void Painter::drawSpan(int x1, int x2, int y) {
    if (!clippedSpan(x1, x2, y)) {
        return;
    }
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    // x1 is included and x2 is not: a span from 3 to 7 fills columns 3, 4, 5 and 6.
    pixel32::fillColour(locked.pixels.row(y) + x1, static_cast<std::size_t>(x2 - x1), colour_);
}

void Painter::setColor(Color color) {
    colour_ = color.value;
}

Color Painter::getColor() const {
    return Color(colour_);
}

// The clamp lets the drawing methods compare with exactly 0 for nothing to draw and exactly 255
// for opaque.
void Painter::setAlpha(int alpha) {
    alpha_ = std::clamp(alpha, 0, 255);
}

int Painter::getAlpha() const {
    return alpha_;
}

// Moving the origin affects later drawing only. The clip is held in target coordinates and stays
// where it is.
void Painter::setOriginX(int x) {
    originX_ = x;
}

int Painter::getOriginX() const {
    return originX_;
}

void Painter::setOriginY(int y) {
    originY_ = y;
}

int Painter::getOriginY() const {
    return originY_;
}

void Painter::setOrigin(int x, int y) {
    setOriginX(x);
    setOriginY(y);
}

void Painter::translateX(int dx) {
    setOriginX(getOriginX() + dx);
}

void Painter::translateY(int dy) {
    setOriginY(getOriginY() + dy);
}

void Painter::translate(int dx, int dy) {
    translateX(dx);
    translateY(dy);
}

// The clip becomes the whole target, or an empty rectangle without a target, which no pixel can be
// inside.
void Painter::resetClip() {
    clip_ = {0, 0, target_ ? target_->getWidth() : 0, target_ ? target_->getHeight() : 0};
}

// Starts again from the whole target, so the new clip may be larger than the last one but never
// reaches outside the buffer. The rectangle is in target coordinates; the origin is not added.
void Painter::setClip(const Rect& rect) {
    resetClip();
    intersectClip(rect);
}

void Painter::setClipAt(int x, int y, int w, int h) {
    setClip({x, y, w, h});
}

void Painter::intersectClip(const Rect& rect) {
    // The result is written into clip_, so the old clip is copied first and not overwritten while
    // it is being read.
    const Rect current = clip_;
    current.intersect(rect, clip_);
}

void Painter::intersectClipAt(int x, int y, int w, int h) {
    intersectClip({x, y, w, h});
}

Rect Painter::getClip() const {
    return clip_;
}

PixelBuffer* Painter::getTarget() const {
    return target_.get();
}

void Painter::drawText(std::u16string_view text, int x, int y) {
    // Without a font the call does nothing. With one, the font draws through this painter.
    if (font_) {
        font_->drawText(*this, text, x, y);
    }
}

void Painter::setFont(GlyphSet* font) {
    font_.reset(font);
}

GlyphSet* Painter::getFont() const {
    return font_.get();
}
