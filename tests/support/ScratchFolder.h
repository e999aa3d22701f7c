#pragma once

#include <filesystem>
#include <string>

// A fresh empty folder for one test, removed with the object. It also becomes the game's user
// folder while it lives, so everything the code under test writes lands inside it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::string previousUserFolder_;
    bool hadUserFolder_ = false;
};

// Points the game's data folder at `folder` while the object lives, then puts back what the
// test runner had set.
class DataFolderHere {
public:
    explicit DataFolderHere(const std::filesystem::path& folder);
    ~DataFolderHere();
    DataFolderHere(const DataFolderHere&) = delete;
    DataFolderHere& operator=(const DataFolderHere&) = delete;

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

// The whole contents of a file as bytes in a string; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& bytes);
