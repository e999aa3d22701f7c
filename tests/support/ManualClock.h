#pragma once

#include "platform/system/Clock.h"

#include <cstdint>
#include <vector>

// A clock the test moves by hand. Sleeping advances it by the time slept, and every sleep is
// recorded. Installed for the lifetime of the object.
class ManualClock : public platform::Clock {
public:
    explicit ManualClock(std::uint32_t start = 1000);
    ~ManualClock() override;

    std::uint32_t milliseconds() override { return now_; }
    void sleep(std::uint32_t ms) override;
    // A fixed day, moved on by the time the clock has been moved: the seeds the game takes
    // from the calendar are the same on every run of a test.
    std::int64_t secondsSinceEpoch() override { return kEpochSeconds + now_ / 1000; }

    void advance(std::uint32_t ms) { now_ += ms; }
    void set(std::uint32_t now) { now_ = now; }
    const std::vector<std::uint32_t>& sleeps() const { return sleeps_; }

private:
    static constexpr std::int64_t kEpochSeconds = 1'800'000'000;
    std::uint32_t now_;
    std::vector<std::uint32_t> sleeps_;
};
