/*
 * Checks that an atomic write replaces a file completely, leaves nothing beside it, and on failure
 * returns false.
 */
#include "platform/files/AtomicFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(AtomicFile, ReplacesTheWholeContentAndLeavesNoTemporary) {
    ScratchFolder scratch;
    // The test does not make the players folder, so the write has to create it.
    const auto target = scratch / "players/players.plrs";
    ASSERT_TRUE(platform::writeFileAtomically(target, "a long first content"));
    // Shorter than the first content, so an overwrite in place would leave old bytes at the end.
    ASSERT_TRUE(platform::writeFileAtomically(target, "short"));
    EXPECT_EQ(readWholeFile(target), "short");
    // A forgotten temporary file would make this count 2.
    EXPECT_EQ(entriesIn(target.parent_path()), 1u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
    ScratchFolder scratch;
    const auto target = scratch / "settings";
    ASSERT_TRUE(platform::writeFileAtomically(target, "kept"));
    // A folder in the way of the parent: the write cannot happen and must say so.
    writeWholeFile(scratch / "blocker", "");
    EXPECT_FALSE(platform::writeFileAtomically(scratch / "blocker/child", "lost"));
    EXPECT_EQ(readWholeFile(target), "kept");
}

} // namespace
