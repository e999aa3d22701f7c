#pragma once

namespace platform {

// The program-wide pseudo-random generator of the classic C run-time library. The piece cut
// seeds it and replays its draws to cut a saved puzzle again identically, so its sequence is
// part of the save-game format: it must never be replaced by the host C library's rand.
constexpr int kRandMax = 32767;

// Sets the generator's state to `seed`.
void srand(unsigned int seed);

// Advances the state (x 214013 + 2531011, modulo 2^32) and returns its bits 16 to 30.
int rand();

} // namespace platform
