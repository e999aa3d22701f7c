#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 48-bit linear congruential generator of drand48 (multiplier 0x5DEECE66D, increment 11,
// modulus 2^48). It only makes the scramble table, so it must never change.
class Lcg48 {
public:
    void setSeed(std::uint64_t seed);
    // One step; the word is bits 16 to 47 of the new state.
    std::uint32_t nextWord();
    // Fills `dest`; each step gives four bytes, lowest byte first.
    void nextBytes(std::uint8_t* dest, std::size_t count);

private:
    std::uint64_t state_ = 0;
};

// The 256-byte table that scrambled data files are made with: a fixed permutation of 0-255.
// Built once, on first use, by whichever thread comes first.
const std::array<std::uint8_t, 256>& scrambleTable();

// XORs byte i with the table's entry i mod 256, top bit masked off, so the top bit of every
// byte is kept. Applying it twice gives the bytes back: the same call scrambles and
// unscrambles.
void scrambleBuffer(std::size_t length, std::uint8_t* bytes);
