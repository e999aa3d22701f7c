#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"

#include "framework/core/resources/ResourceManager.h"
#include "game/jigsaw/widgets/ToolbarClock.h"
#include "tests/game/jigsaw/play/express/ExpressScreenSupport.h"
#include "tests/game/jigsaw/play/express/ExpressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace expresstest;

class ExpressPuzzleScreenTest : public ExpressScreenFixture {};

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// --- A new puzzle ---------------------------------------------------------------------------

TEST_F(ExpressPuzzleScreenTest, ANewPuzzleStartsWithAnUprightInteriorPieceOnTheBoard) {
    for (int puzzle = 0; puzzle < 8; ++puzzle) {
        SCOPED_TRACE(puzzle);
        prepareExpress(true);
        cutPuzzle();
        ASSERT_EQ(express->getPlacedPieces().size(), 1u);
        const int start = express->getPlacedPieces()[0];
        const int column = start % kColumns;
        const int row = start / kColumns;
        EXPECT_TRUE(column > 0 && column < kColumns - 1 && row > 0 && row < kRows - 1) << start;
        PieceGroup& group = groupOf(start);
        EXPECT_EQ(group.getRotation(), 0);
        EXPECT_TRUE(group.isPlaced());
        EXPECT_EQ(cellMiddleX(start), homeMiddleX(start));
        EXPECT_EQ(cellMiddleY(start), homeMiddleY(start));
        leavePuzzle();
    }
}

TEST_F(ExpressPuzzleScreenTest, TheRowStandsUnderTheBoardAndTheOtherPiecesWaitBelowTheScreen) {
    prepareExpress(true);
    cutPuzzle();
    EXPECT_EQ(express->boardOffsetX, kBoardX);
    EXPECT_EQ(express->boardOffsetY, kBoardY);
    EXPECT_EQ(express->getRowCapacity(), 4);
    const std::vector<int>& row = express->getRowPieces();
    ASSERT_EQ(row.size(), 4u);
    const int slotLefts[] = {700, 530, 360, 190};
    for (int k = 0; k < 4; ++k) {
        const Rect cell = groupOf(row[k]).getFirstPiece()->rotatedCellRect();
        EXPECT_EQ(cellLeft(row[k]), slotLefts[k]) << "entry " << k;
        EXPECT_EQ(cellTop(row[k]) + cell.h / 2, 485) << "entry " << k;
    }
    int parked = 0;
    for (int id = 0; id < kPieces; ++id) {
        if (!contains(row, id) && !contains(express->getPlacedPieces(), id)) {
            EXPECT_EQ(tableY(id), 610) << id;
            EXPECT_EQ(cellLeft(id), kBoardX) << id;
            ++parked;
        }
    }
    EXPECT_EQ(parked, kPieces - 5);
    ASSERT_NE(express->getLeftHand(), nullptr);
    EXPECT_EQ(express->getLeftHand()->getX(), 5 * 4 + kBoardX - 85);
    EXPECT_EQ(express->getLeftHand()->getY(), 610);
}

// The frame goes around the board on the background, and the background picture itself, which
// its resource shares, stays as it was.
TEST_F(ExpressPuzzleScreenTest, TheBoardsFrameIsPaintedOnACopyOfTheBackground) {
    prepareExpress();
    cutPuzzle();
    auto* shown = static_cast<MemoryBuffer32*>(express->getBackgroundSprite()->getImage());
    auto* resource = static_cast<MemoryBuffer32*>(
        ResourceManager::get()->getResource("CAT1_BACKGROUND", PuzzleScreen::kManualSection));
    ASSERT_NE(shown, resource);
    EXPECT_EQ(shown->pixel(kBoardX - 11, kBoardY - 9), 0xFF100000u); // top left
    EXPECT_EQ(shown->pixel(kBoardX + 420 - 39, kBoardY - 9), 0xFF200000u);
    EXPECT_EQ(shown->pixel(kBoardX - 11, kBoardY + 300 - 31), 0xFF300000u);
    EXPECT_EQ(shown->pixel(kBoardX + 420 + 10, kBoardY + 300 + 18), 0xFF400000u);
    EXPECT_EQ(shown->pixel(kBoardX + 200, kBoardY - 9), 0xFF00A000u);
    EXPECT_EQ(shown->pixel(kBoardX + 200, kBoardY + 300 - 31), 0xFF00B000u);
    EXPECT_EQ(shown->pixel(kBoardX - 11, kBoardY + 150), 0xFF0000C0u);
    EXPECT_EQ(shown->pixel(kBoardX + 420 - 39, kBoardY + 150), 0xFF0000D0u);
    EXPECT_EQ(shown->pixel(kBoardX + 200, kBoardY + 150), resource->pixel(0, 0)) << "inside";
    EXPECT_EQ(resource->pixel(kBoardX - 11, kBoardY - 9), 0xFF808080u);
}

// The game menu's pictures may still wait for the loader thread (here it never runs): making
// the menu loads them at once instead of waiting for the loader.
TEST_F(ExpressPuzzleScreenTest, TheMenuIsMadeWithItsPicturesWithoutWaitingForTheLoader) {
    ASSERT_FALSE(ResourceManager::get()->isLoadingDone());
    prepareExpress();
    ASSERT_NE(express->getGameMenu(), nullptr);
    EXPECT_NE(
        ResourceManager::get()->getResource("MENU_HINT", ExpressPuzzleScreen::kToolbarSection),
        nullptr);
    auto* hint = static_cast<Sprite*>(expressMenuButton(ExpressPuzzleScreen::kHintButton));
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->getImage(), nullptr);
}

// --- Locking pieces on the board ------------------------------------------------------------

TEST_F(ExpressPuzzleScreenTest, APieceLetGoWithinItsMarginLocksAndFurtherOffFliesBack) {
    const struct {
        int dx, dy;
        bool locks;
    } cases[] = {
        {0, 0, true},
        {kMargin, 0, true},
        {-kMargin, 0, true},
        {0, kMargin, true},
        {kMargin, -kMargin, true},
        {kMargin + 1, 0, false},
        {-kMargin - 1, 0, false},
        {0, kMargin + 1, false},
        {3, -kMargin - 1, false},
    };
    startNewPuzzle();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const int id = express->getRowPieces()[1];
        const int fromX = tableX(id);
        const int fromY = tableY(id);
        dragToPlace(id, c.dx, c.dy);
        settle();
        EXPECT_EQ(groupOf(id).isPlaced(), c.locks);
        EXPECT_EQ(contains(express->getPlacedPieces(), id), c.locks);
        EXPECT_EQ(contains(express->getRowPieces(), id), !c.locks);
        if (c.locks) {
            EXPECT_EQ(cellMiddleX(id), homeMiddleX(id)) << "laid exactly on its place";
            EXPECT_EQ(cellMiddleY(id), homeMiddleY(id));
        } else {
            EXPECT_EQ(tableX(id), fromX) << "back where it was taken";
            EXPECT_EQ(tableY(id), fromY);
        }
        EXPECT_EQ(express->getHeldGroup(), nullptr);
    }
}

TEST_F(ExpressPuzzleScreenTest, ATurnedPieceNeverLocksEvenOnItsPlace) {
    startNewPuzzle(true);
    const int id = express->getRowPieces()[1];
    if (groupOf(id).getRotation() == 0) {
        messages->broadcast(platform::WM_RBUTTONDOWN, 2,
                            scenetest::pointAt(cellMiddleX(id), cellMiddleY(id)));
        frames(10);
    }
    ASSERT_NE(groupOf(id).getRotation(), 0);
    // Its image's corner exactly where the upright image belongs.
    const Piece& piece = *groupOf(id).getFirstPiece();
    dragPiece(id, kBoardX + piece.getHomeX() - tableX(id), kBoardY + piece.getHomeY() - tableY(id));
    settle();
    EXPECT_FALSE(groupOf(id).isPlaced());
    EXPECT_TRUE(contains(express->getRowPieces(), id));
    // Turned upright, it locks.
    const int x = cellMiddleX(id);
    turnUpright(id);
    EXPECT_EQ(cellMiddleX(id), x) << "a piece turns about its middle";
    dragToPlace(id);
    EXPECT_TRUE(groupOf(id).isPlaced());
}

// A short click takes the piece up; it follows the pointer until the next click, which lays
// it on its place, leaves it in hand over the board, or sends it back below the board or on a
// double click.
TEST_F(ExpressPuzzleScreenTest, AClickCarriesThePieceUntilTheNextClick) {
    startNewPuzzle();
    const int id = express->getRowPieces()[0];
    const int fromX = tableX(id);
    int x = cellMiddleX(id);
    int y = cellMiddleY(id);
    mouseDown(x, y);
    frames(5); // 80 ms: a click
    mouseUp(x, y);
    ASSERT_EQ(express->getHeldGroup(), &groupOf(id));

    // Over the board, off its place: it stays in hand.
    x = homeMiddleX(id) + 40;
    y = homeMiddleY(id);
    mouseMove(x, y);
    mouseDown(x, y);
    mouseUp(x, y);
    EXPECT_EQ(express->getHeldGroup(), &groupOf(id));
    EXPECT_EQ(cellMiddleX(id), x);

    // Below the board: back to the row.
    mouseMove(400, 500);
    mouseDown(400, 500);
    mouseUp(400, 500);
    settle();
    EXPECT_EQ(express->getHeldGroup(), nullptr);
    EXPECT_EQ(tableX(id), fromX);

    // A double click over the board sends it back too.
    clickPiece(id);
    mouseMove(homeMiddleX(id) + 40, homeMiddleY(id));
    mouseDown(homeMiddleX(id) + 40, homeMiddleY(id), true);
    settle();
    EXPECT_EQ(express->getHeldGroup(), nullptr);
    EXPECT_EQ(tableX(id), fromX);

    // Carried onto its place, the next click locks it.
    clickPiece(id);
    mouseMove(homeMiddleX(id) + 4, homeMiddleY(id) - 3);
    mouseDown(homeMiddleX(id) + 4, homeMiddleY(id) - 3);
    EXPECT_TRUE(groupOf(id).isPlaced());
    EXPECT_EQ(express->getHeldGroup(), nullptr);
}

TEST_F(ExpressPuzzleScreenTest, APressIsADragOnceItHasLasted200Ms) {
    startNewPuzzle();
    const int id = express->getRowPieces()[0];
    const int x = cellMiddleX(id);
    const int y = cellMiddleY(id);
    // Held 192 ms (the press and 11 frames more): the piece stays in hand.
    mouseDown(x, y);
    frames(11);
    mouseUp(x, y);
    EXPECT_EQ(express->getHeldGroup(), &groupOf(id));
    mouseDown(400, 500);
    mouseUp(400, 500);
    settle();
    ASSERT_EQ(express->getHeldGroup(), nullptr);
    // Held 208 ms: let go where the button comes up.
    mouseDown(x, y);
    frames(12);
    mouseUp(x, y);
    EXPECT_EQ(express->getHeldGroup(), nullptr);
}

// --- The row --------------------------------------------------------------------------------

TEST_F(ExpressPuzzleScreenTest, APlacedPieceLeavesTheRowWhichMovesOnAndTakesANewPiece) {
    startNewPuzzle();
    const std::vector<int> before = express->getRowPieces();
    dragToPlace(before[1]);
    const std::vector<int>& after = express->getRowPieces();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2], before[3]);
    const int newcomer = after[3];
    EXPECT_FALSE(contains(before, newcomer));
    // The hand comes up with the new piece and goes back down.
    Sprite& hand = *express->getLeftHand();
    frames(8);
    EXPECT_LT(hand.getY(), 610);
    EXPECT_LT(tableY(newcomer), 610);
    settle();
    EXPECT_EQ(hand.getY(), 610);
    const int slotLefts[] = {700, 530, 360, 190};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cellLeft(after[k]), slotLefts[k]) << "entry " << k;
        EXPECT_EQ(cellTop(after[k]) + kCellHeight / 2, 485) << "entry " << k;
    }
    // The new piece lies beside the placed ones, or one piece beyond.
    const bool near =
        std::any_of(express->getPlacedPieces().begin(), express->getPlacedPieces().end(),
                    [&](int id) { return gridSteps(id, newcomer, kColumns) <= 2; });
    EXPECT_TRUE(near);
}

// The row stands on one line whatever way its pieces are turned: a piece turned in hand goes
// back to its slot with its cell, as turned, on the row's line.
TEST_F(ExpressPuzzleScreenTest, APieceTurnedInHandFliesBackToItsSlot) {
    startNewPuzzle(true);
    const int id = express->getRowPieces()[2];
    clickPiece(id);
    const int turns = groupOf(id).getRotation();
    messages->broadcast(platform::WM_RBUTTONDOWN, 2,
                        scenetest::pointAt(cellMiddleX(id), cellMiddleY(id)));
    frames(10);
    ASSERT_NE(groupOf(id).getRotation(), turns);
    mouseDown(400, 560);
    mouseUp(400, 560);
    settle();
    const Rect cell = groupOf(id).getFirstPiece()->rotatedCellRect();
    EXPECT_EQ(tableX(id) + cell.x, 360);
    EXPECT_EQ(tableY(id) + cell.centerY(), 485);
}

// Late in the puzzle the loose pieces are all in the row: it grows short, and the puzzle is
// finished from it.
TEST_F(ExpressPuzzleScreenTest, TheLastPiecesAreLaidFromAShortRowAndFinishThePuzzle) {
    continuePuzzle(savedGame(allPiecesBut({0, 1, 6}), {0, 1, 6}));
    ASSERT_EQ(express->getPlacedPieces().size(), static_cast<std::size_t>(kPieces - 3));
    dragToPlace(6);
    EXPECT_EQ(express->getRowPieces(), (std::vector<int>{0, 1}));
    dragToPlace(1);
    EXPECT_FALSE(express->isCompleted());
    dragToPlace(0);
    EXPECT_TRUE(express->isCompleted());
}

// --- Hints ----------------------------------------------------------------------------------

TEST_F(ExpressPuzzleScreenTest, ThreeHintsShowWhereARowPieceBesideThePlacedOnesBelongs) {
    useDialogs(playtest::playDialogs() + expressMenu("Hints: %i"));
    startNewPuzzle(true);
    EXPECT_EQ(menuLabel(ExpressPuzzleScreen::kHintLabel)->getText(), u"Hints: 3");
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
        click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
        const int target = express->getHints().target();
        ASSERT_GE(target, 0);
        EXPECT_TRUE(contains(express->getRowPieces(), target));
        const bool beside =
            std::any_of(express->getPlacedPieces().begin(), express->getPlacedPieces().end(),
                        [&](int id) { return gridSteps(id, target, kColumns) == 1; });
        EXPECT_TRUE(beside);
        EXPECT_EQ(express->getHints().left(), left);
        EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
        // The silhouette lies upright on the piece's place, in black.
        Sprite* hint = express->getHintSprite();
        ASSERT_NE(hint, nullptr);
        const Piece& piece = *groupOf(target).getFirstPiece();
        const Rect cell = piece.getCellRect();
        EXPECT_EQ(hint->getAbsoluteX(), homeMiddleX(target) - 35 - cell.x);
        EXPECT_EQ(hint->getAbsoluteY(), homeMiddleY(target) - 30 - cell.y);
        EXPECT_EQ(hint->getWidth(), piece.getImageWidth());
        EXPECT_EQ(hint->getHeight(), piece.getImageHeight());
        auto* image = static_cast<MemoryBuffer32*>(hint->getImage());
        EXPECT_EQ(image->pixel(cell.centerX(), cell.centerY()), 0xFF000000u);
        EXPECT_EQ(image->pixel(0, 0) >> 24, 0u) << "the corner lies outside the piece";
        // A second click shows no second hint.
        click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
        EXPECT_EQ(express->getHints().left(), left);
        // Turned upright and laid on its place, the hinted piece ends the hint.
        turnUpright(target);
        dragToPlace(target);
        ASSERT_TRUE(groupOf(target).isPlaced());
        EXPECT_EQ(express->getHintSprite(), nullptr);
        settle();
    }
    EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
    EXPECT_FALSE(menuLabel(ExpressPuzzleScreen::kHintLabel)->isVisible());
    Label& noMore = *menuLabel(ExpressPuzzleScreen::kNoMoreHintsLabel);
    EXPECT_TRUE(noMore.isVisible());
    frames(60);
    EXPECT_EQ(noMore.getAlpha(), 255) << "up for two seconds";
    frames(200);
    EXPECT_EQ(noMore.getAlpha(), 0) << "then faded out";
}

// A data text is never a printf format: it is filled by the game's own formatter.
TEST_F(ExpressPuzzleScreenTest, TheHintLabelIsFilledByTheGamesFormatter) {
    useDialogs(playtest::playDialogs() + expressMenu("%s %n %i%%"));
    startNewPuzzle();
    EXPECT_EQ(menuLabel(ExpressPuzzleScreen::kHintLabel)->getText(), u"3 %n %i%");
}

// The row may hold only pieces one beyond the placed ones: a hint then has nothing to show,
// and is kept.
TEST_F(ExpressPuzzleScreenTest, AHintWithNoRowPieceBesideThePlacedOnesIsKept) {
    continuePuzzle(savedGame({14}, {2, 12, 16, 26})); // two steps from piece 14
    click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
    EXPECT_EQ(express->getHints().left(), 3);
    EXPECT_EQ(express->getHintSprite(), nullptr);
    EXPECT_TRUE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
}

// Resuming brings each menu button back as the game stands, never a hint that is not there.
TEST_F(ExpressPuzzleScreenTest, ResumingGivesNoHintBeyondThoseLeft) {
    // The start dialog pauses the game, and its OK resumes it.
    continuePuzzle(savedGame({14}, {8, 13, 15, 20}, 0));
    EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
    click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
    EXPECT_EQ(express->getHints().left(), 0);
    EXPECT_EQ(express->getHintSprite(), nullptr);
    EXPECT_TRUE(buttonEnabled(ExpressPuzzleScreen::kShowImageButton));
    EXPECT_TRUE(buttonEnabled(PuzzleScreen::kPauseButton));
}

TEST_F(ExpressPuzzleScreenTest, ResumingWhileAHintShowsKeepsTheHintButtonOff) {
    startNewPuzzle();
    click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
    ASSERT_TRUE(express->getHints().showing());
    PuzzleScreen::onFocusLost(express, 0);
    EXPECT_TRUE(express->isPaused());
    PuzzleScreen::onFocusGained(express, 0);
    EXPECT_FALSE(express->isPaused());
    EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
    click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
    EXPECT_EQ(express->getHints().left(), 2);
}

// --- Pauses ---------------------------------------------------------------------------------

TEST_F(ExpressPuzzleScreenTest, APauseFadesThePiecesAndSwitchesTheMenuOff) {
    startNewPuzzle();
    const int id = express->getRowPieces()[0];
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused);
        if (paused) {
            PuzzleScreen::onFocusLost(express, 0);
        } else {
            PuzzleScreen::onFocusGained(express, 0);
        }
        EXPECT_EQ(groupOf(id).getFirstPiece()->getAlpha(), paused ? 0 : 255);
        for (const char* name :
             {ExpressPuzzleScreen::kShowImageButton, ExpressPuzzleScreen::kHintButton,
              PuzzleScreen::kPauseButton, GameMenu::kSwitchButton}) {
            EXPECT_EQ(buttonEnabled(name), !paused) << name;
        }
        EXPECT_EQ(express->getToolbarClock()->isPaused(), paused);
    }
}

// The pause button takes the piece out of the player's hand: it goes back to the row rather
// than lying where the pointer left it.
TEST_F(ExpressPuzzleScreenTest, APieceTakenOutOfHandByThePauseButtonGoesBackToTheRow) {
    startNewPuzzle();
    const int id = express->getRowPieces()[2];
    const int fromX = tableX(id);
    const int fromY = tableY(id);
    clickPiece(id);
    mouseMove(homeMiddleX(id) + 50, homeMiddleY(id));
    ASSERT_EQ(express->getHeldGroup(), &groupOf(id));
    click(expressMenuButton(PuzzleScreen::kPauseButton));
    settle();
    EXPECT_EQ(express->getHeldGroup(), nullptr);
    EXPECT_EQ(tableX(id), fromX);
    EXPECT_EQ(tableY(id), fromY);
}

TEST_F(ExpressPuzzleScreenTest, ThePictureShowsOverTheBoardForAWhile) {
    startNewPuzzle();
    click(expressMenuButton(ExpressPuzzleScreen::kShowImageButton));
    Sprite& picture = *express->getPictureSprite();
    EXPECT_EQ(picture.getNextSibling(), express->getTableLayer()) << "under the pieces";
    EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kShowImageButton));
    frames(200);
    EXPECT_EQ(picture.getAlpha(), 150);
    // A pause while it shows does not bring the button back early, nor keep it off after.
    PuzzleScreen::onFocusLost(express, 0);
    PuzzleScreen::onFocusGained(express, 0);
    EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kShowImageButton));
    frames(500);
    EXPECT_EQ(picture.getAlpha(), 0);
    EXPECT_TRUE(buttonEnabled(ExpressPuzzleScreen::kShowImageButton));
}

// --- The end --------------------------------------------------------------------------------

class ExpressCompletionTest : public ExpressScreenFixture {
protected:
    // Every piece on its place but `last`, which is the row.
    void playToLastPiece(int last) { continuePuzzle(savedGame(allPiecesBut({last}), {last})); }
};

TEST_F(ExpressCompletionTest, TheLastPieceFinishesThePuzzleAndFreezesTheScreen) {
    playToLastPiece(9);
    ASSERT_FALSE(express->saveGamePath.empty());
    ASSERT_TRUE(express->writeSaveGameIfInPlay());
    ASSERT_TRUE(std::filesystem::exists(express->saveGamePath));

    dragToPlace(9);
    EXPECT_TRUE(express->isCompleted());
    EXPECT_TRUE(express->isInputBlocked());
    EXPECT_FALSE(std::filesystem::exists(express->saveGamePath)) << "the save game is gone";
    EXPECT_TRUE(player->getProgress()->puzzlesFinished[12]);
    for (const char* name :
         {ExpressPuzzleScreen::kShowImageButton, ExpressPuzzleScreen::kHintButton,
          PuzzleScreen::kPauseButton, GameMenu::kSwitchButton}) {
        EXPECT_FALSE(buttonEnabled(name)) << name;
    }
    EXPECT_FALSE(menuLabel(ExpressPuzzleScreen::kHintLabel)->isVisible());
    EXPECT_FALSE(menuLabel(ExpressPuzzleScreen::kNoMoreHintsLabel)->isVisible());
    EXPECT_TRUE(express->getToolbarClock()->isPaused());
    EXPECT_FALSE(express->getInputHandler()->isEnabled());

    // Focus changes neither bring the menu back nor the faded pieces, and nothing is saved.
    frames(300);
    const int alpha = groupOf(9).getFirstPiece()->getAlpha();
    PuzzleScreen::onFocusLost(express, 0);
    PuzzleScreen::onFocusGained(express, 0);
    EXPECT_EQ(groupOf(9).getFirstPiece()->getAlpha(), alpha);
    EXPECT_FALSE(buttonEnabled(PuzzleScreen::kPauseButton));
    EXPECT_FALSE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
    EXPECT_TRUE(express->getToolbarClock()->isPaused());
    EXPECT_FALSE(express->writeSaveGameIfInPlay());
    EXPECT_FALSE(std::filesystem::exists(express->saveGamePath));
}

// Express puzzles are cut without decoys; were one among the groups, it could never be
// placed, and the puzzle is finished without it.
TEST_F(ExpressCompletionTest, ADecoyDoesNotKeepThePuzzleFromBeingFinished) {
    playToLastPiece(9);
    Holder<Piece> decoy =
        piecetest::makePiece(kPieces - kDecoyIdOffset, 90, 80, {10, 10, 70, 60}, {10, 10, 70, 60});
    decoy->setDecoy(true);
    express->addGroup(new PieceGroup(0, 610, decoy.get()));
    ASSERT_EQ(express->getGroups().size(), static_cast<std::size_t>(kPieces + 1));
    dragToPlace(9);
    EXPECT_TRUE(express->isCompleted());
}

} // namespace
