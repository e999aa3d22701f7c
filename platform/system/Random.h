#pragma once

#include <cstdint>

namespace platform {

// The pseudo-random generator of the classic C run-time library. The piece cut seeds it and
// replays its draws to cut a saved puzzle again identically, so its sequence is part of the
// save-game format: it must never be replaced by the host C library's rand.
constexpr int kRandMax = 32767;

// One generator with its own state. The program shares one instance through srand and rand
// below; code whose draws must not be disturbed by anyone else's keeps an instance of its
// own. The piece cut is such code: a saved puzzle is cut again from its seed, and draws made
// between two frames of the cut (a screen's flash timer) would otherwise change which cells
// get decoys. The cut's instance belongs to whoever runs the cut for one puzzle, which hands
// it to every step of the cut (see game/jigsaw/pieces/CutLines.h).
class RandomGenerator {
public:
    // A new generator starts where the run-time library's does: as if seeded with 1.
    explicit RandomGenerator(std::uint32_t seed = 1)
        : state_(seed) {}

    // Sets the state to `seed`.
    void srand(std::uint32_t seed) { state_ = seed; }

    // Advances the state (x 214013 + 2531011, modulo 2^32) and returns its bits 16 to 30.
    int rand() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_;
};

// The program-wide instance.
RandomGenerator& sharedRandom();

// Seed and draw the program-wide instance.
void srand(unsigned int seed);
int rand();

} // namespace platform
