#pragma once

#include "framework/core/objects/Color.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class GlyphSet;

// Draws into one pixel buffer, its target, with the state every widget draws through: a colour,
// an alpha, an origin added to every drawing position and a clip rectangle in target
// coordinates.
//
// The rules below hold for every pixel format:
// - Integer positions are moved by the origin first; source coordinates never are.
// - Rectangles (fills, blits, masks, channel copies) are cut to the clip, and the source start
//   moves by as much as was cut on the left and top. Blit and mask sources are also cut to the
//   source's own size, moving the destination with them.
// - A single pixel is drawn only inside the clip; a line only when both of its ends are inside
//   (no partial clipping).
// - Alpha 0 draws nothing; 255 takes the opaque form. The channel operations ignore alpha.
// - Channels are numbered 0 alpha, 1 red, 2 green, 3 blue; any other number changes nothing.
//
// The implementations here work on 32-bit 0xAARRGGBB pixels and are the ones the 32-bit
// painter keeps. A 16-bit painter replaces the operations that touch pixels; everything that
// only computes geometry and calls other operations (the point and rectangle wrappers,
// drawRect, drawPolygon, fillPolygon, the state) is shared by both.
class Painter : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    ~Painter() override;

    // fillRectAt(0, 0, target width, target height).
    virtual void clear();
    // One pixel in the colour at the alpha.
    virtual void setPixel(int x, int y);
    // One channel of one pixel becomes the low byte of value.
    virtual void setPixelChannel(int channel, int value, int x, int y);

    // Bresenham lines in the colour, both ends drawn. The point form rounds to the nearest
    // pixel, halves to even.
    virtual void drawLineBetween(const PointF& point1, const PointF& point2);
    virtual void drawLine(int x1, int y1, int x2, int y2);
    // The same lines, each pixel getting setPixelChannel.
    virtual void drawChannelLineBetween(int channel, int value, const PointF& point1,
                                        const PointF& point2);
    virtual void drawChannelLine(int channel, int value, int x1, int y1, int x2, int y2);
    // A smooth line between float ends: two pixels across the line per step, each blended
    // with the colour by its own coverage (the alpha only decides whether to draw at all).
    virtual void drawLineFBetween(const PointF& point1, const PointF& point2);
    virtual void drawLineF(float x1, float y1, float x2, float y2);

    // Outline and filled rectangles.
    virtual void drawRect(const Rect& rect);
    virtual void drawRectAt(int x, int y, int w, int h);
    virtual void fillRect(const Rect& rect);
    virtual void fillRectAt(int x, int y, int w, int h);

    // One channel of a rectangle becomes the low byte of value.
    virtual void fillChannelAt(int channel, int value, int x, int y, int w, int h);
    virtual void fillChannel(int channel, int value, const Rect& rect);
    virtual void fillChannelAll(int channel, int value);

    // Outline through the polygon's points, smooth lines for the slanted segments when asked.
    virtual void drawPolygon(const Polygon& polygon, bool smooth);
    // The polygon filled in the colour; partly covered edge pixels at a reduced alpha when
    // anti-aliased. The polygon's points are in drawing coordinates (the origin applies).
    virtual void fillPolygon(const Polygon& polygon, bool antialias);
    // The polygon written straight into one channel of a 32-bit target, at target
    // coordinates (no origin, no clip); marks the target changed.
    virtual void fillPolygonChannel(int channel, int value, const Polygon& polygon, bool antialias);

    // Image copies and blends: the source rectangle (srcX, srcY, w, h) to (x, y).
    virtual void blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h);
    virtual void blitRect(PixelBuffer* image, int x, int y, const Rect& srcRect);
    virtual void blit(PixelBuffer* image, int x, int y);

    // The image turned by angle (radians, positive counter-clockwise on screen) and scaled by
    // scale about its pixel (pivotX, pivotY), which lands at (x + pivotX, y + pivotY). Note the
    // argument order: the pivot's y comes before its x. The smooth form samples bilinearly.
    // A scale of 0 or below draws nothing.
    virtual void blitRotated(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                             int pivotX);
    virtual void blitRotatedSmooth(PixelBuffer* image, float angle, float scale, int x, int y,
                                   int pivotY, int pivotX);
    // The source rectangle stretched onto the destination rectangle, nearest pixel.
    virtual void blitScaled(PixelBuffer* image, int srcX, int srcY, int srcW, int srcH, int dstX,
                            int dstY, int dstW, int dstH);

    // The colour through a mask: each byte weights the alpha.
    virtual void drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h);
    virtual void drawMaskRect(ByteMask* mask, int x, int y, const Rect& srcRect);
    virtual void drawMask(ByteMask* mask, int x, int y);

    // One channel copied from the same channel of an image.
    virtual void copyChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                                 int w, int h) = 0;
    virtual void copyChannelRect(PixelBuffer* image, int channel, int x, int y,
                                 const Rect& srcRect);
    virtual void copyChannel(PixelBuffer* image, int channel, int x, int y);

    // Mask bytes written into one channel.
    virtual void setChannelFromMaskPart(ByteMask* mask, int channel, int x, int y, int srcX,
                                        int srcY, int w, int h) = 0;
    virtual void setChannelFromMaskRect(ByteMask* mask, int channel, int x, int y,
                                        const Rect& srcRect);
    virtual void setChannelFromMask(ByteMask* mask, int channel, int x, int y);

    // One channel becomes the larger of its own value and the image's.
    virtual void maxChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                                int w, int h) = 0;
    virtual void maxChannelRect(PixelBuffer* image, int channel, int x, int y, const Rect& srcRect);
    virtual void maxChannel(PixelBuffer* image, int channel, int x, int y);

    // Pixels x1 <= x < x2 of row y take the colour, only at alpha 255 and only when both ends
    // lie in the clip.
    virtual void drawSpan(int x1, int x2, int y);

    // The text in the painter's font, drawn with this painter from the pen position (x, y);
    // nothing is drawn without a font.
    virtual void drawText(std::u16string_view text, int x, int y);

    virtual void setColor(Color color);
    virtual Color getColor() const;
    // Clamped to 0..255.
    virtual void setAlpha(int alpha);
    virtual int getAlpha() const;

    virtual void setOriginX(int x);
    virtual int getOriginX() const;
    virtual void setOriginY(int y);
    virtual int getOriginY() const;
    virtual void setOrigin(int x, int y);
    virtual void translateX(int dx);
    virtual void translateY(int dy);
    virtual void translate(int dx, int dy);

    // The clip is always inside the target: setClip cuts the given rectangle to it.
    virtual void resetClip();
    virtual void setClip(const Rect& rect);
    virtual void setClipAt(int x, int y, int w, int h);
    virtual void intersectClip(const Rect& rect);
    virtual void intersectClipAt(int x, int y, int w, int h);
    virtual Rect getClip() const;

    virtual PixelBuffer* getTarget() const;

    // The painter keeps a reference to its font, taken before the old one is let go.
    virtual void setFont(GlyphSet* font);
    virtual GlyphSet* getFont() const;

protected:
    explicit Painter(PixelBuffer* target);

    // A rectangle of drawing after the origin and clip rules: target position, source
    // position and size, all in pixels.
    struct Span {
        int x = 0;
        int y = 0;
        int srcX = 0;
        int srcY = 0;
        int w = 0;
        int h = 0;
    };
    // Moves (x, y) by the origin, cuts the source rectangle to a source of sourceW x sourceH
    // (no source cut when sourceW is negative) and the destination to the clip, shifting the
    // other side along. False when nothing is left.
    bool clipToSource(int x, int y, int srcX, int srcY, int w, int h, int sourceW, int sourceH,
                      Span& out) const;
    bool clipRect(int x, int y, int w, int h, Span& out) const {
        return clipToSource(x, y, 0, 0, w, h, -1, -1, out);
    }
    // Whether the target pixel (x, y), origin already applied, is inside the clip. Wide enough
    // for positions moved by the origin past the int limits.
    bool insideClip(long long x, long long y) const {
        return x >= clip_.x && y >= clip_.y && x < clip_.right() && y < clip_.bottom();
    }
    // The target pixel of drawing position (x, y); false when it lies outside the clip.
    bool clippedPixel(int x, int y, int& targetX, int& targetY) const;
    // A line's ends moved to target positions; false unless both lie inside the clip, in which
    // case every pixel between them does too.
    bool clippedLineEnds(int& x1, int& y1, int& x2, int& y2) const;
    // A span's ends and row moved to target positions; false unless the alpha is 255, both
    // ends lie inside the clip and the span is not empty.
    bool clippedSpan(int& x1, int& x2, int& y) const;
    // A smooth line's ends moved by the origin; false when the alpha is 0, an end rounds to a
    // pixel outside the clip or the line has no length.
    bool smoothLineEnds(float& x1, float& y1, float& x2, float& y2) const;

    // Bresenham's steps from (x1, y1) to (x2, y2), both ends included; plot gets each pixel.
    template <typename Plot>
    static void bresenham(int x1, int y1, int x2, int y2, Plot plot);
    // The pixels of a smooth line between ends already moved by the origin, in a target of
    // width x height: plot gets each pixel with its weight, 0 to 255. Defined in
    // PainterRows.h.
    template <typename Plot>
    static void walkSmoothLine(float x1, float y1, float x2, float y2, int width, int height,
                               Plot plot);

    // Where a rotated blit draws: the turned image's bounding box cut to the clip, and the
    // 12.20 fixed-point source position of its first pixel with the steps along a row (c, s)
    // and from row to row (-s, c).
    struct RotatedBlit {
        long long left = 0;
        long long top = 0;
        long long right = 0;
        long long bottom = 0;
        long long rowU = 0;
        long long rowV = 0;
        long long c = 0;
        long long s = 0;
        long long limitU = 0;
        long long limitV = 0;
    };
    // False when nothing would be drawn: no image, alpha 0, a scale or angle out of range, an
    // empty image or a box outside the clip.
    bool rotatedBlitOf(const PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                       int pivotX, RotatedBlit& out) const;
    // For each row of the box, the run of its pixels whose source position falls inside the
    // image: run(target row, target column of the first, its u, its v, count). Defined in
    // PainterRows.h.
    template <typename Run>
    static void forEachRotatedRun(const RotatedBlit& blit, Run run);

    // Where a stretched blit draws: the destination cut to the clip, and for the run of its
    // columns that fall inside the source, each one's source column.
    struct ScaledBlit {
        Span span;
        int first = 0; // the run's first column, counted from span.x
        std::vector<int> columns;
        long long srcY = 0;
        long long startY = 0;
        long long stepY = 0;
        // The source row of the cut destination's row `row`; outside the source when it is
        // below 0 or not below the source's height.
        long long sourceRow(int row) const {
            return srcY + (((span.y + row - startY) * stepY) >> 20);
        }
    };
    // False when nothing would be drawn.
    bool scaledBlitOf(const PixelBuffer* image, int srcX, int srcY, int srcW, int srcH, int dstX,
                      int dstY, int dstW, int dstH, ScaledBlit& out) const;

    // The row walks of the rectangle operations: the rectangle is cut by the rules above, the
    // buffers are locked around the work, and rows is called once a row with the target's
    // pixels (and the source's pixels or mask bytes) from the rectangle's left edge and the
    // row's length. Nothing is called when the cut leaves nothing, the source is null or a
    // buffer cannot be locked. The plain forms draw into a 32-bit target from a 32-bit
    // PixelBuffer or a ByteMask; the Of forms name the target's pixel view (Pixels32 or
    // Pixels16) and take a MemoryBuffer16 source too. Defined in PainterRows.h.
    template <typename Rows>
    void forEachTargetRow(int x, int y, int w, int h, Rows rows);
    template <typename Source, typename Rows>
    void forEachSourceRow(Source* source, int x, int y, int srcX, int srcY, int w, int h,
                          Rows rows);
    template <typename TargetPixels, typename Rows>
    void forEachTargetRowOf(int x, int y, int w, int h, Rows rows);
    template <typename TargetPixels, typename Source, typename Rows>
    void forEachSourceRowOf(Source* source, int x, int y, int srcX, int srcY, int w, int h,
                            Rows rows);

    std::uint32_t colour_ = 0;
    int alpha_ = 255;
    Rect clip_;
    int originX_ = 0;
    int originY_ = 0;
    Holder<PixelBuffer> target_;
    Holder<GlyphSet> font_;

private:
    // A line of the colour or channel kind: the ends moved by the origin, nothing unless both
    // lie in the clip, and plot given each pixel of the line in the locked target.
    template <typename Plot>
    void drawClippedLine(int x1, int y1, int x2, int y2, Plot plot);
    // Source pixels sampled by a rotated or scaled blit, drawn onto a run of the target: by
    // their own alpha and the painter's, or as opaque.
    void drawSamples(std::uint32_t* dst, const std::uint32_t* samples, std::size_t count,
                     bool ownAlpha) const;
    template <bool Smooth>
    void blitRotatedImpl(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                         int pivotX);
};
