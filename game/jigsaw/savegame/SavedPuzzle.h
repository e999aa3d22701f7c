#pragma once

#include "game/jigsaw/pieces/PuzzleOptions.h"

#include <vector>

// What a save game holds, as plain values: the play screens fill it from their state and write
// it; the piece generator reads it back, cuts the pieces from its options and then puts the
// groups back. Every value a reader hands out has been checked against the puzzle it
// describes, so ids, counts, turns and drawer numbers can be used as they are.
//
// Options stored: backgroundIndex, pieceSize, pieceShape, seed, rotation, extraBorderIndex,
// and in classic play decoys. Not stored, and left at their defaults by the readers: the
// extra-border switch (the puzzle's own options say it) and, in express play, decoys (express
// puzzles have none). The readers set columns and rows from pieceSize. applySavedOptions copies
// exactly the stored fields onto a play screen's options.

namespace savegame {

// The play mode word that opens every save game.
inline constexpr int kExpressPlayMode = 1;
inline constexpr int kClassicPlayMode = 2;

// The drawers a classic group may lie in.
inline constexpr int kLeftDrawer = 0;
inline constexpr int kRightDrawer = 1;
inline constexpr int kToolsDrawer = 2;

// Hints an express puzzle starts with.
inline constexpr int kExpressHints = 3;

} // namespace savegame

// One piece of a saved group: its id, where it lies within its group, and whether it is a
// decoy. Real pieces are numbered 0 .. pieces - 1 in cell order; decoys continue the count
// 500 lower (pieces - 500 upwards).
struct SavedPiece {
    int id = 0;
    int x = 0;
    int y = 0;
    bool decoy = false;
};

// A classic group: its quarter turns (0 to 3), its place local to its parent (the table layer
// or its drawer), the drawer it lies in, and its pieces in the group's own order.
struct SavedClassicGroup {
    int rotation = 0;
    int x = 0;
    int y = 0;
    bool inDrawer = false;
    int drawer = savegame::kLeftDrawer; // meaningful only when inDrawer
    bool placed = false;
    std::vector<SavedPiece> pieces;
};

struct SavedClassicGame {
    PuzzleOptions options;
    bool showAllPieces = false;
    int elapsedMs = 0;
    std::vector<SavedClassicGroup> groups; // in the screen's group order
};

// An express group holds one piece: its turns, its place on the table layer, whether it lies
// on its place on the board, and the piece with its place within the group.
struct SavedExpressGroup {
    int rotation = 0;
    int x = 0;
    int y = 0;
    bool placed = false;
    SavedPiece piece; // never a decoy
};

struct SavedExpressGame {
    PuzzleOptions options;
    int hintsLeft = savegame::kExpressHints;
    int elapsedMs = 0;
    std::vector<SavedExpressGroup> groups;
    std::vector<int> placedPieces; // in the order they were placed
    std::vector<int> rowPieces;    // the row of loose pieces, first entry first
};

// Copies the stored options onto `options` and sets its grid; the fields a save game does not
// store keep their values.
void applySavedOptions(const SavedClassicGame& game, PuzzleOptions& options);
void applySavedOptions(const SavedExpressGame& game, PuzzleOptions& options);

// The size in bytes of a save game's file, from its counts: a classic one is 35 bytes plus,
// for each group of P pieces, 18 + 13 x P bytes, and 4 more for a group in a drawer; an express
// one is 37 bytes, 25 a group, then 4 + 4 a placed piece and 4 + 4 a piece in the row.
int saveGameSize(const SavedClassicGame& game);
int saveGameSize(const SavedExpressGame& game);
