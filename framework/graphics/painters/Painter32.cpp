/*
 * Draws 32-bit pictures and masks onto a 32-bit target, and holds the row kernels that do the
 * pixel work. A Painter32 method picks a kernel by the picture's own alpha and the painter's, then
 * hands it to forEachSourceRow, which calls it with a run of target pixels, the matching source
 * run and a count. With SSE2 most kernels take whole groups in a wide loop and pass the same index
 * on to a one-pixel loop for the rest, so both loops must follow one rule. blendByAlpha and
 * sampleBilinear can also go through AVX2 forms, chosen by the processor check and the shared
 * wideKernels switch.
 */
#include "framework/graphics/painters/Painter32.h"

#include "framework/graphics/painters/PainterRows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

JIGSAW_DEFINE_CLASS_INFO(Painter32, Painter)

Pixels32::Pixels32(const PixelBuffer* buffer) {
    // The null test comes first because the other conditions call through the pointer. The pitch
    // must divide by 4 since rows are stepped in whole pixels; on any failure the members keep
    // their defaults.
    if (buffer == nullptr || buffer->getPixelFormat().bytesPerPixel != 4 ||
        buffer->getPixels() == nullptr || buffer->getPitch() % 4 != 0) {
        return;
    }
    base = static_cast<std::uint32_t*>(buffer->getPixels());
    // The stride counts pixels, not bytes: a pitch of 2560 bytes gives 640. It can be larger than
    // the width when rows are padded, so the next row is found with the stride and not the width.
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
    // Pixels 0 and 1 of the group are in low, 2 and 3 in high.
    __m128i low;
    __m128i high;
};

// Interleaving with zero bytes turns each byte into a 16-bit lane of the same value, 0xC8 into
// 0x00C8, which leaves room for a product with a weight.
inline Wide widen(__m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)};
}

// The pack saturates to 0..255. Blend results are already at most 255 after their shift, so they
// pass unchanged, in the pixel order that widen took them apart.
inline __m128i narrow(const Wide& lanes) {
    return _mm_packus_epi16(lanes.low, lanes.high);
}

// Lanes of blue, green and red; the alpha lanes are 0, so a weight built with it leaves the
// target's alpha byte as it was.
inline __m128i colourLanes() {
    // The intrinsic lists the highest lane first, so the zeros are lanes 7 and 3, the alpha lanes
    // of the two pixels. -1 is a lane of all ones, used as an AND mask.
    return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
}

// Each pixel's alpha lane copied to its four lanes.
inline __m128i spreadAlpha(__m128i lanes) {
    // Each shuffle moves only one half of the register, hence two of them: lane 3 goes to lanes
    // 0-3 and lane 7 to lanes 4-7.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// A lane of weight 0 gives (d * 256) >> 8, which is d exactly; that is how masked alpha lanes
// survive. With d 100, s 200 and weight 64 the sum is 19200 + 12800 = 32000, and the result 125.
// The shift has to be the logical one, because sums above 32767 would count as negative in an
// arithmetic shift.
inline __m128i blendLanes(__m128i d, __m128i s, __m128i weight) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_mullo_epi16(s, weight)), 8);
}

// Unaligned access, since a run may begin at any pixel of a row.
inline __m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void store(std::uint32_t* p, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
}

// Opaque source pixels at full painter alpha weigh 254, and that blend needs no widening:
// d + floor((s - d) * 254 / 256) is s - ceil((s - d) / 128), and the ceiling is one of -1, 0,
// 1, 2, found from the saturated differences. Byte arithmetic wraps, but every result is a
// byte. The target's alpha bytes are kept.
inline __m128i blendOpaqueAt254(__m128i d, __m128i s) {
    // In unsigned bytes, overZero is 1 where s > d, overHalf is 1 where s - d > 128, and underHalf
    // is 1 where d - s > 127. So s 255 over d 0 gives 255 - 1 - 1 = 253, and s 0 over d 255 gives
    // 0 + 1 = 1, the same as (0 * 2 + 255 * 254) >> 8 and (255 * 2) >> 8.
    const __m128i one = _mm_set1_epi8(1);
    const __m128i up = _mm_subs_epu8(s, d);
    const __m128i down = _mm_subs_epu8(d, s);
    const __m128i overZero = _mm_min_epu8(up, one);
    // The byte -128 is 0x80, which the unsigned subtraction reads as 128.
    const __m128i overHalf = _mm_min_epu8(_mm_subs_epu8(up, _mm_set1_epi8(-128)), one);
    const __m128i underHalf = _mm_min_epu8(_mm_subs_epu8(down, _mm_set1_epi8(127)), one);
    const __m128i colour =
        _mm_sub_epi8(_mm_sub_epi8(_mm_add_epi8(s, underHalf), overZero), overHalf);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    return _mm_or_si128(_mm_and_si128(d, alphaBits), _mm_andnot_si128(alphaBits, colour));
}

// Four mask bytes as the weights of four pixels, each spread over blue, green and red.
inline Wide maskWeights(const std::uint8_t* mask, __m128i alpha) {
    // The copy through memcpy reads exactly four mask bytes with no demand on their alignment.
    std::uint32_t four;
    std::memcpy(&four, mask, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    // bytes: m0 m1 m2 m3 in the low four 16-bit lanes.
    const __m128i weights = _mm_srli_epi16(_mm_mullo_epi16(bytes, alpha), 8);
    // Two rounds of unpacking a register with itself turn one weight per pixel into four equal
    // lanes, matching the layout widen gives the pixels. A mask byte of 128 at painter alpha 128
    // becomes the weight 16384 >> 8 = 64 in each of them.
    const __m128i pairs = _mm_unpacklo_epi16(weights, weights); // m0 m0 m1 m1 m2 m2 m3 m3
    const __m128i low = _mm_unpacklo_epi32(pairs, pairs);       // m0 x4, m1 x4
    const __m128i high = _mm_unpackhi_epi32(pairs, pairs);      // m2 x4, m3 x4
    // Clearing the weight in the alpha lanes is what keeps the target's alpha byte in the blend
    // that follows.
    return {_mm_and_si128(low, colourLanes()), _mm_and_si128(high, colourLanes())};
}

} // namespace
#endif

// Only the colour bytes are replaced; each pixel keeps its own alpha byte, so the target has to be
// read even for a solid fill.
void fillColour(std::uint32_t* dst, std::size_t n, std::uint32_t colour) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(colour & kColourBits));
    // Written as i + 4 <= n because n is unsigned: n - 4 would wrap to a huge number for a run
    // shorter than four pixels. The index is declared outside so that the loop below goes on where
    // this one stops.
    for (; i + 4 <= n; i += 4) {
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
    // One weight serves the whole run. The alpha lanes are masked to 0, so the top byte of the
    // colour never reaches the target.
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

// Like blendColour, but with a source pixel for each target pixel. The same weight a applies to
// all of them; the source's alpha byte plays no part here, which is the difference from
// blendByAlpha.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i weight = _mm_and_si128(_mm_set1_epi16(static_cast<short>(a)), colourLanes());
    for (; i + 4 <= n; i += 4) {
        const Wide d = widen(load(dst + i));
        const Wide s = widen(load(src + i));
        store(dst + i,
              narrow({blendLanes(d.low, s.low, weight), blendLanes(d.high, s.high, weight)}));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = blend(dst[i], src[i], a);
    }
}

// Takes blue, green and red from the source and alpha from the target, so drawing an opaque
// picture does not change the target's alpha.
void copyColour(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    for (; i + 4 <= n; i += 4) {
        store(dst + i, _mm_or_si128(_mm_and_si128(load(dst + i), alphaBits),
                                    _mm_andnot_si128(alphaBits, load(src + i))));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = takeColour(dst[i], src[i]);
    }
}

// Entry i of columns is the index in the source row that target pixel i is drawn from; entries may
// repeat or skip, so 0 0 1 1 doubles the width. Nothing is checked here: each entry must lie
// inside the row.
void copyColourFromColumns(std::uint32_t* dst, const std::uint32_t* row, const int* columns,
                           std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    for (; i + 4 <= n; i += 4) {
        // SSE2 has no indexed load, so the four pixels are fetched singly and only the merge with
        // the target is done at once.
        const __m128i source = _mm_setr_epi32(
            static_cast<int>(row[columns[i]]), static_cast<int>(row[columns[i + 1]]),
            static_cast<int>(row[columns[i + 2]]), static_cast<int>(row[columns[i + 3]]));
        store(dst + i, _mm_or_si128(_mm_and_si128(load(dst + i), alphaBits),
                                    _mm_andnot_si128(alphaBits, source)));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = takeColour(dst[i], row[columns[i]]);
    }
}

// The target's and the source's shares are rounded down separately, so results can differ from
// blendRow: d 1, s 0 and a 128 give 1 - 0 + 0 = 1 here but 128 >> 8 = 0 there. The wide loop's
// weight is not masked by colourLanes, so the alpha byte is faded with the colours.
void fadeOpaqueRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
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

namespace {

// The per-pixel rule for what the wide loops leave over.
void blendByAlphaTail(std::uint32_t* dst, const std::uint32_t* src, std::size_t i, std::size_t n,
                      int a) {
    // Starts at the index the wide loop stopped at, which may be n already. A pixel whose weight
    // comes to 0 is neither read nor written in the target.
    for (; i < n; ++i) {
        const int weight = weightOf(static_cast<int>(src[i] >> 24), a);
        if (weight != 0) {
            dst[i] = blend(dst[i], src[i], weight);
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same blend eight pixels at a step, for processors that have AVX2. Every lane operation
// is the one of the four-pixel loop; 256-bit unpacks and packs stay within their 128-bit
// halves, so the pixels come back in order.
__attribute__((target("avx2"))) void blendByAlphaAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                                      std::size_t n, int a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(a));
    const __m256i colour =
        _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kAlphaBits));
    // Opaque sources all weigh the same: 254 at full painter alpha.
    const __m256i opaqueWeight =
        _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(weightOf(255, a))), colour);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alphas = _mm256_and_si256(source, opaque);
        // The test is true when the AND has no bit set, so all eight alpha bytes are 0. Skipping
        // saves reading and writing the target.
        if (_mm256_testz_si256(alphas, alphas)) {
            continue; // eight transparent pixels
        }
        __m256i* target = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(target);
        // The compare fills equal pixels with ones; -1 means that all 32 byte flags are set, so
        // all eight pixels have alpha 255.
        const bool allOpaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, opaque)) == -1;
        // The byte-only form has the weight 254 built in, so it needs both opaque sources and a
        // painter alpha of 255. At any other painter alpha, opaque groups go on to the widened
        // blend with opaqueWeight.
        if (allOpaque && a == 255) {
            // Weight 254 without widening, as in blendOpaqueAt254.
            const __m256i one = _mm256_set1_epi8(1);
            const __m256i up = _mm256_subs_epu8(source, d);
            const __m256i down = _mm256_subs_epu8(d, source);
            const __m256i overOne = _mm256_min_epu8(up, one);
            const __m256i overHalf =
                _mm256_min_epu8(_mm256_subs_epu8(up, _mm256_set1_epi8(-128)), one);
            const __m256i underHalf =
                _mm256_min_epu8(_mm256_subs_epu8(down, _mm256_set1_epi8(127)), one);
            const __m256i colourBytes = _mm256_sub_epi8(
                _mm256_sub_epi8(_mm256_add_epi8(source, underHalf), overOne), overHalf);
            // The blend picks d wherever the mask byte has its top bit set, that is in the alpha
            // bytes, so the wrapped alpha arithmetic above is thrown away.
            _mm256_storeu_si256(target, _mm256_blendv_epi8(colourBytes, d, opaque));
            continue;
        }
        const __m256i dLow = _mm256_unpacklo_epi8(d, zero);
        const __m256i dHigh = _mm256_unpackhi_epi8(d, zero);
        const __m256i sLow = _mm256_unpacklo_epi8(source, zero);
        const __m256i sHigh = _mm256_unpackhi_epi8(source, zero);
        __m256i weightLow = opaqueWeight;
        __m256i weightHigh = opaqueWeight;
        // Mixed groups need a weight for each pixel: its alpha is spread over its four lanes,
        // multiplied by a and shifted down. The largest product, 255 * 255 = 65025, still fits an
        // unsigned 16-bit lane.
        if (!allOpaque) {
            const __m256i spreadLow = _mm256_shufflehi_epi16(
                _mm256_shufflelo_epi16(sLow, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            const __m256i spreadHigh = _mm256_shufflehi_epi16(
                _mm256_shufflelo_epi16(sHigh, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            weightLow = _mm256_and_si256(_mm256_srli_epi16(_mm256_mullo_epi16(spreadLow, alpha), 8),
                                         colour);
            weightHigh = _mm256_and_si256(
                _mm256_srli_epi16(_mm256_mullo_epi16(spreadHigh, alpha), 8), colour);
        }
        const __m256i low = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(dLow, _mm256_sub_epi16(full, weightLow)),
                             _mm256_mullo_epi16(sLow, weightLow)),
            8);
        const __m256i high = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(dHigh, _mm256_sub_epi16(full, weightHigh)),
                             _mm256_mullo_epi16(sHigh, weightHigh)),
            8);
        _mm256_storeu_si256(target, _mm256_packus_epi16(low, high));
    }
    blendByAlphaTail(dst, src, i, n, a);
}

// Functions marked with the avx2 target may run only when this is true; elsewhere the processor
// would stop at an unknown instruction. The static keeps the answer, so the processor is asked
// once.
bool hasAvx2() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}
#endif

// Turns the AVX2 paths of blendByAlpha and sampleBilinear on or off. The SSE2 loops do not look at
// it and stay in use either way.
bool wideKernels = true;

} // namespace

// Returns the previous setting, so that a caller can put it back afterwards.
bool useWideKernels(bool enabled) {
    return std::exchange(wideKernels, enabled);
}

// Each pixel's weight is its own alpha scaled by a: source alpha 128 at painter alpha 128 weighs
// 64. The AVX2 form handles its own leftovers, so the function returns straight after it.
void blendByAlpha(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, int a) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (wideKernels && hasAvx2()) {
        blendByAlphaAvx2(dst, src, n, a);
        return;
    }
#endif
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    const __m128i zero = _mm_setzero_si128();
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
        // Both conditions are needed for the fixed weight of 254: painter alpha 255 and four
        // source alphas of 255.
        if (a == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(source, 24),
                                                          _mm_set1_epi32(0xFF))) == 0xFFFF) {
            store(dst + i, blendOpaqueAt254(load(dst + i), source));
            continue;
        }
        const Wide s = widen(source);
        const Wide d = widen(load(dst + i));
        // The weights come from the widened source itself, whose lanes 3 and 7 hold the alpha
        // bytes. A transparent pixel in a mixed group gets weight 0 and is written back as it was.
        store(dst + i, narrow({blendLanes(d.low, s.low, weightOfLanes(s.low)),
                               blendLanes(d.high, s.high, weightOfLanes(s.high))}));
    }
#endif
    blendByAlphaTail(dst, src, i, n, a);
}

// Draws one colour through a mask of one byte per pixel. The mask byte takes the place that the
// source's alpha has in blendByAlpha.
void blendByMask(std::uint32_t* dst, const std::uint8_t* mask, std::size_t n, std::uint32_t colour,
                 int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    const Wide source = widen(_mm_set1_epi32(static_cast<int>(colour)));
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, mask + i, 4);
        // Testing the four bytes as one word skips empty stretches of the mask without touching
        // the target. A group with only some zero bytes goes through the blend, where weight 0
        // returns the target's value.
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

// Bits set in the mask come from the source and the rest stay the target's: with 0x00FF0000 only
// that one byte is copied. The painter's alpha has no influence.
void copyBits(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, std::uint32_t bits) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(bits));
    for (; i + 4 <= n; i += 4) {
        store(dst + i, _mm_or_si128(_mm_andnot_si128(keep, load(dst + i)),
                                    _mm_and_si128(keep, load(src + i))));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = (dst[i] & ~bits) | (src[i] & bits);
    }
}

// The bits should cover a single byte. The wide loop takes the maximum byte by byte, the last loop
// compares whole masked words, and the two agree only for one byte: 0x01FF against 0x0200 gives
// 0x02FF the first way and 0x0200 the second.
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
        dst[i] = std::max(dst[i] & bits, src[i] & bits) | (dst[i] & ~bits);
    }
}

// Puts each mask byte into one byte of its pixel and keeps the other three. The shift has to be 0,
// 8, 16 or 24 for the byte to land on a channel.
void setByteFromMask(std::uint32_t* dst, const std::uint8_t* mask, std::size_t n, int shift) {
    const std::uint32_t bits = 0xFFu << shift;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~bits));
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        // Sixteen mask bytes widen in two steps to sixteen 32-bit words in four registers;
        // register k belongs to pixels i + 4k to i + 4k + 3. The zeros above each byte let it be
        // shifted into place and joined without more masking.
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
    // Only the low eight bits of the value count, so 300 is stored as 44. Without the mask, higher
    // bits would spill into the neighbouring channel.
    const std::uint32_t placed = (value & 0xFFu) << shift;
    for (std::size_t i = 0; i < n; ++i) {
        dst[i] = (dst[i] & ~bits) | placed;
    }
}

namespace {

// Mixes blue, green and red of four neighbours by their distance weights and drops the fraction:
// 10 and 21 halfway between two columns give 15.5, stored as 15. Alpha is not mixed but taken from
// p00, the upper left pixel.
inline std::uint32_t bilinearSample(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                    std::uint32_t p11, float fx, float fy) {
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
    // The sums run in the order p00, p10, p01, p11, as in the plain form and in
    // sampleBilinearAvx2. Floating-point sums depend on their order, so changing it in one place
    // could make results differ by one step between processors.
    __m128 sum = _mm_mul_ps(_mm_set1_ps(w00), channels(p00));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w10), channels(p10)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w01), channels(p01)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w11), channels(p11)));
    // The truncating conversion matches the cast in the plain form; a rounding one would turn 15.5
    // into 16. The fourth channel is computed along with the others and masked off below.
    const __m128i whole = _mm_cvttps_epi32(sum);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(whole, zero), zero);
    const auto rgb = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed)) & kColourBits;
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

} // namespace

std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                       float fx, float fy) {
    return bilinearSample(p00, p10, p01, p11, fx, fy);
}

// Positions are fixed point with 20 fraction bits, so 1048576 is one pixel and u 2621440, or 2.5,
// reads column 2. There is no bounds check: each of the n positions must lie inside the picture.
void sampleNearest(const Pixels32& src, long long u, long long v, long long du, long long dv,
                   std::size_t n, std::uint32_t* out) {
    for (std::size_t i = 0; i < n; ++i, u += du, v += dv) {
        out[i] = src.row(static_cast<int>(v >> 20))[u >> 20];
    }
}

namespace {

// Bilinear samples i to n one at a time, (u, v) being sample i's position: the whole run
// without AVX2, and what its eight-at-a-time loop leaves over.
inline void sampleBilinearFrom(const Pixels32& src, long long u, long long v, long long du,
                               long long dv, std::size_t i, std::size_t n, std::uint32_t* out) {
    // 2 to the power of 20, one whole pixel in the positions' fixed point.
    constexpr float kFixedOne = 1048576.0f;
    const long long lastColumn = src.width - 1;
    const long long lastRow = src.height - 1;
    for (; i < n; ++i, u += du, v += dv) {
        const long long x = u >> 20;
        const long long y = v >> 20;
        const std::uint32_t* row = src.row(static_cast<int>(y));
        // In the last column or row a neighbour would lie outside the picture, so the sample is
        // the pixel itself and its fraction is ignored.
        if (x >= lastColumn || y >= lastRow) {
            out[i] = row[x];
            continue;
        }
        const std::uint32_t* below = row + src.stride;
        out[i] = bilinearSample(row[x], row[x + 1], below[x], below[x + 1],
                                static_cast<float>(u & 0xFFFFF) / kFixedOne,
                                static_cast<float>(v & 0xFFFFF) / kFixedOne);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The left (even) or right (odd) pixels of eight side-by-side pairs, held as pairs 0 to 3 in
// first and 4 to 7 in second. The shuffle gives them as 0 1 4 5 | 2 3 6 7; the 64-bit permute
// puts them back in order.
__attribute__((target("avx2"))) inline __m256i leftOfPairs(__m256 first, __m256 second) {
    // The float shuffle is used because it draws from two registers at once; the casts leave the
    // bits alone. Elements 0 and 2 of each half are the left pixels.
    return _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0))),
        _MM_SHUFFLE(3, 1, 2, 0));
}

// Works like leftOfPairs but takes elements 1 and 3, the right pixel of each pair.
__attribute__((target("avx2"))) inline __m256i rightOfPairs(__m256 first, __m256 second) {
    return _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1))),
        _MM_SHUFFLE(3, 1, 2, 0));
}

// The bilinear samples with AVX2, eight at a time, each channel of the eight in one register:
// every weight, product and sum is the single-precision one of bilinearSample, in the same
// order. Samples in the last source row or column take their nearest pixel.
__attribute__((target("avx2"))) void sampleBilinearAvx2(const Pixels32& src, long long u,
                                                        long long v, long long du, long long dv,
                                                        std::size_t n, std::uint32_t* out) {
    const long long lastColumn = src.width - 1;
    const long long lastRow = src.height - 1;
    const auto stride = static_cast<int>(src.stride);
    const __m256 one = _mm256_set1_ps(1.0f);
    // Multiplying by this power of two is exact, so it equals the division in sampleBilinearFrom.
    // A 20-bit fraction also fits a float without rounding.
    const __m256 scale = _mm256_set1_ps(1.0f / 1048576.0f);
    const __m256i fraction = _mm256_set1_epi32(0xFFFFF);
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(kAlphaBits));
    // The aligned loads further down fault on addresses that are not multiples of 32, hence the
    // alignment here and on edge.
    alignas(32) std::uint32_t neighbours[4][8];
    alignas(32) int edge[8];
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // The low 32 bits of a position hold its fraction.
        const __m256i us =
            _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                             _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<int>(du))));
        const __m256i vs =
            _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                             _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<int>(dv))));
        const __m256 fx = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(us, fraction)), scale);
        const __m256 fy = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(vs, fraction)), scale);
        // The run of samples is straight, so when its two ends have all four neighbours,
        // every sample between them has.
        const long long lastU = u + 7 * du;
        const long long lastV = v + 7 * dv;
        const bool allInside = (u >> 20) < lastColumn && (v >> 20) < lastRow &&
                               (lastU >> 20) < lastColumn && (lastV >> 20) < lastRow;
        const __m256 gx = _mm256_sub_ps(one, fx);
        const __m256 gy = _mm256_sub_ps(one, fy);
        const __m256 w00 = _mm256_mul_ps(gx, gy);
        const __m256 w10 = _mm256_mul_ps(fx, gy);
        const __m256 w01 = _mm256_mul_ps(gx, fy);
        const __m256 w11 = _mm256_mul_ps(fx, fy);
        // Plain loads: the processor's gathers are no faster, and slow on some.
        __m256i p00, p10, p01, p11;
        __m256i edges = _mm256_setzero_si256();
        if (allInside) {
            // Each sample's two neighbours in a row lie side by side: one 64-bit load takes
            // both, and the pairs of eight samples are sorted into one register per neighbour.
            __m128i top[4];
            __m128i bottom[4];
            // Two samples a turn, so u and v advance eight steps in all, just as in the other
            // branch. The next group and the leftover samples rely on that.
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t* first =
                    src.base + static_cast<std::ptrdiff_t>(v >> 20) * stride + (u >> 20);
                u += du;
                v += dv;
                const std::uint32_t* second =
                    src.base + static_cast<std::ptrdiff_t>(v >> 20) * stride + (u >> 20);
                u += du;
                v += dv;
                top[k] =
                    _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
                bottom[k] = _mm_unpacklo_epi64(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + stride)),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second + stride)));
            }
            // Lanes s0.left s0.right s1.left s1.right | s2.left ... s3.right, then s4 to s7.
            const __m256 topFirst = _mm256_castsi256_ps(_mm256_set_m128i(top[1], top[0]));
            const __m256 topSecond = _mm256_castsi256_ps(_mm256_set_m128i(top[3], top[2]));
            const __m256 bottomFirst = _mm256_castsi256_ps(_mm256_set_m128i(bottom[1], bottom[0]));
            const __m256 bottomSecond = _mm256_castsi256_ps(_mm256_set_m128i(bottom[3], bottom[2]));
            p00 = leftOfPairs(topFirst, topSecond);
            p10 = rightOfPairs(topFirst, topSecond);
            p01 = leftOfPairs(bottomFirst, bottomSecond);
            p11 = rightOfPairs(bottomFirst, bottomSecond);
        } else {
            for (int k = 0; k < 8; ++k, u += du, v += dv) {
                const long long x = u >> 20;
                const long long y = v >> 20;
                const std::uint32_t* at = src.base + static_cast<std::ptrdiff_t>(y) * stride + x;
                const bool inside = x < lastColumn && y < lastRow;
                neighbours[0][k] = at[0];
                // A sample at the edge repeats its own pixel for the missing neighbours, which
                // avoids reading past the picture, and is marked in edge.
                neighbours[1][k] = inside ? at[1] : at[0];
                neighbours[2][k] = inside ? at[stride] : at[0];
                neighbours[3][k] = inside ? at[stride + 1] : at[0];
                edge[k] = inside ? 0 : -1;
            }
            p00 = _mm256_load_si256(reinterpret_cast<const __m256i*>(neighbours[0]));
            p10 = _mm256_load_si256(reinterpret_cast<const __m256i*>(neighbours[1]));
            p01 = _mm256_load_si256(reinterpret_cast<const __m256i*>(neighbours[2]));
            p11 = _mm256_load_si256(reinterpret_cast<const __m256i*>(neighbours[3]));
            edges = _mm256_load_si256(reinterpret_cast<const __m256i*>(edge));
        }
        __m256i result = _mm256_and_si256(p00, alphaBits);
        for (int shift = 0; shift < 24; shift += 8) {
            const __m128i count = _mm_cvtsi32_si128(shift);
            const __m256 c00 =
                _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(p00, count), byteMask));
            const __m256 c10 =
                _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(p10, count), byteMask));
            const __m256 c01 =
                _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(p01, count), byteMask));
            const __m256 c11 =
                _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(p11, count), byteMask));
            __m256 sum = _mm256_mul_ps(w00, c00);
            sum = _mm256_add_ps(sum, _mm256_mul_ps(w10, c10));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(w01, c01));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(w11, c11));
            result = _mm256_or_si256(result, _mm256_sll_epi32(_mm256_cvttps_epi32(sum), count));
        }
        // Marked samples take their pixel unchanged. Mixing four equal values could still come out
        // slightly low through rounding and lose one step when truncated.
        result = _mm256_blendv_epi8(result, p00, edges);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), result);
    }
    // By now u and v stand at sample i, and i goes along so that the output continues at the right
    // place.
    sampleBilinearFrom(src, u, v, du, dv, i, n, out);
}
#endif

} // namespace

// Both paths are meant to give the same pixels, so the choice affects only speed. The positions
// follow the rules of sampleNearest.
void sampleBilinear(const Pixels32& src, long long u, long long v, long long du, long long dv,
                    std::size_t n, std::uint32_t* out) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (wideKernels && hasAvx2()) {
        sampleBilinearAvx2(src, u, v, du, dv, n, out);
        return;
    }
#endif
    sampleBilinearFrom(src, u, v, du, dv, 0, n, out);
}

} // namespace pixel32

Painter32::Painter32(PixelBuffer* target)
    : Painter(target) {}

void Painter32::blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) {
    if (image == nullptr || alpha_ == 0) {
        return;
    }
    // Asked once, as the answer holds for all rows. A picture with alpha is blended pixel by
    // pixel; one without is copied at full painter alpha and faded below it.
    const bool ownAlpha = image->hasAlpha();
    forEachSourceRow(image, x, y, srcX, srcY, w, h,
                     [=, this](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
                         if (ownAlpha) {
                             pixel32::blendByAlpha(d, s, n, alpha_);
                         } else if (alpha_ == 255) {
                             // The copy gives the source colour exactly. An opaque pixel of a
                             // picture with its own alpha weighs only 254 at the same painter
                             // alpha, so black over white leaves 1 there and 0 here.
                             pixel32::copyColour(d, s, n);
                         } else {
                             pixel32::fadeOpaqueRow(d, s, n, alpha_);
                         }
                     });
}

// Painter alpha 0 would make each weight 0, so the rows need not be walked. Otherwise the mask is
// drawn in the painter's current colour and alpha.
void Painter32::drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) {
    if (alpha_ == 0) {
        return;
    }
    forEachSourceRow(mask, x, y, srcX, srcY, w, h,
                     [this](std::uint32_t* d, const std::uint8_t* m, std::size_t n) {
                         pixel32::blendByMask(d, m, n, colour_, alpha_);
                     });
}

// Only the kernel sets this apart from maxChannelPart: copyBits replaces the channel, while
// maxBits keeps the larger of the two values.
void Painter32::copyChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                                int w, int h) {
    combineChannel(image, channel, x, y, srcX, srcY, w, h, pixel32::copyBits);
}

void Painter32::setChannelFromMaskPart(ByteMask* mask, int channel, int x, int y, int srcX,
                                       int srcY, int w, int h) {
    const int shift = channelShift(channel);
    // A negative shift stands for a number with no channel to write, and it must be caught before
    // the kernel, as shifting by a negative count is undefined.
    if (shift < 0) {
        return;
    }
    forEachSourceRow(mask, x, y, srcX, srcY, w, h,
                     [shift](std::uint32_t* d, const std::uint8_t* m, std::size_t n) {
                         pixel32::setByteFromMask(d, m, n, shift);
                     });
}

void Painter32::maxChannelPart(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                               int w, int h) {
    combineChannel(image, channel, x, y, srcX, srcY, w, h, pixel32::maxBits);
}

// Shared walk for the kernels that take a source row and a bit mask. The painter's colour and
// alpha are not used here.
void Painter32::combineChannel(PixelBuffer* image, int channel, int x, int y, int srcX, int srcY,
                               int w, int h, ChannelKernel kernel) {
    const std::uint32_t bits = pixel32::channelBits(channel);
    // With no bits selected either kernel would write each pixel back as it was, so the call ends
    // early.
    if (bits == 0) {
        return;
    }
    forEachSourceRow(
        image, x, y, srcX, srcY, w, h,
        [=](std::uint32_t* d, const std::uint32_t* s, std::size_t n) { kernel(d, s, n, bits); });
}
