#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Keeps a second copy of the game from running beside the first.
//
// The first copy holds an exclusive lock on a file named from the game's name in the per-user
// folder for as long as it runs, and listens on a local socket beside it. A copy that finds the
// lock taken asks the running one over that socket to restore and raise its window; the caller
// then ends. A lock that cannot be made at all (an unwritable folder) lets the game run: the
// check never keeps the game from starting.
class SingleInstance {
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // True when another copy already runs (and has been asked to show itself).
    bool checkAlreadyRunning(const std::string& gameName);

    // Takes the requests of later copies that arrived since the last call; true when at least
    // one asked for the window. Never waits.
    bool takeRaiseRequests();

    // The lock file for a game name: inside the user folder whatever the name holds.
    static std::filesystem::path lockFilePath(const std::string& gameName);

private:
    void release();

    int lockFile_ = -1;
    int listener_ = -1;
    std::filesystem::path socketPath_;
};

} // namespace platform
