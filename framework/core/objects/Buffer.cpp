/*
 * Owns one heap block, keeping pointer and size in step.
 */
#include "framework/core/objects/Buffer.h"

#include <utility>

JIGSAW_DEFINE_CLASS_INFO(Buffer, Object)

void Buffer::allocate(std::size_t size) {
    // Freed before allocating, so a throwing allocation leaves the buffer empty, not stale.
    clear();
    if (size > 0) {
        data_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        size_ = size;
    }
}

void Buffer::clear() {
    data_.reset();
    size_ = 0;
}

void Buffer::takeFrom(Buffer& other) {
    if (&other != this) {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
    }
}
