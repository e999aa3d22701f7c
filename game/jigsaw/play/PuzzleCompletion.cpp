/*
 * Turns a finished puzzle into changes of the player's progress and its play time into text.
 * recordFinishedPuzzle picks the challenge or the collection; a challenge puzzle that completes
 * its category leads on to unlockAfterCategory, which may in turn finish a level and open the
 * next. Saving is a separate step, left to the caller after recording.
 */
#include "game/jigsaw/play/PuzzleCompletion.h"

#include "framework/core/objects/TextFormat.h"
#include "framework/core/players/PlayerManager.h"

#include <algorithm>
#include <climits>

namespace {

using namespace gamedata;

// The challenge's levels as the unlocks join them: each level's categories are consecutive.
struct LevelCategories {
    int first;
    int count;
};
// Together the ranges cover categories 0 to 8 without a gap or an overlap; the level at index 2,
// for example, holds 3, 4 and 5. unlockAfterCategory uses the answer of levelOf as an index
// without a further check, so a category must not drop out of this table.
constexpr LevelCategories kLevels[kLevelCount] = {{0, 1}, {1, 2}, {3, 3}, {6, 2}, {8, 1}};

constexpr int kKnobShape = 5;

bool inRange(int value, int count) {
    return value >= 0 && value < count;
}

int levelOf(int category) {
    for (int level = 0; level < kLevelCount; ++level) {
        const LevelCategories& categories = kLevels[level];
        if (category >= categories.first && category < categories.first + categories.count) {
            return level;
        }
    }
    return -1;
}

bool levelFinished(const PlayerProgress& progress, int level) {
    const LevelCategories& categories = kLevels[level];
    for (int c = categories.first; c < categories.first + categories.count; ++c) {
        if (!progress.categoriesFinished[c]) {
            return false;
        }
    }
    return true;
}

void finishLevel(PlayerProgress& progress, int level) {
    progress.levelsFinished[level] = true;
    const int next = level + 1;
    // The last level has no successor, so it sets a flag instead of reading past the end of the
    // table.
    if (next == kLevelCount) {
        progress.allLevelsUnlocked = true;
        return;
    }
    progress.levelsUnlocked[next] = true;
    const LevelCategories& categories = kLevels[next];
    for (int c = categories.first; c < categories.first + categories.count; ++c) {
        progress.categoriesUnlocked[c] = true;
    }
}

void unlockOptions(PlayerProgress& progress, const FinishedPuzzle& puzzle) {
    const PuzzleOptions& options = puzzle.options;
    if (options.rotation) {
        progress.rotationUnlocked = true;
    }
    if (options.extraBorder || options.decoys) {
        progress.extraBorderUnlocked = true;
    }
    // Sizes outside 1 to 4 are ignored, as a 0 would win every later minimum. With 3 unlocked, a
    // puzzle of size 2 lowers it to 2 and a later one of size 4 leaves it there.
    if (options.pieceSize >= 1 && options.pieceSize <= 4) {
        progress.minPieceSizeUnlocked = std::min(progress.minPieceSizeUnlocked, options.pieceSize);
    }
    // The maximum keeps the number from falling: a knob puzzle after a zig-zag one leaves it at 2.
    progress.numShapesUnlocked =
        std::max(progress.numShapesUnlocked, options.pieceShape == kKnobShape ? 1 : 2);
    if (puzzle.express) {
        progress.expressUnlocked = true;
    }
}

bool recordChallengePuzzle(PlayerProgress& progress, const FinishedPuzzle& puzzle) {
    // Both ids are checked before the first write, so a bad category does not leave the puzzle
    // half recorded.
    if (!inRange(puzzle.puzzleID, kChallengePuzzleCount) ||
        !inRange(puzzle.categoryID, kCategoryCount)) {
        return false;
    }
    // Marked before the count below, which has to include this puzzle; otherwise the fifth one
    // would count as four and unlock nothing.
    progress.puzzlesFinished[puzzle.puzzleID] = true;
    progress.lastChallengePuzzlePlayed = puzzle.puzzleID;
    if (progress.countFinishedInCategory(puzzle.categoryID) == kPuzzlesPerGroup) {
        unlockAfterCategory(progress, puzzle.categoryID, puzzle);
    }
    return true;
}

bool recordCollectionPuzzle(PlayerProgress& progress, const FinishedPuzzle& puzzle) {
    if (!inRange(puzzle.puzzleID, kCollectionPuzzleCount)) {
        return false;
    }
    progress.lastCollectionPuzzlePlayed = puzzle.puzzleID;
    int& timesPlayed = progress.numCollectionPuzzlePlayed[puzzle.puzzleID];
    // The count stops at INT_MAX, since one more would overflow a signed int.
    if (timesPlayed < INT_MAX) {
        ++timesPlayed;
    }
    return true;
}

} // namespace

bool recordFinishedPuzzle(PlayerProgress& progress, const FinishedPuzzle& puzzle) {
    switch (puzzle.context) {
    case PlayerProgress::kChallengeMode:
        return recordChallengePuzzle(progress, puzzle);
    case PlayerProgress::kCollectionMode:
        return recordCollectionPuzzle(progress, puzzle);
    default:
        return false;
    }
}

void unlockAfterCategory(PlayerProgress& progress, int category, const FinishedPuzzle& puzzle) {
    if (!inRange(category, kCategoryCount)) {
        return;
    }
    // Set before levelFinished reads the flags; otherwise the last open category of a level would
    // not finish it.
    progress.categoriesFinished[category] = true;
    unlockOptions(progress, puzzle);
    progress.backgroundUnlocked[category] = true;
    const int level = levelOf(category);
    if (levelFinished(progress, level)) {
        finishLevel(progress, level);
    }
}

void saveProgress(PlayerManager& manager) {
    Player* player = manager.getCurrentPlayer();
    if (!player) {
        return;
    }
    player->setModified();
    manager.savePlayers();
}

std::array<int, 4> finishedTimeDigits(int elapsedMs) {
    const int t = std::max(elapsedMs, 0);
    // For 754000 ms the steps are 754000 / 600000 = 1, 154000 / 60000 = 2, 34000 / 10000 = 3 and
    // 4000 / 1000 = 4. Parts of a second are dropped.
    return {t / 600000, t % 600000 / 60000, t % 60000 / 10000, t % 10000 / 1000};
}

std::u16string finishedTimeText(std::u16string_view format, int elapsedMs) {
    const std::array<int, 4> digits = finishedTimeDigits(elapsedMs);
    return formatText(format, {digits[0], digits[1], digits[2], digits[3]}, kFinishedTextLimit);
}
