/*
 * Tests the challenge screen at two levels: plain functions that turn a progress record into a
 * beam position or a tile state, and whole visits run frame by frame through the screen. The
 * visits share one player's progress, which a test edits before the screen is shown, because the
 * tiles and the beam are read from it on entry. Later tests leave for another screen, change the
 * record there and come back, so that the screen has to notice what was finished in between.
 */
#include "game/shell/screens/ChallengeScreen.h"

#include "framework/widgets/text/Label.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "tests/game/shell/screens/ModeScreenFixture.h"

#include <gtest/gtest.h>

namespace {

using shelltest::ModeScreenFixture;

class ChallengeScreenTest : public ModeScreenFixture {
protected:
    // The base set-up runs first, then a player is added and its record kept for the tests to
    // edit. The first-time flag is cleared because the help would otherwise open over the screen
    // on entry; the test of the first visit sets it again.
    void SetUp() override {
        ModeScreenFixture::SetUp();
        progress = &addPlayer();
        progress->firstTimeChallenge = false;
    }

    // The challenge entered from another screen (no corner flight) and settled.
    void enterChallenge() {
        // Must be set before the screen is shown: with a first entry the corner flies in and the
        // tiles stay closed until it has landed.
        challenge->firstEntry = false;
        show(challenge);
        settle();
    }
    // The position is the place in the row, not a category id: in these tests position 1 holds
    // category 2. A position past the end throws instead of reading beyond the tiles.
    StateButton& tile(std::size_t position) { return *challenge->getTiles().at(position); }
    // Gives one number for each of the five puzzles, in order: the icon's frame, or -1 where the
    // tile has no such icon. A missing icon thus stays distinct from frame 0, which is an
    // unfinished puzzle.
    static std::vector<int> puzzleIconFrames(const StateButton& tile) {
        std::vector<int> frames;
        for (int number = 1; number <= 5; ++number) {
            const Sprite* icon = tile.findOverlay("puzzle" + std::to_string(number));
            frames.push_back(icon ? icon->getCurrentFrame() : -1);
        }
        return frames;
    }

    PlayerProgress* progress = nullptr;
};

// The steps between levels are 139 pixels wide: level 0 stands at 28, level 2 at 28 + 2 * 139 =
// 306, level 4 at 584. With nothing unlocked the level is -1, and the same sum gives 28 - 139 =
// -111, left of the screen.
TEST(ChallengeBeam, TheBeamStandsOverTheHighestLevelUnlocked) {
    struct Case {
        std::array<bool, 5> unlocked;
        int level;
        int x;
    };
    const Case cases[] = {
        {{true, false, false, false, false}, 0, 28},
        {{false, false, false, false, false}, -1, -111},
        {{true, true, true, false, false}, 2, 306},
        {{true, true, true, true, true}, 4, 584},
    };
    for (const Case& c : cases) {
        PlayerProgress progress;
        progress.levelsUnlocked = c.unlocked;
        EXPECT_EQ(beamLevel(progress), c.level);
        EXPECT_EQ(beamX(beamLevel(progress)), c.x);
    }
}

// A tile's state is its category's, read by the category's id.
TEST(ChallengeTiles, ATilesStateComesFromItsCategoryInTheProgress) {
    // On the heap, so that a read past the record is caught.
    Holder<PlayerProgress> held(new PlayerProgress());
    PlayerProgress& progress = *held;
    progress.categoriesUnlocked[2] = true;
    // Puzzles are numbered five to a category, so category 2 owns 10 to 14. Four of them are
    // finished here, and the last one played, 12, falls to it as 12 / 5 = 2.
    for (int puzzle : {10, 11, 12, 13}) {
        progress.puzzlesFinished[static_cast<std::size_t>(puzzle)] = true;
    }
    progress.lastChallengePuzzlePlayed = 12;
    struct Case {
        int categoryID;
        bool enabled;
        int finished;
        bool last;
    };
    // Category 0 is open although nothing here unlocks it, category 1 is closed, and category 2
    // has the four puzzles and the mark. The ids 9, -1 and 100000 lie outside the nine categories
    // and must give a closed, empty state rather than index the record.
    const Case cases[] = {{0, true, 0, false},  {1, false, 0, false},  {2, true, 4, true},
                          {9, false, 0, false}, {-1, false, 0, false}, {100000, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categoryID);
        const ChallengeTileState state = challengeTileState(progress, c.categoryID);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.finishedPuzzles, c.finished);
        EXPECT_EQ(state.last, c.last);
    }
    // This one flag opens category 1, whose own entry is still false.
    progress.allLevelsUnlocked = true;
    EXPECT_TRUE(challengeTileState(progress, 1).enabled);
}

// The refused category shifts category 2 to the second place: everything of that tile must
// still be category 2's.
TEST_F(ChallengeScreenTest, EachTileShowsTheStateOfItsOwnCategory) {
    // Indexed by category id: 0 and 2 are open, 1 is closed. Reading by tile position instead
    // would give the second tile category 1's closed state.
    progress->categoriesUnlocked = {true, false, true, false, false, false, false, false, false};
    for (int puzzle : {10, 11, 12, 13}) {
        progress->puzzlesFinished[static_cast<std::size_t>(puzzle)] = true;
    }
    // Category 0 gets its five puzzles finished, while categoriesFinished is left alone: the
    // tile's finished look and tooltip have to follow from the puzzles.
    for (int puzzle = 0; puzzle < 5; ++puzzle) {
        progress->puzzlesFinished[static_cast<std::size_t>(puzzle)] = true;
    }
    progress->lastChallengePuzzlePlayed = 12;
    enterChallenge();

    ASSERT_EQ(challenge->getTiles().size(), 3u);
    EXPECT_TRUE(challenge->isReady());
    EXPECT_EQ(tooltips(challenge->getTiles()),
              (std::vector<std::u16string>{u"[CAT_FINISHED]", u"[CAT_3_BOX]",
                                           u"[CAT_LOCKED_CHALLENGE]"}));
    EXPECT_TRUE(tile(0).isButtonEnabled());
    // A finished category shows one finished icon in place of the five puzzle icons.
    EXPECT_NE(tile(0).findOverlay("finished"), nullptr);
    EXPECT_EQ(tile(0).findOverlay("puzzle1"), nullptr);
    EXPECT_EQ(tile(0).findOverlay("last"), nullptr);

    EXPECT_TRUE(tile(1).isButtonEnabled());
    // Puzzles 10 to 13 are finished and show frame 1; puzzle 14 is not and shows frame 0.
    EXPECT_EQ(puzzleIconFrames(tile(1)), (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_NE(tile(1).findOverlay("last"), nullptr);
    EXPECT_EQ(challenge->tileOfCategory(2), &tile(1));

    EXPECT_FALSE(tile(2).isButtonEnabled());
    // A locked tile carries no overlay at all, neither puzzle icons nor a mark.
    EXPECT_EQ(tile(2).overlays().size(), 0u);
}

TEST_F(ChallengeScreenTest, EnteringShowsTheBeamWithTheLevelsTextsOverTheTiles) {
    progress->levelsUnlocked = {true, true, false, false, false};
    enterChallenge();
    ASSERT_NE(challenge->getBeam(), nullptr);
    // Two levels are unlocked, so the beam stands at level index 1: 28 + 139 = 167. The title
    // counts from one and reads Level 2.
    EXPECT_EQ(challenge->getBeam()->getX(), 167);
    EXPECT_EQ(challenge->getLevelTitle()->getText(), u"Level 2");
    EXPECT_EQ(challenge->getLevelName()->getText(), u"[LEVEL2]");
    // The background is the first child and the corner the last, so whatever else the screen adds
    // lies between them.
    EXPECT_EQ(challenge->getRootNode()->getFirstChild(), challenge->getBackground());
    EXPECT_EQ(challenge->getRootNode()->getLastChild(), challenge->getCorner());
    EXPECT_EQ(context->screenContext, GameContext::kChallengeContext);
}

// A new player is shown the challenge first, over the dimmed screen, and the corner does not
// fly in; the help is not shown again.
TEST_F(ChallengeScreenTest, TheFirstVisitShowsTheHelpOverTheDimmedScreen) {
    progress->firstTimeChallenge = true;
    challenge->firstEntry = true;
    show(challenge);
    EXPECT_TRUE(challenge->isComponentAdded(ChallengeScreen::kFirstVisitHelp));
    EXPECT_NE(challenge->getDimOverlay(), nullptr);
    EXPECT_FALSE(progress->firstTimeChallenge);
    EXPECT_TRUE(challenge->isReady()) << "no corner flight to wait for";
    EXPECT_FALSE(challenge->getCorner()->hasActions());
}

TEST_F(ChallengeScreenTest, ComingFromTheTitleTheTilesOpenOnceTheCornerHasFlownIn) {
    challenge->firstEntry = true;
    show(challenge);
    EXPECT_FALSE(challenge->isReady());
    EXPECT_FALSE(tile(0).isButtonEnabled());
    EXPECT_EQ(challenge->getCorner()->getX(), -250);
    const int frames = framesUntil([&] { return challenge->isReady(); }, 60);
    // The flight takes at least 500 ms, which is 31 whole frames of 16 ms. If the screen never
    // became ready, framesUntil would return -1 and fail here too.
    EXPECT_GE(frames, 500 / 16);
    EXPECT_EQ(challenge->getCorner()->getX(), ChallengeScreen::kCornerX);
    EXPECT_TRUE(tile(0).isButtonEnabled());
}

TEST_F(ChallengeScreenTest, ALockedTileSpeaksOnlyOnceTheTilesAreShown) {
    challenge->firstEntry = true;
    show(challenge);
    // The handler is called directly, since the aim is its own refusal while the corner is still
    // flying. After settling, a real click on the same tile brings the message.
    ChallengeScreen::onLockedTile(challenge, &tile(2));
    EXPECT_FALSE(challenge->isComponentAdded("DIALOGLOCKEDBUTTON"));
    settle();
    clickOn(tile(2));
    EXPECT_TRUE(challenge->isComponentAdded("DIALOGLOCKEDBUTTON"));
}

TEST_F(ChallengeScreenTest, AnOpenTileOpensItsCategorysSelectionOutOfItself) {
    progress->categoriesUnlocked[2] = true;
    // The finished flag must travel from the record into the dialog, which the click on position 1
    // opens for category 2.
    progress->categoriesFinished[2] = true;
    enterChallenge();
    clickOn(tile(1));
    DialogPuzzleSelect* dialog = challenge->getSelectDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(challenge->containsComponent(dialog));
    ASSERT_NE(dialog->getCategory(), nullptr);
    EXPECT_EQ(dialog->getCategory()->categoryID, 2);
    EXPECT_TRUE(dialog->categoryFinished);
    EXPECT_EQ(dialog->getTileRect(), (Rect{194, 281, 103, 72}));
}

// The puzzle that finishes the level's last category: the congratulation, then OK, the zoom of
// the tile's finished icon and the beam's slide to the next level.
TEST_F(ChallengeScreenTest, ReturningFromTheLevelsLastPuzzleCongratulatesAndMovesTheBeamOn) {
    progress->categoriesUnlocked[2] = true;
    progress->levelsUnlocked = {true, true, false, false, false};
    enterChallenge();
    clickOn(tile(1));
    settle();
    // The selection was opened with the category unfinished. Without that starting point the
    // return would bring no change to congratulate on.
    ASSERT_FALSE(challenge->getSelectDialog()->categoryFinished);

    // Away at the puzzle, the category and its level are finished and the next level opens.
    show(classic);
    for (int puzzle = 10; puzzle < 15; ++puzzle) {
        progress->puzzlesFinished[static_cast<std::size_t>(puzzle)] = true;
    }
    progress->categoriesFinished[2] = true;
    // The level's own flag is set along with the category's. The next test leaves it and the next
    // level unset, and there the beam must stay.
    progress->levelsFinished[1] = true;
    progress->levelsUnlocked[2] = true;
    show(challenge);

    EXPECT_TRUE(challenge->isComponentAdded(ChallengeScreen::kCategoryFinishedDialog));
    EXPECT_FALSE(challenge->containsComponent(challenge->getSelectDialog()));
    EXPECT_NE(challenge->getDimOverlay(), nullptr);
    EXPECT_FALSE(tile(1).isButtonEnabled()) << "nothing opens before OK";
    // Level index 2 is unlocked by now, which would put the beam at 306. It is held at 167 so that
    // the slide can be seen after OK.
    EXPECT_EQ(challenge->getBeam()->getX(), beamX(1)) << "waiting one level back";

    auto* ok = asDialog(challenge->getComponent(ChallengeScreen::kCategoryFinishedDialog))
                   ->findComponent("OK_BUTTON");
    clickOn(*static_cast<Sprite*>(ok));
    EXPECT_TRUE(tile(1).isButtonEnabled());
    // The next level's states show the icons anew: this one is kept for the look back.
    Holder<Sprite> icon(tile(1).findOverlay("finished"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getDisplayWidth(), icon->getWidth() * 4) << "zooming in";

    // Stops at the first frame in which the beam moves. The checks after it therefore prove the
    // order: the icon is back from four times its size to its own, and the title already names the
    // new level, before the beam arrives.
    const int slid = framesUntil([&] { return challenge->getBeam()->hasActions(); }, 200);
    ASSERT_NE(slid, -1);
    EXPECT_EQ(icon->getDisplayWidth(), icon->getWidth());
    EXPECT_EQ(challenge->getLevelTitle()->getText(), u"Level 3");
    EXPECT_NE(framesUntil([&] { return challenge->getBeam()->getX() == beamX(2); }, 60), -1);
}

// A finished category whose level is not finished leaves the beam where it is.
TEST_F(ChallengeScreenTest, ACategoryThatFinishesNoLevelLeavesTheBeamInPlace) {
    progress->categoriesUnlocked[2] = true;
    progress->levelsUnlocked = {true, true, false, false, false};
    enterChallenge();
    clickOn(tile(1));
    settle();
    show(classic);
    for (int puzzle = 10; puzzle < 15; ++puzzle) {
        progress->puzzlesFinished[static_cast<std::size_t>(puzzle)] = true;
    }
    progress->categoriesFinished[2] = true;
    show(challenge);
    EXPECT_EQ(challenge->getBeam()->getX(), beamX(1));
    auto* ok = asDialog(challenge->getComponent(ChallengeScreen::kCategoryFinishedDialog))
                   ->findComponent("OK_BUTTON");
    clickOn(*static_cast<Sprite*>(ok));
    // Something that must not happen needs time to happen: the wait gives a wrong slide room to
    // start before the beam is looked at.
    frames(150);
    EXPECT_EQ(challenge->getBeam()->getX(), beamX(1));
    EXPECT_FALSE(challenge->getBeam()->hasActions());
    EXPECT_EQ(challenge->getLevelTitle()->getText(), u"Level 2");
}

TEST_F(ChallengeScreenTest, LeavingLetsTheScreensPicturesGo) {
    enterChallenge();
    // Holding the sprite keeps it alive after the screen has dropped it, so that its missing
    // parent can still be checked.
    Holder<Sprite> background(challenge->getBackground());
    show(collection);
    frames(1);
    EXPECT_EQ(challenge->getBackground(), nullptr);
    EXPECT_EQ(background->getParent(), nullptr);
    EXPECT_FALSE(ResourceManager::get()
                     ->findResource(ChallengeScreen::kBackgroundImage, ChallengeScreen::kSection)
                     ->isLoaded());
}

} // namespace
