// The whole game, played as a player plays it: through the real start-up, screens, play screens
// and shut-down, with nothing but host input events, in a user folder of the test's own.

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/savegame/BinaryFile.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "platform/files/RegistryStore.h"
#include "tests/game/shell/GameDriver.h"
#include "tests/game/shell/TablePlayer.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

class PlaythroughTest : public testing::Test {
protected:
    static PlayerProgress& progress() {
        auto* player = static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer());
        return *player->getProgress();
    }

    // The puzzle cut and its play screen shown: its start dialog answered and the table at rest.
    void beginOn(PuzzleScreen* screen) {
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(game.skipUntil([&] { return game.current() == screen; }, 1000));
        ASSERT_NO_FATAL_FAILURE(game.answer(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
        ASSERT_NO_FATAL_FAILURE(table.settle(*screen));
    }

    // The finished dialog, once the closing animation has played.
    void awaitFinishedDialog(PuzzleScreen& screen) {
        ASSERT_TRUE(screen.isCompleted());
        ASSERT_TRUE(game.skipUntil(
            [&] { return game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton); },
            200));
    }

    // The window closed, everything torn down, and the game started again in the same user
    // folder, up to its title screen.
    void restart() {
        GameDriver::closeWindow();
        ASSERT_TRUE(game.runUntil([&] { return game.quitPosted(); }, 100));
        game.stop();
        ASSERT_EQ(game.start(), StartUpResult::kReady);
        ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
    }

    // From the first start to the challenge's first puzzle solved and its category shown again.
    void playFirstPuzzle() {
        ASSERT_EQ(game.start(), StartUpResult::kReady);
        ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
        ASSERT_NO_FATAL_FAILURE(game.makePlayer("Tess", true));
        auto* title = static_cast<TitleScreen*>(game.screen(GameApplication::kTitleScreen));
        EXPECT_EQ(findComponentOf<Label>(*title, TitleScreen::kWelcomeLabel)->getText(),
                  u"Welcome, Tess!");

        ASSERT_NO_FATAL_FAILURE(game.openChallenge());
        challenge = static_cast<ChallengeScreen*>(game.screen(ChallengeScreen::kName));

        game.clickOn(challenge->tileOfCategory(0));
        selection = challenge->getSelectDialog();
        ASSERT_TRUE(game.skipUntil([&] { return selection->isActive(); }, 50));
        game.clickOn(selection->getThumbnails().at(0).get());

        classic = asClassicPuzzleScreen(game.screen(GameApplication::kClassicScreen));
        ASSERT_NO_FATAL_FAILURE(beginOn(classic));
        ASSERT_NO_FATAL_FAILURE(table.solveClassicPuzzle(*classic));

        // The pieces fade over the picture and the finished dialog shows the time taken.
        ASSERT_NO_FATAL_FAILURE(awaitFinishedDialog(*classic));
        auto* time =
            findComponentOf<Label>(*asDialog(classic->getComponent(PuzzleScreen::kFinishedDialog)),
                                   PuzzleScreen::kFinishedText);
        ASSERT_NE(time, nullptr);
        EXPECT_FALSE(time->getText().empty());
        EXPECT_TRUE(progress().puzzlesFinished[0]);
        EXPECT_EQ(progress().lastChallengePuzzlePlayed, 0);
        ASSERT_NO_FATAL_FAILURE(
            game.answer(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton, 1000));

        // Back on the challenge screen, the category's puzzles again, the first marked finished
        // and the next one open.
        ASSERT_TRUE(game.skipUntil(
            [&] { return game.current() == challenge && challenge->isReady(); }, 200));
        ASSERT_TRUE(game.skipUntil([&] { return selection->isActive(); }, 100));
        const auto& thumbnails = selection->getThumbnails();
        EXPECT_NE(thumbnails.at(0)->findOverlay("finished"), nullptr);
        EXPECT_TRUE(thumbnails.at(1)->isButtonEnabled());
        EXPECT_EQ(thumbnails.at(1)->findOverlay("finished"), nullptr);
        EXPECT_FALSE(progress().puzzlesFinished[1]);
    }

    ChallengeScreen* challenge = nullptr;
    DialogPuzzleSelect* selection = nullptr;
    ClassicPuzzleScreen* classic = nullptr;
    // Every file the game left in the user folder reads back whole through the game's own
    // reader of its kind; anything else (a temporary file never renamed into place) is torn.
    void expectUserFilesReadBack() const {
        int read = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
            if (!entry.is_regular_file()) {
                continue;
            }
            // A scrambled file is read under its plain name.
            std::filesystem::path path = entry.path();
            const bool scrambled = path.extension() == kScrambledSuffix;
            if (scrambled) {
                path.replace_extension();
            }
            const std::string name = path.filename().string();
            const std::string extension = path.extension().string();
            SCOPED_TRACE(path.string());
            ++read;
            if (extension == ".lock") {
                --read; // the running game's own lock
            } else if (extension == ".plrs" || extension == ".plr" || extension == ".xml") {
                Holder<ConfigDocument> document(new ConfigDocument());
                document->setAccessMode(scrambled ? kModeScrambledFile : kModePlainFile);
                document->loadFile(path.string());
                EXPECT_TRUE(document->loadedCleanly());
                EXPECT_NE(document->childCount(), 0u);
            } else if (name == "registry.dat") {
                std::ifstream in(path, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                EXPECT_TRUE(platform::parseRegistryFile(bytes).has_value());
            } else if (extension == ".sav") {
                BinaryFile classicFile;
                BinaryFile expressFile;
                EXPECT_TRUE(readClassicSaveGame(classicFile, path.string()) ||
                            readExpressSaveGame(expressFile, path.string()));
            } else {
                ADD_FAILURE() << "a file the game has no reader for";
            }
        }
        EXPECT_GE(read, 4) << "the players, the player, the usage data and the settings";
    }

    ManualClock clock;
    ScratchFolder scratch;
    GameDriver game{clock};
    TablePlayer table{game};
};

TEST_F(PlaythroughTest, TheWholeGame) {
    ASSERT_NO_FATAL_FAILURE(playFirstPuzzle());
    const auto& thumbnails = selection->getThumbnails();

    // The next puzzle, half laid, and the window closed.
    game.clickOn(thumbnails.at(1).get());
    ASSERT_NO_FATAL_FAILURE(beginOn(classic));
    const Puzzle* second = classic->puzzle;
    ASSERT_EQ(second, findChallenge()->categories[0]->puzzles[1].get());
    ASSERT_NO_FATAL_FAILURE(
        table.solveClassicPuzzle(*classic, TablePlayer::piecesOf(*classic).size() / 2));
    const std::map<int, ScreenPoint> laid = TablePlayer::laidPieces(*classic);
    ASSERT_GE(laid.size(), TablePlayer::piecesOf(*classic).size() / 2);

    // Everything started afresh in the same user folder: the title screen offers to go on.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(playscreens::saveGameExists(*findChallenge()->categories[0]->puzzles[1]));
    ASSERT_NO_FATAL_FAILURE(game.answer(TitleScreen::kBookmarkQuestion, "DIALOG_YES_BUTTON", 1000));
    classic = asClassicPuzzleScreen(game.screen(GameApplication::kClassicScreen));
    ASSERT_NO_FATAL_FAILURE(beginOn(classic));
    EXPECT_EQ(classic->puzzle, findChallenge()->categories[0]->puzzles[1].get());
    EXPECT_EQ(TablePlayer::laidPieces(*classic), laid) << "the laid pieces are where they were";

    ASSERT_NO_FATAL_FAILURE(table.solveClassicPuzzle(*classic));
    ASSERT_NO_FATAL_FAILURE(awaitFinishedDialog(*classic));
    EXPECT_TRUE(progress().puzzlesFinished[1]);
    ASSERT_NO_FATAL_FAILURE(
        game.answer(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton, 1000));
    challenge = static_cast<ChallengeScreen*>(game.screen(ChallengeScreen::kName));
    ASSERT_TRUE(
        game.skipUntil([&] { return game.current() == challenge && challenge->isReady(); }, 200));

    // Back on the title screen, the hidden word opens everything, express play too; the
    // collection's first puzzle set to express in its options.
    selection = challenge->getSelectDialog();
    ASSERT_TRUE(game.skipUntil([&] { return selection->isActive(); }, 100));
    EXPECT_TRUE(progress().puzzlesFinished[1]);
    game.clickOn(selection->findComponent(PuzzleSelectDialog::kOkButton));
    ASSERT_TRUE(game.waitGone(selection->getName().c_str()));
    game.clickOn(challenge->getBackButton());
    auto* title = static_cast<TitleScreen*>(game.screen(GameApplication::kTitleScreen));
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == title; }, 100));
    // The question answered at the start finishes sliding away first.
    ASSERT_TRUE(game.waitGone(TitleScreen::kBookmarkQuestion, 50));
    game.keys("traybloom");
    auto* collectionButton =
        static_cast<Button*>(title->findComponent(TitleScreen::kCollectionButton));
    ASSERT_TRUE(game.skipUntil([&] { return collectionButton->isButtonEnabled(); }, 20));
    EXPECT_TRUE(progress().allLevelsUnlocked);
    game.clickOn(collectionButton);
    auto* collection = static_cast<CollectionScreen*>(game.screen(CollectionScreen::kName));
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == collection; }, 100));
    ASSERT_NO_FATAL_FAILURE(game.answer(CollectionScreen::kFirstVisitHelp, "OK_BUTTON"));
    ASSERT_TRUE(game.skipUntil([&] { return collection->isReady(); }, 100));
    game.clickOn(collection->tileOfGroup(0));
    DialogPuzzleSelectCollection* collectionSelection = collection->getSelectDialog();
    ASSERT_TRUE(game.skipUntil([&] { return collectionSelection->isActive(); }, 50));
    game.clickOn(collectionSelection->getThumbnails().at(0).get());
    const char* options = PuzzleConfigDialog::kDefinition;
    ASSERT_TRUE(game.waitFor(options, PuzzleConfigDialog::kStartButton));
    game.skip(1000);
    game.clickOn(game.part(options, PuzzleConfigDialog::kExpressStyle));
    game.clickOn(game.part(options, PuzzleConfigDialog::kStartButton));

    auto* express = asExpressPuzzleScreen(game.screen(GameApplication::kExpressScreen));
    ASSERT_NO_FATAL_FAILURE(beginOn(express));
    const std::size_t expressPieces = TablePlayer::piecesOf(*express).size();
    ASSERT_NO_FATAL_FAILURE(table.placeExpressPieces(*express, expressPieces / 2));
    const std::map<int, ScreenPoint> onBoard = TablePlayer::boardPieces(*express);
    const std::vector<int> placedOrder = express->getPlacedPieces();

    // Closed, started again, and taken up from the title screen's question.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(game.answer(TitleScreen::kBookmarkQuestion, "DIALOG_YES_BUTTON", 1000));
    express = asExpressPuzzleScreen(game.screen(GameApplication::kExpressScreen));
    ASSERT_NO_FATAL_FAILURE(beginOn(express));
    EXPECT_EQ(express->getPlacedPieces(), placedOrder);
    EXPECT_EQ(TablePlayer::boardPieces(*express), onBoard)
        << "the placed pieces are where they were";

    // A hint shows where a row piece goes; that piece first, then the rest.
    GameNode* hint = express->getGameMenu()->findComponent(ExpressPuzzleScreen::kHintButton);
    ASSERT_NE(hint, nullptr);
    const int hintsBefore = express->getHints().left();
    game.clickOn(hint);
    ASSERT_TRUE(game.skipUntil([&] { return express->getHints().showing(); }, 20));
    EXPECT_EQ(express->getHints().left(), hintsBefore - 1);
    EXPECT_NE(express->getHintSprite(), nullptr);
    ASSERT_NO_FATAL_FAILURE(table.placeExpressPieces(*express, expressPieces));
    ASSERT_NO_FATAL_FAILURE(awaitFinishedDialog(*express));
    ASSERT_NO_FATAL_FAILURE(
        game.answer(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton, 1000));
    collection = static_cast<CollectionScreen*>(game.screen(CollectionScreen::kName));
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == collection; }, 200));
    EXPECT_EQ(progress().numCollectionPuzzlePlayed[0], 1);

    // Closed once more: everything it wrote reads back, the progress too.
    ASSERT_NO_FATAL_FAILURE(restart());
    expectUserFilesReadBack();
    EXPECT_TRUE(progress().puzzlesFinished[0]);
    EXPECT_TRUE(progress().puzzlesFinished[1]);
    EXPECT_EQ(progress().numCollectionPuzzlePlayed[0], 1);
    EXPECT_FALSE(playscreens::saveGameExists(*findCollection()->collectionGroups[0]->puzzles[0]));
}

} // namespace
