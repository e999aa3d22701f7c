/*
 * Carries out Painter's drawing on 16-bit RGB565 targets, where any transparency lies in a
 * separate plane of one byte per pixel. A drawing call lets the base class apply the origin and
 * clip, locks the target, and for images also a 16-bit shadow obtained through prepareSource, then
 * hands rows or single pixels to the pixel16 routines. Those blend with weights out of 256, eight
 * pixels at a time under SSE2 and singly for what remains. The colour is read from packed_, which
 * setColor must keep in step with the base class. Of the code here, only writeChannel changes a
 * target's alpha plane.
 */
#include "framework/graphics/painters/Painter16.h"

#include "framework/graphics/painters/PainterRows.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

JIGSAW_DEFINE_CLASS_INFO(Painter16, Painter)

Pixels16::Pixels16(const PixelBuffer* buffer) {
    // A buffer that cannot be seen as 16-bit pixels leaves the view as its members were
    // initialised. An odd pitch is refused because stride counts whole pixels: 200 bytes make a
    // stride of 100, while 201 would start every second row in the middle of a pixel.
    if (buffer == nullptr || buffer->getPixelFormat().bytesPerPixel != 2 ||
        buffer->getPixels() == nullptr || buffer->getPitch() % 2 != 0) {
        return;
    }
    base = static_cast<std::uint16_t*>(buffer->getPixels());
    stride = buffer->getPitch() / 2;
    width = buffer->getWidth();
    height = buffer->getHeight();
    // Only a MemoryBuffer16 brings an alpha plane; for other buffers alpha is not set here, so
    // code that writes through it has to test it first, as writeChannel does.
    if (isKindOf<MemoryBuffer16>(buffer)) {
        alpha = static_cast<const MemoryBuffer16*>(buffer)->alphaPlane();
    }
}

namespace pixel16 {

namespace {

constexpr std::uint32_t kAllOpaque = 0xFFFFFFFFu;

#if defined(__SSE2__)

// Eight pixels at a time, each field in a 16-bit lane of its own register. Every blend is
// (d * (256 - w) + s * w) >> 8 per lane, which stays below 2^14.
struct Fields {
    __m128i red;
    __m128i green;
    __m128i blue;
};

// The unaligned load and store are needed because a row may start at any pixel after clipping, so
// dst + i need not lie on a 16-byte boundary.
inline __m128i load8(const std::uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void store8(std::uint16_t* p, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
}

// The shifts are logical, so a pixel with its top bit set does not smear that bit into the red
// lane; red therefore needs no mask, while green and blue must shed the fields above them.
inline Fields fieldsOf(__m128i pixels) {
    return {_mm_srli_epi16(pixels, 11),
            _mm_and_si128(_mm_srli_epi16(pixels, 5), _mm_set1_epi16(0x3F)),
            _mm_and_si128(pixels, _mm_set1_epi16(0x1F))};
}

// keep and take must add up to 256. Equal inputs then come back unchanged (20 * 256 >> 8 = 20),
// but a take of 255 does not quite reach the source: 31 over 0 gives 31 * 255 >> 8 = 30. Callers
// that want the exact source colour have to copy it instead of blending.
inline __m128i blendLanes(__m128i d, __m128i s, __m128i keep, __m128i take) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_mullo_epi16(s, take)), 8);
}

// Eight blends with a weight of their own each (0 to 256 in 16-bit lanes).
inline __m128i blend8(__m128i d, __m128i s, __m128i weight) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    const Fields df = fieldsOf(d);
    const Fields sf = fieldsOf(s);
    const __m128i red = blendLanes(df.red, sf.red, keep, weight);
    const __m128i green = blendLanes(df.green, sf.green, keep, weight);
    const __m128i blue = blendLanes(df.blue, sf.blue, keep, weight);
    // No masking is needed before the fields are joined: as the two weights total 256, a blended
    // field never exceeds the larger of its two inputs and so cannot spill into its neighbour.
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

// Eight bytes widened to 16-bit lanes.
inline __m128i bytesOf8(const std::uint8_t* bytes) {
    // Loads exactly eight bytes, so a group at the very end of an alpha or mask row does not read
    // past it; interleaving with zero puts each byte in the low half of its lane.
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)),
                             _mm_setzero_si128());
}

// floor(byte * a / 256) in every lane.
inline __m128i weightsOf8(const std::uint8_t* bytes, int a) {
    // The product is at most 255 * 255 = 65025, which fits an unsigned lane, and the logical shift
    // keeps it unsigned. The result rounds down: two full values give 254, not 255, and a byte of
    // 1 at an alpha of 128 gives 0, which leaves the target as it was.
    return _mm_srli_epi16(_mm_mullo_epi16(bytesOf8(bytes), _mm_set1_epi16(static_cast<short>(a))),
                          8);
}

#endif

// Copying through memcpy allows any alignment. The result is compared only with all zeros and all
// ones, which read the same in either byte order.
std::uint32_t fourBytes(const std::uint8_t* bytes) {
    std::uint32_t four = 0;
    std::memcpy(&four, bytes, 4);
    return four;
}

} // namespace

void fillColour(std::uint16_t* dst, std::size_t n, std::uint16_t colour) {
    for (std::size_t i = 0; i < n; ++i) {
        dst[i] = colour;
    }
}

void blendColour(std::uint16_t* dst, std::size_t n, std::uint16_t colour, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // The cast to short may turn the colour negative, but the bits stay the same and fieldsOf
    // treats them as unsigned.
    const __m128i source = _mm_set1_epi16(static_cast<short>(colour));
    const __m128i weight = _mm_set1_epi16(static_cast<short>(a));
    // Written as i + 8 <= n because n is unsigned and n - 8 would wrap for short rows. The index
    // carries on into the loop below: for 19 pixels, two groups take 16 and the loop takes 3;
    // without SSE2 it takes all 19.
    for (; i + 8 <= n; i += 8) {
        store8(dst + i, blend8(load8(dst + i), source, weight));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = blend(dst[i], colour, a);
    }
}

// One weight serves the whole row and src's alpha plane plays no part, which suits images without
// transparency drawn at a partial alpha.
void blendRow(std::uint16_t* dst, const std::uint16_t* src, std::size_t n, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i weight = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 8 <= n; i += 8) {
        store8(dst + i, blend8(load8(dst + i), load8(src + i), weight));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = blend(dst[i], src[i], a);
    }
}

void blendByAlpha(std::uint16_t* dst, const std::uint16_t* src, const std::uint8_t* alpha,
                  std::size_t n, int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        // A weight of 0 gives the target back unchanged, so no pixel needs sorting out.
        if (fourBytes(alpha + i) == 0 && fourBytes(alpha + i + 4) == 0) {
            continue;
        }
        // Each pixel's weight is its own alpha byte scaled by a, so both transparencies are
        // applied in a single blend rather than two.
        store8(dst + i, blend8(load8(dst + i), load8(src + i), weightsOf8(alpha + i, a)));
    }
#endif
    for (; i < n; ++i) {
        const int weight = weightOf(alpha[i], a);
        if (weight != 0) {
            dst[i] = blend(dst[i], src[i], weight);
        }
    }
}

void blendByOwnAlpha(std::uint16_t* dst, const std::uint16_t* src, const std::uint8_t* alpha,
                     std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        const std::uint32_t low = fourBytes(alpha + i);
        const std::uint32_t high = fourBytes(alpha + i + 4);
        if (low == 0 && high == 0) {
            continue;
        }
        const __m128i s = load8(src + i);
        // Opaque groups are stored as they are, since a blend at weight 255 would leave a trace of
        // the target and darken or lighten the copy by a step.
        if (low == kAllOpaque && high == kAllOpaque) {
            store8(dst + i, s);
            continue;
        }
        // Mixed groups blend every pixel by its own byte, 255 included; a weight of 0 leaves
        // the target. Whole opaque groups are copies.
        const __m128i blended = blend8(load8(dst + i), s, bytesOf8(alpha + i));
        // Each half of the register covers four pixels, the high half being the first argument.
        // With alphas 255, 255, 255, 255, 255, 255, 0, 128 the low four are copied, while the high
        // four are blended, including the two at 255.
        const __m128i copy =
            _mm_set_epi64x(high == kAllOpaque ? -1 : 0, low == kAllOpaque ? -1 : 0);
        store8(dst + i, _mm_or_si128(_mm_and_si128(copy, s), _mm_andnot_si128(copy, blended)));
    }
#endif
    // Works in fours to follow the same rule as the halves of the SSE2 loop: a 255 byte is copied
    // only when its whole group is opaque, and is blended otherwise. Groups are counted from the
    // start of the run, so changing the group size would change pixels at the edges of opaque
    // areas.
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t group = fourBytes(alpha + i);
        if (group == 0) {
            continue;
        }
        for (std::size_t k = i; k < i + 4; ++k) {
            if (group == kAllOpaque) {
                dst[k] = src[k];
            } else if (alpha[k] != 0) {
                dst[k] = blend(dst[k], src[k], alpha[k]);
            }
        }
    }
    // At most three pixels are left here; with no full group to judge by, each 255 byte is copied
    // by itself.
    for (; i < n; ++i) {
        if (alpha[i] == 255) {
            dst[i] = src[i];
        } else if (alpha[i] != 0) {
            dst[i] = blend(dst[i], src[i], alpha[i]);
        }
    }
}

// Works like blendByAlpha with one colour in place of a source row: the mask byte scaled by a is
// the weight, and groups of eight empty mask bytes are passed over without touching the target.
void blendByMask(std::uint16_t* dst, const std::uint8_t* mask, std::size_t n, std::uint16_t colour,
                 int a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i source = _mm_set1_epi16(static_cast<short>(colour));
    for (; i + 8 <= n; i += 8) {
        if (fourBytes(mask + i) == 0 && fourBytes(mask + i + 4) == 0) {
            continue;
        }
        store8(dst + i, blend8(load8(dst + i), source, weightsOf8(mask + i, a)));
    }
#endif
    for (; i < n; ++i) {
        const int weight = weightOf(mask[i], a);
        if (weight != 0) {
            dst[i] = blend(dst[i], colour, weight);
        }
    }
}

} // namespace pixel16

namespace {

using LockedTarget16 = LockedTargetOf<Pixels16>;
using LockedTargetAndShadow = LockedTargetAndSourceOf<Pixels16, MemoryBuffer16>;

// The RGB565 fields: where each lies in a pixel and how many bits it has.
struct Field {
    int shift;
    // Lies at the field's place in the pixel, not shifted down, so the same mask clears the old
    // bits and trims the new ones.
    std::uint16_t mask;
};

// The field of channels 1 (red), 2 (green) and 3 (blue); none for any other number.
bool fieldOf(int channel, Field& out) {
    switch (channel) {
    case kChannelRed:
        out = {11, 0xF800};
        return true;
    case kChannelGreen:
        out = {5, 0x07E0};
        return true;
    case kChannelBlue:
        out = {0, 0x001F};
        return true;
    default:
        return false;
    }
}

// The pixel with one field set to the low bits of value.
std::uint16_t withField(std::uint16_t pixel, const Field& field, int value) {
    // value counts in the field's own steps and is not scaled down from eight bits; higher bits
    // drop out. For red, 31 is full, and 33 shifted by 11 is 0x10800, which is cut to 0x0800, a
    // red of 1. The cast to unsigned keeps the shift defined for negative values.
    const auto placed = static_cast<std::uint16_t>(static_cast<unsigned>(value) << field.shift);
    return static_cast<std::uint16_t>((pixel & ~field.mask) | (placed & field.mask));
}

// What a channel write does to one pixel of a locked 16-bit target: channel 0 sets the alpha
// byte (when there is an alpha plane), 1 to 3 their field; anything else nothing.
void writeChannel(const Row16& row, int x, int channel, int value) {
    Field field{};
    if (channel == kChannelAlpha) {
        if (row.alpha != nullptr) {
            row.alpha[x] = static_cast<std::uint8_t>(value);
        }
    } else if (fieldOf(channel, field)) {
        row.pixels[x] = withField(row.pixels[x], field, value);
    }
}

} // namespace

Painter16::Painter16(PixelBuffer* target)
    : Painter(target) {
    // Runs the override below, since the object is already a Painter16 at this point, so the base
    // class's colour and packed_ agree from the start.
    setColor(Color(0));
}

void Painter16::setColor(Color color) {
    Painter::setColor(color);
    // Packed once here so that drawing need not convert the colour per pixel. A colour change that
    // bypassed this method would leave packed_ stale.
    packed_ = static_cast<std::uint16_t>(packPixel(color.value, pixelFormat16()));
}

MemoryBuffer16* Painter16::prepareSource(PixelBuffer* image) {
    // Passes null on rather than failing; the row walk in blitPart's path draws nothing for a null
    // source.
    return image != nullptr ? prepareShadow16(*image) : nullptr;
}

void Painter16::setPixel(int x, int y) {
    int px = 0;
    int py = 0;
    if (alpha_ == 0 || !clippedPixel(x, y, px, py)) {
        return;
    }
    const LockedTarget16 locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    // The reference points into the locked pixels, so it must not be used beyond the life of
    // locked.
    std::uint16_t& pixel = locked.pixels.row(py).pixels[px];
    pixel = alpha_ == 255 ? packed_ : pixel16::blend(pixel, packed_, alpha_);
}

void Painter16::setPixelChannel(int channel, int value, int x, int y) {
    int px = 0;
    int py = 0;
    if (channelShift(channel) < 0 || !clippedPixel(x, y, px, py)) {
        return;
    }
    const LockedTarget16 locked(target_.get());
    if (locked.ready()) {
        writeChannel(locked.pixels.row(py), px, channel, value);
    }
}

void Painter16::drawLine(int x1, int y1, int x2, int y2) {
    if (alpha_ == 0 || !clippedLineEnds(x1, y1, x2, y2)) {
        return;
    }
    const LockedTarget16 locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    // clippedLineEnds has already moved the ends to target positions and made sure both lie in the
    // clip, so the pixels between them are written without a bounds test. Calling this with raw
    // drawing coordinates could write outside the buffer.
    bresenham(x1, y1, x2, y2, [&](int x, int y) {
        std::uint16_t& pixel = locked.pixels.row(y).pixels[x];
        pixel = alpha_ == 255 ? packed_ : pixel16::blend(pixel, packed_, alpha_);
    });
}

void Painter16::drawChannelLine(int channel, int value, int x1, int y1, int x2, int y2) {
    if (channelShift(channel) < 0 || !clippedLineEnds(x1, y1, x2, y2)) {
        return;
    }
    const LockedTarget16 locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    bresenham(x1, y1, x2, y2,
              [&](int x, int y) { writeChannel(locked.pixels.row(y), x, channel, value); });
}

void Painter16::drawLineF(float x1, float y1, float x2, float y2) {
    if (!smoothLineEnds(x1, y1, x2, y2)) {
        return;
    }
    const LockedTarget16 locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    const Pixels16& pixels = locked.pixels;
    // alpha_ has no part in the weight, so a line at alpha 10 comes out as strong as one at 255.
    walkSmoothLine(x1, y1, x2, y2, pixels.width, pixels.height, [&](int x, int y, int weight) {
        std::uint16_t& pixel = pixels.row(y).pixels[x];
        pixel = pixel16::blend(pixel, packed_, weight);
    });
}

void Painter16::fillRectAt(int x, int y, int w, int h) {
    if (alpha_ == 0) {
        return;
    }
    // The row arrives already cut to the clip, and the choice between filling and blending is made
    // once per row instead of once per pixel.
    forEachTargetRowOf<Pixels16>(x, y, w, h, [this](Row16 dst, std::size_t n) {
        if (alpha_ == 255) {
            pixel16::fillColour(dst.pixels, n, packed_);
        } else {
            pixel16::blendColour(dst.pixels, n, packed_, alpha_);
        }
    });
}

void Painter16::fillChannelAt(int channel, int value, int x, int y, int w, int h) {
    if (channel == kChannelAlpha) {
        return;
    }
    Field field{};
    const bool isField = fieldOf(channel, field);
    forEachTargetRowOf<Pixels16>(x, y, w, h, [&](Row16 dst, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            dst.pixels[i] = isField ? withField(dst.pixels[i], field, value) : 0;
        }
    });
}

void Painter16::blitPart(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h) {
    if (image == nullptr || alpha_ == 0) {
        return;
    }
    // Asked of the image itself, not of its shadow. It decides whether the shadow's alpha bytes
    // are used at all, and together with the painter's alpha it selects one of four row routines;
    // the plain copy is right only when both are opaque.
    const bool ownAlpha = image->hasAlpha();
    forEachSourceRowOf<Pixels16>(
        prepareSource(image), x, y, srcX, srcY, w, h, [=, this](Row16 d, Row16 s, std::size_t n) {
            if (!ownAlpha && alpha_ == 255) {
                std::memcpy(d.pixels, s.pixels, n * 2);
            } else if (!ownAlpha) {
                pixel16::blendRow(d.pixels, s.pixels, n, alpha_);
            } else if (alpha_ == 255) {
                pixel16::blendByOwnAlpha(d.pixels, s.pixels, s.alpha, n);
            } else {
                pixel16::blendByAlpha(d.pixels, s.pixels, s.alpha, n, alpha_);
            }
        });
}

void Painter16::drawSamples(std::uint16_t* dst, const std::uint16_t* samples,
                            const std::uint8_t* alphas, std::size_t count, bool ownAlpha) const {
    // An image with its own alpha is blended even when the painter's alpha is 255, where blitPart
    // would use blendByOwnAlpha. In a group of eight, an opaque sample thus has a weight of 254
    // and is not copied outright.
    if (ownAlpha) {
        pixel16::blendByAlpha(dst, samples, alphas, count, alpha_);
    } else if (alpha_ == 255) {
        std::memcpy(dst, samples, count * 2);
    } else {
        pixel16::blendRow(dst, samples, count, alpha_);
    }
}

template <bool Smooth>
void Painter16::blitRotatedImpl(PixelBuffer* image, float angle, float scale, int x, int y,
                                int pivotY, int pivotX) {
    RotatedBlit blit;
    if (!rotatedBlitOf(image, angle, scale, x, y, pivotY, pivotX, blit)) {
        return;
    }
    // Comes after the geometry test, so a blit that would draw nothing neither prepares a shadow
    // nor locks a buffer.
    const LockedTargetAndShadow locked(target_.get(), prepareSource(image));
    if (!locked.ready()) {
        return;
    }
    // A run is never longer than the box is wide, so these two buffers hold any run and are reused
    // from row to row.
    const auto boxWidth = static_cast<std::size_t>(blit.right - blit.left);
    std::vector<std::uint16_t> samples(boxWidth);
    std::vector<std::uint8_t> alphas(boxWidth);
    forEachRotatedRun(blit, [&](int ty, long long tx, long long u, long long v, std::size_t count) {
        // u and v have 20 fraction bits, and the shift drops them: starting at u = 0 with a step
        // of 524288, half a pixel, the columns read are 0, 0, 1, 1. The runs contain only
        // positions inside the image, so no bounds test is made here. The alpha bytes are read for
        // images without alpha too, so the shadow must have a plane.
        for (std::size_t i = 0; i < count; ++i, u += blit.c, v += blit.s) {
            const Row16 row = locked.src.row(static_cast<int>(v >> 20));
            samples[i] = row.pixels[u >> 20];
            alphas[i] = row.alpha[u >> 20];
        }
        drawSamples(locked.dst.row(ty).pixels + tx, samples.data(), alphas.data(), count,
                    image->hasAlpha());
    });
}

void Painter16::blitRotated(PixelBuffer* image, float angle, float scale, int x, int y, int pivotY,
                            int pivotX) {
    blitRotatedImpl<false>(image, angle, scale, x, y, pivotY, pivotX);
}

void Painter16::blitRotatedSmooth(PixelBuffer* image, float angle, float scale, int x, int y,
                                  int pivotY, int pivotX) {
    blitRotatedImpl<true>(image, angle, scale, x, y, pivotY, pivotX);
}

void Painter16::blitScaled(PixelBuffer* image, int srcX, int srcY, int srcW, int srcH, int dstX,
                           int dstY, int dstW, int dstH) {
    ScaledBlit blit;
    if (!scaledBlitOf(image, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, blit)) {
        return;
    }
    const LockedTargetAndShadow locked(target_.get(), prepareSource(image));
    if (!locked.ready()) {
        return;
    }
    const std::size_t count = blit.columns.size();
    std::vector<std::uint16_t> samples(count);
    std::vector<std::uint8_t> alphas(count);
    for (int row = 0; row < blit.span.h; ++row) {
        // With srcY 4, stepY 524288 and startY equal to span.y, row 3 reads source row 4 + (3 *
        // 524288 >> 20) = 5.
        const long long sourceRow = blit.sourceRow(row);
        // Columns were limited to the source beforehand, but rows are checked here. A row outside
        // is skipped rather than ending the loop, because later rows may enter the source when
        // srcY is negative.
        if (sourceRow < 0 || sourceRow >= locked.src.height) {
            continue;
        }
        const Row16 source = locked.src.row(static_cast<int>(sourceRow));
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = source.pixels[blit.columns[i]];
            alphas[i] = source.alpha[blit.columns[i]];
        }
        // The samples begin at the first column that falls inside the source, hence the extra
        // offset of blit.first from the left edge of the span.
        drawSamples(locked.dst.row(blit.span.y + row).pixels + blit.span.x + blit.first,
                    samples.data(), alphas.data(), count, image->hasAlpha());
    }
}

void Painter16::drawMaskPart(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h) {
    if (alpha_ == 0) {
        return;
    }
    // A null mask needs no test here, as the row walk calls nothing for a null source.
    forEachSourceRowOf<Pixels16>(mask, x, y, srcX, srcY, w, h,
                                 [this](Row16 d, const std::uint8_t* m, std::size_t n) {
                                     pixel16::blendByMask(d.pixels, m, n, packed_, alpha_);
                                 });
}

void Painter16::copyChannelPart(PixelBuffer*, int, int, int, int, int, int, int) {}

void Painter16::setChannelFromMaskPart(ByteMask*, int, int, int, int, int, int, int) {}

void Painter16::maxChannelPart(PixelBuffer*, int, int, int, int, int, int, int) {}

void Painter16::drawSpan(int x1, int x2, int y) {
    if (!clippedSpan(x1, x2, y)) {
        return;
    }
    const LockedTarget16 locked(target_.get());
    if (locked.ready()) {
        // clippedSpan lets through only alpha 255, so a plain fill is enough, and only spans that
        // are not empty, so the difference cannot wrap when made unsigned. x2 is exclusive: 3 to 7
        // fills the four pixels 3 to 6.
        pixel16::fillColour(locked.pixels.row(y).pixels + x1, static_cast<std::size_t>(x2 - x1),
                            packed_);
    }
}
