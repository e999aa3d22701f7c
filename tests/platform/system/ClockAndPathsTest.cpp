/*
 * Tests the replaceable clock, the time functions and seeds that read it, and the search for the
 * user and data folders. A ManualClock installs itself for its scope, so the free functions read
 * it until the closing brace. The folder tests steer the search through environment variables, a
 * fallback and folders made under a ScratchFolder. Variables and fallback belong to the whole
 * process, so a value left behind can reach later tests.
 */
#include "platform/files/Paths.h"
#include "platform/system/Clock.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

TEST(Clock, AnInstalledClockReplacesTheSystemOneUntilItGoes) {
    platform::Clock* system = &platform::clock();
    {
        ManualClock manual(4242);
        EXPECT_EQ(platform::timeGetTime(), 4242u);
        // The installed clock takes the sleep: it adds 8 to 4242 and notes the call without really
        // waiting.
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
    // The subtraction is unsigned, so the elapsed time comes out right even if the counter wraps
    // between the two readings.
    EXPECT_GE(clock.milliseconds() - before, 5u);
}

// The seeds the game takes from the calendar (the cut, the scatter, the hints) come from the
// installed clock, so a test's tables are laid out alike on every run.
TEST(Clock, CalendarSeedsFollowTheInstalledClock) {
    unsigned first = 0;
    {
        ManualClock manual(1000);
        first = platform::seedFromTime();
        manual.advance(999);
        EXPECT_EQ(platform::seedFromTime(), first) << "within the same second";
        // 1000 + 999 = 1999 ms still divides down to second 1; one more millisecond makes 2000,
        // and the seed rises by one.
        manual.advance(1);
        EXPECT_EQ(platform::seedFromTime(), first + 1);
    }
    {
        ManualClock again(1000);
        EXPECT_EQ(platform::seedFromTime(), first) << "another run of the same test";
    }
    const auto real = static_cast<std::int64_t>(std::time(nullptr));
    // With no manual clock installed the system clock answers, and the tolerance covers a second
    // that ticks over between the two readings.
    EXPECT_NEAR(static_cast<double>(platform::clock().secondsSinceEpoch()),
                static_cast<double>(real), 2.0);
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
    // Copied at once, because changing the environment may invalidate the pointer that getenv
    // returned.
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

// A program finds its data in the build folder, among the tools, or installed under a prefix.
struct DataLayout {
    // Shown on failure and also turned into the case's name, so two rows must still differ after
    // caseName has dropped spaces and punctuation.
    const char* what;
    enum { kNothing, kFolder, kFile } besideProgram;
    bool installed;
    const char* fallback;
    const char* expected; // under the scratch folder, or absolute
};

class DataFolderSearch : public ::testing::TestWithParam<DataLayout> {};

TEST_P(DataFolderSearch, TakesTheFirstPlaceThatHoldsIt) {
    const DataLayout& c = GetParam();
    ScratchFolder scratch;
    // As the host gives it: with a slash at the end.
    const auto program = scratch / "games prefix/bin/";
    std::filesystem::create_directories(program);
    if (c.besideProgram == DataLayout::kFolder) {
        std::filesystem::create_directories(program / "data");
    } else if (c.besideProgram == DataLayout::kFile) {
        writeWholeFile(program / "data", "not a folder");
    }
    if (c.installed) {
        std::filesystem::create_directories(scratch / "games prefix/share/game");
    }
    const std::filesystem::path expected(c.expected);
    // Paths compare by their text, so the result must come back with "bin/../share" already folded
    // into "share". An absolute expectation such as /tools/data is taken as it stands.
    EXPECT_EQ(platform::findDataFolder(program, "../share/game", c.fallback),
              expected.is_absolute() ? expected : scratch.path() / expected)
        << c.what;
}

// Together the rows fix the order: a data folder beside the program, then the fallback, then the
// installed place. The fallback and the installed place are returned without having to exist; only
// the folder beside the program is checked.
INSTANTIATE_TEST_SUITE_P(
    Table, DataFolderSearch,
    ::testing::Values(DataLayout{"an installed program reads its prefix's share folder",
                                 DataLayout::kNothing, true, "", "games prefix/share/game"},
                      DataLayout{"data beside the program comes first", DataLayout::kFolder, true,
                                 "/tools", "games prefix/bin/data"},
                      DataLayout{"a file named data is no data", DataLayout::kFile, true, "",
                                 "games prefix/share/game"},
                      DataLayout{"a tool's fallback comes before the installed place",
                                 DataLayout::kNothing, true, "/tools/data", "/tools/data"},
                      DataLayout{"a missing installed folder is named all the same",
                                 DataLayout::kNothing, false, "", "games prefix/share/game"}),
    NamedBy<&DataLayout::what>());

} // namespace
