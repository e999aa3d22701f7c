#pragma once

#include "game/data/GameDefinitions.h"

#include <array>

class PlayerProgress;

// What the puzzle options let the player choose for a collection puzzle, as far as the
// challenge has unlocked it, and what they show first: the choice saved last, kept within
// what may be chosen.
struct PuzzleChoices {
    // Whether each option may be chosen.
    bool rotation = false;
    bool extraBorder = false;
    // Decoys come with the extra border.
    bool decoys = false;
    // The knob shape may always be chosen, the zig-zag shape once two shapes are unlocked.
    bool zigZagShape = false;
    bool express = false;
    // The piece sizes from 4 (30 pieces) down to this one.
    int minimumPieceSize = 4;
    // The backgrounds the slider offers: 0 to lastBackground, of which those unlocked can be
    // reached.
    int lastBackground = 0;
    std::array<bool, gamedata::kCategoryCount> backgrounds{};

    // The saved piece size within 4 down to the smallest, and the saved background when it is
    // one that may be chosen, else the first.
    int pieceSize = 4;
    int background = 0;
};

// The largest piece size (the fewest pieces) and the smallest.
inline constexpr int kLargestPieceSize = 4;
inline constexpr int kSmallestPieceSize = 1;

PuzzleChoices puzzleChoices(const PlayerProgress& progress);
