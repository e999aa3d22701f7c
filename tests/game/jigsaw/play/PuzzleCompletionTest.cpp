/*
 * Checks what finishing a puzzle does to a player's progress record, which unlocks follow, how the
 * play time is shown and that the result reaches the player file. The tests call the plain
 * functions directly, with no screen running. Most of them walk a table of cases, each on a fresh
 * PlayerProgress so that no case sees another's changes. The small helpers build a finished
 * puzzle, prepare its category and turn the record into text, so a whole record can be compared
 * with an untouched one. The last test goes through the player manager and reads the file back.
 */
#include "game/jigsaw/play/PuzzleCompletion.h"

#include "game/data/VantryPlayer.h"
#include "tests/game/jigsaw/support/PlayerServices.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Entry 0 comes first, so "10100" means entries 0 and 2 are set. Expected values can then be
// written as literals, and a failure prints the whole array.
template <std::size_t N>
std::string flags(const std::array<bool, N>& values) {
    std::string text;
    for (bool value : values) {
        text += value ? '1' : '0';
    }
    return text;
}

// Everything completion may change besides the puzzle flags and counters, in one line.
std::string unlocks(const PlayerProgress& p) {
    // Tests that expect no change compare this text with that of a fresh PlayerProgress. A new
    // unlock field has to be added here too, or those tests will not notice it changing.
    std::ostringstream out;
    out << "levels " << flags(p.levelsUnlocked) << " finished " << flags(p.levelsFinished)
        << " categories " << flags(p.categoriesUnlocked) << " finished "
        << flags(p.categoriesFinished) << " backgrounds " << flags(p.backgroundUnlocked) << " all "
        << p.allLevelsUnlocked << " rotation " << p.rotationUnlocked << " border "
        << p.extraBorderUnlocked << " decoys " << p.dummyPiecesUnlocked << " express "
        << p.expressUnlocked << " size " << p.minPieceSizeUnlocked << " shapes "
        << p.numShapesUnlocked;
    return out.str();
}

// A category holds five puzzles with consecutive ids, so category 3 with the default index 4 gives
// puzzle 19, its last. The default index matches the one finishAllButOne leaves open.
FinishedPuzzle challengePuzzle(int category, int index = 4) {
    FinishedPuzzle puzzle;
    puzzle.context = PlayerProgress::kChallengeMode;
    puzzle.categoryID = category;
    puzzle.puzzleID = 5 * category + index;
    puzzle.options.pieceSize = 4;
    puzzle.options.pieceShape = 5;
    return puzzle;
}

// Every puzzle of `category` but the last is finished already.
void finishAllButOne(PlayerProgress& progress, int category) {
    // For category 2 this sets puzzles 10 to 13 and leaves 14.
    for (int i = 0; i < 4; ++i) {
        progress.puzzlesFinished[5 * category + i] = true;
    }
}

// The levels text is two groups of five flags joined by a slash, unlocked before finished; the
// categories text is nine flags.
struct LevelCase {
    int category;                    // the category whose fifth puzzle is finished
    std::vector<int> finishedBefore; // categories finished earlier
    const char* levels;              // levels unlocked and finished afterwards
    const char* categories;          // categories unlocked afterwards
    bool all;
};

// The rows show how categories make up levels: 0 alone, 1 and 2, 3 to 5, 6 and 7, then 8 alone. A
// level counts as finished when its last open category is done, and that opens the next level with
// its categories. Finishing category 8 has no next level to open and sets allLevelsUnlocked
// instead.
TEST(PuzzleCompletion, FinishingACategoryOpensTheNextLevelOnceItsLevelIsDone) {
    // The order within a level must not matter, so 1 after 2 and 2 after 1 expect the same result.
    // Category 4 after 3 changes no level, because 5 is still open.
    const LevelCase cases[] = {
        {0, {}, "11000/10000", "111000000", false},
        {1, {}, "10000/00000", "100000000", false},
        {2, {}, "10000/00000", "100000000", false},
        {2, {1}, "10100/01000", "100111000", false},
        {1, {2}, "10100/01000", "100111000", false},
        {4, {3}, "10000/00000", "100000000", false},
        {5, {3, 4}, "10010/00100", "100000110", false},
        {3, {4, 5}, "10010/00100", "100000110", false},
        {7, {6}, "10001/00010", "100000001", false},
        {8, {}, "10000/00001", "100000000", true},
    };
    for (const LevelCase& c : cases) {
        PlayerProgress progress;
        for (int earlier : c.finishedBefore) {
            // Only the category flag is set, without the unlocks that would have come with it.
            // That is why the row for 5 after 3 and 4 expects levels 0 and 3 unlocked but not 1 or
            // 2: the text shows just what the last finish added.
            progress.categoriesFinished[earlier] = true;
        }
        finishAllButOne(progress, c.category);
        ASSERT_TRUE(recordFinishedPuzzle(progress, challengePuzzle(c.category)));
        EXPECT_TRUE(progress.categoriesFinished[c.category]) << c.category;
        EXPECT_EQ(flags(progress.levelsUnlocked) + "/" + flags(progress.levelsFinished), c.levels)
            << "category " << c.category;
        EXPECT_EQ(flags(progress.categoriesUnlocked), c.categories) << "category " << c.category;
        EXPECT_EQ(progress.allLevelsUnlocked, c.all) << "category " << c.category;
        EXPECT_TRUE(progress.backgroundUnlocked[c.category]) << c.category;
    }
}

// The first two lines of fields are the finished puzzle's options and the record before; the rest
// is the record expected afterwards. The name is printed when a row fails.
struct OptionCase {
    const char* what;
    bool rotation, extraBorder, decoys, express;
    int pieceSize, pieceShape;
    int sizeBefore, shapesBefore;
    // afterwards
    bool rotationUnlocked, extraBorderUnlocked, expressUnlocked;
    int size, shapes;
};

TEST(PuzzleCompletion, AFinishedCategoryUnlocksThePuzzlesOptions) {
    // The smallest size only goes down: size 4 leaves a reached 3 alone, size 1 lowers 4 to 1, and
    // size 0 is ignored. The shape count only goes up: shape 5 raises 0 to 1 but leaves 2, while
    // shape 2 raises 1 to 2. Playing with decoys unlocks the extra border, not the decoys
    // themselves.
    const OptionCase cases[] = {
        {"nothing special", false, false, false, false, 4, 5, 4, 0, false, false, false, 4, 1},
        {"a size already reached", false, false, false, false, 4, 5, 3, 0, false, false, false, 3,
         1},
        {"the smallest pieces", false, false, false, false, 1, 5, 4, 0, false, false, false, 1, 1},
        {"a size out of the grid table", false, false, false, false, 0, 5, 4, 0, false, false,
         false, 4, 1},
        {"knobs after zig-zags", false, false, false, false, 4, 5, 4, 2, false, false, false, 4, 2},
        {"zig-zags", false, false, false, false, 4, 2, 4, 1, false, false, false, 4, 2},
        {"rotation", true, false, false, false, 4, 5, 4, 0, true, false, false, 4, 1},
        {"the extra border", false, true, false, false, 4, 5, 4, 0, false, true, false, 4, 1},
        {"decoys without the extra border", false, false, true, false, 4, 5, 4, 0, false, true,
         false, 4, 1},
        {"express play", false, false, false, true, 3, 2, 4, 0, false, false, true, 3, 2},
    };
    for (const OptionCase& c : cases) {
        PlayerProgress progress;
        progress.minPieceSizeUnlocked = c.sizeBefore;
        progress.numShapesUnlocked = c.shapesBefore;
        FinishedPuzzle puzzle = challengePuzzle(3);
        puzzle.options.rotation = c.rotation;
        puzzle.options.extraBorder = c.extraBorder;
        puzzle.options.decoys = c.decoys;
        puzzle.options.pieceSize = c.pieceSize;
        puzzle.options.pieceShape = c.pieceShape;
        puzzle.express = c.express;
        // Called directly, so the rows need no finished puzzles beforehand and test the options
        // alone.
        unlockAfterCategory(progress, 3, puzzle);
        EXPECT_EQ(progress.rotationUnlocked, c.rotationUnlocked) << c.what;
        EXPECT_EQ(progress.extraBorderUnlocked, c.extraBorderUnlocked) << c.what;
        EXPECT_EQ(progress.expressUnlocked, c.expressUnlocked) << c.what;
        EXPECT_EQ(progress.minPieceSizeUnlocked, c.size) << c.what;
        EXPECT_EQ(progress.numShapesUnlocked, c.shapes) << c.what;
        EXPECT_FALSE(progress.dummyPiecesUnlocked) << c.what << ": play never sets it";
    }
}

TEST(PuzzleCompletion, OnlyTheFifthPuzzleOfACategoryUnlocksAndEveryLaterOneAgain) {
    PlayerProgress progress;
    // Puzzle 2 is finished first and with rotation, so an unlock that came too early would show in
    // the record.
    FinishedPuzzle puzzle = challengePuzzle(0, 2);
    puzzle.options.rotation = true;
    ASSERT_TRUE(recordFinishedPuzzle(progress, puzzle));
    EXPECT_TRUE(progress.puzzlesFinished[2]);
    EXPECT_EQ(progress.lastChallengePuzzlePlayed, 2);
    EXPECT_EQ(unlocks(progress), unlocks(PlayerProgress())) << "four puzzles still to go";

    // Puzzle 2 is left out because it is already recorded. Puzzle 4 completes the category and was
    // played without rotation; only the options of the completing puzzle count, so rotation stays
    // locked although puzzle 2 used it.
    for (int i : {0, 1, 3, 4}) {
        recordFinishedPuzzle(progress, challengePuzzle(0, i));
    }
    EXPECT_TRUE(progress.categoriesFinished[0]);
    EXPECT_FALSE(progress.rotationUnlocked);
    EXPECT_EQ(progress.lastChallengePuzzlePlayed, 4);

    // The category is finished already; finishing one of its puzzles again unlocks again,
    // now with that puzzle's options.
    recordFinishedPuzzle(progress, puzzle);
    EXPECT_TRUE(progress.rotationUnlocked);
    EXPECT_EQ(progress.lastChallengePuzzlePlayed, 2);
}

TEST(PuzzleCompletion, ACollectionPuzzleOnlyCounts) {
    PlayerProgress progress;
    FinishedPuzzle puzzle;
    puzzle.context = PlayerProgress::kCollectionMode;
    // The highest collection id that is accepted; 50 is refused in the test of ids below. It also
    // lies beyond the 45 challenge flags, so it must not be used as an index there.
    puzzle.puzzleID = 49;
    puzzle.categoryID = 9; // not a challenge category: never read here
    // Express, rotation and the smallest size would each unlock something in a challenge, so any
    // unlocking done here by mistake would change the text taken below.
    puzzle.express = true;
    puzzle.options.rotation = true;
    puzzle.options.pieceSize = 1;
    const std::string before = unlocks(progress);
    for (int times = 1; times <= 3; ++times) {
        ASSERT_TRUE(recordFinishedPuzzle(progress, puzzle));
        EXPECT_EQ(progress.numCollectionPuzzlePlayed[49], times);
    }
    EXPECT_EQ(progress.lastCollectionPuzzlePlayed, 49);
    EXPECT_EQ(progress.lastChallengePuzzlePlayed, -1);
    EXPECT_EQ(flags(progress.puzzlesFinished), std::string(45, '0'));
    EXPECT_EQ(unlocks(progress), before);

    // The counter stays at the largest 32-bit signed value, since adding one more would overflow.
    progress.numCollectionPuzzlePlayed[49] = 0x7FFFFFFF; // from a player file
    recordFinishedPuzzle(progress, puzzle);
    EXPECT_EQ(progress.numCollectionPuzzlePlayed[49], 0x7FFFFFFF);
}

TEST(PuzzleCompletion, IdsOutsideTheRecordRecordNothing) {
    struct IdCase {
        int context, puzzleID, categoryID;
    };
    const int challenge = PlayerProgress::kChallengeMode;
    const int collection = PlayerProgress::kCollectionMode;
    // Challenge puzzles run from 0 to 44, categories from 0 to 8 and collection puzzles from 0 to
    // 49. The rows step just outside each range, pair a valid puzzle with a bad category, and try
    // contexts that are neither mode.
    const IdCase cases[] = {
        {challenge, -1, 0},  {challenge, 45, 8},  {challenge, 4, -1}, {challenge, 44, 9},
        {collection, -1, 0}, {collection, 50, 0}, {0, 3, 0},          {-1, 3, 0},
    };
    for (const IdCase& c : cases) {
        PlayerProgress progress;
        // With four puzzles done, recording puzzle 4 by mistake would complete category 0 and show
        // up in the unlocks as well as in the puzzle flags.
        finishAllButOne(progress, 0);
        FinishedPuzzle puzzle = challengePuzzle(0);
        puzzle.context = c.context;
        puzzle.puzzleID = c.puzzleID;
        puzzle.categoryID = c.categoryID;
        EXPECT_FALSE(recordFinishedPuzzle(progress, puzzle)) << c.context << " " << c.puzzleID;
        EXPECT_EQ(flags(progress.puzzlesFinished), "1111" + std::string(41, '0'));
        EXPECT_EQ(progress.lastChallengePuzzlePlayed, -1);
        EXPECT_EQ(progress.lastCollectionPuzzlePlayed, -1);
        EXPECT_EQ(unlocks(progress), unlocks(PlayerProgress()));
    }
    // unlockAfterCategory has to check the category itself, as it can be called without
    // recordFinishedPuzzle; these values would index past the nine category flags.
    for (int category : {-1, 9, 1000}) {
        PlayerProgress progress;
        unlockAfterCategory(progress, category, challengePuzzle(0));
        EXPECT_EQ(unlocks(progress), unlocks(PlayerProgress())) << category;
    }
}

TEST(PuzzleCompletion, TheFinishedDialogShowsTheTimeAsFourDigits) {
    struct TimeCase {
        int elapsedMs;
        std::array<int, 4> digits;
    };
    // The digits are tens and units of minutes, then of seconds. Part seconds are dropped, so
    // 754999 ms still gives 12:34. From 100 minutes on the first digit grows to 10 instead of
    // wrapping, and a negative time counts as zero.
    const TimeCase cases[] = {
        {(12 * 60 + 34) * 1000, {1, 2, 3, 4}},
        {(12 * 60 + 34) * 1000 + 999, {1, 2, 3, 4}},
        {0, {0, 0, 0, 0}},
        {59999, {0, 0, 5, 9}},
        {60000, {0, 1, 0, 0}},
        {(99 * 60 + 59) * 1000, {9, 9, 5, 9}},
        {100 * 60 * 1000, {10, 0, 0, 0}},
        {-5000, {0, 0, 0, 0}},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(finishedTimeDigits(c.elapsedMs), c.digits) << c.elapsedMs;
    }
    // 754000 ms is 12 * 60 + 34 seconds.
    EXPECT_EQ(finishedTimeText(u"You solved the puzzle in %d%d:%d%d.", 754000),
              u"You solved the puzzle in 12:34.");
    // Only the first four %d are filled in. A fifth one, a %s and a lone percent sign stay as they
    // are, so the text is not handled as a general printf format.
    EXPECT_EQ(finishedTimeText(u"%d%d:%d%d %d %s 100%", 754000), u"12:34 %d %s 100%");
}

TEST(PuzzleCompletion, SavingTheProgressWritesTheCurrentPlayersFile) {
    ScratchFolder scratch;
    PlayerServices services;
    PlayerManager* manager = &services.manager();
    saveProgress(*manager); // no player yet: nothing to write, nothing breaks
    EXPECT_FALSE(std::filesystem::exists(scratch / "players/players.plrs"));

    auto* anna = new VantryPlayer("Anna");
    manager->addPlayer(anna);
    finishAllButOne(*anna->getProgress(), 0);
    manager->savePlayers(); // written: the player no longer counts as changed
    ASSERT_FALSE(anna->isModified());
    // This changes the record after the first save, so the file on disk is now out of date.
    recordFinishedPuzzle(*anna->getProgress(), challengePuzzle(0));
    saveProgress(*manager);
    // The flag was already clear after the first save, so it does not prove a second write; the
    // reload below does.
    EXPECT_FALSE(anna->isModified());

    auto* loaded = static_cast<VantryPlayer*>(services.restart().getCurrentPlayer());
    ASSERT_NE(loaded, nullptr);
    // Level 1 opens only when puzzle 4 completes category 0, which happened after the first save.
    // Finding it here means saveProgress wrote the newer state.
    EXPECT_TRUE(loaded->getProgress()->levelsUnlocked[1]);
    EXPECT_EQ(loaded->getProgress()->lastChallengePuzzlePlayed, 4);
}

} // namespace
