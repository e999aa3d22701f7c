#include "game/jigsaw/play/PuzzleScreen.h"

#include "framework/core/resources/ResourceManager.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

using playtest::PlayScreenFixture;

class PuzzleScreenTest : public PlayScreenFixture {};

TEST_F(PuzzleScreenTest, ThePieceSizeGivesTheGrid) {
    struct Case {
        int pieceSize;
        int columns;
        int rows;
    };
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
    const Case cases[] = {{-1, "CAT1_BACKGROUND", 40}, {4, "CAT5_BACKGROUND", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        play->options.backgroundIndex = c.index;
        play->boardOffsetX = 30;
        play->boardOffsetY = 20;
        play->backgrounds.clear();
        play->loadBackground();
        ASSERT_EQ(play->backgrounds.size(), 1u);
        ResourceManager& resources = *ResourceManager::get();
        EXPECT_EQ(play->backgrounds[0].first,
                  resources.getResource(c.image, PuzzleScreen::kManualSection));
        EXPECT_NE(play->backgrounds[0].first, nullptr) << "loaded on the way";
        ASSERT_NE(play->backgrounds[0].second, nullptr);
        EXPECT_EQ(play->backgrounds[0].second->getHeight(), c.menuHeight);
        EXPECT_EQ(play->getTopLimit(), c.menuHeight);
        EXPECT_EQ(play->boardOffsetX, 30);
        EXPECT_EQ(play->boardOffsetY, 20);
    }
}

// The same screen serves every puzzle of the run: after a puzzle is left, nothing of it may
// reach the next one.
TEST_F(PuzzleScreenTest, TheSecondPuzzleOnTheSameScreenStartsFromAClearedScreen) {
    prepare(2);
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
    Holder<Sprite> firstBackground(play->getBackgroundSprite());
    Holder<GameMenu> firstMenu(play->getGameMenu());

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
    EXPECT_TRUE(play->isInputBlocked());
    EXPECT_EQ(play->getDrawersHelpTimer(), PuzzleScreen::kNeverMs);
    EXPECT_EQ(ResourceManager::get()->getResource(kPicture, PuzzleScreen::kManualSection), nullptr)
        << "the section was unloaded";

    // The next puzzle builds everything afresh, and its menu works.
    prepare(3);
    addPiece(0, 100, 100);
    enterPlay();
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
