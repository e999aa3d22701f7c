// The game as a player meets it: started and run on the real services with the shipped data,
// driven only by host input events that go through the input translator and the window
// procedure to the screens, on a clock the test moves.

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/text/Label.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/shell/app/GameRun.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "platform/input/MessageQueue.h"
#include "tests/game/shell/GameDriver.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class EndToEndTest : public testing::Test {
protected:
    // A fatal failure here ends the test before its body, so each test can count on a started
    // game.
    void SetUp() override { ASSERT_EQ(game.start(), StartUpResult::kReady); }

    // game is built from clock, so clock has to be declared before it; at the end game is
    // destroyed first, while the scratch folder and the clock still exist.
    ManualClock clock;
    ScratchFolder scratch;
    GameDriver game{clock};
};

TEST_F(EndToEndTest, ANewPlayerStartsTheFirstChallengePuzzleOnTheClassicScreen) {
    // An ASSERT inside a helper only leaves that helper; this wrapper makes the test stop as well
    // instead of going on with a game that never reached the screen.
    ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
    ASSERT_NO_FATAL_FAILURE(game.makePlayer("Tess", true));
    // Screens are looked up by name and cast without a check, so the name has to belong to this
    // type.
    auto* title = static_cast<TitleScreen*>(game.screen(GameApplication::kTitleScreen));
    EXPECT_EQ(findComponentOf<Label>(*title, TitleScreen::kWelcomeLabel)->getText(),
              u"Welcome, Tess!");

    ASSERT_NO_FATAL_FAILURE(game.openChallenge());
    auto* challenge = static_cast<ChallengeScreen*>(game.screen(ChallengeScreen::kName));

    game.clickOn(challenge->tileOfCategory(0));
    DialogPuzzleSelect* selection = challenge->getSelectDialog();
    // Frames are run until the dialog is active, and only then is a thumbnail in it clicked.
    ASSERT_TRUE(game.runUntil([&] { return selection->isActive(); }));
    game.clickOn(selection->getThumbnails().at(0).get());

    auto* classic = asPuzzleScreen(game.screen(GameApplication::kClassicScreen));
    ASSERT_NE(classic, nullptr);
    // Finding the puzzle screen is not enough, as it can be looked up before it is shown; the wait
    // is for it to become current and has its own limit of 20000.
    ASSERT_TRUE(game.runUntil([&] { return game.current() == classic; }, 20000));
    // The same object, not a copy: category 0 and puzzle 0 match the tile and the thumbnail
    // clicked above.
    EXPECT_EQ(classic->puzzle, findChallenge()->categories[0]->puzzles[0].get());
    EXPECT_EQ(classic->pieceCount, 30);
    // At the start each piece is a group of its own, so 30 groups for 30 pieces also means that
    // none are joined yet.
    EXPECT_EQ(classic->getGroups().size(), 30u) << "every piece cut";
    EXPECT_TRUE(classic->isInPlay());
    auto* classicScreen = static_cast<ClassicPuzzleScreen*>(classic);
    for (auto drawer : {ClassicPuzzleScreen::kLeftDrawer, ClassicPuzzleScreen::kRightDrawer,
                        ClassicPuzzleScreen::kToolsDrawer, ClassicPuzzleScreen::kPreviewDrawer}) {
        EXPECT_NE(classicScreen->getDrawer(drawer), nullptr) << drawer;
    }
}

// Everything opened by the title screen's word, a collection puzzle set to express with more
// pieces in its options, and started.
TEST_F(EndToEndTest, ACollectionPuzzleStartsWithTheOptionsChosenForIt) {
    ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
    ASSERT_NO_FATAL_FAILURE(game.makePlayer("Una", false));
    game.keys("traybloom");
    auto* title = static_cast<TitleScreen*>(game.screen(GameApplication::kTitleScreen));
    GameNode* collectionButton = title->findComponent(TitleScreen::kCollectionButton);
    // The button becomes enabled in answer to the typed word, so a click before that would come
    // too early.
    ASSERT_TRUE(
        game.runUntil([&] { return static_cast<Button*>(collectionButton)->isButtonEnabled(); }));

    game.clickOn(collectionButton);
    auto* collection = static_cast<CollectionScreen*>(game.screen(CollectionScreen::kName));
    ASSERT_TRUE(game.runUntil([&] { return game.current() == collection; }));
    // The help shown on a first visit is answered first; the wait for isReady() comes after it.
    ASSERT_NO_FATAL_FAILURE(game.answer(CollectionScreen::kFirstVisitHelp, "OK_BUTTON"));
    ASSERT_TRUE(game.runUntil([&] { return collection->isReady(); }));

    game.clickOn(collection->tileOfGroup(0));
    DialogPuzzleSelectCollection* selection = collection->getSelectDialog();
    ASSERT_TRUE(game.runUntil([&] { return selection->isActive(); }));
    game.clickOn(selection->getThumbnails().at(1).get());
    const char* options = PuzzleConfigDialog::kDefinition;
    ASSERT_TRUE(game.waitFor(options, PuzzleConfigDialog::kStartButton));
    game.runFor(1000);
    // These clicks come back in the checks: the style as the express screen and savedConfigClassic
    // being false, more pieces as 40 pieces and size 3, and rotate as options.rotation.
    game.clickOn(game.part(options, PuzzleConfigDialog::kExpressStyle));
    game.clickOn(game.part(options, PuzzleConfigDialog::kMorePieces));
    game.clickOn(game.part(options, PuzzleConfigDialog::kExpressRotate));
    game.clickOn(game.part(options, PuzzleConfigDialog::kStartButton));

    auto* express = asPuzzleScreen(game.screen(GameApplication::kExpressScreen));
    ASSERT_NE(express, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return game.current() == express; }, 20000));
    // Group 0 and puzzle 1, as clicked: the first tile and the second thumbnail.
    EXPECT_EQ(express->puzzle, findCollection()->collectionGroups[0]->puzzles[1].get());
    EXPECT_EQ(express->pieceCount, 40);
    EXPECT_EQ(express->getGroups().size(), 40u) << "every piece cut";
    EXPECT_TRUE(express->options.rotation);
    EXPECT_TRUE(express->isInPlay());
    // By now the choices are also kept with the current player, which is why they are read through
    // PlayerManager and not from the screen.
    const PlayerProgress& progress =
        *static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer())->getProgress();
    EXPECT_FALSE(progress.savedConfigClassic);
    EXPECT_EQ(progress.savedConfigPieceSize, 3);
    EXPECT_EQ(progress.bookmarkGameMode, PlayerProgress::kCollectionMode);
}

} // namespace
