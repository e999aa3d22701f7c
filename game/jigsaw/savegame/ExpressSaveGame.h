#pragma once

#include "game/jigsaw/savegame/BinaryFile.h"
#include "game/jigsaw/savegame/SavedPuzzle.h"

#include <optional>
#include <string>

// The express layout, every integer a little-endian i32 and every flag one byte:
//   play mode (1), backgroundIndex, pieceSize, pieceShape, hints left, seed, elapsed ms,
//   rotation (u8), extraBorderIndex, group count,
//   then per group (25 bytes): rotation, x, y, placed (u8), piece id, piece x, piece y,
//   then the count and the ids of the placed pieces, then the count and the ids of the row.

// Writes `game` to `path` (a full path) through `file`, replacing the old file only when every
// byte was written. False when nothing was written.
bool writeExpressSaveGame(BinaryFile& file, const std::string& path, const SavedExpressGame& game);

// Reads the whole save game at `path` through `file` and checks every value against the puzzle
// its own header describes (as the classic reader does; a piece id may also appear only once
// among the groups, once among the placed pieces and once in the row, never both placed and in
// the row). A missing, damaged or foreign file gives nothing.
std::optional<SavedExpressGame> readExpressSaveGame(BinaryFile& file, const std::string& path);
