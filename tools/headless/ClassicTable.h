#pragma once

#include "tools/headless/HeadlessGame.h"

class ClassicPuzzleScreen;

// A puzzle of the challenge on the classic screen, prepared as the puzzle selection prepares it
// (background, options, start, grid, the four drawers with their shipped art), cut by the
// loading dialog on a challenge screen, entered, and in play once the start dialog's OK has
// been pressed and every piece has dropped in. Needs the game data and the sections
// "preloading", "defaultSection", "dialogs" and "toolbar".
struct ClassicStart {
    int category = 0;
    int puzzle = 0;
    // Replace the category's own piece size (1 to 4) and decoys when set.
    int pieceSize = 0;
    bool decoys = false;
};

// The screen, registered as the game registers it, or null when the puzzle is not there.
ClassicPuzzleScreen* startClassicPuzzle(HeadlessGame& game, const ClassicStart& start);

// The sections the classic screen draws from, beside "manual", which it loads itself.
inline const std::vector<std::string> kClassicSections{"preloading", "defaultSection", "dialogs",
                                                       "toolbar"};
