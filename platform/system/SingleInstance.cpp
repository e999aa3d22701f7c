/*
 * Decides by an exclusive file lock which copy of the game is the first, and lets later copies
 * reach it through a Unix socket beside the lock file. checkAlreadyRunning takes the lock and then
 * opens the listener or, when the lock is held elsewhere, connects to the holder's socket. Those
 * connections wait in the listener's queue until the first copy calls takeRaiseRequests. Both
 * descriptors are -1 while not open, and release brings them back to that state.
 */
#include "platform/system/SingleInstance.h"

#include "platform/files/Paths.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

constexpr char kRaiseRequest[] = "raise\n";

// The name as one safe file-name part: letters, digits, '-', '_' and '.' are kept, anything
// else becomes '_', and names that would mean a folder are not used.
std::string fileNamePart(const std::string& gameName) {
    std::string part;
    for (const char c : gameName) {
        // Each byte is judged alone, so "My Game!" becomes "My_Game_" and a letter of two bytes in
        // UTF-8 becomes two underscores.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        part.push_back(safe ? c : '_');
    }
    if (part.empty() || part == "." || part == "..") {
        part = "game";
    }
    return part;
}

// Fills `address` from `path`. False when the path and its closing zero do not fit in sun_path, a
// short fixed array; a cut path would name another file.
bool socketAddress(const std::filesystem::path& path, sockaddr_un& address) {
    const std::string text = path.string();
    if (text.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// The kernel supplies the peer's user id, so the answer does not depend on anything the peer
// sends. A failed query counts as another user.
bool sameUser(int socket) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == getuid();
}

// Makes one attempt and reports nothing back: if the lock holder has no listener yet, or the path
// is too long, the caller still learns that a copy is running.
void askRunningCopyToShow(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    if (!socketAddress(socketPath, address)) {
        return;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return;
    }
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        sameUser(socket)) {
        // The size leaves out the closing zero. The running copy may close the connection without
        // reading, and MSG_NOSIGNAL turns that into an error return where a SIGPIPE would end this
        // process.
        const ssize_t sent = send(socket, kRaiseRequest, sizeof(kRaiseRequest) - 1, MSG_NOSIGNAL);
        if (sent < 0) {
            SDL_Log("could not ask the running game to show itself: %s", std::strerror(errno));
        }
    }
    close(socket);
}

} // namespace

std::filesystem::path SingleInstance::lockFilePath(const std::string& gameName) {
    return userFolder() / (fileNamePart(gameName) + ".lock");
}

SingleInstance::~SingleInstance() {
    release();
}

void SingleInstance::release() {
    if (listener_ >= 0) {
        close(listener_);
        listener_ = -1;
        std::error_code ignored;
        // The socket file goes while the lock is still held. Once the lock is dropped, another
        // copy may bind its own socket at this path, and a later removal would delete that one.
        std::filesystem::remove(socketPath_, ignored);
    }
    if (lockFile_ >= 0) {
        close(lockFile_); // drops the lock
        lockFile_ = -1;
    }
}

bool SingleInstance::checkAlreadyRunning(const std::string& gameName) {
    // A repeated call must drop its own lock first: flock ties the lock to the opened file, so a
    // second open in this same process would find it taken.
    release();
    const std::filesystem::path lockPath = lockFilePath(gameName);
    std::filesystem::path socketPath = lockPath;
    socketPath.replace_extension(".socket");

    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, which would
    // hold the lock after the game has ended. O_NOFOLLOW refuses a symbolic link in place of the
    // lock file.
    const int lockFile = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFile < 0) {
        SDL_Log("single-instance lock unavailable: %s", std::strerror(errno));
        return false;
    }
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. Only EWOULDBLOCK means that another copy holds
        // the lock; other failures let the game start.
        const bool taken = errno == EWOULDBLOCK;
        close(lockFile);
        if (taken) {
            askRunningCopyToShow(socketPath);
        }
        return taken;
    }
    // From here on this copy is the first. A failure below still returns false and keeps the lock,
    // only without a listener for later copies.
    lockFile_ = lockFile;
    socketPath_ = socketPath;

    // Only the holder of the lock binds the socket, so one left by a copy that crashed can be
    // replaced safely.
    sockaddr_un address{};
    if (!socketAddress(socketPath, address)) {
        SDL_Log("single-instance socket path too long: %s", socketPath.c_str());
        return false;
    }
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        return false;
    }
    std::error_code ignored;
    // bind fails on a path that already exists, even when nobody listens there.
    std::filesystem::remove(socketPath, ignored);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 4) != 0) {
        SDL_Log("single-instance socket unavailable: %s", std::strerror(errno));
        close(listener);
        return false;
    }
    listener_ = listener;
    return false;
}

bool SingleInstance::takeRaiseRequests() {
    if (listener_ < 0) {
        return false;
    }
    bool asked = false;
    for (;;) {
        // The listener does not block, so an empty queue ends the loop at once. Several waiting
        // requests are taken in one call and merge into a single true.
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            break; // nothing more waiting
        }
        // A connection from this user is the request; what it sends does not matter, so a
        // slow or silent peer cannot hold the game up.
        if (sameUser(connection)) {
            asked = true;
        }
        close(connection);
    }
    return asked;
}

} // namespace platform
