/*
 * Tests what the title screen does for the current player: greeting and locks, the question about
 * a bookmarked puzzle, the typed word, the timers of the animated parts, and the way to the
 * challenge screen. A test sets up progress before it shows the screen, because the greeting, the
 * locks and the bookmark question are settled on entering; it then sends input and runs frames
 * until the effect can be seen. The typed word and the search for a bookmark's place are also
 * tested as free functions, with tables of cases. The waits count 16 ms to a frame.
 */
#include "game/shell/screens/TitleScreen.h"

#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/CrossFadeTransition.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/SpecialButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "platform/system/Random.h"
#include "tests/game/shell/screens/ModeScreenFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using shelltest::ModeScreenFixture;

const char* const kNewPlayerDialog = R"(
    <DialogNewPlayer id="DIALOGNEWPLAYER" x="250" y="200" width="300" height="200">
        <Vector id="components">
            <InputLabel id="1" name="INPUTNAME" x="20" y="40" width="260" height="34"><Label id="label"/></InputLabel>
            <Button id="2" name="OK_BUTTON" x="110" y="120" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogNewPlayer>)";

class TitleScreenTest : public ModeScreenFixture {
protected:
    std::string extraDialogs() const override { return kNewPlayerDialog; }

    // The title screen made from its definition and registered as the application does it.
    TitleScreen& makeTitle() {
        Holder<TitleScreen> made = make<TitleScreen>(TitleScreen::kDefinition);
        title = made.get();
        manager->registerScene(TitleScreen::kName, title);
        return *title;
    }
    TitleScreen& showTitle() {
        makeTitle();
        show(title);
        return *title;
    }
    SpecialButton& collectionButton() {
        return *findComponentOf<SpecialButton>(*title, TitleScreen::kCollectionButton);
    }
    void typeKeys(const std::string& keys) {
        for (char key : keys) {
            jigsawtest::pressKey(*messages, key);
        }
        frames(1);
    }
    void answerBookmarkYes() {
        auto* question = asDialog(title->getComponent(TitleScreen::kBookmarkQuestion));
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(title->containsComponent(question));
        // This dialog is not defined as instant, unlike the messages of the fixture, so it gets 30
        // frames, about half a second, to finish opening before the click.
        frames(30);
        clickOn(*static_cast<Sprite*>(question->findComponent("DIALOG_YES_BUTTON")));
    }

    TitleScreen* title = nullptr;
};

// The word opens everything only as the first thing typed; the typed buffer never holds more
// than the word.
TEST(TitleSecretWord, TheWordCountsOnlyWhenTypedFirst) {
    struct Case {
        const char* keys;
        int completedAt; // the key (from 1) that completes the word, 0 for none
    };
    const Case cases[] = {
        {"TRAYBLOOM", 9}, {"TRAYBLOOMTRAYBLOOM", 9}, {"XTRAYBLOOM", 0},
        {"TRAYBLOO", 0},  {"trayblooM", 0},          {"TRAYBLOOMX", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The empty buffer stands for a screen just entered. A second completion would be
        // reported, so in the case with the word typed twice the result must come at key 9 and not
        // again at key 18.
        std::string typed;
        int completedAt = 0;
        for (int i = 0; c.keys[i]; ++i) {
            if (typeSecretWordKey(typed, c.keys[i])) {
                EXPECT_EQ(completedAt, 0) << "completed twice";
                completedAt = i + 1;
            }
        }
        EXPECT_EQ(completedAt, c.completedAt);
        EXPECT_LE(typed.size(), 9u);
    }
    std::string typed;
    for (int i = 0; i < 100000; ++i) {
        typeSecretWordKey(typed, 'A');
    }
    EXPECT_EQ(typed, "AAAAAAAAA");
}

// Where the bookmark leads, found by the ids of the game's lists: the refused category 1 puts
// category 2 at the second tile and category 3 at the third.
TEST_F(TitleScreenTest, TheBookmarkLeadsToTheTileAndThumbnailOfItsIds) {
    struct Case {
        const char* what;
        int mode, category, group, challengePuzzle, collectionPuzzle;
        std::optional<BookmarkPlace> place;
    };
    // A puzzle id is its category times five plus its place: 12 is place 2 of category 2, 19 is
    // place 4 of category 3, and 47 is place 2 of group 9. Mode 3 goes by the challenge fields and
    // mode 2 by the collection fields, so the collection puzzle 7 in the third case must be
    // ignored. Puzzle 17 fails with category 2 because 15 to 19 belong to category 3.
    const Case cases[] = {
        {"challenge, category 2, puzzle 12", 3, 2, -1, 12, -1, BookmarkPlace{3, 1, 2}},
        {"challenge, category 3, puzzle 19", 3, 3, -1, 19, -1, BookmarkPlace{3, 2, 4}},
        {"challenge, category 0, puzzle 0", 3, 0, -1, 0, 7, BookmarkPlace{3, 0, 0}},
        {"collection, group 9, puzzle 47", 2, -1, 9, -1, 47, BookmarkPlace{2, 9, 2}},
        {"no mode", -1, 2, 2, 12, 12, std::nullopt},
        {"an unknown mode", 1, 2, 2, 12, 12, std::nullopt},
        {"a category the challenge refused", 3, 1, -1, 5, -1, std::nullopt},
        {"a category past the tiles", 3, 9, -1, 45, -1, std::nullopt},
        {"a puzzle not of its category", 3, 2, -1, 17, -1, std::nullopt},
        {"a group past the tiles", 2, -1, 12, -1, 60, std::nullopt},
        {"a negative puzzle", 2, -1, 1, -1, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerProgress progress;
        progress.bookmarkGameMode = c.mode;
        progress.bookmarkCategoryID = c.category;
        progress.bookmarkCollectionGroupID = c.group;
        progress.bookmarkPuzzleIDChallenge = c.challengePuzzle;
        progress.bookmarkPuzzleIDCollection = c.collectionPuzzle;
        const std::optional<BookmarkPlace> place =
            findBookmarkPlace(progress, findChallenge(), findCollection());
        // Fatal, because if the two disagreed, the comparisons below could read an empty
        // `c.place`.
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_EQ(place->screenContext, c.place->screenContext);
            EXPECT_EQ(place->tile, c.place->tile);
            EXPECT_EQ(place->thumbnail, c.place->thumbnail);
        }
    }
}

// Yes goes on with the bookmarked puzzle at once, on the title screen: its selection opens on
// the challenge screen, the puzzle starts without the continue question, and the cut runs here.
TEST_F(TitleScreenTest, YesToTheBookmarkStartsThePuzzleWithoutAQuestion) {
    PlayerProgress& progress = addPlayer();
    // Unlocking goes by category id, not by place on the screen: category 2 stands at tile 1.
    progress.categoriesUnlocked[2] = true;
    progress.bookmarkGameMode = PlayerProgress::kChallengeMode;
    progress.bookmarkCategoryID = 2;
    progress.bookmarkPuzzleIDChallenge = 12;
    showTitle();
    answerBookmarkYes();

    DialogPuzzleSelect* selection = challenge->getSelectDialog();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(challenge->containsComponent(selection));
    EXPECT_EQ(selection->getCategory()->categoryID, 2);
    // Category 2 is the one the fixture defines with puzzle type 1, so `express` must record the
    // start; a size of exactly 1 also rules out a second start.
    ASSERT_EQ(express->startedPuzzles.size(), 1u) << "category 2 is played express";
    EXPECT_EQ(express->startedPuzzles[0]->puzzleID, 12);
    EXPECT_FALSE(title->isComponentAdded("DIALOGCONTINUEGAME"));
    EXPECT_TRUE(title->isComponentAdded("DIALOGLOADING"));
    EXPECT_FALSE(selection->resume);
    // The title is still current although the selection sits on the challenge screen; the game
    // context, however, has already moved to the challenge.
    EXPECT_EQ(manager->getCurrentScene(), title);
    EXPECT_EQ(context->screenContext, GameContext::kChallengeContext);
}

TEST_F(TitleScreenTest, YesToABookmarkOfNoPuzzleOnlyClosesTheQuestion) {
    PlayerProgress& progress = addPlayer();
    progress.bookmarkGameMode = PlayerProgress::kChallengeMode;
    // The fixture has no category 9, and 45 is the id its first puzzle would have, 9 * 5, so the
    // bookmark agrees with itself and fails on the missing category alone.
    progress.bookmarkCategoryID = 9;
    progress.bookmarkPuzzleIDChallenge = 45;
    showTitle();
    answerBookmarkYes();
    // 120 frames are 1920 ms: time for the question to close, and for a puzzle wrongly started to
    // show up in the checks below.
    frames(120);
    EXPECT_EQ(title->getComponent(TitleScreen::kBookmarkQuestion), nullptr);
    EXPECT_FALSE(challenge->containsComponent(challenge->getSelectDialog()));
    EXPECT_TRUE(express->startedPuzzles.empty());
    EXPECT_TRUE(classic->startedPuzzles.empty());
}

TEST_F(TitleScreenTest, WithoutAPlayerItAsksForANameAndKeepsTheCollectionLocked) {
    showTitle();
    EXPECT_TRUE(title->isComponentAdded("DIALOGNEWPLAYER"));
    EXPECT_FALSE(title->isComponentAdded(TitleScreen::kBookmarkQuestion));
    EXPECT_FALSE(collectionButton().isButtonEnabled());
    EXPECT_FALSE(title->findComponent(TitleScreen::kChangeNameButton)->isVisible());

    // The name dialog covers x 250 to 550 and y 200 to 400, and the press lands at 310, 260,
    // inside it, so the dialog has to go before the button can be reached.
    title->discardComponent("DIALOGNEWPLAYER");
    frames(1);
    // A press is enough to open the message, without a release. The button is disabled for its
    // normal action but still takes input.
    jigsawtest::pressAt(*messages, collectionButton().getX() + 10, collectionButton().getY() + 10);
    frames(1);
    auto* message = asDialog(title->getComponent("DIALOGLOCKEDBUTTON"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(title->containsComponent(message));
    EXPECT_EQ(findComponentOf<Label>(*message, "CATEGORY_TEXT")->getText(), u"[COLLECTION_LOCKED]");
}

TEST_F(TitleScreenTest, APlayerIsGreetedAndFindsTheCollectionOpenAfterTheFirstLevel) {
    PlayerProgress& progress = addPlayer("Zoe");
    progress.levelsFinished[0] = true;
    showTitle();
    EXPECT_EQ(findComponentOf<Label>(*title, TitleScreen::kWelcomeLabel)->getText(),
              u"Welcome, Zoe!");
    EXPECT_TRUE(title->findComponent(TitleScreen::kChangeNameButton)->isVisible());
    EXPECT_TRUE(collectionButton().isButtonEnabled());
    ASSERT_NE(collectionButton().getTooltip(), nullptr);
    EXPECT_EQ(*collectionButton().getTooltip(), u"[TOOLTIP_TITLESCREEN_COLLECTION]");
    EXPECT_FALSE(title->isComponentAdded(TitleScreen::kBookmarkQuestion)) << "no bookmark";
}

// A long name must not run past the welcome's room.
TEST_F(TitleScreenTest, TheWelcomeIsCutToItsRoom) {
    addPlayer();
    showTitle();
    // The limit covers the whole greeting and not just the name: the 400 letters are put into the
    // welcome text and the result is cut.
    title->showWelcome(std::u16string(400, u'n'));
    EXPECT_EQ(findComponentOf<Label>(*title, TitleScreen::kWelcomeLabel)->getText().size(),
              TitleScreen::kWelcomeLength);
}

TEST_F(TitleScreenTest, TheWordTypedFirstOpensEverythingAndIsSaved) {
    addPlayer("Zoe");
    showTitle();
    typeKeys("TRAYBLOOM");
    EXPECT_TRUE(collectionButton().isButtonEnabled());
    PlayerManager* players = PlayerManager::get();
    auto* player = static_cast<VantryPlayer*>(players->getCurrentPlayer());
    EXPECT_TRUE(player->getProgress()->allLevelsUnlocked);
    EXPECT_FALSE(player->isModified()) << "written to the player file";
}

TEST_F(TitleScreenTest, AWrongKeyFirstSpoilsTheWordUntilTheScreenIsEnteredAgain) {
    addPlayer("Zoe");
    showTitle();
    typeKeys("XTRAYBLOOM");
    const PlayerProgress* progress = currentPlayerProgress();
    EXPECT_FALSE(progress->allLevelsUnlocked);
    // Leaving and coming back empties the typed buffer, so the word counts as typed first again.
    show(challenge);
    show(title);
    typeKeys("TRAYBLOOM");
    EXPECT_TRUE(progress->allLevelsUnlocked);
}

TEST_F(TitleScreenTest, TheAnimatedPartsStartWithinTheirTimesOnTheScreensOwnDraws) {
    addPlayer();
    // Both generators start from the same seed. If the screen drew a number from the game's
    // generator, the next number at the end of the test would no longer match the first one of
    // `expected`.
    platform::srand(99);
    platform::RandomGenerator expected(99);
    showTitle();
    // The timers have already run for the one frame of `showTitle`, so a drawn time of 3000 may
    // read 2984 here.
    EXPECT_GE(title->getTailTimer(), 3000 - 16);
    EXPECT_LT(title->getTailTimer(), 4000);
    EXPECT_GE(title->getGlowTimer(), 4000 - 16);
    EXPECT_LT(title->getGlowTimer(), 5000);
    EXPECT_GE(title->getMouthTimer(), 8000 - 16);
    EXPECT_LT(title->getMouthTimer(), 18000);

    // 400 frames are 6400 ms and cover the longest wait of tail and glow, 5000 ms; the mouth gets
    // 1200 frames, 19200 ms, for its 18000. Should the tail not start, `framesUntil` gives -1 and
    // the lower bound below fails.
    const int tailStarts = framesUntil([&] { return title->getTail()->hasActions(); }, 400);
    EXPECT_GE(tailStarts * 16, 3000 - 32);
    EXPECT_LE(tailStarts * 16, 4000 + 16);
    EXPECT_NE(framesUntil([&] { return title->getGlow()->hasActions(); }, 400), -1);
    EXPECT_NE(framesUntil([&] { return title->getMouth()->hasActions(); }, 1200), -1);
    EXPECT_EQ(platform::rand(), expected.rand()) << "the game's generator did not move";
}

TEST_F(TitleScreenTest, TheChallengeButtonFadesToTheChallengeFromItsBeginning) {
    addPlayer();
    showTitle();
    // Cleared beforehand, so that a true value after the click shows that the button set it.
    challenge->firstEntry = false;
    clickOn(*static_cast<Sprite*>(title->findComponent(TitleScreen::kChallengeButton)));
    EXPECT_TRUE(challenge->firstEntry);
    frames(1);
    EXPECT_TRUE(isKindOf<CrossFadeTransition>(manager->getCurrentScene()));
    // 70 frames, 1120 ms, outlast the fade, which is itself the current scene while it runs.
    frames(70);
    EXPECT_EQ(manager->getCurrentScene(), challenge);
}

TEST_F(TitleScreenTest, LeavingLetsTheBackgroundAndTheSectionGo) {
    addPlayer();
    showTitle();
    // Siblings are drawn in list order, so the background must come directly before the container
    // that holds the buttons.
    EXPECT_EQ(title->getBackground()->getNextSibling(), title->getContainer())
        << "drawn beneath the buttons";
    show(challenge);
    frames(1);
    EXPECT_EQ(title->getBackground(), nullptr);
    EXPECT_FALSE(ResourceManager::get()
                     ->findResource(TitleScreen::kBackgroundImage, TitleScreen::kSection)
                     ->isLoaded());
}

} // namespace
