#pragma once

#include "framework/graphics/painters/Painter.h"

#include <cstddef>
#include <cstdint>

// Draws into 16-bit RGB565 buffers: the screen's back buffer when the display runs at 16 bits,
// and 16-bit memory buffers. Pictures stay 32-bit; a blit draws from the picture's 16-bit copy,
// made on first use and made again only after the picture was changed.
//
// The colour is kept as it was set, beside its packed RGB565 form, so a colour read back with
// getColor and set again is the same colour. Blends work on the 5-6-5 fields in their own units
// and never touch the alpha plane; the channel operations write the fields (channel 0 the
// alpha plane, which the screen does not have).
class Painter16 : public Painter {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Painter16(PixelBuffer* target);

    void setPixel(int x, int y) override;
    // Channel 0 writes the alpha plane; 1, 2 and 3 set the red, green or blue field to the
    // low 5, 6 or 5 bits of value.
    void setPixelChannel(int channel, int value, int x, int y) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawChannelLine(int channel, int value, int x1, int y1, int x2, int y2) override;
    void drawLineF(float x1, float y1, float x2, float y2) override;
    void fillRectAt(int x, int y, int w, int h) override;
    // Channels 1-3 set their field to the low bits of value; channel 0 changes nothing; any
    // other number clears the whole pixels of the rectangle.
    void fillChannelAt(int channel, int value, int x, int y, int w, int h) override;

    void blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) override;
    // There is no bilinear sampling at 16 bits: the smooth form is the nearest-pixel one.
    void blitRotated(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                     int pivotX) override;
    void blitRotatedSmooth(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                           int pivotX) override;
    void blitScaled(PixelBuffer* image, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY,
                    int dstW, int dstH) override;
    void drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) override;

    // The channel copies between pictures have no 16-bit form: they change nothing.
    void copyChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY, int w,
                         int h) override;
    void setChannelFromMaskPart(ByteMask* mask, int channel, int x, int y, int srcX, int srcY,
                                int w, int h) override;
    void maxChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY, int w,
                        int h) override;

    // The run in the packed colour, under the same conditions as at 32 bits.
    void drawSpan(int x1, int x2, int y) override;

    // Keeps the colour as given and packs it for drawing.
    void setColor(Color color) override;
    std::uint16_t packedColour() const { return packed_; }

    // The 16-bit copy a blit of `image` draws from, brought up to date first; null for an
    // image that is not a 32-bit picture or whose copy cannot be had.
    virtual MemoryBuffer16* prepareSource(PixelBuffer* image);

private:
    template <bool Smooth>
    void blitRotatedImpl(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                         int pivotX);
    // Sampled source pixels with their alpha bytes, drawn onto a run of the target by the
    // rules of the rotated and scaled blits.
    void drawSamples(std::uint16_t* dst, const std::uint16_t* samples, const std::uint8_t* alphas,
                     std::size_t count, bool ownAlpha) const;

    std::uint16_t packed_ = 0;
};

// One row of a 16-bit buffer: its pixels and, when the buffer has one, its alpha plane bytes.
// Moving the row moves both.
struct Row16 {
    std::uint16_t* pixels = nullptr;
    std::uint8_t* alpha = nullptr;

    Row16 operator+(std::ptrdiff_t offset) const {
        return {pixels + offset, alpha ? alpha + offset : nullptr};
    }
};

// The pixels of a locked 16-bit buffer, with its alpha plane when it has one (a screen buffer
// has none). Empty (no pixels) for any other buffer.
struct Pixels16 {
    explicit Pixels16(const PixelBuffer* buffer);

    bool valid() const { return base != nullptr; }
    Row16 row(int y) const {
        return {base + static_cast<std::ptrdiff_t>(y) * stride,
                alpha ? alpha + static_cast<std::ptrdiff_t>(y) * width : nullptr};
    }

    std::uint16_t* base = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    std::uint8_t* alpha = nullptr;
    int width = 0;
    int height = 0;
};

// The 16-bit pixel arithmetic, one pixel at a time, and the row kernels built on it.
namespace pixel16 {

// Each of red (0-31), green (0-63) and blue (0-31) becomes d + floor((s - d) * weight / 256),
// in the field's own units. Written as (d * (256 - weight) + s * weight) / 256, the same value
// and never negative.
inline std::uint16_t blend(std::uint16_t d, std::uint16_t s, int weight) {
    // The three fields spread into 16-bit lanes of one 64-bit word, where the products of a
    // weight up to 256 cannot reach the next lane.
    const auto spread = [](std::uint32_t p) {
        return (static_cast<std::uint64_t>(p >> 11) << 32) |
               (static_cast<std::uint64_t>((p >> 5) & 0x3Fu) << 16) | (p & 0x1Fu);
    };
    const std::uint64_t keep = 256u - static_cast<std::uint64_t>(weight);
    const std::uint64_t take = static_cast<std::uint64_t>(weight);
    const std::uint64_t lanes =
        ((spread(d) * keep + spread(s) * take) >> 8) & 0x000000FF00FF00FFull;
    return static_cast<std::uint16_t>(((lanes >> 32) << 11) | (((lanes >> 16) & 0x3Fu) << 5) |
                                      (lanes & 0x1Fu));
}

// The weight of a source alpha (or mask byte) at painter alpha a: at most 254.
inline int weightOf(int sourceAlpha, int a) {
    return (sourceAlpha * a) >> 8;
}

// Row kernels: n pixels from dst (and src, its alpha bytes or a mask) onwards.
// Every pixel becomes the colour.
void fillColour(std::uint16_t* dst, std::size_t n, std::uint16_t colour);
// blend(d, colour, a) for every pixel.
void blendColour(std::uint16_t* dst, std::size_t n, std::uint16_t colour, int a);
// blend(d, s, a) for every pixel.
void blendRow(std::uint16_t* dst, const std::uint16_t* src, std::size_t n, int a);
// blend(d, s, weightOf(A, a)) for the source's alpha bytes A; pixels of weight 0 untouched.
void blendByAlpha(std::uint16_t* dst, const std::uint16_t* src, const std::uint8_t* alpha,
                  std::size_t n, int a);
// A picture with its own alpha at full painter alpha, taken four pixels at a time from the
// start: a group whose alpha bytes are all 0 is left, one whose bytes are all 255 is copied,
// and in any other group each pixel is blend(d, s, A), so an opaque pixel beside soft ones
// is blended at 255 (0 towards 31 gives 30). The one to three pixels after the last whole
// group are taken singly: 0 leaves, 255 copies, anything else blends.
void blendByOwnAlpha(std::uint16_t* dst, const std::uint16_t* src, const std::uint8_t* alpha,
                     std::size_t n);
// blend(d, colour, weightOf(m, a)) for mask bytes m; pixels of weight 0 untouched.
void blendByMask(std::uint16_t* dst, const std::uint8_t* mask, std::size_t n, std::uint16_t colour,
                 int a);

} // namespace pixel16
