/*
 * Works on 32-bit pixel buffers and byte masks: 3x3 convolution, masked fill, turns, lightening
 * and darkening by a mask, and a bevel mask built from several of these. convolve3x3 prepares a
 * FilterResults from the filter record, then runs convolveRow over the inner rows with copies of
 * the original rows, so it can write onto its own source. makeBevelMask draws an image's alpha as
 * a shape, embosses it, lays bands along two edges, blurs twice and returns one channel. The
 * functions share no changing state.
 */
#include "framework/graphics/ImageFilters.h"

#include "framework/core/Holder.h"
#include "framework/graphics/Painter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// clang-format off
const std::array<FilterRecord, 12> kFilterTable = {{
    {"No __3x3 filter",   { 0,  0,  0,   0,  1,  0,   0,  0,  0},  1,   0},
    {"Smoothen",          { 1,  1,  1,   1,  5,  1,   1,  1,  1}, 13,   0},
    {"__Sharpen",         {-1, -1, -1,  -1, 16, -1,  -1, -1, -1},  8,   0},
    {"Sharpen Strong",    {-1, -1, -1,  -1,  9, -1,  -1, -1, -1},  1,   0},
    {"__Find Edges",      {-1, -1, -1,  -1,  8, -1,  -1, -1, -1},  1,   0},
    {"Countour",          {-1, -1, -1,  -1,  8, -1,  -1, -1, -1},  1, 255},
    {"Edge Detect",       { 1,  1,  1,   1, -7,  1,   1,  1,  1},  1,   0},
    {"Edge Detect Soft",  { 1,  1,  1,   1, -2,  1,   1,  1,  1},  6,   0},
    {"Blur3x3",           { 1,  1,  1,   1,  1,  1,   1,  1,  1},  9,   0},
    {"Emboss",            { 1,  1, -1,   1,  1, -1,   1, -1, -1},  1,   0},
    {"EmbossN",           { 1,  1, -1,   1, -1, -1,   1, -1, -1}, -1,   0},
    {"Custom 3x3 Filter", { 0,  0,  0,   0,  1,  0,   0,  0,  0},  1,   0},
}};
// clang-format on

namespace {

// Results outside 0..255 are kept as -1 and 256: they differ from every source byte and are
// written held to the nearest end.
constexpr int kBelow = -1;
constexpr int kAbove = 256;

// The result of every possible weighted sum, looked up instead of divided for each byte.
// Kernels whose sums reach too far for a table are divided directly.
class FilterResults {
public:
    // A divisor of 0 counts as 1, so compute can divide without a check.
    explicit FilterResults(const FilterRecord& record)
        : divisor_(record.divisor == 0 ? 1 : record.divisor)
        , bias_(record.bias) {
        // The largest sum either way is the total of the weights' sizes times 255. For "Blur3x3"
        // that is 9 * 255 = 2295, so the table has 4591 entries and the sum -2295 sits at index 0.
        long long reach = 0;
        for (const int weight : record.weights) {
            reach += std::llabs(weight) * 255;
        }
        if (reach <= kMaxTableReach) {
            offset_ = static_cast<int>(reach);
            table_.resize(static_cast<std::size_t>(2 * reach + 1));
            for (int sum = -offset_; sum <= offset_; ++sum) {
                table_[static_cast<std::size_t>(sum + offset_)] = static_cast<short>(compute(sum));
            }
        }
    }

    // Whether every sum fits the table; otherwise sums must be computed in 64 bits.
    bool tabled() const { return !table_.empty(); }

    // Valid only while tabled() holds and for sums within the reach; the offset moves negative
    // sums to indexes from 0 up.
    int lookup(int sum) const { return table_[static_cast<std::size_t>(sum + offset_)]; }

    // The division cuts towards zero and comes before the bias. With a divisor of 8 and no bias, a
    // sum of -7 gives 0, while -8 gives -1 and so kBelow.
    int compute(long long sum) const {
        const long long value = sum / divisor_ + bias_;
        return value < 0 ? kBelow : (value > 255 ? kAbove : static_cast<int>(value));
    }

private:
    // Weights whose sizes total up to 257 get a table (257 * 255 = 65535); from 258 on, each sum
    // is divided directly.
    static constexpr long long kMaxTableReach = 1 << 16;

    long long divisor_;
    long long bias_;
    int offset_ = 0;
    std::vector<short> table_;
};

// One row of the convolution from the original rows above, at and below it.
void convolveRow(const std::uint32_t* above, const std::uint32_t* middle,
                 const std::uint32_t* below, std::uint32_t* out, int width,
                 const FilterRecord& record, const FilterResults& results) {
    const std::array<int, 9>& w = record.weights;
    // The first and last columns lack a neighbour on one side, so they are left as the target had
    // them.
    for (int x = 1; x < width - 1; ++x) {
        // Starts from the target's pixel, not the source's. A byte whose result equals the source
        // byte is not written, so with a separate target it keeps what the target held before.
        std::uint32_t pixel = out[x];
        bool changed = false;
        // All four bytes are filtered, the alpha byte like the colours.
        for (int shift = 0; shift < 32; shift += 8) {
            const auto byte = [shift](const std::uint32_t* row, int column) {
                return static_cast<int>((row[column] >> shift) & 0xFFu);
            };
            // The argument's type sets the width of the arithmetic: int is enough for sums that
            // fit the table, and 0LL selects 64 bits for the larger kernels.
            const auto sum = [&](auto zero) {
                using Sum = decltype(zero);
                return static_cast<Sum>(w[0]) * byte(above, x - 1) +
                       static_cast<Sum>(w[1]) * byte(above, x) +
                       static_cast<Sum>(w[2]) * byte(above, x + 1) +
                       static_cast<Sum>(w[3]) * byte(middle, x - 1) +
                       static_cast<Sum>(w[4]) * byte(middle, x) +
                       static_cast<Sum>(w[5]) * byte(middle, x + 1) +
                       static_cast<Sum>(w[6]) * byte(below, x - 1) +
                       static_cast<Sum>(w[7]) * byte(below, x) +
                       static_cast<Sum>(w[8]) * byte(below, x + 1);
            };
            const int value = results.tabled() ? results.lookup(sum(0)) : results.compute(sum(0LL));
            // The marks outside the byte range matter here. Over a source byte of 255, a result of
            // 300 comes back as 256, differs and is written as 255, while an exact 255 leaves the
            // target's byte alone.
            if (value != byte(middle, x)) {
                const auto kept = static_cast<std::uint32_t>(std::clamp(value, 0, 255));
                pixel = (pixel & ~(0xFFu << shift)) | (kept << shift);
                changed = true;
            }
        }
        if (changed) {
            out[x] = pixel;
        }
    }
}

void fillPixels(MemoryBuffer32& image, std::uint32_t value) {
    for (int y = 0; y < image.getHeight(); ++y) {
        std::fill_n(image.row(y), image.getWidth(), value);
    }
}

void fillRow(MemoryBuffer32& image, int y, std::uint32_t value) {
    std::fill_n(image.row(y), image.getWidth(), value);
}

} // namespace

// Writes only the inner pixels; the outermost ring of the target stays as it was. Sizes that
// differ, images under three pixels either way and buffers without pixels leave the target
// untouched.
void convolve3x3(const MemoryBuffer32& source, MemoryBuffer32& target, const FilterRecord& record) {
    const int width = source.getWidth();
    const int height = source.getHeight();
    if (width < 3 || height < 3 || target.getWidth() != width || target.getHeight() != height ||
        source.getPixels() == nullptr || target.getPixels() == nullptr) {
        return;
    }
    const FilterResults results(record);
    // Rolling copies of the original rows: when the target is the source, a row is read
    // again as the row above after it has been written, so the copy taken before that write
    // is the one used.
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    std::vector<std::uint32_t> above(source.row(0), source.row(0) + width);
    std::vector<std::uint32_t> middle(source.row(1), source.row(1) + width);
    std::vector<std::uint32_t> below(static_cast<std::size_t>(width));
    for (int y = 1; y < height - 1; ++y) {
        std::memcpy(below.data(), source.row(y + 1), rowBytes);
        convolveRow(above.data(), middle.data(), below.data(), target.row(y), width, record,
                    results);
        // After the two swaps, above holds the old middle row and middle the old below row. The
        // vector left in below is stale and is overwritten at the start of the next pass, so no
        // row needs a new allocation.
        std::swap(above, middle);
        std::swap(middle, below);
    }
}

void fillMasked(MemoryBuffer32& image, std::uint32_t colour, std::uint32_t bitMask) {
    if (image.getPixels() == nullptr) {
        return;
    }
    for (int y = 0; y < image.getHeight(); ++y) {
        std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.getWidth(); ++x) {
            // Set bits of the mask take the colour and clear bits keep the pixel: colour
            // 0x00112233 with mask 0x00FFFFFF turns 0xFF000000 into 0xFF112233. The full mask is a
            // shortcut with the same result.
            row[x] = bitMask == 0xFFFFFFFFu ? colour : (colour & bitMask) | (row[x] & ~bitMask);
        }
    }
    image.setChanged(true);
}

// Makes a quarter turn clockwise into a new buffer when turns is 1. Any other count returns the
// same pointer it was given, so a caller must compare the two before releasing either. The source
// is not released here.
MemoryBuffer32* rotate90(MemoryBuffer32* image, int turns) {
    if (image == nullptr || turns != 1) {
        return image;
    }
    const int width = image->getWidth();
    const int height = image->getHeight();
    MemoryBuffer32* turned = createBuffer32(height, width);
    if (turned == nullptr || image->getPixels() == nullptr) {
        // The holder takes charge of the new buffer, if there is one, before the early return.
        Holder<MemoryBuffer32> discard(turned);
        return nullptr;
    }
    for (int y = 0; y < width; ++y) {
        std::uint32_t* row = turned->row(y);
        for (int x = 0; x < height; ++x) {
            // Row y of the result is column y of the source read from the bottom up. In an image 3
            // wide and 2 high, the bottom left pixel (0, 1) lands at (0, 0) and the top left one
            // at (1, 0).
            row[x] = image->pixel(y, height - 1 - x);
        }
    }
    turned->setHasAlpha(image->hasAlpha());
    return turned;
}

// Unlike rotate90, a count other than 2 gives null and not the original.
ByteMask* rotateMask180(const ByteMask& mask, int turns) {
    if (turns != 2) {
        return nullptr;
    }
    ByteMask* turned = createByteMask(mask.width(), mask.height());
    if (turned == nullptr) {
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(mask.width()) * mask.height();
    // Reversing the whole run of bytes turns rows and columns at once: in a 3 by 2 mask, byte 0
    // goes to index 5. This relies on the rows lying end to end without padding.
    std::reverse_copy(mask.bytes(), mask.bytes() + count, turned->bytes());
    return turned;
}

namespace {

// Applies adjust to the three colour bytes of each pixel and keeps the alpha byte. The result is
// shifted in without a mask, so adjust must return 0 to 255 or it would spill into the next byte.
template <typename Adjust>
void adjustByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count,
                  Adjust adjust) {
    for (std::size_t i = 0; i < count; ++i) {
        // Scales the mask byte to 0 to 100, rounding down: 128 gives 50 and 255 gives 100.
        const int amount = maskBytes[i] * 100 / 255;
        std::uint32_t pixel = pixels[i] & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int byte = static_cast<int>((pixels[i] >> shift) & 0xFFu);
            pixel |= static_cast<std::uint32_t>(adjust(byte, amount)) << shift;
        }
        pixels[i] = pixel;
    }
}

} // namespace

// The amount is added as plain steps, not as a percentage: a byte of 200 under a full mask would
// reach 300 and is held at 255.
void lightenByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count) {
    adjustByMask(maskBytes, pixels, count,
                 [](int byte, int amount) { return std::min(255, byte + amount); });
}

// The counterpart of lightenByMask: a byte of 30 less an amount of 50 is held at 0.
void darkenByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count) {
    adjustByMask(maskBytes, pixels, count,
                 [](int byte, int amount) { return std::max(0, byte - amount); });
}

// Merges the source into the target in place; where both masks cover a spot, the stronger value
// stays.
void maxMask(const std::uint8_t* sourceBytes, std::uint8_t* targetBytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        targetBytes[i] = std::max(targetBytes[i], sourceBytes[i]);
    }
}

// Returns a new mask of the image's size, or null when a buffer or the alpha channel cannot be
// had. flip selects the other emboss filter and moves the bands from the top and left edges to the
// bottom and right.
ByteMask* makeBevelMask(const MemoryBuffer32& image, bool flip) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    Holder<MemoryBuffer32> result(createBuffer32(width, height));
    Holder<MemoryBuffer32> shape(createBuffer32(width, height));
    Holder<ByteMask> alpha(extractChannel(image, kChannelAlpha));
    if (!result || !shape || !alpha) {
        return nullptr;
    }
    // The start value shows through wherever convolve3x3 does not write: in the outer ring and in
    // bytes whose result equals the shape's own.
    fillPixels(*result, 0xFF000000u);
    fillPixels(*shape, 0xFFFFFFFFu);

    // The shape: white where the image is transparent, nearly black where it is opaque.
    {
        Holder<Painter> painter(shape->createPainter());
        painter->setColor(Color(0));
        painter->setAlpha(255);
        painter->drawMask(alpha.get(), 0, 0);
    }
    // The "Emboss" weights total -1, so an even white area sums to -255 and is written as 0, and
    // an even black one stays 0; only the shape's edges stand out. The constants index
    // kFilterTable, so its records must keep their order.
    convolve3x3(*shape, *result, kFilterTable[flip ? kFilterEmbossInverted : kFilterEmboss]);

    // Bands three pixels deep along the lit (or shaded) edges; images smaller than that get
    // the bands that fit.
    const std::uint32_t bands[3] = {0xFFEEEEEEu, 0xFFAAAAAAu, 0xFF777777u};
    const int rows = std::min(3, height);
    const int columns = std::min(3, width);
    for (int i = 0; i < rows; ++i) {
        fillRow(*result, flip ? height - 1 - i : i, bands[i]);
    }
    // The columns are laid after the rows and win where they cross: without flip, the pixel at
    // column 2 of the top row ends as 0x77, not 0xEE.
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = result->row(y);
        for (int i = 0; i < columns; ++i) {
            row[flip ? width - 1 - i : i] = bands[i];
        }
    }

    // Each pass softens the bands and edges by one more pixel. The outer ring is not blurred, and
    // an image under three pixels either way keeps its bare bands.
    convolve3x3(*result, *result, kFilterTable[kFilterBlur]);
    convolve3x3(*result, *result, kFilterTable[kFilterBlur]);
    // The bands are grey, so the red byte alone carries their full value.
    return extractChannel(*result, kChannelRed);
}
