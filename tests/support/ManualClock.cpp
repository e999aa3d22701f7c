/*
 * Makes a hand-driven clock the program's clock from construction to destruction.
 */
#include "tests/support/ManualClock.h"

ManualClock::ManualClock(std::uint32_t start)
    : now_(start) {
    platform::setClock(this);
}

ManualClock::~ManualClock() {
    platform::setClock(nullptr);
}

void ManualClock::sleep(std::uint32_t ms) {
    sleeps_.push_back(ms);
    now_ += ms;
}
