/*
 * Plays through choosing a puzzle, from the tile on the challenge or collection screen to the
 * start on a play screen. A click on a tile opens the selection dialog, and a click on a thumbnail
 * then starts the puzzle, asks about a save game first or, in the collection, opens the options.
 * The fixture's play screens record their starts, resets and backgrounds, and the tests read
 * these. Save files and progress fields must be written before the selection opens where its icons
 * are to show them. Two tests at the end of the chain cover resuming and the cutting of thumbnail
 * pictures.
 */
#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/dialogs/puzzles/PuzzlePictures.h"
#include "tests/game/shell/screens/ModeScreenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using shelltest::ModeScreenFixture;

// Only what the collection's selection needs of the options: it is opened and set up.
const char* const kOptionsDialog = R"(
    <PuzzleConfigDialog id="DIALOGPUZZLECONFIG" x="20" y="25" width="760" height="550"/>)";

// The nine challenge categories are open here, but the collection's puzzles are not. A test that
// needs those unlocks everything or finishes the matching challenge puzzles before it calls
// openGroup().
class PuzzleSelectTest : public ModeScreenFixture {
protected:
    std::string extraDialogs() const override { return kOptionsDialog; }

    void SetUp() override {
        ModeScreenFixture::SetUp();
        progress = &addPlayer();
        progress->firstTimeChallenge = false;
        progress->firstTimeCollection = false;
        progress->categoriesUnlocked = {true, true, true, true, true, true, true, true, true};
    }

    // The selection of the challenge category at tile `position`, open and settled.
    DialogPuzzleSelect& openCategory(std::size_t position) {
        // A category's id is its tile's position plus one, while its puzzles count in tens from
        // the position: the third thumbnail at position 1 belongs to category 2 and is puzzle 1 *
        // 10 + 2 = 12.
        challenge->firstEntry = false;
        show(challenge);
        settle();
        clickOn(*challenge->getTiles().at(position));
        settle();
        return *challenge->getSelectDialog();
    }
    // Unlike a category, a group is known by its position itself, and its puzzles count in fives:
    // the third thumbnail at position 1 is puzzle 1 * 5 + 2 = 7, whose save game is Gsave7.
    DialogPuzzleSelectCollection& openGroup(std::size_t position) {
        collection->firstEntry = false;
        show(collection);
        settle();
        clickOn(*collection->getTiles().at(position));
        settle();
        return *collection->getSelectDialog();
    }
    // Takes the base type, so that it serves the challenge's and the collection's dialogs alike.
    // An index past the last thumbnail throws and fails the test.
    PuzzleThumbButton& thumbnail(PuzzleSelectDialog& dialog, std::size_t index) {
        return *dialog.getThumbnails().at(index);
    }
    void clickThumbnail(PuzzleSelectDialog& dialog, std::size_t index) {
        clickOn(thumbnail(dialog, index));
    }
    // A closed dialog may be kept by its scene and still be found by name, so the test for being
    // added comes first. The result is null when there is no scene, or when the dialog is not on
    // it.
    Dialog* shown(const char* name) {
        Scene* scene = manager->getCurrentScene();
        return scene && scene->isComponentAdded(name) ? asDialog(scene->getComponent(name))
                                                      : nullptr;
    }
    void answer(const char* button) {
        // The assertion below leaves this helper but not the test that called it, which goes on
        // and fails at its own checks.
        Dialog* question = shown("DIALOGCONTINUEGAME");
        ASSERT_NE(question, nullptr);
        // The question has to finish opening before its buttons can be clicked.
        frames(60);
        clickOn(*static_cast<Sprite*>(question->findComponent(button)));
    }
    // The names come out in the order of this list, whatever order the overlays were added in. The
    // expected lists have to follow it.
    static std::vector<std::string> overlayNames(const PuzzleThumbButton& thumbnail) {
        std::vector<std::string> names;
        for (const char* name : {"savegame", "finished", "last", "puzzlessolved"}) {
            if (thumbnail.findOverlay(name)) {
                names.emplace_back(name);
            }
        }
        return names;
    }
    // A missing tooltip gives an empty text, so a locked thumbnail can be compared like the
    // others.
    static std::u16string tooltipOf(const Sprite& sprite) {
        return sprite.getTooltip() ? *sprite.getTooltip() : u"";
    }

    PlayerProgress* progress = nullptr;
};

TEST_F(PuzzleSelectTest, ItGrowsOutOfItsTileWithAThumbnailAndPictureForEachPuzzle) {
    challenge->firstEntry = false;
    show(challenge);
    settle();
    clickOn(*challenge->getTiles()[1]);
    // No settle() comes before these checks, so they see the dialog while it still grows: its
    // contents are complete, but it is deaf and its OK button is hidden. The checks after settle()
    // see it at full size.
    DialogPuzzleSelect& dialog = *challenge->getSelectDialog();
    EXPECT_FALSE(dialog.isActive()) << "deaf while it grows";
    EXPECT_FALSE(dialog.findComponent("OK_BUTTON")->isVisible());
    EXPECT_EQ(dialog.getTitle()->getText(), u"Category 2");
    ASSERT_EQ(dialog.getThumbnails().size(), 5u);
    ASSERT_EQ(dialog.getPictures().size(), 5u);
    const Sprite& picture = *dialog.getPictures()[3];
    // The picture is larger than the opening it shows through. It spans 125 to 325 across and the
    // clip 157 to 293, which leaves 32 on either side; it spans 238 to 363 down and the clip 255
    // to 346, which leaves 17 above and below.
    EXPECT_EQ(picture.getX(), 145 - 20);
    EXPECT_EQ(picture.getY(), 240 - 2);
    EXPECT_EQ(picture.getClipRect(), (Rect{145 + 12, 240 + 15, 136, 91}));
    ASSERT_NE(picture.getImage(), nullptr);
    EXPECT_EQ(picture.getImage()->getWidth(), 200);
    EXPECT_EQ(picture.getImage()->getHeight(), 125);
    EXPECT_EQ(picture.getNextSibling(), dialog.getThumbnails()[3].get()) << "under its frame";
    EXPECT_FALSE(ResourceManager::get()->findResource("C13", kManual)->isLoaded())
        << "the picture is let go once copied";

    settle();
    EXPECT_TRUE(dialog.isActive());
    EXPECT_EQ(dialog.getX(), PuzzleSelectDialog::kOpenX);
    EXPECT_EQ(dialog.getDisplayWidth(), 660);
    EXPECT_TRUE(dialog.findComponent("OK_BUTTON")->isVisible());
}

TEST_F(PuzzleSelectTest, OkShrinksItIntoItsTileAndLetsItsThumbnailsAndSectionGo) {
    DialogPuzzleSelect& dialog = openCategory(1);
    // The copied holders keep the thumbnails alive after the dialog has emptied its own list, so
    // that their parent can still be asked for.
    std::vector<Holder<PuzzleThumbButton>> thumbnails = dialog.getThumbnails();
    // Without this check the section might never have been loaded, and finding it unloaded at the
    // end would prove nothing.
    ASSERT_TRUE(ResourceManager::get()->findResource("SELECT", "category3")->isLoaded());
    clickOn(*static_cast<Sprite*>(dialog.findComponent("OK_BUTTON")));
    frames(30);
    EXPECT_FALSE(challenge->containsComponent(&dialog));
    EXPECT_EQ(challenge->getComponent(ChallengeScreen::kSelectDialog), &dialog)
        << "kept for the next tile";
    EXPECT_TRUE(dialog.getThumbnails().empty());
    EXPECT_TRUE(dialog.getPictures().empty());
    // A thumbnail that lives on must not keep a link to the dialog it was taken from.
    EXPECT_EQ(thumbnails[0]->getParent(), nullptr);
    EXPECT_FALSE(ResourceManager::get()->findResource("SELECT", "category3")->isLoaded());
    EXPECT_EQ(dialog.getTileRect(), (Rect{194, 281, 103, 72}));
}

// What each thumbnail of category 0 shows: nothing, a save game, finished, both, played last.
TEST_F(PuzzleSelectTest, TheChallengesThumbnailsTellSavedFinishedAndLastPuzzles) {
    // One byte is enough: the icons depend on the file being there, not on what is in it. Csave
    // files belong to the challenge and Gsave files to the collection.
    writeSaveBytes("Csave1", "x");
    writeSaveBytes("Csave3", "x");
    progress->puzzlesFinished[2] = true;
    progress->puzzlesFinished[3] = true;
    progress->lastChallengePuzzlePlayed = 4;
    DialogPuzzleSelect& dialog = openCategory(0);
    struct Expected {
        std::vector<std::string> overlays;
        std::u16string tooltip;
    };
    const Expected expected[] = {
        {{}, u"[TOOLTIP_COPYRIGHT]"},
        {{"savegame"}, u"[TOOLTIP_SAVEGAME][TOOLTIP_COPYRIGHT]"},
        {{"finished"}, u"[TOOLTIP_OPGELOST][TOOLTIP_COPYRIGHT]"},
        {{"savegame", "finished"}, u"[TOOLTIP_OPGELOST][TOOLTIP_COPYRIGHT]"},
        {{"last"}, u"[TOOLTIP_LAST_PLAYED][TOOLTIP_COPYRIGHT]"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(overlayNames(thumbnail(dialog, i)), expected[i].overlays);
        EXPECT_EQ(tooltipOf(thumbnail(dialog, i)), expected[i].tooltip);
    }
}

// Group 0's puzzles open with their challenge twins: puzzles 0 to 3 are open, 4 is not.
TEST_F(PuzzleSelectTest, TheCollectionsThumbnailsTellPlaysSavedAndLastPuzzles) {
    progress->categoriesFinished[0] = true;
    for (int puzzle = 0; puzzle < 4; ++puzzle) {
        progress->puzzlesFinished[static_cast<std::size_t>(puzzle)] = true;
    }
    // One count differs from 0, so that the texts below show that each thumbnail takes the count
    // of its own puzzle.
    progress->numCollectionPuzzlePlayed[0] = 3;
    writeSaveBytes("Gsave1", "x");
    writeSaveBytes("Gsave3", "x");
    progress->lastCollectionPuzzlePlayed = 3;
    DialogPuzzleSelectCollection& dialog = openGroup(0);
    struct Expected {
        bool enabled;
        std::vector<std::string> overlays;
        std::u16string tooltip;
    };
    // An open puzzle shows its play count even when it is 0, and a locked one shows neither
    // overlay nor tooltip. Puzzle 3 is both saved and played last; both overlays appear, but the
    // tooltip names just the last play.
    const Expected expected[] = {
        {true, {"puzzlessolved"}, u"Solved 3 times"},
        {true, {"savegame", "puzzlessolved"}, u"Solved 0 times\n\n[CAT_PUZZLE_SAVE]"},
        {true, {"puzzlessolved"}, u"Solved 0 times"},
        {true, {"savegame", "last", "puzzlessolved"}, u"Solved 0 times\n\n[CAT_PUZZLE_LAST]"},
        {false, {}, u""},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(thumbnail(dialog, i).isButtonEnabled(), expected[i].enabled);
        EXPECT_EQ(overlayNames(thumbnail(dialog, i)), expected[i].overlays);
        EXPECT_EQ(tooltipOf(thumbnail(dialog, i)), expected[i].tooltip);
    }
    EXPECT_EQ(thumbnail(dialog, 0).findTextOverlay("puzzlessolved")->getText(), u"3");
}

// Every showing of the icons makes the play count anew: the one shown before goes.
TEST_F(PuzzleSelectTest, TheCollectionsPlayCountIsShownOnceHoweverOftenTheIconsAre) {
    progress->allLevelsUnlocked = true;
    DialogPuzzleSelectCollection& dialog = openGroup(2);
    // Opening the dialog has shown the icons already, so these calls would leave extra counts
    // behind if the old one were not taken away.
    dialog.updateIcons();
    dialog.updateIcons();
    frames(1);
    for (const Holder<PuzzleThumbButton>& shownThumbnail : dialog.getThumbnails()) {
        // Removed children can still be linked until they are cleared away, so they are left out
        // of the count. No puzzle here has a save game or was played last, which leaves the play
        // count as the one child expected.
        int linked = 0;
        for (GameNode* child = shownThumbnail->getFirstChild(); child;
             child = child->getNextSibling()) {
            linked += child->isRemoved() ? 0 : 1;
        }
        EXPECT_EQ(linked, 1);
    }
}

TEST_F(PuzzleSelectTest, AChallengeStartPreparesTheCategorysScreenAndBookmarksIt) {
    DialogPuzzleSelect& dialog = openCategory(1);
    clickThumbnail(dialog, 2);
    ASSERT_EQ(express->started.size(), 1u) << "category 2 plays express";
    EXPECT_TRUE(classic->started.empty());
    const PuzzleOptions& options = express->started[0];
    EXPECT_EQ(options.backgroundIndex, 1) << "the category's own table: its id less one";
    // Size 3 goes with the 40 pieces checked below. The challenge takes the size, shape and
    // switches from the category, with no options dialog in between.
    EXPECT_EQ(options.pieceSize, 3);
    EXPECT_EQ(options.pieceShape, 5);
    EXPECT_TRUE(options.rotation);
    EXPECT_TRUE(options.decoys);
    EXPECT_FALSE(options.extraBorder);
    EXPECT_EQ(express->startedPuzzles[0]->puzzleID, 12);
    // The category brings its own table, so the screen is given the picture, its menu picture and
    // the board's offset with the start.
    ASSERT_EQ(express->backgrounds.size(), 1u);
    EXPECT_EQ(express->backgrounds[0].image,
              ResourceManager::get()->getResource("CAT_BG2", kManual));
    EXPECT_EQ(express->backgrounds[0].menuImage,
              ResourceManager::get()->getResource("CAT_BG2_MENU", kManual));
    EXPECT_EQ(express->backgrounds[0].offsetX, 30);
    EXPECT_EQ(express->pieceCount, 40) << "the grid follows the piece size";
    EXPECT_EQ(progress->bookmarkGameMode, PlayerProgress::kChallengeMode);
    EXPECT_EQ(progress->bookmarkCategoryID, 2);
    // The category and the collection group exclude each other in the bookmark: the one not in use
    // is -1.
    EXPECT_EQ(progress->bookmarkCollectionGroupID, -1);
    EXPECT_FALSE(PlayerManager::get()->getCurrentPlayer()->isModified()) << "and saved";
    EXPECT_NE(shown("DIALOGLOADING"), nullptr);
    // After one frame the change of scene may have begun or may still be pending, so either scene
    // is accepted.
    frames(1);
    EXPECT_TRUE(isKindOf<TransitionScreen>(manager->getCurrentScene()) ||
                manager->getCurrentScene() == challenge);
}

TEST_F(PuzzleSelectTest, TheFirstCategoryPlaysOnTheDefaultTableInClassic) {
    DialogPuzzleSelect& dialog = openCategory(0);
    clickThumbnail(dialog, 0);
    ASSERT_EQ(classic->started.size(), 1u);
    // By the rule of id less one, category 1 would give 0. It is the exception and gives -1, which
    // stands for the default table.
    EXPECT_EQ(classic->started[0].backgroundIndex, -1);
}

TEST_F(PuzzleSelectTest, TwoClicksInOneFrameStartOnePuzzle) {
    DialogPuzzleSelect& dialog = openCategory(0);
    const Sprite& first = thumbnail(dialog, 0);
    const Sprite& second = thumbnail(dialog, 1);
    // Both clicks are queued before a frame runs, so the second is handled when the first has
    // already started its puzzle. An offset of 50 lands inside the thumbnail.
    jigsawtest::click(*messages, first.getAbsoluteX() + 50, first.getAbsoluteY() + 50);
    jigsawtest::click(*messages, second.getAbsoluteX() + 50, second.getAbsoluteY() + 50);
    frames(1);
    EXPECT_EQ(classic->started.size(), 1u);
    EXPECT_EQ(classic->startedPuzzles.at(0)->puzzleID, 0);
    // However the second click reaches the dialog, it finds the cut under way.
    PuzzleSelectDialog::pickPuzzle(&dialog, &thumbnail(dialog, 1));
    dialog.startPuzzle();
    EXPECT_EQ(classic->started.size(), 1u);
}

TEST_F(PuzzleSelectTest, APuzzleWithASaveGameAsksFirstAndYesGoesOnWithIt) {
    writeSaveBytes("Csave11", "x");
    DialogPuzzleSelect& dialog = openCategory(1);
    clickThumbnail(dialog, 1);
    EXPECT_NE(shown("DIALOGCONTINUEGAME"), nullptr);
    // Nothing may be cut before the question is answered, because the answer decides whether the
    // save game is used.
    EXPECT_TRUE(express->started.empty());
    answer("DIALOG_YES_BUTTON");
    EXPECT_EQ(express->started.size(), 1u);
    // Yes keeps the file; the puzzle goes on from it.
    EXPECT_TRUE(std::filesystem::exists(savePath("Csave11")));
}

// No: the save game goes before the puzzle is cut again from the start.
TEST_F(PuzzleSelectTest, NoToTheSaveGameDeletesItBeforeThePuzzleStarts) {
    writeSaveBytes("Csave11", "x");
    progress->bookmarkGameMode = PlayerProgress::kChallengeMode;
    // The bookmark points to the puzzle whose save game is about to be deleted, so it must not
    // outlive the file.
    progress->bookmarkPuzzleIDChallenge = 11;
    // Begins as true, so that the check below cannot pass if the callback is not run.
    bool savedAtStart = true;
    // Runs in the middle of the start and notes whether the file is there at that moment. A look
    // at the disk afterwards could not tell whether the file went before the cut or after it.
    express->onStart = [&] { savedAtStart = std::filesystem::exists(savePath("Csave11")); };
    DialogPuzzleSelect& dialog = openCategory(1);
    clickThumbnail(dialog, 1);
    answer("DIALOG_NO_BUTTON");
    ASSERT_EQ(express->started.size(), 1u);
    EXPECT_FALSE(savedAtStart);
    EXPECT_EQ(progress->bookmarkPuzzleIDChallenge, -1) << "the old bookmark is cleared";
}

TEST_F(PuzzleSelectTest, OkTakesThePreparedPuzzleOffThePlayScreenOfItsMode) {
    DialogPuzzleSelect& dialog = openCategory(0);
    // Set by hand, as if a classic puzzle had been prepared. The challenge resets the screen this
    // mode names, so the express count stays 0.
    context->playMode = GameContext::kClassicPlay;
    clickOn(*static_cast<Sprite*>(dialog.findComponent("OK_BUTTON")));
    EXPECT_EQ(classic->resets, 1);
    EXPECT_EQ(express->resets, 0);
    EXPECT_EQ(context->playMode, GameContext::kNotPlaying);

    // The counts go on from the first half: classic rises from 1 to 2 and express from 0 to 1.
    progress->allLevelsUnlocked = true;
    DialogPuzzleSelectCollection& group = openGroup(0);
    clickOn(*static_cast<Sprite*>(group.findComponent("OK_BUTTON")));
    EXPECT_EQ(classic->resets, 2) << "the collection resets both";
    EXPECT_EQ(express->resets, 1);
}

TEST_F(PuzzleSelectTest, ACollectionPuzzleWithoutASaveGameOpensItsOptions) {
    progress->allLevelsUnlocked = true;
    DialogPuzzleSelectCollection& dialog = openGroup(1);
    clickThumbnail(dialog, 2);
    EXPECT_NE(shown(PuzzleConfigDialog::kDefinition), nullptr);
    // The puzzle is handed over before any start, because the options show a number of pieces that
    // depends on the puzzle's grid.
    EXPECT_EQ(classic->puzzle, dialog.getSelectedPuzzle()) << "the options count its pieces";
    EXPECT_TRUE(classic->started.empty());
    EXPECT_TRUE(express->started.empty());
}

// Continued: the save game says the style and the grid; the group gives the board's place.
TEST_F(PuzzleSelectTest, AContinuedCollectionPuzzleTakesItsStyleAndGridFromItsSaveGame) {
    progress->allLevelsUnlocked = true;
    // The save game holds size 2 and shape 2, unlike the size 4 a start from the options begins
    // with, so the values below show where they came from. Size 2 gives 60 pieces.
    writeClassicSave("Gsave7", 2, 2);
    DialogPuzzleSelectCollection& dialog = openGroup(1);
    clickThumbnail(dialog, 2);
    answer("DIALOG_YES_BUTTON");
    ASSERT_EQ(classic->started.size(), 1u);
    EXPECT_EQ(classic->started[0].pieceSize, 2);
    EXPECT_EQ(classic->started[0].pieceShape, 2);
    EXPECT_EQ(classic->pieceCount, 60);
    EXPECT_EQ(classic->boardOffsetX, 60);
    EXPECT_EQ(classic->boardOffsetY, 70);
    ASSERT_EQ(classic->backgrounds.size(), 1u);
    EXPECT_EQ(classic->backgrounds[0].image,
              ResourceManager::get()->getResource("CAT1_BACKGROUND", kManual))
        << "the save game's own table comes with the cut";
    EXPECT_EQ(progress->bookmarkGameMode, PlayerProgress::kCollectionMode);
    EXPECT_EQ(progress->bookmarkCollectionGroupID, 1);
    // The reverse of a challenge start: here the group is set and the category is -1.
    EXPECT_EQ(progress->bookmarkCategoryID, -1);
}

// A save game the game cannot continue (its header names no play it knows) starts the puzzle
// afresh, through the options, and never reaches a play screen with its values.
TEST_F(PuzzleSelectTest, AContinuedPuzzleWhoseSaveGameIsDamagedStartsAfresh) {
    progress->allLevelsUnlocked = true;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The length is given with each literal, since a string built from the bare literal would end
    // at its first zero byte. The first case is 44 bytes long and fails by its mode; the second is
    // 2 bytes long and fails by its length.
    const Case cases[] = {
        {"a play mode of 7", std::string("\x07\0\0\0", 4) + std::string(40, '\0')},
        {"too short for a header", std::string("\x02\0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSaveBytes("Gsave7", c.bytes);
        DialogPuzzleSelectCollection& dialog = openGroup(1);
        clickThumbnail(dialog, 2);
        // The player is still asked, since the question depends on the file being there. The
        // damage shows when the header is read after Yes.
        answer("DIALOG_YES_BUTTON");
        EXPECT_TRUE(classic->started.empty());
        EXPECT_TRUE(express->started.empty());
        EXPECT_NE(shown(PuzzleConfigDialog::kDefinition), nullptr);
        // The options are dropped and the selection closed before the next case, so that a dialog
        // left from this one cannot satisfy its check.
        collection->discardComponent(PuzzleConfigDialog::kDefinition);
        frames(60);
        clickOn(*static_cast<Sprite*>(dialog.findComponent("OK_BUTTON")));
        frames(60);
    }
}

TEST_F(PuzzleSelectTest, ResumingACollectionPuzzleStartsItOnlyWithItsSaveGame) {
    progress->allLevelsUnlocked = true;
    DialogPuzzleSelectCollection& dialog = openGroup(1);
    // With resume set, pick() does not ask and does not open the options. Without a save game it
    // therefore does nothing but clear the flag.
    dialog.resume = true;
    dialog.pick(2);
    EXPECT_EQ(shown(PuzzleConfigDialog::kDefinition), nullptr);
    EXPECT_EQ(shown("DIALOGCONTINUEGAME"), nullptr);
    EXPECT_FALSE(dialog.resume);
    EXPECT_TRUE(classic->started.empty());

    writeClassicSave("Gsave7", 4, 5);
    // The first pick cleared the flag, so it has to be set again; otherwise the save game would
    // bring up the question.
    dialog.resume = true;
    dialog.pick(2);
    EXPECT_EQ(shown("DIALOGCONTINUEGAME"), nullptr) << "no question";
    EXPECT_EQ(classic->started.size(), 1u);
}

TEST(PuzzlePictures, APictureIsScaledToTheWidthAndCutToTheHeight) {
    Holder<MemoryBuffer32> tall = pixeltest::filledImage(100, 100, 0xFF123456u, false);
    // 100 by 100 scaled to a width of 200 becomes 200 by 200, of which 125 rows are kept. The
    // pixel checked below is the last one of the last row, so the picture has to fill the
    // thumbnail to its corner.
    Holder<MemoryBuffer32> thumbnail = makeCutThumbnail(*tall, 200, 125);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->getWidth(), 200);
    EXPECT_EQ(thumbnail->getHeight(), 125);
    EXPECT_EQ(thumbnail->row(124)[199], 0xFF123456u);
    Holder<MemoryBuffer32> wide = pixeltest::filledImage(400, 100, 0xFF123456u, false);
    // 400 by 100 scaled to a width of 200 becomes 200 by 50, less than the 125 rows asked for. Row
    // 10 lies in the picture and row 100 below it, where the thumbnail has to be filled.
    Holder<MemoryBuffer32> letterbox = makeCutThumbnail(*wide, 200, 125);
    EXPECT_EQ(letterbox->row(10)[100], 0xFF123456u);
    EXPECT_EQ(letterbox->row(100)[100], 0xFF000000u) << "opaque black below the picture";
}

} // namespace
