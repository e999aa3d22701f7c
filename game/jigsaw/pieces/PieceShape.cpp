#include "game/jigsaw/pieces/PieceShape.h"

#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter32.h"
#include "framework/graphics/pixels/PolygonFill.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using ByteTable = std::array<std::uint8_t, 256>;

std::uint8_t redOf(std::uint32_t pixel) {
    return static_cast<std::uint8_t>(pixel >> 16);
}

// The red a pixel of black gets when the painter fills a polygon over it in white at alpha
// 255, for each coverage of that pixel: fully covered pixels take the colour, partly covered
// ones are drawn at the alpha the coverage scales it to.
const ByteTable& whiteOnBlack() {
    static const ByteTable table = [] {
        ByteTable red{};
        for (int c = 1; c < 256; ++c) {
            if (c == 255) {
                red[c] = 255;
                continue;
            }
            const int alpha = static_cast<int>(255 / (255.0 / c));
            red[c] = alpha == 0 ? 0 : redOf(pixel32::blend(0xFF000000u, 0xFFFFFFFFu, alpha));
        }
        return red;
    }();
    return table;
}

// The red of the bevel's shape image for each alpha of the piece: white drawn over by black
// through the alpha as a mask.
const ByteTable& shapeOfAlpha() {
    static const ByteTable table = [] {
        ByteTable red{};
        for (int m = 0; m < 256; ++m) {
            const int weight = pixel32::weightOf(m, 255);
            red[m] = weight == 0 ? 255 : redOf(pixel32::blend(0xFFFFFFFFu, 0xFF000000u, weight));
        }
        return red;
    }();
    return table;
}

std::size_t sizeOf(const ByteMask& plane) {
    return static_cast<std::size_t>(plane.width()) * plane.height();
}

// The bands makeBevelMask lays along the lit (or shaded) edges, as red bytes.
constexpr std::array<std::uint8_t, 3> kBands = {0xEE, 0xAA, 0x77};

void layBands(ByteMask& plane, bool flip) {
    const int width = plane.width();
    const int height = plane.height();
    const int rows = std::min(3, height);
    const int columns = std::min(3, width);
    for (int i = 0; i < rows; ++i) {
        std::memset(plane.row(flip ? height - 1 - i : i), kBands[i],
                    static_cast<std::size_t>(width));
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = plane.row(y);
        for (int i = 0; i < columns; ++i) {
            row[flip ? width - 1 - i : i] = kBands[i];
        }
    }
}

// Division of a sum of nine bytes by a small divisor as a multiplication and a shift, which
// whole rows take at once. The reciprocal is rounded up; it is exact for every sum the
// filter can make, which the compiler checks below.
constexpr std::uint32_t reciprocalOf(std::uint32_t divisor) {
    return (65536u + divisor - 1) / divisor;
}

constexpr bool divisionIsExact(std::uint32_t divisor, std::uint32_t largestSum) {
    for (std::uint32_t sum = 0; sum <= largestSum; ++sum) {
        if ((sum * reciprocalOf(divisor)) >> 16 != sum / divisor) {
            return false;
        }
    }
    return true;
}

static_assert(divisionIsExact(13, 13 * 255), "Smoothen's weights add up to 13");
static_assert(divisionIsExact(9, 9 * 255), "Blur3x3's weights add up to 9");

// The filter rows of one plane: each output byte from copies of the source rows above, at
// and below it, taken before the row is written, so that a plane filtered onto itself reads
// only original bytes. `value` gives the filtered value of a neighbourhood, before it is held
// to 0..255: a value that differs from the source byte is written, held; an equal one leaves
// the target as it is. A filter whose values never leave 0..255, run in place, simply writes
// them: where one equals the source byte, writing it changes nothing.
template <typename Sample, bool WritesEveryValue, typename Value>
void filterRows(const ByteMask& source, ByteMask& target, Value value) {
    const int width = source.width();
    const int height = source.height();
    const auto rowLength = static_cast<std::size_t>(width);
    std::vector<Sample> rows(3 * rowLength);
    Sample* above = rows.data();
    Sample* middle = above + rowLength;
    Sample* below = middle + rowLength;
    const auto load = [&](Sample* to, int y) {
        const std::uint8_t* from = source.row(y);
        for (int x = 0; x < width; ++x) {
            to[x] = from[x];
        }
    };
    load(above, 0);
    load(middle, 1);
    for (int y = 1; y < height - 1; ++y) {
        load(below, y + 1);
        std::uint8_t* out = target.row(y);
        for (int x = 1; x < width - 1; ++x) {
            const Sample v = value(above + x, middle + x, below + x);
            if constexpr (WritesEveryValue) {
                out[x] = static_cast<std::uint8_t>(v);
            } else {
                const Sample held = std::clamp<Sample>(v, 0, 255);
                out[x] = v != middle[x] ? static_cast<std::uint8_t>(held) : out[x];
            }
        }
        std::swap(above, middle);
        std::swap(middle, below);
    }
}

bool sameFilter(const FilterRecord& a, const FilterRecord& b) {
    return a.weights == b.weights && a.divisor == b.divisor && a.bias == b.bias;
}

// An averaging filter, its value always in 0..255.
template <std::uint32_t Centre, std::uint32_t Divisor>
void average(const ByteMask& source, ByteMask& target) {
    using Row = const std::uint16_t*;
    const auto value = [](Row a, Row m, Row b) {
        const std::uint32_t sum =
            a[-1] + a[0] + a[1] + m[-1] + Centre * m[0] + m[1] + b[-1] + b[0] + b[1];
        return static_cast<std::uint16_t>((sum * reciprocalOf(Divisor)) >> 16);
    };
    if (&source == &target) {
        filterRows<std::uint16_t, true>(source, target, value);
    } else {
        filterRows<std::uint16_t, false>(source, target, value);
    }
}

} // namespace

void convolvePlane(const ByteMask& source, ByteMask& target, const FilterRecord& record) {
    if (source.width() < 3 || source.height() < 3 || target.width() != source.width() ||
        target.height() != source.height()) {
        return;
    }
    // The filters the cut runs many times a piece are spelt out, so that their weights and
    // divisors are constants the compiler can work whole rows with; their sums stay within
    // 16 bits. Any other filter takes the general form.
    using Row = const std::int16_t*;
    if (sameFilter(record, kFilterTable[kFilterSmoothen])) {
        average<5, 13>(source, target);
    } else if (sameFilter(record, kFilterTable[kFilterBlur])) {
        average<1, 9>(source, target);
    } else if (sameFilter(record, kFilterTable[kFilterEmboss])) {
        filterRows<std::int16_t, false>(source, target, [](Row a, Row m, Row b) {
            return static_cast<std::int16_t>(a[-1] + a[0] - a[1] + m[-1] + m[0] - m[1] + b[-1] -
                                             b[0] - b[1]);
        });
    } else if (sameFilter(record, kFilterTable[kFilterEmbossInverted])) {
        filterRows<std::int16_t, false>(source, target, [](Row a, Row m, Row b) {
            return static_cast<std::int16_t>(
                -(a[-1] + a[0] - a[1] + m[-1] - m[0] - m[1] + b[-1] - b[0] - b[1]));
        });
    } else {
        const int divisor = record.divisor == 0 ? 1 : record.divisor;
        const std::array<long long, 9> w{record.weights[0], record.weights[1], record.weights[2],
                                         record.weights[3], record.weights[4], record.weights[5],
                                         record.weights[6], record.weights[7], record.weights[8]};
        using Wide = const long long*;
        filterRows<long long, false>(source, target, [&](Wide a, Wide m, Wide b) {
            const long long sum = w[0] * a[-1] + w[1] * a[0] + w[2] * a[1] + w[3] * m[-1] +
                                  w[4] * m[0] + w[5] * m[1] + w[6] * b[-1] + w[7] * b[0] +
                                  w[8] * b[1];
            return sum / divisor + record.bias;
        });
    }
}

ByteMask* pieceAlphaOf(const Polygon& outline, int width, int height) {
    ByteMask* alpha = createByteMask(width, height);
    if (!alpha) {
        return nullptr;
    }
    fillPolygonCoverage(outline, *alpha);
    const ByteTable& red = whiteOnBlack();
    std::uint8_t* bytes = alpha->bytes();
    for (std::size_t i = 0; i < sizeOf(*alpha); ++i) {
        bytes[i] = red[bytes[i]];
    }
    convolvePlane(*alpha, *alpha, kFilterTable[kFilterSmoothen]);
    return alpha;
}

ByteMask* bevelMaskOf(const ByteMask& alpha, bool flip) {
    const int width = alpha.width();
    const int height = alpha.height();
    Holder<ByteMask> shape(createByteMask(width, height));
    ByteMask* bevel = createByteMask(width, height);
    if (!shape || !bevel) {
        Holder<ByteMask> discard(bevel);
        return nullptr;
    }
    const ByteTable& red = shapeOfAlpha();
    for (std::size_t i = 0; i < sizeOf(alpha); ++i) {
        shape->bytes()[i] = red[alpha.bytes()[i]];
    }
    std::memset(bevel->bytes(), 0, sizeOf(*bevel));
    convolvePlane(*shape, *bevel, kFilterTable[flip ? kFilterEmbossInverted : kFilterEmboss]);
    layBands(*bevel, flip);
    convolvePlane(*bevel, *bevel, kFilterTable[kFilterBlur]);
    convolvePlane(*bevel, *bevel, kFilterTable[kFilterBlur]);
    return bevel;
}

ByteMask* turnedClockwise(const ByteMask& plane) {
    const int width = plane.width();
    const int height = plane.height();
    ByteMask* turned = createByteMask(height, width);
    if (!turned) {
        return nullptr;
    }
    for (int y = 0; y < width; ++y) {
        std::uint8_t* row = turned->row(y);
        for (int x = 0; x < height; ++x) {
            row[x] = plane.at(y, height - 1 - x);
        }
    }
    return turned;
}

ByteMask* halfTurned(const ByteMask& mask) {
    ByteMask* turned = createByteMask(mask.width(), mask.height());
    if (!turned) {
        return nullptr;
    }
    // Eight bytes at a time from both ends, each word's bytes swapped end for end.
    const std::size_t count = sizeOf(mask);
    const std::uint8_t* from = mask.bytes();
    std::uint8_t* to = turned->bytes();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + count - i - 8, 8);
        word = __builtin_bswap64(word);
        std::memcpy(to + i, &word, 8);
    }
    for (; i < count; ++i) {
        to[i] = from[count - 1 - i];
    }
    return turned;
}

void shadeByMasks(const std::uint8_t* shadeBytes, const std::uint8_t* lightBytes,
                  std::uint32_t* pixels, std::size_t count) {
    // Red and blue, and green, each in a 16-bit lane of their own (alpha rides along in the
    // top lane of the second word, untouched), so the lanes have room to go below 0 and
    // above 255 and be held there without a branch, for whole rows at a time.
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    constexpr std::uint32_t kLaneCarry = 0x01000100u;
    const auto held = [](std::uint32_t lanes) {
        // Each lane is 0 to 511; bit 8 says it reached 256.
        return (lanes >> 8) & 0x00010001u;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t dark = shadeBytes[i] * 100u / 255u;
        const std::uint32_t light = lightBytes[i] * 100u / 255u;
        const std::uint32_t pixel = pixels[i];
        std::uint32_t redBlue = pixel & kLanes;
        std::uint32_t alphaGreen = (pixel >> 8) & kLanes;
        // Down by dark, not below 0: 256 + byte - dark keeps bit 8 exactly when it stays.
        redBlue = redBlue + kLaneCarry - dark * 0x00010001u;
        alphaGreen = alphaGreen + 0x00000100u - dark;
        redBlue &= held(redBlue) * 0xFFu;
        alphaGreen &= (held(alphaGreen) * 0xFFu) | 0x00FF0000u;
        // Up by light, not above 255.
        redBlue = (redBlue & kLanes) + light * 0x00010001u;
        alphaGreen = (alphaGreen & kLanes) + light;
        redBlue = (redBlue | held(redBlue) * 0xFFu) & kLanes;
        alphaGreen = (alphaGreen | (held(alphaGreen) & 1u) * 0xFFu) & kLanes;
        pixels[i] = redBlue | alphaGreen << 8;
    }
}
