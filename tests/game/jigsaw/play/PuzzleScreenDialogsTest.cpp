/*
 * Takes the play screen through its start, pause, help, settings and quit dialogs and checks what
 * they do to the pause state, the pieces, the player's progress and the save game. The fixture
 * enters a puzzle but does not press start, so a test begins paused behind the start dialog and
 * calls pressStart() when it needs running play. The screen logs its pause changes in pauses and
 * counts its saves, so tests read the last entry or compare sizes. Effects that follow a click at
 * once are checked before any frames run; those that need a fade or a closing dialog are checked
 * after frames() or closeDialogs(). A frame lasts 16 ms.
 */
#include "framework/scenes/TransitionScene.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using playtest::PlayScreenFixture;
using Screen = PuzzleScreen;

// A 6 x 5 puzzle of three pieces on the play screen, entered as the generator enters it.
class PuzzleDialogsTest : public PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        prepare();
        // The pieces must exist before enterPlay(), because entering hides them and the start
        // dialog's OK drops them in.
        pieces = {addPiece(0, 100, 100), addPiece(1, 300, 100), addPiece(2, 500, 300)};
        enterPlay();
    }

    bool shown(const char* dialog) const { return play->isComponentAdded(dialog); }
    // A missing button reads as disabled, so a false result alone does not prove that the button
    // is there.
    bool pauseEnabled() {
        auto* button = static_cast<Button*>(menuButton(Screen::kPauseButton));
        return button && button->isButtonEnabled();
    }
    // Opens a dialog of the menu panel.
    void openFromPanel(const char* button) {
        // The panel has to be out before its button is clicked. Opening a dialog puts the panel
        // away again, so it is opened anew for each dialog.
        openMenuPanel();
        click(menuButton(button));
    }

    std::vector<PieceGroup*> pieces;
};

TEST_F(PuzzleDialogsTest, EnteringBookmarksThePuzzleAndWaitsPausedBehindTheStartDialog) {
    EXPECT_TRUE(shown(Screen::kStartDialog));
    EXPECT_NE(play->getDimOverlay(), nullptr);
    EXPECT_TRUE(play->isPaused());
    // In a pauses entry the first value tells pause (true) from resume (false), the second a
    // change made at once (true) from an animated one (false). Comparing the whole list also
    // proves that entering paused just once.
    EXPECT_EQ(play->pauses, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(pieces[0]->getFirstPiece()->getAlpha(), 0) << "paused at once: pieces gone";
    const PlayerProgress& progress = *player->getProgress();
    EXPECT_EQ(progress.bookmarkPuzzleIDChallenge, 7);
    // The two bookmarks exclude each other: setting the one for a challenge puzzle leaves the
    // collection one at -1.
    EXPECT_EQ(progress.bookmarkPuzzleIDCollection, -1);
    EXPECT_FALSE(player->isModified()) << "and written";
    EXPECT_EQ(context->getTitleBar()->getParent(), play->getGameMenu());

    pressStart();
    EXPECT_FALSE(shown(Screen::kStartDialog));
    EXPECT_EQ(play->getDimOverlay(), nullptr);
    EXPECT_FALSE(play->isPaused());
    // The pause reasons are a set of bits, and the game runs again when none is left. Zero here
    // shows that the start dialog's reason was taken back, not merely overruled.
    EXPECT_EQ(play->getPauseReasons(), 0u);
}

TEST_F(PuzzleDialogsTest, ACollectionPuzzleIsBookmarkedAsOne) {
    // SetUp() has already entered a challenge puzzle, so the screen is left first and entered
    // again with the collection context in place.
    manager->setNextScene(modeScreen);
    frames(2);
    context->screenContext = GameContext::kCollectionContext;
    // A challenge bookmark of 4 is planted so that the -1 checked below must come from entering
    // the collection puzzle.
    player->getProgress()->bookmarkPuzzleIDChallenge = 4;
    prepare();
    enterPlay();
    EXPECT_EQ(player->getProgress()->bookmarkPuzzleIDCollection, 7);
    EXPECT_EQ(player->getProgress()->bookmarkPuzzleIDChallenge, -1);
}

TEST_F(PuzzleDialogsTest, EveryPieceDropsInFromLargeAfterTheStart) {
    click(component(Screen::kStartDialog, Screen::kOkButton));
    frames(3);
    // A second press on OK while the dialog closes starts nothing again.
    click(component(Screen::kStartDialog, Screen::kOkButton));
    // The two entries are the pause on entering and the resume from the first press. A third would
    // mean that the second press had resumed, and so started, again.
    EXPECT_EQ(play->pauses.size(), 2u);
    // Each piece waits, shows, flies and shrinks once.
    EXPECT_EQ(pieces[0]->getFirstPiece()->actionCount(), 4u);
    closeDialogs(); // 1.3 s: every piece has landed
    frames(30);
    for (PieceGroup* group : pieces) {
        const Piece& piece = *group->getFirstPiece();
        EXPECT_TRUE(piece.isVisible());
        // A piece's position is relative to its group, so (0, 0) means it has arrived where the
        // group lies, wherever that is on the table.
        EXPECT_EQ(piece.getX(), 0);
        EXPECT_EQ(piece.getY(), 0);
        EXPECT_FALSE(piece.getDisplayRect().has_value()) << "its own size again";
        EXPECT_EQ(piece.getAlpha(), 255);
    }
    EXPECT_FALSE(play->dropIn().isRunning());
}

TEST_F(PuzzleDialogsTest, ClassicPiecesFlyInFromElsewhereAndExpressPiecesDoNot) {
    for (int mode : {GameContext::kClassicPlay, GameContext::kExpressPlay}) {
        SCOPED_TRACE(mode);
        context->playMode = mode;
        // Starts the drop-in directly, without the dialog, so that both modes can run in turn on
        // the same pieces. The second argument decides whether they fly in from elsewhere.
        play->dropIn().start(play->getGroups(), mode == GameContext::kClassicPlay,
                             platform::sharedRandom());
        // Each piece waits 500 to 699 ms hidden, then shows five times its size.
        frames(31);
        // 31 frames are 496 ms, just short of the shortest wait of 500 ms, so no piece may show
        // yet whatever the random numbers gave.
        for (PieceGroup* group : pieces) {
            EXPECT_FALSE(group->getFirstPiece()->isVisible());
        }
        bool movedAway = false;
        // The condition is also the observer: it looks at the pieces each time it is asked,
        // because the flight has left no trace once the drop-in ends. It stops the loop when the
        // drop-in is over, with 100 as the limit.
        framesUntil(
            [&] {
                for (PieceGroup* group : pieces) {
                    const Piece& piece = *group->getFirstPiece();
                    // Hidden pieces are left out, so a position set during the wait does not count
                    // as a visible flight.
                    if (piece.isVisible() && (piece.getX() != 0 || piece.getY() != 0)) {
                        movedAway = true;
                    }
                    if (piece.isVisible() && piece.getDisplayRect()) {
                        EXPECT_GT(piece.getDisplayRect()->w, piece.getWidth());
                    }
                }
                return !play->dropIn().isRunning();
            },
            100);
        EXPECT_EQ(movedAway, mode == GameContext::kClassicPlay);
    }
}

// A pause in the middle of the drop-in drops the pieces' actions; the pieces still on their way
// are put where they were going first.
TEST_F(PuzzleDialogsTest, PausingDuringTheDropInLeavesNoPieceHiddenOrLarge) {
    click(component(Screen::kStartDialog, Screen::kOkButton));
    // Once the start dialog has gone (600 ms) the pieces are still coming: the last ones land
    // 950 to 1149 ms after the start.
    frames(42);
    // 42 frames are 672 ms: past the 600 ms the dialog needs to go, but before the earliest
    // landing at 950 ms. A piece that drew a long wait, up to 699 ms, can still be hidden now
    // while another is already large, so both states are open to the pause. Without this check the
    // test could pass with nothing left to interrupt.
    ASSERT_TRUE(play->dropIn().isRunning());
    click(menuButton(Screen::kPauseButton));
    ASSERT_TRUE(play->isPaused());
    EXPECT_FALSE(play->dropIn().isRunning());
    for (PieceGroup* group : pieces) {
        const Piece& piece = *group->getFirstPiece();
        // The pause fades the pieces through their alpha, so they must count as visible even while
        // they are going. A piece left invisible here would stay away after the resume, since the
        // actions that would have shown it are gone.
        EXPECT_TRUE(piece.isVisible());
        EXPECT_EQ(piece.getX(), 0);
        EXPECT_EQ(piece.getY(), 0);
        EXPECT_FALSE(piece.getDisplayRect().has_value());
    }
    click(component(Screen::kPauseDialog, Screen::kOkButton));
    // 170 frames are 2720 ms, enough for two fades of 1000 ms one after the other.
    frames(170); // the fade out, then the fade in
    for (PieceGroup* group : pieces) {
        const Piece& piece = *group->getFirstPiece();
        EXPECT_EQ(piece.getAlpha(), 255);
        EXPECT_TRUE(piece.isVisible());
        EXPECT_EQ(piece.getX(), 0);
    }
}

TEST_F(PuzzleDialogsTest, ThePauseButtonPausesOnceAndTheDialogsOkResumes) {
    pressStart();
    click(menuButton(Screen::kPauseButton));
    EXPECT_TRUE(shown(Screen::kPauseDialog));
    EXPECT_EQ(play->pauses.back(), (std::pair<bool, bool>{true, false})) << "animated";
    const std::size_t changes = play->pauses.size();
    // Holding the dialog keeps it alive, so its address cannot be reused and the pointer
    // comparison below proves that the second click built no new dialog.
    Holder<GameNode> dialog(play->getComponent(Screen::kPauseDialog));
    click(menuButton(Screen::kPauseButton));
    EXPECT_EQ(play->pauses.size(), changes) << "already paused: nothing more";
    EXPECT_EQ(play->getComponent(Screen::kPauseDialog), dialog.get());

    click(component(Screen::kPauseDialog, Screen::kOkButton));
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(play->pauses.back(), (std::pair<bool, bool>{false, false}));
    closeDialogs();
    EXPECT_FALSE(shown(Screen::kPauseDialog));
}

TEST_F(PuzzleDialogsTest, LosingTheFocusPausesAtOnceAndRegainingItResumesAtOnce) {
    pressStart();
    loseFocus();
    EXPECT_TRUE(play->isPaused());
    EXPECT_EQ(play->pauses.back(), (std::pair<bool, bool>{true, true}));
    // No frame runs between the change of focus and this check, so the alpha must jump rather than
    // fade, both here and on the way back.
    EXPECT_EQ(pieces[0]->getFirstPiece()->getAlpha(), 0);
    regainFocus();
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(pieces[0]->getFirstPiece()->getAlpha(), 255);
}

// Behind every dialog that pauses the game, the focus coming back must leave it paused: only
// the dialog's own end resumes it.
TEST_F(PuzzleDialogsTest, RegainingTheFocusBehindADialogKeepsTheGamePaused) {
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> close;
    };
    // The start dialog has to come first: SetUp() leaves it open, so its open step is empty, and
    // the other cases need the play that its close step starts.
    const Case cases[] = {
        {"start dialog", [] {}, [&] { pressStart(); }},
        {"pause dialog", [&] { click(menuButton(Screen::kPauseButton)); },
         [&] { click(component(Screen::kPauseDialog, Screen::kOkButton)); }},
        {"help dialog", [&] { openFromPanel(Screen::kHelpButton); },
         [&] { click(component(Screen::kHelpDialog, Screen::kOkButton)); }},
        {"settings dialog", [&] { openFromPanel(Screen::kSettingsButton); },
         [&] { click(component(Screen::kSettingsDialog, Screen::kCancelButton)); }},
        {"quit question", [&] { openFromPanel(Screen::kExitButton); },
         [&] { click(component(Screen::kQuitDialog, Screen::kNoButton)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(play->isPaused());
        const std::size_t changes = play->pauses.size();
        loseFocus();
        regainFocus();
        EXPECT_TRUE(play->isPaused());
        // An unchanged count also rules out a resume followed by a new pause, which isPaused()
        // alone would not show and which would make the pieces flash up behind the dialog.
        EXPECT_EQ(play->pauses.size(), changes) << "the pieces stay away";
        // The focus goes while the dialog is up and comes back after it closed.
        loseFocus();
        // Two reasons hold the pause now, the dialog and the missing focus. Closing takes away the
        // first, so the game stays paused until the focus returns and takes away the second.
        c.close();
        EXPECT_TRUE(play->isPaused()) << "the window has no focus yet";
        regainFocus();
        EXPECT_FALSE(play->isPaused());
        // Lets the closed dialog go completely before the next case opens its own.
        closeDialogs();
    }
}

TEST_F(PuzzleDialogsTest, TheModalDialogsTurnThePauseButtonOffUntilTheyAreDone) {
    pressStart();
    struct Case {
        const char* button;
        const char* dialog;
        const char* done;
    };
    // The settings dialog is listed twice because OK and Cancel must both give the pause button
    // back and resume.
    const Case cases[] = {
        {Screen::kHelpButton, Screen::kHelpDialog, Screen::kOkButton},
        {Screen::kSettingsButton, Screen::kSettingsDialog, Screen::kOkButton},
        {Screen::kSettingsButton, Screen::kSettingsDialog, Screen::kCancelButton},
        {Screen::kExitButton, Screen::kQuitDialog, Screen::kNoButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.done);
        openFromPanel(c.button);
        EXPECT_TRUE(shown(c.dialog));
        EXPECT_FALSE(play->getGameMenu()->isPanelOut());
        EXPECT_FALSE(pauseEnabled());
        EXPECT_EQ(play->pauses.back(), (std::pair<bool, bool>{true, true}));
        click(component(c.dialog, c.done));
        // Checked before closeDialogs(): the button and the game come back with the click itself,
        // while the dialog is still on its way out.
        EXPECT_TRUE(pauseEnabled());
        EXPECT_FALSE(play->isPaused());
        closeDialogs();
        EXPECT_FALSE(shown(c.dialog));
    }
    // Answering No to the quit question, like closing the other dialogs, must write no save game.
    EXPECT_EQ(play->saves, 0);
}

TEST_F(PuzzleDialogsTest, TheHelpOpensOnThePageOfTheModesPlay) {
    pressStart();
    for (int mode : {GameContext::kClassicPlay, GameContext::kExpressPlay}) {
        // The mode is changed before the dialog opens, because the help chooses its page from the
        // play mode at that time.
        context->playMode = mode;
        openFromPanel(Screen::kHelpButton);
        auto* help = static_cast<DialogHelp*>(play->getComponent(Screen::kHelpDialog));
        // The cast above is unchecked, so the type is confirmed before getPage() is called on the
        // result.
        ASSERT_TRUE(isKindOf<DialogHelp>(help));
        EXPECT_EQ(help->getPage(), mode == GameContext::kClassicPlay ? DialogHelp::kClassicPage
                                                                     : DialogHelp::kExpressPage);
        click(component(Screen::kHelpDialog, Screen::kOkButton));
        closeDialogs();
        EXPECT_FALSE(shown(Screen::kHelpDialog));
    }
}

TEST_F(PuzzleDialogsTest, HelpOverThePauseDialogTakesItsPlaceAndItsEndResumes) {
    pressStart();
    click(menuButton(Screen::kPauseButton));
    openFromPanel(Screen::kHelpButton);
    closeDialogs();
    EXPECT_FALSE(shown(Screen::kPauseDialog));
    EXPECT_TRUE(shown(Screen::kHelpDialog));
    EXPECT_TRUE(play->isPaused());
    // Equality, not a bit test: the dialog reason must be the sole one left. Both dialogs use the
    // same reason, so OK on the help is enough to resume although the pause dialog was never
    // answered.
    EXPECT_EQ(play->getPauseReasons(), static_cast<unsigned>(Screen::kPausedByDialog));
    click(component(Screen::kHelpDialog, Screen::kOkButton));
    EXPECT_FALSE(play->isPaused());
}

TEST_F(PuzzleDialogsTest, QuittingSavesThePuzzleAndGoesBackToTheChallengeScreen) {
    pressStart();
    // Set to true so that the false expected below can only come from quitting.
    modeScreen->setFirstEntry(true);
    openFromPanel(Screen::kExitButton);
    click(component(Screen::kQuitDialog, Screen::kYesButton));
    EXPECT_EQ(play->saves, 1);
    EXPECT_EQ(player->getProgress()->lastChallengePuzzlePlayed, 7);
    EXPECT_FALSE(player->isModified());
    EXPECT_FALSE(play->isPaused()) << "the pieces show in the transition";
    ASSERT_TRUE(isKindOf<TransitionScreen>(manager->getTransition()));
    auto* transition = static_cast<TransitionScreen*>(manager->getTransition());
    EXPECT_EQ(transition->getDuration(), Screen::kTransitionMs);
    EXPECT_EQ(manager->getNextScene(), modeScreen);
    EXPECT_FALSE(modeScreen->isFirstEntry());

    // 80 frames are 1280 ms, which carries the transition to its end and makes the mode screen the
    // current one.
    frames(80);
    EXPECT_EQ(manager->getCurrentScene(), modeScreen);
    EXPECT_EQ(context->playMode, GameContext::kNotPlaying);
    EXPECT_TRUE(play->getGroups().empty()) << "leaving reset the screen";
    // The title bar no longer pauses a screen that is gone.
    loseFocus();
    // The last entry is still the resume made at once by quitting. Had the title bar kept its hold
    // on the screen, losing the focus would have added a {true, true} after it.
    EXPECT_EQ(play->pauses.back(), (std::pair<bool, bool>{false, true}));
    regainFocus();
}

// A save game is written only for a puzzle in play: not while it is still being cut (that
// would replace a real save game with a partial one), and not once it is finished.
TEST_F(PuzzleDialogsTest, OnlyAPuzzleInPlayIsWrittenToItsSaveGame) {
    struct Case {
        const char* what;
        void (*to)(Screen&);
        bool written;
    };
    // The cases run in this order on one screen, each moving it to another state. None of the
    // lambdas captures anything, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"being cut", [](Screen& s) { s.beginPreparing(); }, false},
        {"in play", [](Screen& s) { s.beginPlay(); }, true},
        {"completed", [](Screen& s) { s.recordCompletion(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = play->saves;
        c.to(*play);
        EXPECT_EQ(play->writeSaveGameIfInPlay(), c.written);
        // The return value and the count are checked together, so a refusal that still wrote a
        // file would be noticed.
        EXPECT_EQ(play->saves, before + (c.written ? 1 : 0));
    }
    manager->setNextScene(modeScreen);
    frames(2);
    EXPECT_FALSE(play->writeSaveGameIfInPlay()) << "left";
}

} // namespace
