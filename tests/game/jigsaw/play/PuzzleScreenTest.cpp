/*
 * Checks how the play screen turns options into a grid and a background, clears itself between
 * puzzles, lets the pointer find, move, drop and turn groups, and reads or deletes save games. One
 * fixture leaves prepare() and enterPlay() to the test; the other enters and starts a puzzle
 * without pieces, and its tests add their own. Pointer positions are screen coordinates, while
 * getX() and getY() of a group count from the table layer 40 pixels further down, so expected
 * values take 40 off the pointer's y. Turns and fades run over several frames, so their end is
 * read after settle() or frames().
 */
#include "game/jigsaw/play/PuzzleScreen.h"

#include "framework/core/resources/ResourceManager.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using playtest::PlayScreenFixture;

// Adds no setup of its own, so a test here decides itself whether a puzzle is prepared and
// entered.
class PuzzleScreenTest : public PlayScreenFixture {};

TEST_F(PuzzleScreenTest, ThePieceSizeGivesTheGrid) {
    struct Case {
        int pieceSize;
        int columns;
        int rows;
    };
    // The grid starts at 7 x 3, which belongs to no valid size, so a grid left alone can be told
    // from one that was set. For sizes 0 and 5 the count must still be worked out, giving 21.
    const Case cases[] = {
        {1, 12, 9},
        {2, 10, 6},
        {3, 8, 5},
        {4, 6, 5},
        // Not a size: the grid stays as it was, and the count follows it.
        {0, 7, 3},
        {5, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieceSize);
        play->options.columns = 7;
        play->options.rows = 3;
        play->options.pieceSize = c.pieceSize;
        play->setGridFromPieceSize();
        EXPECT_EQ(play->options.columns, c.columns);
        EXPECT_EQ(play->options.rows, c.rows);
        EXPECT_EQ(play->pieceCount, c.columns * c.rows);
    }
}

TEST_F(PuzzleScreenTest, TheBackgroundIsLoadedByItsIndex) {
    addPicture("CAT5_BACKGROUND", PuzzleScreen::kManualSection, 800, 550, 0xFF112233u, false);
    addPicture("CAT5_BACKGROUND_MENU", PuzzleScreen::kManualSection, 800, 50, 0xFF112233u, false);
    struct Case {
        int index;
        const char* image;
        int menuHeight;
    };
    // The index counts from zero while the image names count from one, so 4 loads CAT5. An index
    // of -1, meaning no choice, falls back to CAT1.
    const Case cases[] = {{-1, "CAT1_BACKGROUND", 40}, {4, "CAT5_BACKGROUND", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        play->options.backgroundIndex = c.index;
        // Offsets other than zero are planted to show that loading a background leaves the board
        // where it is.
        play->boardOffsetX = 30;
        play->boardOffsetY = 20;
        // Emptied for each case so that the size of 1 below counts this load alone.
        play->backgrounds.clear();
        play->loadBackground();
        ASSERT_EQ(play->backgrounds.size(), 1u);
        ResourceManager& resources = *ResourceManager::get();
        EXPECT_EQ(play->backgrounds[0].first,
                  resources.getResource(c.image, PuzzleScreen::kManualSection));
        // Needed beside the comparison above, which would also hold if both sides were null.
        EXPECT_NE(play->backgrounds[0].first, nullptr) << "loaded on the way";
        ASSERT_NE(play->backgrounds[0].second, nullptr);
        EXPECT_EQ(play->backgrounds[0].second->getHeight(), c.menuHeight);
        // The top limit follows the height of the menu image, so the taller menu of the second
        // case moves it from 40 to 50.
        EXPECT_EQ(play->getTopLimit(), c.menuHeight);
        EXPECT_EQ(play->boardOffsetX, 30);
        EXPECT_EQ(play->boardOffsetY, 20);
    }
}

// The same screen serves every puzzle of the run: after a puzzle is left, nothing of it may
// reach the next one.
TEST_F(PuzzleScreenTest, TheSecondPuzzleOnTheSameScreenStartsFromAClearedScreen) {
    prepare(2);
    // From here on the options and fields get values that differ from those of a cleared screen,
    // so that anything the reset forgets shows up below. They are set after prepare(), which has
    // its own say in the options.
    play->options.rotation = true;
    play->options.extraBorder = true;
    play->options.extraBorderIndex = 3;
    play->options.decoys = true;
    play->options.seed = 1234;
    play->options.backgroundIndex = 2;
    play->options.pieceShape = 5;
    play->savedElapsedMs = 5000;
    play->saveGamePath = "somewhere.sav";
    play->registerRegionColour(Color(0x123456));
    addPiece(0, 100, 100);
    addPiece(1, 200, 100);
    enterPlay();
    ASSERT_TRUE(play->isInPlay());
    // These holders keep the old background and menu alive after the screen lets go of them. That
    // allows the parent check later, and it stops the new objects from taking the same addresses,
    // which would spoil the comparisons with the second puzzle's nodes.
    Holder<Sprite> firstBackground(play->getBackgroundSprite());
    Holder<GameMenu> firstMenu(play->getGameMenu());

    // Leaving by a change of scene is what clears the screen; the two frames let the change
    // happen.
    manager->setNextScene(modeScreen);
    frames(2);

    EXPECT_EQ(play->getPlayState(), PuzzleScreen::PlayState::kNoPuzzle);
    EXPECT_TRUE(play->getGroups().empty());
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    EXPECT_EQ(play->getBackgroundSprite(), nullptr);
    EXPECT_EQ(play->getGameMenu(), nullptr);
    EXPECT_EQ(play->getToolbarClock(), nullptr);
    EXPECT_EQ(play->getPictureSprite(), nullptr);
    EXPECT_EQ(play->getMaskImage(), nullptr);
    EXPECT_EQ(play->getTableLayer(), nullptr);
    EXPECT_EQ(play->getSelectionRect(), nullptr);
    EXPECT_EQ(firstBackground->getParent(), nullptr) << "out of the screen's tree";
    EXPECT_EQ(play->getComponent(playtest::kMenuDefinition), nullptr);
    const PuzzleOptions& options = play->options;
    EXPECT_FALSE(options.rotation);
    EXPECT_FALSE(options.extraBorder);
    EXPECT_EQ(options.extraBorderIndex, 0);
    EXPECT_FALSE(options.decoys);
    EXPECT_EQ(options.seed, 0);
    EXPECT_EQ(options.backgroundIndex, -1);
    // The cleared piece size is 1, not 0, although the grid is empty: columns and rows are worked
    // out from the size only when the next puzzle is prepared.
    EXPECT_EQ(options.pieceSize, 1);
    EXPECT_EQ(options.pieceShape, 0);
    EXPECT_EQ(options.columns * options.rows, 0);
    EXPECT_EQ(play->pieceCount, 0);
    EXPECT_EQ(play->savedElapsedMs, 0);
    EXPECT_EQ(play->puzzle, nullptr);
    EXPECT_TRUE(play->saveGamePath.empty());
    EXPECT_EQ(play->getRegionCount(), 0);
    EXPECT_TRUE(play->getRegionColours().empty());
    EXPECT_TRUE(play->getRegionCounts().empty());
    EXPECT_EQ(play->getTopLimit(), 0);
    EXPECT_EQ(play->boardOffsetX, 0);
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(play->getPauseReasons(), 0u);
    // Input stays blocked while there is no puzzle, so a stray click cannot reach groups that are
    // gone.
    EXPECT_TRUE(play->isInputBlocked());
    EXPECT_EQ(play->getDrawersHelpTimer(), PuzzleScreen::kNeverMs);
    EXPECT_EQ(ResourceManager::get()->getResource(kPicture, PuzzleScreen::kManualSection), nullptr)
        << "the section was unloaded";

    // The next puzzle builds everything afresh, and its menu works.
    prepare(3);
    addPiece(0, 100, 100);
    enterPlay();
    // Size 3 gives 8 columns, where the first puzzle's size 2 gave 10, so a grid left over from
    // before would be noticed.
    EXPECT_EQ(play->options.columns, 8);
    EXPECT_EQ(play->getGroups().size(), 1u);
    ASSERT_NE(play->getGameMenu(), nullptr);
    EXPECT_NE(play->getGameMenu(), firstMenu.get());
    EXPECT_NE(play->getBackgroundSprite(), firstBackground.get());
    EXPECT_EQ(play->getBackgroundSprite()->getParent(), play->getRootNode());
    EXPECT_NE(play->getMaskImage(), nullptr);
    pressStart();
    openMenuPanel();
    EXPECT_TRUE(play->getGameMenu()->isPanelOut());
}

} // namespace

namespace {

// A puzzle in play: the table layer lies at (0, 40) on the screen, under the menu bar.
class PuzzleInPlayTest : public PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        prepare();
        // Turning is switched on between prepare() and enterPlay(), because the right button turns
        // nothing while the option is off.
        play->options.rotation = true;
        enterPlay();
        pressStart();
    }
    // Frames until no piece is dropping in or turning.
    void settle() { frames(60); }
};

TEST_F(PuzzleInPlayTest, TheTopmostVisibleGroupUnderThePointerIsFoundAndPlacedOnesAreNot) {
    PieceGroup* lower = addPiece(0, 100, 100);
    PieceGroup* upper = addPiece(1, 120, 110);
    PieceGroup* hidden = addPiece(2, 130, 115);
    hidden->setVisible(false);
    settle();

    // On the table the pointer is at (150, 120). The hidden group's 40 pixel square, from (130,
    // 115), covers that point too and was added last, so it must be skipped for being invisible.
    EXPECT_EQ(play->findGroupAt(150, 160), upper) << "the later child lies on top";
    // The grab offset is the pointer's distance from the group's top left corner: 150 - 120 = 30
    // across and 160 - 40 - 110 = 10 down.
    EXPECT_EQ(play->getGrabOffsetX(), 30);
    EXPECT_EQ(play->getGrabOffsetY(), 10);
    EXPECT_EQ(play->findGroupAt(105, 145), lower);
    EXPECT_EQ(play->findGroupAt(300, 300), nullptr);

    upper->setPlaced(true);
    EXPECT_EQ(play->findGroupAt(150, 160), nullptr) << "a placed group cannot be taken";
    EXPECT_EQ(play->getGrabOffsetX(), 30) << "its grab offset is taken all the same";
}

TEST_F(PuzzleInPlayTest, TheHeldGroupFollowsThePointerByItsGrabOffset) {
    PieceGroup* group = addPiece(0, 100, 100);
    settle();
    // The search also stores the grab offset, here (10, 10), so it has to run before the group is
    // held and moved.
    ASSERT_EQ(play->findGroupAt(110, 150), group);
    play->setHeldGroup(group);
    // Marked as placed on purpose, to show that moving a held group takes the mark off again.
    group->setPlaced(true);

    messages->broadcast(platform::WM_MOUSEMOVE, 0, scenetest::pointAt(300, 250));
    frames(1);
    // The pointer at (300, 250) is (300, 210) on the table; less the grab offset of 10 each way,
    // the group goes to (290, 200).
    EXPECT_EQ(group->getX(), 290);
    EXPECT_EQ(group->getY(), 200);
    EXPECT_FALSE(group->isPlaced());

    play->setInputBlocked(true);
    messages->broadcast(platform::WM_MOUSEMOVE, 0, scenetest::pointAt(500, 250));
    frames(1);
    // Had the move been taken, x would be 500 - 10 = 490.
    EXPECT_EQ(group->getX(), 290) << "blocked input moves nothing";
}

TEST_F(PuzzleInPlayTest, ADroppedGroupIsPutDownKeptInsideAndOrderedAmongItsSiblings) {
    PieceGroup* big = addPiece(0, 200, 200);
    PieceGroup* single = addPiece(1, 400, 200);
    Holder<Piece> second = piecetest::makePiece(2, 40, 40, {0, 0, 40, 40}, {0, 0, 40, 40});
    Holder<PieceGroup> other(new PieceGroup(240, 200, second.get()));
    // Builds a group of two pieces: the new one starts at x 240, right where the big group's 40
    // pixel piece ends. After the merge its piece belongs to the big group, so the emptied group
    // is taken off the screen.
    play->addGroup(other.get());
    big->merge(other.get());
    play->removeGroup(other.get());
    settle();
    single->lift();
    play->setHeldGroup(single);
    play->bringToFront(single);
    // The square is 40 pixels wide, so its middle lies at -30 + 20 = -10.
    single->setX(-30); // its middle 10 pixels off the screen's left edge

    EXPECT_EQ(play->dropHeldGroup(), single);
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    EXPECT_EQ(play->dropHeldGroup(), nullptr) << "nothing held";
    settle();
    EXPECT_FALSE(single->isLifted());
    // The drop must bring the group back inside, but near the edge where it was let go, hence the
    // upper bound as well.
    EXPECT_GE(single->getAbsoluteX(), 0);
    EXPECT_LT(single->getAbsoluteX(), 50);
    GameNode* table = play->getTableLayer();
    // Being next siblings at the end of the table's children fixes the drawing order: later
    // children lie on top, so a small group is not buried under a larger one.
    EXPECT_EQ(big->getNextSibling(), single) << "the larger group stays under the single";
    EXPECT_EQ(table->getLastChild(), single);
}

TEST_F(PuzzleInPlayTest, TheRightButtonTurnsOnlyWhatMayTurn) {
    PieceGroup* group = addPiece(0, 100, 100);
    PieceGroup* other = addPiece(1, 300, 100);
    settle();
    struct Case {
        const char* what;
        void (*arrange)(playtest::TestPuzzleScreen&);
        bool consumed;
        int rotation;
    };
    // The case in which the group turns comes last, because it leaves the group turning for the
    // press after the loop. Note that the result is false even there; a true result comes from a
    // press during a turn.
    const Case cases[] = {
        {"input blocked", [](auto& s) { s.setInputBlocked(true); }, false, 0},
        {"paused", [](auto& s) { s.setPausedFlag(true); }, false, 0},
        {"rotation off", [](auto& s) { s.options.rotation = false; }, false, 0},
        {"in play", [](auto&) {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*play);
        // The other group is put in front before each press, so that the group under the pointer
        // coming forward can be seen.
        play->bringToFront(other);
        EXPECT_EQ(play->rightDown(120, 160, 0, false), c.consumed);
        EXPECT_EQ(group->getRotation(), c.rotation);
        // Blocked input and a pause stop the press before it touches anything. With rotation off
        // the group still comes to the front and merely does not turn, so the first two cases
        // alone expect the other group on top.
        EXPECT_EQ(play->getTableLayer()->getLastChild(),
                  c.arrange == cases[0].arrange || c.arrange == cases[1].arrange
                      ? static_cast<GameNode*>(other)
                      : group)
            << "a group that may be touched comes to the front";
        play->setInputBlocked(false);
        play->setPausedFlag(false);
        play->options.rotation = true;
    }
    // Still turning: the press is taken and the group turns once.
    EXPECT_TRUE(play->rightDown(120, 160, 0, false));
    EXPECT_EQ(group->getRotation(), 1);
    settle();
    EXPECT_FALSE(play->rightDown(500, 500, 0, false)) << "nothing under the pointer";
}

// Classic pieces turn about the pointer; express pieces about their own middle, so they stay
// where they lie.
TEST_F(PuzzleInPlayTest, TheTurnIsAboutThePointerInClassicAndAboutThePieceInExpress) {
    PieceGroup* group = addPiece(0, 100, 100);
    settle();
    // Pointer at (110, 150): 10 right of the square's left edge, 10 below its top.
    ASSERT_FALSE(play->rightDown(110, 150, 0, false));
    settle();
    // About (110, 150): new left = 110 + 150 - old bottom (180) = 80, new top = 150 + 100 - 110.
    EXPECT_EQ(group->getAbsoluteX(), 80);
    EXPECT_EQ(group->getAbsoluteY(), 140);

    context->playMode = GameContext::kExpressPlay;
    const int x = group->getAbsoluteX();
    const int y = group->getAbsoluteY();
    // The press is off the middle on purpose. Turning about this pointer position, (85, 145),
    // would move the left edge to 85 + 145 - 180 = 50, so an unchanged x of 80 shows the turn was
    // about the piece itself.
    ASSERT_FALSE(play->rightDown(x + 5, y + 5, 0, false));
    settle();
    // The rotation counts quarter turns, and this is the second one.
    EXPECT_EQ(group->getRotation(), 2);
    EXPECT_EQ(group->getAbsoluteX(), x);
    EXPECT_EQ(group->getAbsoluteY(), y);
}

TEST_F(PuzzleInPlayTest, PiecesFadeOutAndInWithTheirShadows) {
    PieceGroup* group = addPiece(0, 100, 100);
    settle();
    Piece* piece = group->getFirstPiece();
    // With true the change is made at once and can be checked without a frame; with false, as
    // further down, it takes 1000 ms and keeps the screen from being idle.
    play->fadePiecesOut(true);
    EXPECT_EQ(piece->getAlpha(), 0);
    EXPECT_FALSE(group->getShadow()->isVisible());
    play->fadePiecesIn(true);
    EXPECT_EQ(piece->getAlpha(), 255);
    EXPECT_TRUE(group->getShadow()->isVisible());

    play->fadePiecesOut(false);
    EXPECT_FALSE(play->isIdle());
    frames(31); // 496 ms of the 1000 ms fade
    EXPECT_GT(piece->getAlpha(), 0);
    EXPECT_LT(piece->getAlpha(), 255);
    // Together with the 31 frames before, this makes 71 frames or 1136 ms, so the fade is over.
    frames(40);
    EXPECT_EQ(piece->getAlpha(), 0);
    EXPECT_TRUE(play->isIdle());
    play->fadePiecesIn(false);
    frames(100);
    EXPECT_EQ(piece->getAlpha(), 255);
}

TEST_F(PuzzleScreenTest, TheSaveGamesHeaderPicksThePlayModeAndTheScreensPieces) {
    Holder<playtest::TestPuzzleScreen> express(new playtest::TestPuzzleScreen());
    const std::string path = currentSaveGameFilePath(*players, puzzle->dataFile);
    context->playMode = GameContext::kNotPlaying;
    // Without a file the call returns false and must leave the play mode as it was.
    EXPECT_FALSE(PuzzleScreen::readSaveHeader(puzzle.get(), *play, *express)) << "none yet";
    EXPECT_EQ(context->playMode, GameContext::kNotPlaying);

    SavedExpressGame saved;
    saved.options.pieceSize = 3;
    saved.options.pieceShape = kShapeZigZag;
    setGridFromPieceSize(saved.options);
    // Size 3 makes a grid of 8 x 5, so 40 groups of a single piece each give the save game one
    // entry for every piece.
    for (int id = 0; id < 40; ++id) {
        saved.groups.push_back({0, 0, 0, false, {id, 0, 0, false}});
    }
    ASSERT_TRUE(writeExpressSaveGame(play->getSaveFile(), path, saved));
    EXPECT_TRUE(PuzzleScreen::readSaveHeader(puzzle.get(), *play, *express));
    EXPECT_EQ(context->playMode, GameContext::kExpressPlay);
    EXPECT_EQ(express->options.pieceSize, 3);
    EXPECT_EQ(express->options.pieceShape, kShapeZigZag);
    // The two screens are both passed in, and the header decides which one takes the options. Size
    // 3 reaching this screen would mean that an express save had changed the classic one.
    EXPECT_EQ(play->options.pieceSize, 1) << "the classic screen keeps its own";
}

TEST_F(PuzzleInPlayTest, DeletingTheSaveGameClearsTheBookmarkEvenWithoutOne) {
    PlayerProgress& progress = *player->getProgress();
    // Fills all five bookmark fields with values other than -1. It is called before each deletion,
    // since the first one clears them and the second would otherwise prove nothing.
    const auto bookmark = [&] {
        progress.bookmarkGameMode = PlayerProgress::kChallengeMode;
        progress.bookmarkCategoryID = 1;
        progress.bookmarkCollectionGroupID = 2;
        progress.bookmarkPuzzleIDChallenge = 7;
        progress.bookmarkPuzzleIDCollection = 3;
    };
    const auto cleared = [&] {
        return progress.bookmarkGameMode == -1 && progress.bookmarkCategoryID == -1 &&
               progress.bookmarkCollectionGroupID == -1 &&
               progress.bookmarkPuzzleIDChallenge == -1 &&
               progress.bookmarkPuzzleIDCollection == -1;
    };
    const std::string path = currentSaveGameFilePath(*players, puzzle->dataFile);
    // The text is no real save game, which does not matter here: the file is deleted without being
    // read as one.
    writeWholeFile(path, "saved");

    bookmark();
    EXPECT_TRUE(play->deleteSaveGame(puzzle.get()));
    EXPECT_TRUE(cleared());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(player->isModified()) << "the player files were written";

    bookmark();
    // The result tells whether there was a file to delete. The bookmark is cleared in both cases,
    // so it cannot go on pointing to a puzzle without a save game.
    EXPECT_FALSE(play->deleteSaveGame(puzzle.get()));
    EXPECT_TRUE(cleared());
}

} // namespace
