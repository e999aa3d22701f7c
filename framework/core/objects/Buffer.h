#pragma once

#include "framework/core/objects/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The bytes of one loaded file, in one heap block of exactly their size.
class Buffer : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    Buffer() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }

    // Frees the block held and takes a new one of `size` bytes (contents undefined).
    void allocate(std::size_t size);
    // Frees the block held.
    void clear();
    // Takes `other`'s block, leaving `other` empty.
    void takeFrom(Buffer& other);

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
};
