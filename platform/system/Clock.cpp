/*
 * Gives the program its time through one replaceable clock. The file-local pointer starts at the
 * system clock, and clock() reads it afresh on each call, so a replacement counts from the next
 * call on.
 */
#include "platform/system/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

std::int64_t Clock::secondsSinceEpoch() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::uint32_t SystemClock::milliseconds() {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The cast keeps the low 32 bits, so the count goes from 4294967295 back to 0, after about
    // 49.7 days.
    return static_cast<std::uint32_t>(since.count());
}

void SystemClock::sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
SystemClock systemClock;
Clock* current = &systemClock;
} // namespace

Clock& clock() {
    return *current;
}

void setClock(Clock* replacement) {
    current = replacement ? replacement : &systemClock;
}

} // namespace platform
