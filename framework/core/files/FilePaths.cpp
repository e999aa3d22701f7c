/*
 * Builds and cleans the names under which files are read and written. Names are handled as plain
 * strings first and become paths only when joined to the data or user folder. Failures of the file
 * system calls here are not thrown but ignored or turned into an empty string.
 */
#include "framework/core/files/FilePaths.h"

#include "framework/core/files/FileSystem.h"
#include "platform/files/Paths.h"

#include <system_error>

std::string storedFileName(int mode, const std::string& name) {
    if (mode == kModeDefault) {
        const FileSystem* fileSystem = FileSystem::get();
        mode = fileSystem ? fileSystem->getMode() : kModePlainFile;
    }
    return isScrambledMode(mode) ? name + kScrambledSuffix : name;
}

void normalisePath(std::string& name) {
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::string::size_type doubled;
    // Searching again from the start handles longer runs: "a///b" becomes "a//b", then "a/b". A
    // doubled slash at the front collapses too.
    while ((doubled = name.find("//")) != std::string::npos) {
        name.erase(doubled, 1);
    }
}

std::string normaliseResourcePath(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        if (c == '\\') {
            c = '/';
        }
    }
    // Drops one slash only and collapses none, so "//a" becomes "/a".
    if (!result.empty() && result.front() == '/') {
        result.erase(0, 1);
    }
    return result;
}

std::filesystem::path dataFilePath(const std::string& name) {
    const std::filesystem::path path(name);
    return path.is_absolute() ? path : platform::dataFolder() / path;
}

std::filesystem::path userFilePath(const std::string& name) {
    const std::filesystem::path path(name);
    return path.is_absolute() ? path : platform::userFolder() / path;
}

void makeDirectoryPath(const std::string& path) {
    std::string normalised = path;
    // Backslashes must become slashes first, or "a\b" would be made as one folder where only '/'
    // separates.
    normalisePath(normalised);
    std::error_code ignored;
    std::filesystem::create_directories(userFilePath(normalised), ignored);
}

namespace {

// Returns 0 for a character that is kept as it is; the code '0' for a space is the digit, which is
// not zero and so counts as an escape.
char escapeCode(char c, bool keepSpaces) {
    switch (c) {
    case ' ':
        return keepSpaces ? 0 : '0';
    case '\\':
        return '1';
    case '/':
        return '2';
    case '*':
        return '3';
    case '|':
        return '4';
    case ':':
        return '5';
    case '?':
        return '6';
    case '"':
        return '7';
    case '<':
        return '8';
    case '>':
        return '9';
    case '_':
        // The escape mark is itself escaped, so "a_b" becomes "a___b" and a typed "_1_" cannot
        // pass for an escaped backslash.
        return '_';
    default:
        return 0;
    }
}

void appendEscaped(std::string& out, char code) {
    out += '_';
    out += code;
    out += '_';
}

} // namespace

std::string escapeFileName(const std::string& name, bool keepSpaces) {
    std::string escaped;
    // Dots are otherwise kept, so "a.b" is unchanged, while ".." becomes "_.__._".
    if (name == "." || name == "..") {
        for (std::size_t i = 0; i < name.size(); ++i) {
            appendEscaped(escaped, '.');
        }
        return escaped;
    }
    escaped.reserve(name.size());
    for (char c : name) {
        if (const char code = escapeCode(c, keepSpaces)) {
            appendEscaped(escaped, code);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string getCurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

std::string getProgramFolder() {
    std::error_code error;
    // On Linux this link names the running program's file, whatever the current folder is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}
