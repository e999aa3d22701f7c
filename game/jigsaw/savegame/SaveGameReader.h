#pragma once

#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "game/jigsaw/savegame/BinaryFile.h"

#include <optional>
#include <string>
#include <unordered_set>

// What the two save-game layouts share when they are read: every value is checked as it is
// read, the first fault is kept, and a save game with any fault counts as no save game at
// all. A save game is outside input (a damaged disk, an old or a foreign file), and its ids
// and counts end up as indexes, loop counts and allocations.
class SaveGameReader {
public:
    explicit SaveGameReader(BinaryFile& file)
        : file_(file) {}

    // An i32 that must lie in low .. high.
    int number(const char* field, int low, int high);
    // An i32 that may be anything (the seed, or an id checked once read).
    int anyNumber();
    // A place: a group's on the table or in its drawer, or a piece's within its group. The
    // restore adds them together and joins groups over the box they span, so a place is held
    // to kPositionReach either way: the table is one screen (800 x 600), a drawer lies on it
    // and a group within its picture, so the game writes nothing near it.
    int position(const char* field);
    static constexpr int kPositionReach = 2048;
    // The widest a group's pieces spread, on either axis: a group lies within the picture it
    // was cut from, and every picture fits the screen. Each piece the restore joins makes one
    // shadow over the whole box, so the box stays a picture's size.
    static constexpr int kGroupSpan = 800;
    // A u8 that must be 0 or 1.
    bool flag(const char* field);

    // The header fields both layouts hold, each checked against what the game can play; the
    // extra-border index is checked against the grid of the piece size read before it.
    void playMode(int expected);
    int backgroundIndex();
    int pieceSize();
    int pieceShape();
    int elapsedMs();
    int extraBorderIndex(const PuzzleOptions& options);

    void refuse(const std::string& why);
    // Nothing refused and no read ran short so far.
    bool good() const { return fault_.empty() && !file_.failed(); }
    // The last step: the file must have ended with its last record. Reports a refused file in
    // the log (with `name`) and answers whether it was good.
    bool finish(const std::string& name);

private:
    BinaryFile& file_;
    std::string fault_;
};

// The ids a cut of these options makes: real pieces 0 .. pieces - 1, and with decoys, which
// only the cells off the last column and row can get, ids from pieces - 500 on. Each id may be
// named once in a save game: a second mention would merge a group with itself.
class PieceIds {
public:
    explicit PieceIds(const PuzzleOptions& options);

    int pieceCount() const { return pieceCount_; }
    int decoyCount() const { return decoyCount_; }
    int total() const { return pieceCount_ + decoyCount_; }
    bool isPiece(int id) const { return id >= 0 && id < pieceCount_; }
    bool isDecoy(int id) const;
    // False, and the reader refuses the file, when the id is not one of the puzzle's (of the
    // kind the record says) or was named before.
    bool take(SaveGameReader& reader, int id, bool decoy);

private:
    int pieceCount_;
    int decoyCount_;
    std::unordered_set<int> seen_;
};

// Reads the whole save game at `path` through `file` with `readFields`(reader, game), which
// reads every field of its layout; the game only when the file opened and was good to its
// last byte.
template <typename Game, typename ReadFields>
std::optional<Game> readWholeSaveGame(BinaryFile& file, const std::string& path,
                                      ReadFields readFields) {
    if (!file.open(path, BinaryFile::kRead)) {
        return std::nullopt;
    }
    SaveGameReader reader(file);
    Game game;
    readFields(reader, game);
    const bool good = reader.finish(path);
    file.close();
    if (!good) {
        return std::nullopt;
    }
    return game;
}
