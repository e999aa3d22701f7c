#pragma once

#include "framework/core/objects/Object.h"

#include <array>
#include <cstdint>

// A colour as 0xRRGGBB; users that need an alpha keep it in the top byte (0xAARRGGBB).
// Passed and returned by value.
class Color : public Object {
public:
    explicit Color(const std::uint32_t& rgb)
        : value(rgb) {}

    std::uint32_t value;
};

// The framework's fifty named tints, white and pale colours from snow to white.
namespace colors {
extern const std::array<Color, 50> kPaleTints;
}
