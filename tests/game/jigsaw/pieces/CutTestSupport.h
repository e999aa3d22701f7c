#pragma once

// Puzzle options and cut lines made the way the game makes them, for the cut's tests.

#include "framework/graphics/pixels/Geometry.h"
#include "game/jigsaw/pieces/CutLines.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace cuttest {

inline PuzzleOptions puzzleOptions(int pieceSize, int pieceShape, int seed) {
    PuzzleOptions options;
    options.pieceSize = pieceSize;
    options.pieceShape = pieceShape;
    options.seed = seed;
    setGridFromPieceSize(options);
    return options;
}

// FNV-1a over the bits of every point of every polygon, in order.
inline std::uint64_t hashPoints(const std::vector<const Polygon*>& polygons) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash = (hash ^ ((word >> (8 * i)) & 0xFFu)) * 1099511628211ull;
        }
    };
    for (const Polygon* polygon : polygons) {
        mix(static_cast<std::uint32_t>(polygon->count()));
        for (int i = 0; i < polygon->count(); ++i) {
            mix(std::bit_cast<std::uint32_t>(polygon->point(i).x));
            mix(std::bit_cast<std::uint32_t>(polygon->point(i).y));
        }
    }
    return hash;
}

// Every horizontal line, then every vertical one.
inline std::uint64_t hashLines(const CutLines& lines) {
    std::vector<const Polygon*> all;
    for (const auto& line : lines.horizontalLines()) {
        all.push_back(line.get());
    }
    for (const auto& line : lines.verticalLines()) {
        all.push_back(line.get());
    }
    return hashPoints(all);
}

} // namespace cuttest
