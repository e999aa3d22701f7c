#pragma once

#include "game/jigsaw/savegame/SavedPuzzle.h"

#include <cstdint>
#include <filesystem>
#include <string>

// Two tiny save games, each as the game describes it and as its file's bytes, written out by
// hand field by field from the layouts. Both are 30-piece puzzles (6 x 5).

// Two groups: two pieces on the table, and a decoy in the tools drawer. 114 bytes.
SavedClassicGame tinyClassicGame();
std::string tinyClassicBytes();

// Two groups, one of them placed, the other in the row. 103 bytes.
SavedExpressGame tinyExpressGame();
std::string tinyExpressBytes();

// The bytes with the little-endian i32 at `offset`, or the byte at `offset`, replaced.
std::string withInt32At(std::string bytes, std::size_t offset, std::int32_t value);
std::string withByteAt(std::string bytes, std::size_t offset, std::uint8_t value);
