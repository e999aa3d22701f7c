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

    void advance(std::uint32_t ms) { now_ += ms; }
    void set(std::uint32_t now) { now_ = now; }
    const std::vector<std::uint32_t>& sleeps() const { return sleeps_; }

private:
    std::uint32_t now_;
    std::vector<std::uint32_t> sleeps_;
};
