/*
 * Turns a player's progress into the limits and starting values of the puzzle options. The limits
 * are worked out first, because the saved piece size and background are then checked against them.
 */
#include "game/shell/dialogs/puzzles/PuzzleChoices.h"

#include "game/data/PlayerProgress.h"

#include <algorithm>

PuzzleChoices puzzleChoices(const PlayerProgress& progress) {
    const bool all = progress.allLevelsUnlocked;
    PuzzleChoices choices;
    choices.rotation = progress.rotationUnlocked || all;
    choices.extraBorder = progress.extraBorderUnlocked || all;
    choices.decoys = choices.extraBorder;
    choices.zigZagShape = progress.numShapesUnlocked > 1 || all;
    choices.express = progress.expressUnlocked || all;
    // A smaller number means more pieces. With sizes unlocked down to 2, a saved size of 1 becomes
    // 2, while a saved 3 stays.
    choices.minimumPieceSize =
        all ? kSmallestPieceSize
            : std::clamp(progress.minPieceSizeUnlocked, kSmallestPieceSize, kLargestPieceSize);

    for (int i = 0; i < gamedata::kCategoryCount; ++i) {
        const bool unlocked = all || progress.backgroundUnlocked[static_cast<std::size_t>(i)];
        choices.backgrounds[static_cast<std::size_t>(i)] = unlocked;
        if (unlocked) {
            // Ends as the highest unlocked index, and gaps below it remain. With 0 and 3 unlocked
            // it is 3, and a saved background of 2 falls back to 0.
            choices.lastBackground = i;
        }
    }

    // A size or background saved by an older game, or one no longer open, must not reach the
    // grid or the play screen.
    choices.pieceSize =
        std::clamp(progress.savedConfigPieceSize, choices.minimumPieceSize, kLargestPieceSize);
    const int saved = progress.savedConfigBackground;
    const bool savedOpen = saved >= 0 && saved <= choices.lastBackground &&
                           choices.backgrounds[static_cast<std::size_t>(saved)];
    choices.background = savedOpen ? saved : 0;
    return choices;
}
