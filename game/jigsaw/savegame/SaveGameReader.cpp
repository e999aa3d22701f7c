/*
 * Checks save-game values as they are read and keeps the first fault. Range checks go through
 * number(), whose result callers may rely on only while good() holds; finish() adds the
 * end-of-file check and logs the verdict. PieceIds works out from the puzzle's grid which ids
 * exist and notes those already named, reporting its faults to the same reader.
 */
#include "game/jigsaw/savegame/SaveGameReader.h"

#include "game/data/GameDefinitions.h"
#include "platform/system/Log.h"

#include <algorithm>

namespace {

// A decoy takes the id pieces - 500 + k for the k-th decoy made.
constexpr int kDecoyIdOffset = 500;

constexpr int kNoBackground = -1;
constexpr int kLastBackground = gamedata::kCategoryCount - 1; // one background per category

} // namespace

int SaveGameReader::anyNumber() {
    return file_.readInt32();
}

int SaveGameReader::position(const char* field) {
    return number(field, -kPositionReach, kPositionReach);
}

int SaveGameReader::number(const char* field, int low, int high) {
    const int value = file_.readInt32();
    // After a short read the value is a made-up 0, so good() comes first and the file is later
    // reported as ending early, not as holding a wrong value.
    if (good() && (value < low || value > high)) {
        refuse(std::string(field) + " " + std::to_string(value) + " is not " + std::to_string(low) +
               " to " + std::to_string(high));
    }
    return value;
}

bool SaveGameReader::flag(const char* field) {
    const int value = file_.readByte();
    if (good() && value > 1) {
        refuse(std::string(field) + " byte " + std::to_string(value) + " is not 0 or 1");
    }
    return value == 1;
}

void SaveGameReader::playMode(int expected) {
    number("play mode", expected, expected);
}

int SaveGameReader::backgroundIndex() {
    return number("background index", kNoBackground, kLastBackground);
}

int SaveGameReader::pieceSize() {
    return number("piece size", 1, 4);
}

int SaveGameReader::pieceShape() {
    const int shape = file_.readInt32();
    if (good() && shape != 2 && shape != 5) {
        refuse("piece shape " + std::to_string(shape) + " is not 2 or 5");
    }
    return shape;
}

int SaveGameReader::elapsedMs() {
    // The upper limit is the largest 32-bit int, so only negative times are refused.
    return number("play time", 0, 0x7FFFFFFF);
}

int SaveGameReader::extraBorderIndex(const PuzzleOptions& options) {
    // The grid is worked out on a copy, leaving the caller's options untouched. With 8 columns and
    // 6 rows the index may be 0 to 5.
    PuzzleOptions grid = options;
    setGridFromPieceSize(grid);
    return number("extra-border index", 0, std::min(grid.columns, grid.rows) - 1);
}

void SaveGameReader::refuse(const std::string& why) {
    if (fault_.empty()) {
        fault_ = why;
    }
}

// Must run before the file is closed: close() empties the buffer, and atEnd() would then hold even
// with bytes left unread.
bool SaveGameReader::finish(const std::string& name) {
    if (good() && !file_.atEnd()) {
        refuse("bytes follow the last record");
    }
    if (file_.failed() && fault_.empty()) {
        refuse("the file ends early");
    }
    if (!fault_.empty()) {
        platform::logLine("save game " + name + " refused: " + fault_);
    }
    return fault_.empty();
}

PieceIds::PieceIds(const PuzzleOptions& options) {
    PuzzleOptions grid = options;
    setGridFromPieceSize(grid);
    pieceCount_ = grid.columns * grid.rows;
    // A grid of 8 by 6 has 48 pieces and, with decoys, 7 * 5 = 35 decoy ids.
    decoyCount_ = options.decoys ? (grid.columns - 1) * (grid.rows - 1) : 0;
}

bool PieceIds::isDecoy(int id) const {
    // For those 48 pieces the first decoy id is 48 - 500 = -452 and the last of 35 is -418.
    const int first = pieceCount_ - kDecoyIdOffset;
    return id >= first && id < first + decoyCount_;
}

bool PieceIds::take(SaveGameReader& reader, int id, bool decoy) {
    if (!reader.good()) {
        return false;
    }
    if (decoy ? !isDecoy(id) : !isPiece(id)) {
        reader.refuse(std::string(decoy ? "decoy" : "piece") + " id " + std::to_string(id) +
                      " is not one of the puzzle's");
        return false;
    }
    // insert() reports false in `second` when the id was already there, so one call both tests and
    // records it.
    if (!seen_.insert(id).second) {
        reader.refuse("piece id " + std::to_string(id) + " is named twice");
        return false;
    }
    return true;
}
