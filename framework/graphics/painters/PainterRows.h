#pragma once

// The plumbing the painters' operations share: buffers locked for one operation, the row walks
// of the rectangle operations, and the steps of lines and rotated blits. For the painter
// sources only; nothing outside the painters includes this.

#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/painters/Painter16.h"
#include "framework/graphics/painters/Painter32.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

// The target locked for one operation, with its pixels seen through Pixels (Pixels32 or
// Pixels16). The lock is taken before the pixels are read: a screen buffer points at the back
// buffer only while it is locked. A target that is ready is marked changed, so a 16-bit copy
// made of it earlier is made again before it is drawn.
template <typename Pixels>
struct LockedTargetOf {
    explicit LockedTargetOf(PixelBuffer* target)
        : lock(target)
        , pixels(target) {
        if (ready()) {
            target->setChanged(true);
        }
    }

    bool ready() const { return lock.locked() && pixels.valid(); }

    ScopedLock<PixelBuffer> lock;
    const Pixels pixels;
};

using LockedTarget = LockedTargetOf<Pixels32>;

// A locked mask's bytes, read as the rows of an operation's source.
struct MaskRows {
    explicit MaskRows(const ByteMask* mask)
        : mask(mask) {}

    bool valid() const { return mask->bytes() != nullptr; }
    const std::uint8_t* row(int y) const { return mask->row(y); }

    const ByteMask* mask;
};

// How each kind of source is read: a 32-bit image by its pixels, a 16-bit one by its pixels
// and alpha plane, a mask by its bytes.
template <typename Source>
struct SourceRows;
template <>
struct SourceRows<PixelBuffer> {
    using Type = Pixels32;
    using Lockable = PixelBuffer;
    static int width(const PixelBuffer& image) { return image.getWidth(); }
    static int height(const PixelBuffer& image) { return image.getHeight(); }
};
template <>
struct SourceRows<MemoryBuffer16> {
    using Type = Pixels16;
    using Lockable = PixelBuffer;
    static int width(const MemoryBuffer16& image) { return image.getWidth(); }
    static int height(const MemoryBuffer16& image) { return image.getHeight(); }
};
template <>
struct SourceRows<ByteMask> {
    using Type = MaskRows;
    using Lockable = ByteMask;
    static int width(const ByteMask& mask) { return mask.width(); }
    static int height(const ByteMask& mask) { return mask.height(); }
};

// The target and a source locked for one operation, the target first.
template <typename TargetPixels, typename Source>
struct LockedTargetAndSourceOf {
    LockedTargetAndSourceOf(PixelBuffer* target, Source* source)
        : target(target)
        , sourceLock(source)
        , src(source) {}

    bool ready() const { return target.ready() && sourceLock.locked() && src.valid(); }

    LockedTargetOf<TargetPixels> target;
    ScopedLock<typename SourceRows<Source>::Lockable> sourceLock;
    const TargetPixels& dst = target.pixels;
    const typename SourceRows<Source>::Type src;
};

using LockedTargetAndImage = LockedTargetAndSourceOf<Pixels32, PixelBuffer>;

template <typename TargetPixels, typename Rows>
void Painter::forEachTargetRowOf(int x, int y, int w, int h, Rows rows) {
    Span span;
    if (!clipRect(x, y, w, h, span)) {
        return;
    }
    const LockedTargetOf<TargetPixels> locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        rows(locked.pixels.row(span.y + row) + span.x, n);
    }
}

template <typename TargetPixels, typename Source, typename Rows>
void Painter::forEachSourceRowOf(Source* source, int x, int y, int srcX, int srcY, int w, int h,
                                 Rows rows) {
    using Read = SourceRows<Source>;
    Span span;
    if (source == nullptr ||
        !clipToSource(x, y, srcX, srcY, w, h, Read::width(*source), Read::height(*source), span)) {
        return;
    }
    const LockedTargetAndSourceOf<TargetPixels, Source> locked(target_.get(), source);
    if (!locked.ready()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        rows(locked.dst.row(span.y + row) + span.x, locked.src.row(span.srcY + row) + span.srcX, n);
    }
}

template <typename Rows>
void Painter::forEachTargetRow(int x, int y, int w, int h, Rows rows) {
    forEachTargetRowOf<Pixels32>(x, y, w, h, rows);
}

template <typename Source, typename Rows>
void Painter::forEachSourceRow(Source* source, int x, int y, int srcX, int srcY, int w, int h,
                               Rows rows) {
    forEachSourceRowOf<Pixels32>(source, x, y, srcX, srcY, w, h, rows);
}

template <typename Plot>
void Painter::bresenham(int x1, int y1, int x2, int y2, Plot plot) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x2 >= x1 ? 1 : -1;
    const int stepY = y2 >= y1 ? 1 : -1;
    int x = x1;
    int y = y1;
    if (dx < dy) {
        int decision = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            plot(x, y);
            if (decision >= 0) {
                x += stepX;
                decision += 2 * dx - 2 * dy;
            } else {
                decision += 2 * dx;
            }
            y += stepY;
        }
    } else {
        int decision = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            plot(x, y);
            if (decision >= 0) {
                y += stepY;
                decision += 2 * dy - 2 * dx;
            } else {
                decision += 2 * dy;
            }
            x += stepX;
        }
    }
    plot(x, y);
}

namespace painterrows {

// Truncation toward zero and the fraction it leaves, as the smooth line uses them.
inline int truncOf(float value) {
    return static_cast<int>(value);
}
inline float fractionOf(float value) {
    return value - static_cast<float>(truncOf(value));
}
inline int weightOfCoverage(float coverage) {
    return truncOf(coverage * 255.0f);
}

// How a smooth line steps along its longer axis: from the first to the last whole position
// along it, with the position across the line at the first step and its growth a step.
struct SmoothSteps {
    int first = 0;
    int last = 0;
    float across = 0.0f;
    float gradient = 0.0f;
};

// The steps between two ends given as (along, across), taken from the end nearer the start of
// the axis.
inline SmoothSteps smoothStepsOf(float along1, float across1, float along2, float across2) {
    if (along1 > along2) {
        std::swap(along1, along2);
        std::swap(across1, across2);
    }
    SmoothSteps steps;
    steps.gradient = (across2 - across1) / (along2 - along1);
    steps.first = truncOf(along1 + 0.5f);
    steps.last = truncOf(along2 + 0.5f);
    steps.across =
        across1 + steps.gradient * (static_cast<float>(steps.first) - along1) + steps.gradient;
    return steps;
}

} // namespace painterrows

template <typename Plot>
void Painter::walkSmoothLine(float x1, float y1, float x2, float y2, int width, int height,
                             Plot plot) {
    using namespace painterrows;
    if (std::fabs(x2 - x1) > std::fabs(y2 - y1)) {
        const SmoothSteps steps = smoothStepsOf(x1, y1, x2, y2);
        float m = steps.across;
        for (int x = steps.first; x <= steps.last; ++x) {
            const int y = truncOf(m);
            if (x > 0 && x < width && y > 0 && y < height) {
                plot(x, y, weightOfCoverage(1.0f - fractionOf(m)));
                if (y + 1 < height) {
                    plot(x, y + 1, weightOfCoverage(fractionOf(m)));
                }
            }
            m += steps.gradient;
        }
        return;
    }

    const SmoothSteps steps = smoothStepsOf(y1, x1, y2, x2);
    const float gradient = steps.gradient;
    float m = steps.across;
    for (int y = steps.first; y <= steps.last; ++y) {
        const int x = truncOf(m);
        if (x > 0 && x < width && y > 0 && y < height) {
            if (gradient > 0.0f && gradient < 1.0f) {
                if (x - 1 > 0) {
                    plot(x - 1, y, weightOfCoverage(1.0f - fractionOf(m)));
                }
                plot(x, y, weightOfCoverage(fractionOf(m)));
            } else {
                plot(x, y, weightOfCoverage(1.0f - fractionOf(m)));
                if (x + 1 < width) {
                    plot(x + 1, y, weightOfCoverage(fractionOf(m)));
                }
            }
        }
        m += gradient;
    }
}

template <typename Run>
void Painter::forEachRotatedRun(const RotatedBlit& blit, Run run) {
    const auto inside = [&](long long u, long long v) {
        return u >= 0 && v >= 0 && u < blit.limitU && v < blit.limitV;
    };
    const long long boxWidth = blit.right - blit.left;
    long long rowU = blit.rowU;
    long long rowV = blit.rowV;
    for (long long ty = blit.top; ty < blit.bottom; ++ty, rowU -= blit.s, rowV += blit.c) {
        // Along a row the pixels that map into the image form one run.
        long long first = 0;
        while (first < boxWidth && !inside(rowU + blit.c * first, rowV + blit.s * first)) {
            ++first;
        }
        if (first == boxWidth) {
            continue;
        }
        long long last = boxWidth - 1;
        while (!inside(rowU + blit.c * last, rowV + blit.s * last)) {
            --last;
        }
        run(static_cast<int>(ty), blit.left + first, rowU + blit.c * first, rowV + blit.s * first,
            static_cast<std::size_t>(last - first + 1));
    }
}
