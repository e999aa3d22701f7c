/*
 * Runs a table of player states through puzzleChoices() and compares the result field by field:
 * what the player may choose, and which size and background come preselected. A row's prepare
 * function changes a fresh PlayerProgress, so it states just what differs from a new player. A
 * second test takes even the first background away, to fix what an empty set of backgrounds gives.
 */
#include "game/shell/dialogs/puzzles/PuzzleChoices.h"

#include "game/data/PlayerProgress.h"

#include <gtest/gtest.h>

namespace {

// What three players may choose: a new one, one part of the way through the challenge, and one
// with everything unlocked; each with a choice saved that no longer fits.
TEST(PuzzleChoices, TheOptionsFollowWhatTheChallengeUnlocked) {
    // A row pairs the preparation with the expected result. Decoys have no column of their own,
    // because they are expected to equal extraBorder.
    struct Case {
        const char* who;
        void (*prepare)(PlayerProgress&);
        bool rotation, extraBorder, zigZag, express;
        int minimumSize, lastBackground;
        std::array<bool, 9> backgrounds;
        int pieceSize, background;
    };
    const Case cases[] = {
        {"a new player",
         [](PlayerProgress&) {},
         false,
         false,
         false,
         false,
         4,
         0,
         {true, false, false, false, false, false, false, false, false},
         4,
         0},
        {"half way",
         [](PlayerProgress& p) {
             p.rotationUnlocked = true;
             // Two unlocked shapes are enough for the zigzag shape, so zigZag is expected to be
             // true in this row.
             p.numShapesUnlocked = 2;
             p.minPieceSizeUnlocked = 2;
             p.backgroundUnlocked = {true, false, true, true, false, false, false, false, false};
             // Size 1 is below the unlocked minimum of 2 and comes out as 2. Background 1 lies
             // before the last unlocked one, 3, but is locked itself, so the choice falls back to
             // 0.
             p.savedConfigPieceSize = 1;
             p.savedConfigBackground = 1;
         },
         true,
         false,
         true,
         false,
         2,
         3,
         {true, false, true, true, false, false, false, false, false},
         2,
         0},
        {"everything unlocked",
         [](PlayerProgress& p) {
             // This one flag opens everything although the separate unlock fields keep their
             // defaults, so the saved size 1 and background 8 stand.
             p.allLevelsUnlocked = true;
             p.savedConfigPieceSize = 1;
             p.savedConfigBackground = 8;
         },
         true,
         true,
         true,
         true,
         1,
         8,
         {true, true, true, true, true, true, true, true, true},
         1,
         8},
        {"a saved size and background out of every range",
         [](PlayerProgress& p) {
             p.extraBorderUnlocked = true;
             p.expressUnlocked = true;
             // Nothing lowers the minimum here, so a saved 9 is brought down to 4. Background 40
             // lies past the nine flags and comes out as 0.
             p.savedConfigPieceSize = 9;
             p.savedConfigBackground = 40;
         },
         false,
         true,
         false,
         true,
         4,
         0,
         {true, false, false, false, false, false, false, false, false},
         4,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        PlayerProgress progress;
        c.prepare(progress);
        const PuzzleChoices choices = puzzleChoices(progress);
        EXPECT_EQ(choices.rotation, c.rotation);
        EXPECT_EQ(choices.extraBorder, c.extraBorder);
        EXPECT_EQ(choices.decoys, c.extraBorder) << "decoys come with the extra border";
        EXPECT_EQ(choices.zigZagShape, c.zigZag);
        EXPECT_EQ(choices.express, c.express);
        EXPECT_EQ(choices.minimumPieceSize, c.minimumSize);
        EXPECT_EQ(choices.lastBackground, c.lastBackground);
        EXPECT_EQ(choices.backgrounds, c.backgrounds);
        EXPECT_EQ(choices.pieceSize, c.pieceSize);
        EXPECT_EQ(choices.background, c.background);
    }
}

TEST(PuzzleChoices, APlayerWithoutAnyBackgroundGetsTheFirstOnly) {
    PlayerProgress progress;
    // No flag is set, so there is no last unlocked index to find. Both background values still
    // come out as the valid index 0 while its flag stays false: an index of 0 does not prove that
    // the background is unlocked.
    progress.backgroundUnlocked = {};
    const PuzzleChoices choices = puzzleChoices(progress);
    EXPECT_EQ(choices.lastBackground, 0);
    EXPECT_FALSE(choices.backgrounds[0]);
    EXPECT_EQ(choices.background, 0);
}

} // namespace
