#pragma once

#include "game/jigsaw/savegame/BinaryFile.h"

#include <optional>
#include <string>

// What the start of a collection puzzle needs from its save game before it knows which play
// screen to use: the play mode word (1 express, 2 classic) and the piece size and shape the
// puzzle is cut with.
struct SaveHeader {
    int playMode = 0;
    int pieceSize = 0;
    int pieceShape = 0;
};

// The header of the save game at `path` (a full path). The whole file is read by the reader of
// the mode it names, so that the header and the restore that follows agree: a missing file, a
// mode other than 1 or 2, and a file that reader refuses give nothing, and the caller changes
// nothing.
std::optional<SaveHeader> readSaveHeader(BinaryFile& file, const std::string& path);
