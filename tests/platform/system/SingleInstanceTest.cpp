/*
 * Checks that the first copy of a game claims its name and that later copies notice it and ask it
 * to show itself. The ScratchFolder comes first in each test, since the lock and socket files are
 * made inside it. checkAlreadyRunning both asks and claims: false lets the caller run, while true
 * means another copy holds the name and has been sent a request, which that copy collects with
 * takeRaiseRequests. Two tests fork, to cover a separate process and one that is killed.
 */
#include "platform/system/SingleInstance.h"

#include "platform/files/Paths.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

using platform::SingleInstance;

TEST(SingleInstance, ASecondCopyFindsTheFirstAndAsksItToShowItself) {
    ScratchFolder folder;
    SingleInstance first;
    EXPECT_FALSE(first.checkAlreadyRunning("Jigsaw"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Jigsaw.lock"));
    EXPECT_FALSE(first.takeRaiseRequests()) << "nobody asked yet";

    {
        SingleInstance second;
        // Both objects live in one process, so the lock must also conflict between two holders
        // there, not just between processes.
        EXPECT_TRUE(second.checkAlreadyRunning("Jigsaw"));
    }
    EXPECT_TRUE(first.takeRaiseRequests());
    EXPECT_FALSE(first.takeRaiseRequests()) << "each request is taken once";

    SingleInstance otherGame;
    EXPECT_FALSE(otherGame.checkAlreadyRunning("Another Game"));
}

TEST(SingleInstance, TheLockGoesWithTheCopyThatHeldIt) {
    ScratchFolder folder;
    {
        SingleInstance first;
        ASSERT_FALSE(first.checkAlreadyRunning("Jigsaw"));
    }
    // The socket file of the copy that ended may still lie there; the next copy takes over.
    SingleInstance next;
    EXPECT_FALSE(next.checkAlreadyRunning("Jigsaw"));
    SingleInstance third;
    // Shows that next really holds the lock; the request taken below shows that it also listens in
    // place of the copy that ended.
    EXPECT_TRUE(third.checkAlreadyRunning("Jigsaw"));
    EXPECT_TRUE(next.takeRaiseRequests());
}

TEST(SingleInstance, AnotherProcessSeesTheRunningCopy) {
    ScratchFolder folder;
    SingleInstance running;
    ASSERT_FALSE(running.checkAlreadyRunning("Jigsaw"));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance second;
        // _exit skips the destructors and exit handlers the child inherited from the parent, so
        // the child cannot clean up what the parent still uses. The exit status carries the answer
        // back.
        _exit(second.checkAlreadyRunning("Jigsaw") ? 0 : 1);
    }
    int status = 0;
    // Waiting for the child first means its request has been sent before the parent looks for one.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process found the first one running";
    EXPECT_TRUE(running.takeRaiseRequests());
}

TEST(SingleInstance, ACopyThatWasKilledLeavesNothingInTheWay) {
    ScratchFolder folder;
    // The killed copy ends without cleaning up: its lock goes with the process, its socket
    // file stays behind.
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        SingleInstance crashing;
        crashing.checkAlreadyRunning("Jigsaw");
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The leftover socket file is what the next copy has to cope with, so the test stops here if
    // there is none.
    ASSERT_TRUE(std::filesystem::is_socket(folder / "Jigsaw.socket"));

    SingleInstance next;
    EXPECT_FALSE(next.checkAlreadyRunning("Jigsaw"));
    SingleInstance later;
    EXPECT_TRUE(later.checkAlreadyRunning("Jigsaw"));
    EXPECT_TRUE(next.takeRaiseRequests()) << "the copy after the crash can still be raised";
}

TEST(SingleInstance, TheGameNameCannotLeadOutOfTheUserFolder) {
    ScratchFolder folder;
    for (const char* name : {"../../etc/Jigsaw", "/tmp/x", "..", "", "a\\b:c"}) {
        // Joining a folder with an absolute path such as /tmp/x would discard the folder, and ".."
        // would climb out of it, so each name has to become a single plain file name.
        const std::filesystem::path lock = SingleInstance::lockFilePath(name);
        EXPECT_EQ(lock.parent_path(), platform::userFolder()) << name;
        EXPECT_NE(lock.filename(), "..") << name;
    }
    EXPECT_EQ(SingleInstance::lockFilePath("Jigsaw Deluxe").filename(), "Jigsaw_Deluxe.lock");
}

TEST(SingleInstance, AnUnwritableFolderLetsTheGameRun) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "locked");
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
    ::setenv(platform::kUserFolderVariable, (folder / "locked").c_str(), 1);
    if (::access((folder / "locked").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    SingleInstance instance;
    // A lock that cannot be created counts as no other copy running.
    EXPECT_FALSE(instance.checkAlreadyRunning("Jigsaw"));
    // Gives the write permission back so that the folder can be cleaned up.
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
}

} // namespace
