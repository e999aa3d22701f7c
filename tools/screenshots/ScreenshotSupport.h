#pragma once

#include <filesystem>
#include <optional>

class MemoryBuffer32;

// What every screenshot program shares: its command line and folders, and the PNG writer.

struct ScreenshotFolders {
    // Where the pictures go.
    std::filesystem::path output;
    // A temporary per-user folder the game keeps its players, settings and save games in for
    // the run; the program removes it at the end.
    std::filesystem::path userFolder;
};

// From "<program> <output folder>": the output folder made, the source tree's data folder as
// the game's data folder, and a new temporary user folder (named after `name`) set for the
// game. Nothing, with a message, on a wrong command line or when a folder cannot be made.
std::optional<ScreenshotFolders> startScreenshotRun(int argc, char** argv, const char* name);

// Writes a 32-bit screen (the game's back buffer, or a memory screen of the same kind) as an
// 8-bit RGB PNG of its size. False when the file cannot be written.
bool writeScreenPng(const MemoryBuffer32& screen, const std::filesystem::path& path);
