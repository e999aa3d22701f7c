#pragma once

#include "framework/graphics/painters/Painter.h"

#include <cstddef>
#include <cstdint>

// Draws into 32-bit 0xAARRGGBB buffers: decoded pictures, piece images, drawer and dialog
// buffers, and the screen at 32 bits. It keeps the painter's own drawing and replaces the hot
// paths (blits, masks and the channel copies) with row kernels that work on several pixels at
// a step; the results are exactly those of the per-pixel rules in pixel32 below.
class Painter32 : public Painter {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Painter32(PixelBuffer* target);

    void blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) override;
    void drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) override;
    void copyChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY, int w,
                         int h) override;
    void setChannelFromMaskPart(ByteMask* mask, int channel, int x, int y, int srcX, int srcY,
                                int w, int h) override;
    void maxChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY, int w,
                        int h) override;

private:
    // A row kernel that combines one channel's bits of a source row into a target row.
    using ChannelKernel = void (*)(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                                   std::uint32_t bits);
    // The channel copy and maximum: a number that is no channel changes nothing.
    void combineChannel(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY, int w,
                        int h, ChannelKernel kernel);
};

// The pixels of a locked 32-bit buffer. Empty (no pixels) for any other buffer.
struct Pixels32 {
    explicit Pixels32(const PixelBuffer* buffer);

    bool valid() const { return base != nullptr; }
    std::uint32_t* row(int y) const { return base + static_cast<std::ptrdiff_t>(y) * stride; }

    std::uint32_t* base = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    int width = 0;
    int height = 0;
};

// The 32-bit pixel arithmetic, one pixel at a time, and the row kernels built on it.
namespace pixel32 {

constexpr std::uint32_t kAlphaBits = 0xFF000000u;
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

// d + floor((s - d) * weight / 256) on red, green and blue; the alpha byte stays d's. Written
// as (d * (256 - weight) + s * weight) / 256, which is the same value and never negative, so
// red and blue share one 32-bit product without carrying into each other.
inline std::uint32_t blend(std::uint32_t d, std::uint32_t s, int weight) {
    const std::uint32_t keep = 256u - static_cast<std::uint32_t>(weight);
    const std::uint32_t take = static_cast<std::uint32_t>(weight);
    const std::uint32_t redBlue =
        (((d & 0x00FF00FFu) * keep + (s & 0x00FF00FFu) * take) >> 8) & 0x00FF00FFu;
    const std::uint32_t green =
        (((d & 0x0000FF00u) * keep + (s & 0x0000FF00u) * take) >> 8) & 0x0000FF00u;
    return (d & kAlphaBits) | redBlue | green;
}

// s's red, green and blue with d's alpha: the opaque form of every colour operation.
inline std::uint32_t takeColour(std::uint32_t d, std::uint32_t s) {
    return (d & kAlphaBits) | (s & kColourBits);
}

// An image without its own alpha drawn at alpha 0 < a < 255: every byte, alpha included,
// becomes d + floor(a * s / 256) - floor(a * d / 256), held to 0..255.
inline std::uint32_t fadeOpaque(std::uint32_t d, std::uint32_t s, int a) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int db = static_cast<int>((d >> shift) & 0xFFu);
        const int sb = static_cast<int>((s >> shift) & 0xFFu);
        int value = db + ((a * sb) >> 8) - ((a * db) >> 8);
        value = value < 0 ? 0 : (value > 255 ? 255 : value);
        result |= static_cast<std::uint32_t>(value) << shift;
    }
    return result;
}

// The weight of a source alpha (or mask byte) at painter alpha a: at most 254.
inline int weightOf(int sourceAlpha, int a) {
    return (sourceAlpha * a) >> 8;
}

// Bit mask of a channel's byte, 0 for a number that is no channel.
inline std::uint32_t channelBits(int channel) {
    const int shift = channelShift(channel);
    return shift < 0 ? 0u : 0xFFu << shift;
}

// Whether the row kernels may use the widest instructions the processor has (AVX2) where
// they have such a form; on by default. Returns the setting it replaces. Every form gives
// the same results; tests switch this off to hold the narrower ones to the rules too.
bool useWideKernels(bool enabled);

// Row kernels: n pixels from dst (and src or mask) onwards.
// The colour's red, green and blue, each pixel keeping its alpha.
void fillColour(std::uint32_t* dst, std::size_t n, std::uint32_t colour);
// blend(d, colour, a) with 0 < a < 255.
void blendColour(std::uint32_t* dst, std::size_t n, std::uint32_t colour, int a);
// takeColour(d, s) for every pixel.
void copyColour(std::uint32_t* dst, const std::uint32_t* src, std::size_t n);
// takeColour(d, row[columns[i]]) for every pixel: a shrunk or stretched row of a picture.
void copyColourFromColumns(std::uint32_t* dst, const std::uint32_t* row, const int* columns,
                           std::size_t n);
// fadeOpaque(d, s, a) with 0 < a < 255.
void fadeOpaqueRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a);
// blend(d, s, a) with 0 < a < 255 for every pixel.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a);
// blend(d, s, weightOf(alpha of s, a)), pixels of weight 0 untouched.
void blendByAlpha(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a);
// blend(d, colour, weightOf(m, a)) for mask bytes m, pixels of weight 0 untouched.
void blendByMask(std::uint32_t* dst, const std::uint8_t* mask, std::size_t n, std::uint32_t colour,
                 int a);
// The bits of `bits` (one channel's byte) taken from src, or the larger of dst's and src's.
void copyBits(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, std::uint32_t bits);
void maxBits(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, std::uint32_t bits);
// The byte at `shift` becomes the mask byte.
void setByteFromMask(std::uint32_t* dst, const std::uint8_t* mask, std::size_t n, int shift);
// The byte at `shift` becomes value (0..255).
void setByte(std::uint32_t* dst, std::size_t n, int shift, std::uint32_t value);

// One bilinear sample from four neighbours, weighted in single precision: each of red, green
// and blue is the truncated sum w00 * p00 + w10 * p10 + w01 * p01 + w11 * p11, added in that
// order. The alpha byte of the result is p00's.
std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                       float fx, float fy);

// n samples of src along a line of 12.20 fixed-point source positions (u, v), stepping by
// (du, dv); every position must lie inside the source. Nearest takes the pixel at (u >> 20,
// v >> 20); bilinear weighs it with its right and lower neighbours, except in the last source
// column and row, where it takes the nearest pixel.
void sampleNearest(const Pixels32& src, long long u, long long v, long long du, long long dv,
                   std::size_t n, std::uint32_t* out);
void sampleBilinear(const Pixels32& src, long long u, long long v, long long du, long long dv,
                    std::size_t n, std::uint32_t* out);

} // namespace pixel32

// Keeps a buffer or mask locked for one drawing operation.
template <typename Lockable>
class ScopedLock {
public:
    explicit ScopedLock(Lockable* object)
        : object_(object)
        , locked_(object != nullptr && object->lock()) {}
    ~ScopedLock() {
        if (locked_) {
            object_->unlock();
        }
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    bool locked() const { return locked_; }

private:
    Lockable* object_;
    bool locked_;
};
