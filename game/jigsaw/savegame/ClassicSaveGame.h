#pragma once

#include "game/jigsaw/savegame/BinaryFile.h"
#include "game/jigsaw/savegame/SavedPuzzle.h"

#include <optional>
#include <string>

// The classic layout, every integer a little-endian i32 and every flag one byte:
//   play mode (2), backgroundIndex, showAllPieces (u8), pieceSize, pieceShape, seed,
//   elapsed ms, rotation (u8), extraBorderIndex, decoys (u8), group count,
//   then per group: rotation, x, y, in a drawer (u8), the drawer (only when in one), piece
//   count, placed (u8), and per piece: id, x, y, decoy (u8).

// Writes `game` to `path` (a full path) through `file`, replacing the old file only when every
// byte was written. False when nothing was written.
bool writeClassicSaveGame(BinaryFile& file, const std::string& path, const SavedClassicGame& game);

// Reads the whole save game at `path` through `file` and checks every value against the puzzle
// its own header describes: a missing file, and a damaged or foreign one (wrong play mode, a
// value out of range, a place beyond the table's reach, a group spread wider than a picture, a
// piece id that is not the puzzle's or is named twice, a short file, bytes after the last
// record), give nothing, so the puzzle starts new.
std::optional<SavedClassicGame> readClassicSaveGame(BinaryFile& file, const std::string& path);
