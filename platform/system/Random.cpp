/*
 * Holds the one generator behind the free srand and rand; until someone seeds it, it draws as if
 * seeded with 1.
 */
#include "platform/system/Random.h"

namespace platform {

RandomGenerator& sharedRandom() {
    static RandomGenerator shared;
    return shared;
}

void srand(unsigned int seed) {
    sharedRandom().srand(seed);
}

int rand() {
    return sharedRandom().rand();
}

} // namespace platform
