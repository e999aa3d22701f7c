#pragma once

#include <filesystem>

class MemoryBuffer32;

// Writes a 32-bit screen (the game's back buffer, or a memory screen of the same kind) as an
// 8-bit RGB PNG of its size. False when the file cannot be written.
bool writeScreenPng(const MemoryBuffer32& screen, const std::filesystem::path& path);
