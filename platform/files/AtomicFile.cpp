/*
 * Replaces a file's content by filling a uniquely named sibling and renaming it over the target.
 * Each failure after the sibling's name is chosen also tries to remove it.
 */
#include "platform/files/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <system_error>

namespace platform {

namespace {

// A name no other write uses at the same time, in this process or another one.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> writes{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    return temporary;
}

bool writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // `ok` stands on the right of each `&&` so that every step still runs after a failure; fclose
    // above all must run, or the handle would leak.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code error;
    if (target.has_parent_path()) {
        // The error is not checked here: if the folder is still missing, opening the temporary
        // file fails.
        std::filesystem::create_directories(target.parent_path(), error);
    }
    const std::filesystem::path temporary = temporaryBeside(target);
    if (!writeAndSync(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace platform
