#pragma once

#include <cstdint>

namespace platform {

// The game's only source of time. It counts whole milliseconds in 32 bits and wraps like the
// old multimedia timer did, so everything that measures elapsed time must subtract in unsigned
// 32-bit arithmetic. Tests install a clock of their own to drive time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t milliseconds() = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;
    // Whole seconds of the calendar, which seed the cuts, the scatter of the pieces and the
    // hints. The real time unless a clock of the tests says otherwise, so a test's table is
    // laid out the same on every run.
    virtual std::int64_t secondsSinceEpoch();
};

// The real clock: a monotonic timer and a thread sleep.
class SystemClock final : public Clock {
public:
    std::uint32_t milliseconds() override;
    void sleep(std::uint32_t milliseconds) override;
};

// The clock in use; the system clock unless a test installed another one.
Clock& clock();

// Installs `replacement` (not owned) as the clock; null puts the system clock back.
void setClock(Clock* replacement);

// Shorthands for the calls every caller makes.
inline std::uint32_t timeGetTime() {
    return clock().milliseconds();
}
inline void sleep(std::uint32_t ms) {
    clock().sleep(ms);
}
// A seed for the program-wide generator that changes from one second to the next.
inline unsigned seedFromTime() {
    return static_cast<unsigned>(clock().secondsSinceEpoch());
}

} // namespace platform
