#pragma once

#include <cstddef>

// The progress record's flag arrays, read by an index that comes from the game data: an index
// outside the array reads as a flag that is not set.
template <typename Flags>
bool flagAt(const Flags& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)];
}
