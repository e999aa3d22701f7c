/*
 * Draws clipped rectangles of images, masks and single channels into a target whose pixels are
 * 32-bit words. Each Painter32 method rejects empty work, clips, locks target then source, builds
 * Pixels32 views and hands the rectangle row by row to a pixel32 function. Those row functions
 * know nothing of clipping or locks: they trust the pointers and the count they are given. Most
 * have an SSE2 loop for whole groups of pixels and a plain loop that finishes the row, or does all
 * of it where SSE2 is absent, so a change to one loop needs its match in the other.
 */
#include "framework/graphics/Painter32.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

JIGSAW_DEFINE_CLASS_INFO(Painter32, Painter)

Pixels32::Pixels32(const PixelBuffer* buffer) {
    // The tests run left to right, so the null check must stay first. The pitch has to divide by 4
    // because rows are stepped in whole pixels, not bytes.
    if (buffer == nullptr || buffer->getPixelFormat().bytesPerPixel != 4 ||
        buffer->getPixels() == nullptr || buffer->getPitch() % 4 != 0) {
        // Leaves the members as the class initialises them; callers have to ask valid() before
        // they take a row.
        return;
    }
    base = static_cast<std::uint32_t*>(buffer->getPixels());
    // Pitch is in bytes and stride in pixels: a pitch of 2560 gives a stride of 640. It may exceed
    // the width when rows are padded, so rows must be stepped by stride.
    stride = buffer->getPitch() / 4;
    width = buffer->getWidth();
    height = buffer->getHeight();
}

namespace pixel32 {

#if defined(__SSE2__)
namespace {

// Four pixels are worked on as two registers of eight 16-bit lanes (blue, green, red, alpha
// of two pixels each). Every blend is (d * (256 - w) + s * w) >> 8 per lane, which stays below
// 65536, so 16-bit lanes hold it exactly.
struct Wide {
    __m128i low;
    __m128i high;
};

inline Wide widen(__m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zero bytes turns each byte into a 16-bit lane with the same value; pixels
    // 0 and 1 go to low, 2 and 3 to high.
    return {_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)};
}

inline __m128i narrow(const Wide& lanes) {
    // The pack saturates to 0..255, reading lanes as signed. Blend results are already within a
    // byte after their shift by 8, so they pass unchanged.
    return _mm_packus_epi16(lanes.low, lanes.high);
}

// Lanes of blue, green and red; the alpha lanes are 0, so a weight built with it leaves the
// target's alpha byte as it was.
inline __m128i colourLanes() {
    // Arguments run from the highest lane down, so each 0 stands in lane 3 or 7, where a widened
    // pixel has its alpha.
    return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
}

// Each pixel's alpha lane copied to its four lanes.
inline __m128i spreadAlpha(__m128i lanes) {
    // The two shuffles each reach only one 64-bit half, that is one pixel, so both are needed.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i blendLanes(__m128i d, __m128i s, __m128i weight) {
    // Weights count in 256ths, so a weight of 0 keeps 256/256 of the target and returns it
    // exactly. That is what lets a zeroed alpha lane preserve the alpha byte.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    // With d = 200, s = 100 and weight 64 this is (200 * 192 + 100 * 64) >> 8 = 175. The shift has
    // to be the logical one: sums above 32767 would count as negative in an arithmetic shift.
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_mullo_epi16(s, weight)), 8);
}

inline __m128i load(const std::uint32_t* p) {
    // The unaligned load is required, since a clipped row may start at any pixel column and is
    // then aligned to 4 bytes only.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void store(std::uint32_t* p, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
}

// Four mask bytes as the weights of four pixels, each spread over blue, green and red.
inline Wide maskWeights(const std::uint8_t* mask, __m128i alpha) {
    std::uint32_t four;
    // Copying through memcpy reads exactly four bytes and asks no alignment of the mask pointer.
    std::memcpy(&four, mask, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    // bytes: m0 m1 m2 m3 in the low four 16-bit lanes.
    const __m128i weights = _mm_srli_epi16(_mm_mullo_epi16(bytes, alpha), 8);
    // Doubling the 16-bit weights and then the 32-bit pairs gives each pixel four equal lanes,
    // matching the layout widen makes.
    const __m128i pairs = _mm_unpacklo_epi16(weights, weights); // m0 m0 m1 m1 m2 m2 m3 m3
    const __m128i low = _mm_unpacklo_epi32(pairs, pairs);       // m0 x4, m1 x4
    const __m128i high = _mm_unpackhi_epi32(pairs, pairs);      // m2 x4, m3 x4
    return {_mm_and_si128(low, colourLanes()), _mm_and_si128(high, colourLanes())};
}

} // namespace
#endif

void fillColour(std::uint32_t* dst, std::size_t n, std::uint32_t colour) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(colour & kColourBits));
    // Written as i + 4 <= n because n is unsigned and n - 4 would wrap for short rows. With n = 10
    // two groups are stored and the loop below takes pixels 8 and 9.
    for (; i + 4 <= n; i += 4) {
        // Merges the target's own alpha bits with the new colour bits, which is why the target is
        // read even for a solid fill.
        store(dst + i, _mm_or_si128(_mm_and_si128(load(dst + i), alphaBits), colourBits));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = takeColour(dst[i], colour);
    }
}

void blendColour(std::uint32_t* dst, std::size_t n, std::uint32_t colour, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // One weight serves both halves, as the colour and a are the same for every pixel of the row.
    const __m128i weight = _mm_and_si128(_mm_set1_epi16(static_cast<short>(a)), colourLanes());
    const Wide source = widen(_mm_set1_epi32(static_cast<int>(colour)));
    for (; i + 4 <= n; i += 4) {
        const Wide d = widen(load(dst + i));
        store(dst + i, narrow({blendLanes(d.low, source.low, weight),
                               blendLanes(d.high, source.high, weight)}));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = blend(dst[i], colour, a);
    }
}

void copyColour(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    for (; i + 4 <= n; i += 4) {
        // andnot inverts its first operand, so it takes from the source everything except the
        // alpha bits.
        store(dst + i, _mm_or_si128(_mm_and_si128(load(dst + i), alphaBits),
                                    _mm_andnot_si128(alphaBits, load(src + i))));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = takeColour(dst[i], src[i]);
    }
}

void fadeOpaqueRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    // Unlike blendLanes, this rounds the two products down separately: d = 200, s = 100, a = 128
    // gives 200 - 100 + 50 = 150. The weight is not masked with colourLanes, so the alpha byte is
    // faded along with the colours.
    const auto fade = [&](__m128i d, __m128i s) {
        // d - floor(a d / 256) + floor(a s / 256) lies in -254..509; the pack holds it to a
        // byte.
        return _mm_add_epi16(_mm_sub_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(d, alpha), 8)),
                             _mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const Wide d = widen(load(dst + i));
        const Wide s = widen(load(src + i));
        store(dst + i, narrow({fade(d.low, s.low), fade(d.high, s.high)}));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = fadeOpaque(dst[i], src[i], a);
    }
}

void blendByAlpha(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    const __m128i zero = _mm_setzero_si128();
    // Source alpha scaled by the overall a: 128 with a = 255 gives 32640 >> 8 = 127. A target of
    // 200 under a source of 100 then becomes (200 * 129 + 100 * 127) >> 8 = 150. The source colour
    // is multiplied by the weight here, so it must not be premultiplied.
    const auto weightOfLanes = [&](__m128i s) {
        return _mm_and_si128(_mm_srli_epi16(_mm_mullo_epi16(spreadAlpha(s), alpha), 8),
                             colourLanes());
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i source = load(src + i);
        // Four fully transparent source pixels leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(source, 24), zero)) == 0xFFFF) {
            continue;
        }
        const Wide s = widen(source);
        const Wide d = widen(load(dst + i));
        store(dst + i, narrow({blendLanes(d.low, s.low, weightOfLanes(s.low)),
                               blendLanes(d.high, s.high, weightOfLanes(s.high))}));
    }
#endif
    for (; i < n; ++i) {
        const int weight = weightOf(static_cast<int>(src[i] >> 24), a);
        // A weight of 0 would change nothing, so the target pixel is neither read nor written.
        if (weight != 0) {
            dst[i] = blend(dst[i], src[i], weight);
        }
    }
}

void blendByMask(std::uint32_t* dst, const std::uint8_t* mask, std::size_t n, std::uint32_t colour,
                 int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    const Wide source = widen(_mm_set1_epi32(static_cast<int>(colour)));
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, mask + i, 4);
        // Skips the gaps of a mask four pixels at a time, without touching the target. A group
        // with even one non-zero byte is blended whole, its zero bytes giving weight 0.
        if (four == 0) {
            continue;
        }
        const Wide weight = maskWeights(mask + i, alpha);
        const Wide d = widen(load(dst + i));
        store(dst + i, narrow({blendLanes(d.low, source.low, weight.low),
                               blendLanes(d.high, source.high, weight.high)}));
    }
#endif
    for (; i < n; ++i) {
        const int weight = weightOf(mask[i], a);
        if (weight != 0) {
            dst[i] = blend(dst[i], colour, weight);
        }
    }
}

void copyBits(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, std::uint32_t bits) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Here and in maxBits, keep marks the bits taken from the source; in setByteFromMask it marks
    // the target bits that survive.
    const __m128i keep = _mm_set1_epi32(static_cast<int>(bits));
    for (; i + 4 <= n; i += 4) {
        store(dst + i, _mm_or_si128(_mm_andnot_si128(keep, load(dst + i)),
                                    _mm_and_si128(keep, load(src + i))));
    }
#endif
    for (; i < n; ++i) {
        // With bits 0x0000FF00, a target of 0x11223344 and a source of 0xAABBCCDD give 0x1122CC44.
        dst[i] = (dst[i] & ~bits) | (src[i] & bits);
    }
}

void maxBits(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, std::uint32_t bits) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(bits));
    for (; i + 4 <= n; i += 4) {
        // The other bytes of the source are 0, so the byte-wise maximum keeps the target's.
        store(dst + i, _mm_max_epu8(load(dst + i), _mm_and_si128(keep, load(src + i))));
    }
#endif
    for (; i < n; ++i) {
        // Compares the masked words as whole numbers, whereas the SSE2 loop compares byte by byte.
        // The two agree only while bits covers a single byte.
        dst[i] = std::max(dst[i] & bits, src[i] & bits) | (dst[i] & ~bits);
    }
}

void setByteFromMask(std::uint32_t* dst, const std::uint8_t* mask, std::size_t n, int shift) {
    // shift is the position of the byte's lowest bit, so it should be 0, 8, 16 or 24. The unsigned
    // literal keeps a shift by 24 well defined.
    const std::uint32_t bits = 0xFFu << shift;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~bits));
    // The shift is known only at run time, so it goes in a register for _mm_sll_epi32.
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m128i zero = _mm_setzero_si128();
    // Steps by 16 because one load of mask bytes feeds sixteen pixels; up to 15 are left for the
    // plain loop.
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        // A second widening puts each mask byte alone in a 32-bit lane, ready to be shifted into
        // its place in the pixel.
        const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        for (int k = 0; k < 4; ++k) {
            std::uint32_t* p = dst + i + 4 * k;
            store(p, _mm_or_si128(_mm_and_si128(load(p), keep), _mm_sll_epi32(words[k], count)));
        }
    }
#endif
    for (; i < n; ++i) {
        dst[i] = (dst[i] & ~bits) | (static_cast<std::uint32_t>(mask[i]) << shift);
    }
}

void setByte(std::uint32_t* dst, std::size_t n, int shift, std::uint32_t value) {
    const std::uint32_t bits = 0xFFu << shift;
    // Cutting value to one byte stops higher bits from spilling into the neighbouring channel.
    const std::uint32_t placed = (value & 0xFFu) << shift;
    for (std::size_t i = 0; i < n; ++i) {
        dst[i] = (dst[i] & ~bits) | placed;
    }
}

std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                       float fx, float fy) {
    // The four weights add up to 1 for fx and fy in 0..1. With fx = 0.25 and fy = 0.5 they are
    // 0.375, 0.125, 0.375 and 0.125, so a channel of 100 in p00 and p01 and 200 in p10 and p11
    // comes out as 125.
    const float w00 = (1.0f - fx) * (1.0f - fy);
    const float w10 = fx * (1.0f - fy);
    const float w01 = (1.0f - fx) * fy;
    const float w11 = fx * fy;
#if defined(__SSE2__)
    // The same single-precision products and sums, four channels at once.
    const __m128i zero = _mm_setzero_si128();
    const auto channels = [&](std::uint32_t p) {
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    };
    // The terms are added in the same order as in the plain version; floating-point sums can
    // differ when regrouped.
    __m128 sum = _mm_mul_ps(_mm_set1_ps(w00), channels(p00));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w10), channels(p10)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w01), channels(p01)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w11), channels(p11)));
    // Truncates toward zero, as the cast to an integer does in the plain version; a rounding
    // conversion would make the two differ.
    const __m128i whole = _mm_cvttps_epi32(sum);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(whole, zero), zero);
    const auto rgb = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed)) & kColourBits;
    // Alpha is not interpolated: the result carries that of p00, so the sum's alpha channel is
    // masked away.
    return (p00 & kAlphaBits) | rgb;
#else
    std::uint32_t result = p00 & kAlphaBits;
    for (int shift = 0; shift < 24; shift += 8) {
        const float sum = w00 * static_cast<float>((p00 >> shift) & 0xFFu) +
                          w10 * static_cast<float>((p10 >> shift) & 0xFFu) +
                          w01 * static_cast<float>((p01 >> shift) & 0xFFu) +
                          w11 * static_cast<float>((p11 >> shift) & 0xFFu);
        result |= static_cast<std::uint32_t>(sum) << shift;
    }
    return result;
#endif
}

} // namespace pixel32

Painter32::Painter32(PixelBuffer* target)
    : Painter(target) {}

void Painter32::blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) {
    if (image == nullptr || alpha_ == 0) {
        return;
    }
    Span span;
    // The rectangle is limited by the image's size as well, and from here on only span is used,
    // since the raw arguments may reach outside either buffer.
    if (!clipToSource(x, y, srcX, srcY, w, h, image->getWidth(), image->getHeight(), span)) {
        return;
    }
    // The locks must come before the Pixels32 views, which read the pixel pointer once, when they
    // are built. Both locks last until the method returns.
    ScopedLock<PixelBuffer> targetLock(target_.get());
    ScopedLock<PixelBuffer> imageLock(image);
    const Pixels32 dst(target_.get());
    const Pixels32 src(image);
    if (!targetLock.locked() || !imageLock.locked() || !dst.valid() || !src.valid()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        std::uint32_t* d = dst.row(span.y + row) + span.x;
        const std::uint32_t* s = src.row(span.srcY + row) + span.srcX;
        // An image with alpha takes the blending path even at full alpha_, since its own pixels
        // may still be transparent.
        if (image->hasAlpha()) {
            pixel32::blendByAlpha(d, s, n, alpha_);
        } else if (alpha_ == 255) {
            // Full opacity is a case of its own because fading only approximates a copy: at a =
            // 255 a source of 100 over a target of 0 would give 99.
            pixel32::copyColour(d, s, n);
        } else {
            pixel32::fadeOpaqueRow(d, s, n, alpha_);
        }
    }
}

void Painter32::drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) {
    if (mask == nullptr || alpha_ == 0) {
        return;
    }
    Span span;
    if (!clipToSource(x, y, srcX, srcY, w, h, mask->width(), mask->height(), span)) {
        return;
    }
    ScopedLock<PixelBuffer> targetLock(target_.get());
    ScopedLock<ByteMask> maskLock(mask);
    const Pixels32 dst(target_.get());
    if (!targetLock.locked() || !maskLock.locked() || !dst.valid() || mask->bytes() == nullptr) {
        return;
    }
    for (int row = 0; row < span.h; ++row) {
        // The mask supplies only coverage; the colour is the painter's current colour_, and alpha_
        // scales each mask byte.
        pixel32::blendByMask(dst.row(span.y + row) + span.x, mask->row(span.srcY + row) + span.srcX,
                             static_cast<std::size_t>(span.w), colour_, alpha_);
    }
}

void Painter32::copyChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                                int w, int h) {
    // A channel without bits gives 0, which ends the call before anything is locked. alpha_ plays
    // no part in the channel operations, so they work even when it is 0.
    const std::uint32_t bits = pixel32::channelBits(channel);
    Span span;
    if (image == nullptr || bits == 0 ||
        !clipToSource(x, y, srcX, srcY, w, h, image->getWidth(), image->getHeight(), span)) {
        return;
    }
    ScopedLock<PixelBuffer> targetLock(target_.get());
    ScopedLock<PixelBuffer> imageLock(image);
    const Pixels32 dst(target_.get());
    const Pixels32 src(image);
    if (!targetLock.locked() || !imageLock.locked() || !dst.valid() || !src.valid()) {
        return;
    }
    for (int row = 0; row < span.h; ++row) {
        pixel32::copyBits(dst.row(span.y + row) + span.x, src.row(span.srcY + row) + span.srcX,
                          static_cast<std::size_t>(span.w), bits);
    }
}

void Painter32::setChannelFromMaskPart(ByteMask* mask, int channel, int x, int y, int srcX,
                                       int srcY, int w, int h) {
    Span span;
    // Testing channelBits first means channelShift is asked only about a channel that has bits.
    if (mask == nullptr || pixel32::channelBits(channel) == 0 ||
        !clipToSource(x, y, srcX, srcY, w, h, mask->width(), mask->height(), span)) {
        return;
    }
    ScopedLock<PixelBuffer> targetLock(target_.get());
    ScopedLock<ByteMask> maskLock(mask);
    const Pixels32 dst(target_.get());
    // A mask has no Pixels32 view, so its byte pointer is tested directly, and only after the
    // lock.
    if (!targetLock.locked() || !maskLock.locked() || !dst.valid() || mask->bytes() == nullptr) {
        return;
    }
    for (int row = 0; row < span.h; ++row) {
        pixel32::setByteFromMask(dst.row(span.y + row) + span.x,
                                 mask->row(span.srcY + row) + span.srcX,
                                 static_cast<std::size_t>(span.w), channelShift(channel));
    }
}

void Painter32::maxChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                               int w, int h) {
    const std::uint32_t bits = pixel32::channelBits(channel);
    Span span;
    if (image == nullptr || bits == 0 ||
        !clipToSource(x, y, srcX, srcY, w, h, image->getWidth(), image->getHeight(), span)) {
        return;
    }
    ScopedLock<PixelBuffer> targetLock(target_.get());
    ScopedLock<PixelBuffer> imageLock(image);
    const Pixels32 dst(target_.get());
    const Pixels32 src(image);
    if (!targetLock.locked() || !imageLock.locked() || !dst.valid() || !src.valid()) {
        return;
    }
    for (int row = 0; row < span.h; ++row) {
        // The channel can only rise, so repeating the call with the same image and rectangle
        // changes nothing further.
        pixel32::maxBits(dst.row(span.y + row) + span.x, src.row(span.srcY + row) + span.srcX,
                         static_cast<std::size_t>(span.w), bits);
    }
}
