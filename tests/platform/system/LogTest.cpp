/*
 * Checks that log lines reach an installed sink in order, and no longer once it is removed.
 */
#include "platform/system/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, AnInstalledSinkReceivesEveryLineUntilRemoved) {
    std::vector<std::string> lines;
    platform::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    platform::logLine("first");
    platform::logLine("second");
    // The sink refers to the local vector, so it must go before the test returns.
    platform::setLogSink({});
    platform::logLine("to standard error");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
}

} // namespace
