#pragma once

#include "game/data/PlayerProgress.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"

#include <array>
#include <string>
#include <string_view>

class PlayerManager;

// A puzzle the player has just finished, as its play screen knows it.
struct FinishedPuzzle {
    // The screen context it was started from: PlayerProgress::kChallengeMode (3) or
    // PlayerProgress::kCollectionMode (2).
    int context = PlayerProgress::kChallengeMode;
    bool express = false; // played in express mode
    int puzzleID = 0;     // 0 to 44 in the challenge, 0 to 49 in the collection
    int categoryID = 0;   // 0 to 8; only the challenge reads it
    // Read: rotation, extraBorder, decoys, pieceSize, pieceShape.
    PuzzleOptions options;
};

// Records a finished puzzle in `progress`. In the challenge: the puzzle is finished and the
// last one played, and when all five puzzles of its category are finished (again, whenever one
// of them is finished once more) the category's unlocks follow. In the collection: the puzzle
// is the last one played and its play count rises by one; nothing is unlocked. Ids outside the
// record's arrays (or a context that is neither) record nothing and answer false.
//
// Only the record in memory changes: the caller then writes the player files (saveProgress),
// which keeps these rules testable without any file.
bool recordFinishedPuzzle(PlayerProgress& progress, const FinishedPuzzle& puzzle);

// What finishing challenge category `category` (0 to 8) with this puzzle unlocks: the category
// is finished and its background open; the puzzle's rotation unlocks rotation, its extra border
// or its decoys unlock the extra border (the options dialog offers decoys with it); the piece
// size unlocked falls to the puzzle's if smaller, the shapes rise to at least 1 (knobs, shape 5)
// or 2 (any other shape); an express puzzle unlocks express play. When every category of the
// category's level is finished, that level is finished and the next level and its categories
// open; the last level opens everything. A category outside 0 to 8 changes nothing.
void unlockAfterCategory(PlayerProgress& progress, int category, const FinishedPuzzle& puzzle);

// Marks the manager's current player as changed and writes the players file and that player's
// file. Nothing without a current player.
void saveProgress(PlayerManager& manager);

// The four digits the finished dialog shows for a play time: tens of minutes, minutes, tens of
// seconds, seconds (12 minutes 34 seconds gives 1, 2, 3, 4). From 100 minutes on the first
// value has two digits; a negative time counts as 0.
std::array<int, 4> finishedTimeDigits(int elapsedMs);

// The finished dialog's text: `format` (a localised text with four number placeholders) filled
// with those digits by the game's own formatter.
inline constexpr std::size_t kFinishedTextLimit = 255;
std::u16string finishedTimeText(std::u16string_view format, int elapsedMs);
