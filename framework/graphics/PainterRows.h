#pragma once

// The plumbing the painters' 32-bit operations share: buffers locked for one operation and the
// row walks of the rectangle operations. For the painter sources only; nothing outside the
// painters includes this.

#include "framework/graphics/Painter.h"
#include "framework/graphics/Painter32.h"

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

// The target and a source image locked for one operation, the target first.
struct LockedTargetAndImage {
    LockedTargetAndImage(PixelBuffer* target, PixelBuffer* image)
        : targetLock(target)
        , imageLock(image)
        , dst(target)
        , src(image) {}

    bool ready() const {
        return targetLock.locked() && imageLock.locked() && dst.valid() && src.valid();
    }

    ScopedLock<PixelBuffer> targetLock;
    ScopedLock<PixelBuffer> imageLock;
    const Pixels32 dst;
    const Pixels32 src;
};

// The target and a mask locked for one operation, the target first.
struct LockedTargetAndMask {
    LockedTargetAndMask(PixelBuffer* target, ByteMask* source)
        : targetLock(target)
        , maskLock(source)
        , dst(target)
        , mask(source) {}

    bool ready() const {
        return targetLock.locked() && maskLock.locked() && dst.valid() && mask->bytes() != nullptr;
    }

    ScopedLock<PixelBuffer> targetLock;
    ScopedLock<ByteMask> maskLock;
    const Pixels32 dst;
    ByteMask* const mask;
};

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

template <typename Rows>
void Painter::forEachImageRow(PixelBuffer* image, int x, int y, int srcX, int srcY, int w, int h,
                              Rows rows) {
    Span span;
    if (image == nullptr ||
        !clipToSource(x, y, srcX, srcY, w, h, image->getWidth(), image->getHeight(), span)) {
        return;
    }
    const LockedTargetAndImage locked(target_.get(), image);
    if (!locked.ready()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        rows(locked.dst.row(span.y + row) + span.x, locked.src.row(span.srcY + row) + span.srcX, n);
    }
}

template <typename Rows>
void Painter::forEachMaskRow(ByteMask* mask, int x, int y, int srcX, int srcY, int w, int h,
                             Rows rows) {
    Span span;
    if (mask == nullptr ||
        !clipToSource(x, y, srcX, srcY, w, h, mask->width(), mask->height(), span)) {
        return;
    }
    const LockedTargetAndMask locked(target_.get(), mask);
    if (!locked.ready()) {
        return;
    }
    const auto n = static_cast<std::size_t>(span.w);
    for (int row = 0; row < span.h; ++row) {
        const std::uint8_t* bytes = mask->row(span.srcY + row) + span.srcX;
        rows(locked.dst.row(span.y + row) + span.x, bytes, n);
    }
}
