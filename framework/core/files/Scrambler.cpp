#include "framework/core/files/Scrambler.h"

#include <mutex>
#include <utility>

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kIncrement = 11;
constexpr std::uint64_t kModulusMask = (std::uint64_t{1} << 48) - 1;

// The seed of the scramble table. Every scrambled file ever written depends on it: it must
// never change.
constexpr std::uint32_t kScrambleSeed = 0x6A1C5E27u;

} // namespace

void Lcg48::setSeed(std::uint64_t seed) {
    state_ = (seed ^ kMultiplier) & kModulusMask;
}

std::uint32_t Lcg48::nextWord() {
    state_ = (state_ * kMultiplier + kIncrement) & kModulusMask;
    return static_cast<std::uint32_t>(state_ >> 16);
}

void Lcg48::nextBytes(std::uint8_t* dest, std::size_t count) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 4 == 0) {
            word = nextWord();
        }
        dest[i] = static_cast<std::uint8_t>(word >> (8 * (i % 4)));
    }
}

const std::array<std::uint8_t, 256>& scrambleTable() {
    static std::array<std::uint8_t, 256> table;
    static std::once_flag built;
    // The loader thread and the main thread may unscramble at the same time.
    std::call_once(built, [] {
        Lcg48 generator;
        generator.setSeed(kScrambleSeed);
        std::array<std::uint8_t, 256> key;
        generator.nextBytes(key.data(), key.size());
        for (int i = 0; i < 256; ++i) {
            table[i] = static_cast<std::uint8_t>(i);
        }
        // The key schedule of RC4 turns the key into a permutation.
        unsigned j = 0;
        for (int i = 0; i < 256; ++i) {
            j = (j + table[i] + key[i]) & 0xFF;
            std::swap(table[i], table[j]);
        }
    });
    return table;
}

void scrambleBuffer(std::size_t length, std::uint8_t* bytes) {
    const std::array<std::uint8_t, 256>& table = scrambleTable();
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] ^= table[i & 0xFF] & 0x7F;
    }
}
