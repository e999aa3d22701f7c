#pragma once

// The plumbing the painters' 32-bit operations share: buffers locked for one operation and the
// row walks of the rectangle operations. For the painter sources only; nothing outside the
// painters includes this.

#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/painters/Painter32.h"

#include <cstddef>
#include <cstdint>

// The target locked for one operation, with its 32-bit pixels. The lock is taken before the
// pixels are read: a screen buffer points at the back buffer only while it is locked.
struct LockedTarget {
    explicit LockedTarget(PixelBuffer* target)
        : lock(target)
        , pixels(target) {}

    bool ready() const { return lock.locked() && pixels.valid(); }

    ScopedLock<PixelBuffer> lock;
    const Pixels32 pixels;
};

// A locked mask's bytes, read as the rows of an operation's source.
struct MaskRows {
    explicit MaskRows(const ByteMask* mask)
        : mask(mask) {}

    bool valid() const { return mask->bytes() != nullptr; }
    const std::uint8_t* row(int y) const { return mask->row(y); }

    const ByteMask* mask;
};

// How each kind of source is read: a 32-bit image by its pixels, a mask by its bytes.
template <typename Source>
struct SourceRows;
template <>
struct SourceRows<PixelBuffer> {
    using Type = Pixels32;
    static int width(const PixelBuffer& image) { return image.getWidth(); }
    static int height(const PixelBuffer& image) { return image.getHeight(); }
};
template <>
struct SourceRows<ByteMask> {
    using Type = MaskRows;
    static int width(const ByteMask& mask) { return mask.width(); }
    static int height(const ByteMask& mask) { return mask.height(); }
};

// The target and a source locked for one operation, the target first.
template <typename Source>
struct LockedTargetAndSource {
    LockedTargetAndSource(PixelBuffer* target, Source* source)
        : targetLock(target)
        , sourceLock(source)
        , dst(target)
        , src(source) {}

    bool ready() const {
        return targetLock.locked() && sourceLock.locked() && dst.valid() && src.valid();
    }

    ScopedLock<PixelBuffer> targetLock;
    ScopedLock<Source> sourceLock;
    const Pixels32 dst;
    const typename SourceRows<Source>::Type src;
};

using LockedTargetAndImage = LockedTargetAndSource<PixelBuffer>;

template <typename Rows>
void Painter::forEachTargetRow(int x, int y, int w, int h, Rows rows) {
    Span span;
    if (!clipRect(x, y, w, h, span)) {
        return;
    }
    const LockedTarget locked(target_.get());
    if (!locked.ready()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        rows(locked.pixels.row(span.y + row) + span.x, n);
    }
}

template <typename Source, typename Rows>
void Painter::forEachSourceRow(Source* source, int x, int y, int srcX, int srcY, int w, int h,
                               Rows rows) {
    using Read = SourceRows<Source>;
    Span span;
    if (source == nullptr ||
        !clipToSource(x, y, srcX, srcY, w, h, Read::width(*source), Read::height(*source), span)) {
        return;
    }
    const LockedTargetAndSource<Source> locked(target_.get(), source);
    if (!locked.ready()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        rows(locked.dst.row(span.y + row) + span.x, locked.src.row(span.srcY + row) + span.srcX, n);
    }
}
