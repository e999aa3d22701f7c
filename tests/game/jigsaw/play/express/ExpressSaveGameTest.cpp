#include "game/jigsaw/savegame/ExpressSaveGame.h"

#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/widgets/ToolbarClock.h"
#include "tests/game/jigsaw/play/express/ExpressScreenSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using namespace expresstest;

// Where every piece lies and how it is turned, and the screen's lists.
struct PuzzleState {
    struct PieceState {
        int rotation, x, y;
        bool placed;
        bool operator==(const PieceState&) const = default;
    };
    std::map<int, PieceState> pieces;
    std::vector<int> placed;
    std::vector<int> row;
    int hintsLeft = 0;
    bool operator==(const PuzzleState&) const = default;
};

class ExpressSaveGameTest : public ExpressScreenFixture {
protected:
    PuzzleState state() {
        PuzzleState now;
        for (int id = 0; id < kPieces; ++id) {
            now.pieces[id] = {groupOf(id).getRotation(), tableX(id), tableY(id),
                              groupOf(id).isPlaced()};
        }
        now.placed = express->getPlacedPieces();
        now.row = express->getRowPieces();
        now.hintsLeft = express->getHints().left();
        return now;
    }

    // A few moves of a puzzle whose pieces turn: two pieces placed, a hint taken, the clock
    // at 5 s.
    void playAWhile() {
        for (int placed = 0; placed < 2; ++placed) {
            const int id = express->getRowPieces()[placed];
            turnUpright(id);
            dragToPlace(id);
            settle();
        }
        click(expressMenuButton(ExpressPuzzleScreen::kHintButton));
        express->getToolbarClock()->setTime(5000);
    }

    std::optional<SavedExpressGame> readBack() {
        BinaryFile file;
        return readExpressSaveGame(file, express->saveGamePath);
    }
};

TEST_F(ExpressSaveGameTest, TheSaveGameHoldsThePuzzleAsItStands) {
    startNewPuzzle(true);
    playAWhile();
    ASSERT_TRUE(express->writeSaveGameIfInPlay());
    const auto saved = readBack();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->options.pieceSize, 4);
    EXPECT_TRUE(saved->options.rotation);
    EXPECT_EQ(saved->options.seed, express->options.seed);
    EXPECT_EQ(saved->hintsLeft, 2);
    EXPECT_EQ(saved->elapsedMs, 5000);
    EXPECT_EQ(saved->placedPieces, express->getPlacedPieces());
    EXPECT_EQ(saved->rowPieces, express->getRowPieces());
    ASSERT_EQ(saved->groups.size(), static_cast<std::size_t>(kPieces));
    for (const SavedExpressGroup& group : saved->groups) {
        const int id = group.piece.id;
        EXPECT_EQ(group.rotation, groupOf(id).getRotation()) << id;
        EXPECT_EQ(group.x + group.piece.x, tableX(id)) << id;
        EXPECT_EQ(group.y + group.piece.y, tableY(id)) << id;
        EXPECT_EQ(group.placed, groupOf(id).isPlaced()) << id;
    }
    // 37 bytes, 25 a group, then the counted lists.
    EXPECT_EQ(std::filesystem::file_size(express->saveGamePath),
              37u + 25u * kPieces + 4u + 4u * 3 + 4u + 4u * 4);
}

// A piece in the player's hand when the game is written (the window is closed while it is
// carried) is written where it stands in the row.
TEST_F(ExpressSaveGameTest, ACarriedPieceIsWrittenInItsPlaceInTheRow) {
    startNewPuzzle();
    const int id = express->getRowPieces()[1];
    const int rowX = tableX(id);
    const int rowY = tableY(id);
    clickPiece(id);
    mouseMove(300, 200);
    ASSERT_NE(tableX(id), rowX);
    ASSERT_TRUE(express->writeSaveGameIfInPlay());
    const auto saved = readBack();
    ASSERT_TRUE(saved.has_value());
    const SavedExpressGroup& group = saved->groups[id];
    EXPECT_EQ(group.x + group.piece.x, rowX);
    EXPECT_EQ(group.y + group.piece.y, rowY);
}

// The whole road: a puzzle saved in the middle, the screen left and cleared, and the same
// puzzle cut again by the piece generator from its seed and put back from the save game.
TEST_F(ExpressSaveGameTest, ASavedPuzzleComesBackAsItWasLeft) {
    startNewPuzzle(true);
    playAWhile();
    // The hinted piece is still in the row; the silhouette is not saved.
    const PuzzleState before = state();
    const int seed = express->options.seed;
    ASSERT_TRUE(express->writeSaveGameIfInPlay());
    const std::string path = express->saveGamePath;

    leavePuzzle();
    ASSERT_TRUE(express->getGroups().empty());
    ASSERT_TRUE(express->getPlacedPieces().empty());
    ASSERT_TRUE(express->getRowPieces().empty());

    prepareExpress();
    ASSERT_EQ(express->saveGamePath, path);
    cutPuzzle();
    EXPECT_EQ(express->options.seed, seed);
    EXPECT_TRUE(express->options.rotation);
    EXPECT_EQ(state(), before);
    pressStart();
    EXPECT_EQ(state(), before);
    // The clock goes on from the saved time; the pieces' drop-in has run since.
    EXPECT_GE(express->getToolbarClock()->getElapsedMs(), 5000);
    EXPECT_LT(express->getToolbarClock()->getElapsedMs(), 5000 + 1500);
    EXPECT_EQ(express->getHints().left(), 2);
    EXPECT_TRUE(buttonEnabled(ExpressPuzzleScreen::kHintButton));
    EXPECT_EQ(menuLabel(ExpressPuzzleScreen::kHintLabel)->getText(), u"2");
}

// A save game that lists a piece as placed but has it elsewhere, or turned, and row pieces off
// their slots: each is laid where it belongs, so a placed piece cannot be taken and counted a
// second time, and the row stands on its line.
TEST_F(ExpressSaveGameTest, PiecesOffTheirPlacesInASaveGameAreLaidWhereTheyBelong) {
    SavedExpressGame save = savedGame({14}, {8, 13, 15, 20});
    save.options.rotation = true;
    save.groups[14] = {3, 300, 100, true, {14, 0, 0, false}};
    continuePuzzle(save);
    EXPECT_TRUE(groupOf(14).isPlaced());
    EXPECT_EQ(groupOf(14).getRotation(), 0);
    EXPECT_EQ(cellMiddleX(14), homeMiddleX(14));
    EXPECT_EQ(cellMiddleY(14), homeMiddleY(14));
    EXPECT_EQ(express->getPlacedPieces(), (std::vector<int>{14}));
    const std::vector<int> row = {8, 13, 15, 20};
    EXPECT_EQ(express->getRowPieces(), row);
    const int slotLefts[] = {700, 530, 360, 190};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cellLeft(row[k]), slotLefts[k]) << "entry " << k;
    }
}

} // namespace
