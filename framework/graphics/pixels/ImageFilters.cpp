#include "framework/graphics/pixels/ImageFilters.h"

#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter.h"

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
    explicit FilterResults(const FilterRecord& record)
        : divisor_(record.divisor == 0 ? 1 : record.divisor)
        , bias_(record.bias) {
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

    // Whether every sum fits the table; otherwise sums are taken in 64 bits and divided.
    bool tabled() const { return !table_.empty(); }

    int lookup(int sum) const { return table_[static_cast<std::size_t>(sum + offset_)]; }

    int compute(long long sum) const {
        const long long value = sum / divisor_ + bias_;
        return value < 0 ? kBelow : (value > 255 ? kAbove : static_cast<int>(value));
    }

private:
    // Sums this small also fit 16 bits, the width the row sums are taken in.
    static constexpr long long kMaxTableReach = 32767;

    long long divisor_;
    long long bias_;
    int offset_ = 0;
    std::vector<short> table_;
};

// One image row split into its four bytes, each a plane of its own, so the weighted sums
// run over plain arrays.
class PlanarRow {
public:
    explicit PlanarRow(int width)
        : width_(width)
        , planes_(static_cast<std::size_t>(width) * 4) {}

    void load(const std::uint32_t* row) {
        for (int channel = 0; channel < 4; ++channel) {
            std::int16_t* plane = this->plane(channel);
            for (int x = 0; x < width_; ++x) {
                plane[x] = static_cast<std::int16_t>((row[x] >> (8 * channel)) & 0xFFu);
            }
        }
    }

    std::int16_t* plane(int channel) {
        return planes_.data() + static_cast<std::size_t>(channel) * width_;
    }
    const std::int16_t* plane(int channel) const {
        return planes_.data() + static_cast<std::size_t>(channel) * width_;
    }

private:
    int width_;
    std::vector<std::int16_t> planes_;
};

// One row of the convolution from the original rows above, at and below it. Sum is 16 bits
// wide when every sum fits the results table (so the sums run many to a step), and long long
// otherwise.
template <typename Sum>
void convolveRow(const PlanarRow& above, const PlanarRow& middle, const PlanarRow& below,
                 std::uint32_t* out, int width, const FilterRecord& record,
                 const FilterResults& results, std::vector<Sum>& sums, PlanarRow& values) {
    // A local copy: the sums written below could otherwise alias the record's weights, and
    // each weight would be read again for every pixel.
    std::array<Sum, 9> w{};
    for (std::size_t k = 0; k < w.size(); ++k) {
        w[k] = static_cast<Sum>(record.weights[k]);
    }
    for (int channel = 0; channel < 4; ++channel) {
        const std::int16_t* a = above.plane(channel);
        const std::int16_t* m = middle.plane(channel);
        const std::int16_t* b = below.plane(channel);
        Sum* sum = sums.data();
        for (int x = 1; x < width - 1; ++x) {
            sum[x] = static_cast<Sum>(w[0] * a[x - 1] + w[1] * a[x] + w[2] * a[x + 1] +
                                      w[3] * m[x - 1] + w[4] * m[x] + w[5] * m[x + 1] +
                                      w[6] * b[x - 1] + w[7] * b[x] + w[8] * b[x + 1]);
        }
        std::int16_t* value = values.plane(channel);
        for (int x = 1; x < width - 1; ++x) {
            if constexpr (sizeof(Sum) == sizeof(std::int16_t)) {
                value[x] = static_cast<std::int16_t>(results.lookup(sum[x]));
            } else {
                value[x] = static_cast<std::int16_t>(results.compute(sum[x]));
            }
        }
    }
    // Each byte is written only where its result differs from the source byte. Without a
    // branch: which bytes change follows the picture, not a pattern.
    for (int x = 1; x < width - 1; ++x) {
        std::uint32_t pixel = out[x];
        for (int channel = 0; channel < 4; ++channel) {
            const int result = values.plane(channel)[x];
            const int shift = 8 * channel;
            const std::uint32_t written = result != middle.plane(channel)[x] ? 0xFFu << shift : 0u;
            const auto kept = static_cast<std::uint32_t>(std::clamp(result, 0, 255)) << shift;
            pixel = (pixel & ~written) | (kept & written);
        }
        out[x] = pixel;
    }
}

template <typename Sum>
void convolveRows(const MemoryBuffer32& source, MemoryBuffer32& target, const FilterRecord& record,
                  const FilterResults& results) {
    const int width = source.getWidth();
    const int height = source.getHeight();
    // Rolling copies of the original rows: when the target is the source, a row is read
    // again as the row above after it has been written, so the copy taken before that write
    // is the one used.
    PlanarRow above(width);
    PlanarRow middle(width);
    PlanarRow below(width);
    above.load(source.row(0));
    middle.load(source.row(1));
    PlanarRow values(width);
    std::vector<Sum> sums(static_cast<std::size_t>(width));
    for (int y = 1; y < height - 1; ++y) {
        below.load(source.row(y + 1));
        convolveRow(above, middle, below, target.row(y), width, record, results, sums, values);
        std::swap(above, middle);
        std::swap(middle, below);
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

void convolve3x3(const MemoryBuffer32& source, MemoryBuffer32& target, const FilterRecord& record) {
    const int width = source.getWidth();
    const int height = source.getHeight();
    if (width < 3 || height < 3 || target.getWidth() != width || target.getHeight() != height ||
        source.getPixels() == nullptr || target.getPixels() == nullptr) {
        return;
    }
    const FilterResults results(record);
    if (results.tabled()) {
        convolveRows<std::int16_t>(source, target, record, results);
    } else {
        convolveRows<long long>(source, target, record, results);
    }
    target.setChanged(true);
}

void fillMasked(MemoryBuffer32& image, std::uint32_t colour, std::uint32_t bitMask) {
    if (image.getPixels() == nullptr) {
        return;
    }
    for (int y = 0; y < image.getHeight(); ++y) {
        std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.getWidth(); ++x) {
            row[x] = bitMask == 0xFFFFFFFFu ? colour : (colour & bitMask) | (row[x] & ~bitMask);
        }
    }
    image.setChanged(true);
}

MemoryBuffer32* rotate90(MemoryBuffer32* image, int turns) {
    if (image == nullptr || turns != 1) {
        return image;
    }
    const int width = image->getWidth();
    const int height = image->getHeight();
    MemoryBuffer32* turned = createBuffer32(height, width);
    if (turned == nullptr || image->getPixels() == nullptr) {
        Holder<MemoryBuffer32> discard(turned);
        return nullptr;
    }
    for (int y = 0; y < width; ++y) {
        std::uint32_t* row = turned->row(y);
        for (int x = 0; x < height; ++x) {
            row[x] = image->pixel(y, height - 1 - x);
        }
    }
    turned->setHasAlpha(image->hasAlpha());
    return turned;
}

ByteMask* rotateMask180(const ByteMask& mask, int turns) {
    if (turns != 2) {
        return nullptr;
    }
    ByteMask* turned = createByteMask(mask.width(), mask.height());
    if (turned == nullptr) {
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(mask.width()) * mask.height();
    std::reverse_copy(mask.bytes(), mask.bytes() + count, turned->bytes());
    return turned;
}

namespace {

template <typename Adjust>
void adjustByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count,
                  Adjust adjust) {
    for (std::size_t i = 0; i < count; ++i) {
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

void lightenByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count) {
    adjustByMask(maskBytes, pixels, count,
                 [](int byte, int amount) { return std::min(255, byte + amount); });
}

void darkenByMask(const std::uint8_t* maskBytes, std::uint32_t* pixels, std::size_t count) {
    adjustByMask(maskBytes, pixels, count,
                 [](int byte, int amount) { return std::max(0, byte - amount); });
}

void maxMask(const std::uint8_t* sourceBytes, std::uint8_t* targetBytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        targetBytes[i] = std::max(targetBytes[i], sourceBytes[i]);
    }
}

ByteMask* makeBevelMask(const MemoryBuffer32& image, bool flip) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    Holder<MemoryBuffer32> result(createBuffer32(width, height));
    Holder<MemoryBuffer32> shape(createBuffer32(width, height));
    Holder<ByteMask> alpha(extractChannel(image, kChannelAlpha));
    if (!result || !shape || !alpha) {
        return nullptr;
    }
    fillPixels(*result, 0xFF000000u);
    fillPixels(*shape, 0xFFFFFFFFu);

    // The shape: white where the image is transparent, nearly black where it is opaque.
    {
        Holder<Painter> painter(shape->createPainter());
        painter->setColor(Color(0));
        painter->setAlpha(255);
        painter->drawMask(alpha.get(), 0, 0);
    }
    convolve3x3(*shape, *result, kFilterTable[flip ? kFilterEmbossInverted : kFilterEmboss]);

    // Bands three pixels deep along the lit (or shaded) edges; images smaller than that get
    // the bands that fit.
    const std::uint32_t bands[3] = {0xFFEEEEEEu, 0xFFAAAAAAu, 0xFF777777u};
    const int rows = std::min(3, height);
    const int columns = std::min(3, width);
    for (int i = 0; i < rows; ++i) {
        fillRow(*result, flip ? height - 1 - i : i, bands[i]);
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = result->row(y);
        for (int i = 0; i < columns; ++i) {
            row[flip ? width - 1 - i : i] = bands[i];
        }
    }

    convolve3x3(*result, *result, kFilterTable[kFilterBlur]);
    convolve3x3(*result, *result, kFilterTable[kFilterBlur]);
    return extractChannel(*result, kChannelRed);
}
