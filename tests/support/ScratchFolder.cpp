/*
 * Gives a test a private folder on disk and redirects the game's folder environment variables
 * while an object lives. Each constructor saves the variable's old value before overwriting it,
 * and the destructor restores or unsets it, so nested objects must go in reverse order of
 * creation. The environment belongs to the whole process, so the redirection reaches all its
 * threads.
 */
#include "tests/support/ScratchFolder.h"

#include "platform/files/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

ScratchFolder::ScratchFolder() {
    std::random_device seed;
    std::ostringstream name;
    name << "jigsaw-test-" << ::getpid() << '-' << seed();
    path_ = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path_);

    // Copied into a string because the pointer from getenv may turn invalid once setenv changes
    // the variable. The flag tells an empty value from an unset one.
    if (const char* previous = std::getenv(platform::kUserFolderVariable)) {
        hadUserFolder_ = true;
        previousUserFolder_ = previous;
    }
    ::setenv(platform::kUserFolderVariable, path_.c_str(), 1);
}

ScratchFolder::~ScratchFolder() {
    if (hadUserFolder_) {
        ::setenv(platform::kUserFolderVariable, previousUserFolder_.c_str(), 1);
    } else {
        ::unsetenv(platform::kUserFolderVariable);
    }
    // With an error_code, a failed deletion is reported there instead of thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

DataFolderHere::DataFolderHere(const std::filesystem::path& folder) {
    if (const char* previous = std::getenv(platform::kDataFolderVariable)) {
        previous_ = previous;
        hadPrevious_ = true;
    }
    ::setenv(platform::kDataFolderVariable, folder.c_str(), 1);
}

DataFolderHere::~DataFolderHere() {
    if (hadPrevious_) {
        ::setenv(platform::kDataFolderVariable, previous_.c_str(), 1);
    } else {
        ::unsetenv(platform::kDataFolderVariable);
    }
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
