/*
 * Checks that the platform's clock can be replaced for a while and that the user and data folders
 * follow their environment variables, each test putting its clock or variable in place before it
 * asks.
 */
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Clock, AnInstalledClockReplacesTheSystemOneUntilItGoes) {
    platform::Clock* system = &platform::clock();
    {
        // Its destructor at the end of the block brings the earlier clock back. Sleeping on it
        // moves its time by exactly the 8 asked for.
        ManualClock manual(4242);
        EXPECT_EQ(platform::timeGetTime(), 4242u);
        platform::sleep(8);
        EXPECT_EQ(platform::timeGetTime(), 4250u);
        EXPECT_EQ(manual.sleeps(), std::vector<std::uint32_t>{8});
    }
    EXPECT_EQ(&platform::clock(), system);
}

TEST(Clock, SystemClockMovesForwardAcrossASleep) {
    platform::SystemClock clock;
    const std::uint32_t before = clock.milliseconds();
    clock.sleep(5);
    // The unsigned difference stays right even if the 32-bit counter wraps to 0 during the sleep.
    EXPECT_GE(clock.milliseconds() - before, 5u);
}

TEST(Paths, UserFolderFollowsTheVariableAndIsCreated) {
    ScratchFolder scratch;
    const auto nested = scratch / "deeper/profile";
    ::setenv(platform::kUserFolderVariable, nested.c_str(), 1);
    EXPECT_EQ(platform::userFolder(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(Paths, DataFolderPrefersTheVariable) {
    const char* previous = std::getenv(platform::kDataFolderVariable);
    // Copied at once, because the calls to setenv below may invalidate what getenv returned.
    const std::string saved = previous ? previous : "";
    platform::setDataFolderFallback("/fallback");
    ::setenv(platform::kDataFolderVariable, "/somewhere/data", 1);
    EXPECT_EQ(platform::dataFolder(), "/somewhere/data");
    ::unsetenv(platform::kDataFolderVariable);
    EXPECT_EQ(platform::dataFolder(), "/fallback"); // no data folder beside the test program
    platform::setDataFolderFallback({});
    if (previous) {
        ::setenv(platform::kDataFolderVariable, saved.c_str(), 1);
    }
}

} // namespace
