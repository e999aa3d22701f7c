/*
 * Linear congruential generator on one shared 32-bit state; from state 1 the first draw is 41.
 */
#include "platform/Random.h"

#include <cstdint>

namespace platform {

namespace {
std::uint32_t state = 1;
}

void srand(unsigned int seed) {
    state = seed;
}

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

} // namespace platform
