/*
 * Drives the puzzle options dialog on the collection screen, from what a player's progress lets it
 * offer to what Start hands to a play screen. A test first sets the progress, then calls open(),
 * since the dialog takes its choices from the progress when it is opened. Clicks and handler calls
 * change the choice. Start writes it back to the progress and starts the classic or express
 * screen, whose recorded starts are then checked, while Cancel leaves the saved choice alone. The
 * last tests follow the dialog's two input groups, which must leave the scene's input handler with
 * the dialog.
 */
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"

#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/shell/buttons/ImageSlider.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "tests/game/shell/screens/ModeScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using shelltest::ModeScreenFixture;

// Switches are 30 x 30, buttons 40 x 20; the classic panel's switches and the express panel's
// lie on the same places.
const char* const kOptionsDialog = R"(
    <PuzzleConfigDialog id="DIALOGPUZZLECONFIG" x="20" y="25" width="760" height="550">
        <Vector id="components">
            <ImageSlider id="1" name="backGroundslider" x="50" y="150" bgimage="FRAME" section="t">
                <Sprite id="slidesprite" x="12" y="12" image="SLIDES" section="t" framecount="9"/>
                <Button id="buttonleft" x="80" y="210" image="ARROW" section="t"/>
                <Button id="buttonright" x="160" y="210" image="ARROW" section="t"/>
            </ImageSlider>
            <Sprite id="2" name="PUZZLE_IMAGE" x="40" y="37"/>
            <Button id="3" name="SIZEBUTTON_LEFT" x="400" y="120" image="ARROW" section="t"/>
            <Label id="4" name="SIZE_LABEL" x="450" y="130" text="%d pieces"/>
            <Button id="5" name="SIZEBUTTON_RIGHT" x="620" y="120" image="ARROW" section="t"/>
            <Switch id="6" name="SHAPE1_SWITCH" x="510" y="180" image="SWITCH" section="t" groupid="71" tooltip="TIP"/>
            <Switch id="7" name="SHAPE2_SWITCH" x="590" y="180" image="SWITCH" section="t" groupid="71" tooltip="TIP"/>
            <Switch id="8" name="CLASSIC_SWITCH" x="510" y="250" image="SWITCH" section="t" groupid="72" tooltip="TIP"/>
            <Switch id="9" name="EXPRESS_SWITCH" x="590" y="250" image="SWITCH" section="t" groupid="72" tooltip="TIP"/>
            <Panel id="10" name="PANEL_LEFT" x="400" y="330">
                <Vector id="components">
                    <Switch id="1" name="ROTATE_SWITCH" x="20" y="10" image="SWITCH" section="t" tooltip="TIP"/>
                    <Switch id="2" name="EXTRA_BORDER_SWITCH" x="20" y="50" image="SWITCH" section="t" tooltip="TIP"/>
                    <Switch id="3" name="DUMMY_PIECES_SWITCH" x="20" y="90" image="SWITCH" section="t" tooltip="TIP"/>
                </Vector>
            </Panel>
            <Panel id="11" name="PANEL_RIGHT" x="400" y="330">
                <Vector id="components">
                    <Switch id="1" name="ROTATE_SWITCH_R" x="20" y="10" image="SWITCH" section="t" tooltip="TIP"/>
                    <Switch id="2" name="EXTRA_BORDER_SWITCH_R" x="20" y="50" image="SWITCH" section="t" tooltip="TIP"/>
                </Vector>
            </Panel>
            <Button id="12" name="START_BUTTON" x="230" y="470" image="ARROW" section="t"/>
            <Button id="13" name="CANCEL_BUTTON" x="410" y="470" image="ARROW" section="t"/>
        </Vector>
    </PuzzleConfigDialog>)";

// The selection is set up by hand for one group instead of by a click on a tile, so the tests
// begin right at the options. The progress pointer refers to the current player's data; changes
// made through it before open() decide what the dialog offers.
class PuzzleConfigDialogTest : public ModeScreenFixture {
protected:
    std::string extraDialogs() const override { return kOptionsDialog; }

    void SetUp() override {
        addPicture("FRAME", "t", 280, 200);
        // The sheets hold their frames one below the other: nine slides of 176 rows make 1584,
        // four button frames of 20 rows make 80, and eight switch frames of 30 rows make 240. A
        // change of a height here changes the size of the widget and so where a click lands.
        addPicture("SLIDES", "t", 256, 9 * 176);
        addPicture("ARROW", "t", 40, 80);
        addPicture("SWITCH", "t", 30, 240);
        ModeScreenFixture::SetUp();
        // This text is what tipped() looks for, so it must match the tooltip key that the switches
        // in the definition carry.
        setText("TIP", u"[tip]");
        progress = &addPlayer();
        progress->firstTimeCollection = false;
        progress->allLevelsUnlocked = false;
        collection->firstEntry = false;
        show(collection);
        settle();
        selection = collection->getSelectDialog();
        // The group has index 1 and five puzzles, so its third puzzle has the number 1 * 5 + 2 =
        // 7. The four numbers are the tile's rectangle.
        selection->setup(*findCollection()->collectionGroups[1], 10, 10, 110, 75);
    }

    // The options for group 1's third puzzle (puzzle 7), shown and settled.
    PuzzleConfigDialog& open() {
        classic->puzzle = selection->getSelectedPuzzle();
        // The dialog is fetched before pick(2) opens it, so that the test holds the very dialog
        // that is shown; the first test checks this with containsComponent(). Once a dialog has
        // been closed and dropped, the same call makes a new one.
        auto* dialog =
            getOrCreateDialog<PuzzleConfigDialog>(*collection, PuzzleConfigDialog::kDefinition);
        EXPECT_NE(dialog, nullptr);
        selection->pick(2);
        // Sixty frames let the opening run out; a click before that could miss the switches.
        frames(60);
        return *dialog;
    }
    Switch& option(PuzzleConfigDialog& dialog, const char* name) {
        return *findComponentOf<Switch>(dialog, name);
    }
    Button& button(PuzzleConfigDialog& dialog, const char* name) {
        return *findComponentOf<Button>(dialog, name);
    }
    std::u16string sizeText(PuzzleConfigDialog& dialog) { return dialog.getSizeLabel()->getText(); }
    // Compares the pointers and reads nothing through them, so it can also be asked about a group
    // whose dialog is already gone.
    bool hasGroup(const InputListenerGroup* group) const {
        const auto& groups = collection->getInputHandler()->groups();
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    }
    // A locked switch has no tooltip at all, so the pointer is tested before the text is compared.
    bool tipped(const Switch& option) const {
        return option.getTooltip() && *option.getTooltip() == u"[tip]";
    }

    PlayerProgress* progress = nullptr;
    DialogPuzzleSelectCollection* selection = nullptr;
};

TEST_F(PuzzleConfigDialogTest, ANewPlayerMayOnlyPlayThirtyRoundPiecesInClassicOnTheFirstTable) {
    PuzzleConfigDialog& dialog = open();
    ASSERT_TRUE(collection->containsComponent(&dialog));
    EXPECT_EQ(sizeText(dialog), u"30 pieces");
    // The smallest and the largest size are both 4 for a new player, which leaves no step in
    // either direction.
    EXPECT_FALSE(button(dialog, PuzzleConfigDialog::kFewerPieces).isButtonEnabled());
    EXPECT_FALSE(button(dialog, PuzzleConfigDialog::kMorePieces).isButtonEnabled());
    for (const char* name : {PuzzleConfigDialog::kClassicRotate, PuzzleConfigDialog::kExpressRotate,
                             PuzzleConfigDialog::kClassicBorder, PuzzleConfigDialog::kExpressBorder,
                             PuzzleConfigDialog::kDecoys, PuzzleConfigDialog::kZigZagShape,
                             PuzzleConfigDialog::kExpressStyle}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(option(dialog, name).isSwitchEnabled());
        EXPECT_EQ(option(dialog, name).getTooltip(), nullptr) << "no tooltip while locked";
    }
    EXPECT_TRUE(option(dialog, PuzzleConfigDialog::kKnobShape).isChecked());
    EXPECT_TRUE(option(dialog, PuzzleConfigDialog::kClassicStyle).isChecked());
    EXPECT_TRUE(tipped(option(dialog, PuzzleConfigDialog::kClassicStyle)));
    EXPECT_TRUE(dialog.findComponent(PuzzleConfigDialog::kClassicPanel)->isVisible());
    EXPECT_FALSE(dialog.findComponent(PuzzleConfigDialog::kExpressPanel)->isVisible());
    ImageSlider& slider = *dialog.getSlider();
    // The slider has one slide more than the index of the last unlocked background, here 0 + 1.
    EXPECT_EQ(slider.getSlideCount(), 1);
    EXPECT_EQ(slider.getCurrent(), 0);
    ASSERT_NE(dialog.getPicture()->getImage(), nullptr);
    EXPECT_EQ(dialog.getPicture()->getImage()->getWidth(), 200);
    // The definition lists the picture beside the slider, as a component of the dialog. The dialog
    // moves it under the slider, so its parent is no longer the dialog.
    EXPECT_EQ(dialog.getPicture()->getParent(), &slider) << "over the background it shows on";
}

TEST_F(PuzzleConfigDialogTest,
       EverythingUnlockedOpensEveryOptionAllNineTablesAndTheSmallestPieces) {
    progress->allLevelsUnlocked = true;
    // Starting from size 2, one press is enough to reach the smallest size, 1, which cuts this
    // puzzle into 108 pieces.
    progress->savedConfigPieceSize = 2;
    PuzzleConfigDialog& dialog = open();
    for (const char* name : {PuzzleConfigDialog::kClassicRotate, PuzzleConfigDialog::kExpressRotate,
                             PuzzleConfigDialog::kClassicBorder, PuzzleConfigDialog::kExpressBorder,
                             PuzzleConfigDialog::kDecoys, PuzzleConfigDialog::kZigZagShape,
                             PuzzleConfigDialog::kExpressStyle}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(option(dialog, name).isSwitchEnabled());
        EXPECT_TRUE(tipped(option(dialog, name)));
    }
    EXPECT_EQ(dialog.getSlider()->getSlideCount(), 9);
    // The slide count alone would not show that a slide in the middle is open, so each of the nine
    // is asked.
    for (int slide = 0; slide < 9; ++slide) {
        EXPECT_TRUE(dialog.getSlider()->isUnlocked(slide));
    }
    EXPECT_EQ(dialog.getMinimumPieceSize(), 1);
    PuzzleConfigDialog::onSizeButton(&dialog, &button(dialog, PuzzleConfigDialog::kMorePieces));
    EXPECT_EQ(sizeText(dialog), u"108 pieces");
}

TEST_F(PuzzleConfigDialogTest, TheSizeButtonsStepWithinWhatIsUnlockedAndCountThePieces) {
    // A smaller size number means more pieces: 4 gives 30, 3 gives 40 and 2 gives 60. With a
    // minimum of 2 the player has these three steps.
    progress->minPieceSizeUnlocked = 2;
    PuzzleConfigDialog& dialog = open();
    Button& more = button(dialog, PuzzleConfigDialog::kMorePieces);
    Button& fewer = button(dialog, PuzzleConfigDialog::kFewerPieces);
    EXPECT_TRUE(more.isButtonEnabled());
    EXPECT_FALSE(fewer.isButtonEnabled());
    std::vector<std::u16string> shown;
    // Three presses for two possible steps: 4 goes to 3, then to 2, and the third press stays at
    // 2. The handler is called directly, so the disabled state of the button cannot stop the third
    // press; the handler has to hold the limit itself.
    for (int step = 0; step < 3; ++step) {
        PuzzleConfigDialog::onSizeButton(&dialog, &more);
        shown.push_back(sizeText(dialog));
    }
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"40 pieces", u"60 pieces", u"60 pieces"}));
    EXPECT_FALSE(more.isButtonEnabled());
    EXPECT_EQ(dialog.getPieceSize(), 2);
    // Back from 2 over 3 to 4, the largest size, where the two buttons swap their states.
    PuzzleConfigDialog::onSizeButton(&dialog, &fewer);
    PuzzleConfigDialog::onSizeButton(&dialog, &fewer);
    EXPECT_EQ(sizeText(dialog), u"30 pieces");
    EXPECT_FALSE(fewer.isButtonEnabled());
    EXPECT_TRUE(more.isButtonEnabled());
}

// A size or table saved that the player may not choose (any more) is not offered.
TEST_F(PuzzleConfigDialogTest, ASavedSizeOrTableOutOfReachIsBroughtWithinIt) {
    // Size 0 is below the minimum of 4 that this player has, so the dialog opens with 4.
    progress->savedConfigPieceSize = 0;
    progress->savedConfigBackground = 1; // within the slides, but locked
    progress->backgroundUnlocked = {true, false, true, false, false, false, false, false, false};
    PuzzleConfigDialog& dialog = open();
    EXPECT_EQ(dialog.getPieceSize(), 4);
    EXPECT_EQ(sizeText(dialog), u"30 pieces");
    // The last unlocked table has index 2, so there are three slides, and the locked table 1 keeps
    // its place among them. Slide numbers therefore stay equal to background indexes.
    EXPECT_EQ(dialog.getSlider()->getSlideCount(), 3);
    EXPECT_EQ(dialog.getSlider()->getCurrent(), 0);
    // Starting without touching an option shows that the corrected values are the ones used: 0
    // replaces the saved 1 in the progress and goes to the play screen too.
    PuzzleConfigDialog::onStart(&dialog, nullptr);
    EXPECT_EQ(progress->savedConfigBackground, 0);
    ASSERT_EQ(classic->started.size(), 1u);
    EXPECT_EQ(classic->started[0].backgroundIndex, 0);
    EXPECT_EQ(classic->started[0].pieceSize, 4);
}

// Express chosen: the express switches go to the express screen, the decoy switch of the hidden
// classic panel too, and the player's nine saved values come up again next time.
TEST_F(PuzzleConfigDialogTest, AnExpressStartPreparesTheExpressScreenAndIsRemembered) {
    progress->allLevelsUnlocked = true;
    // This sets the decoy switch before the dialog opens. The express panel has no such switch, so
    // the value can reach the express screen only from the classic panel.
    progress->savedConfigDummyPieces = true;
    PuzzleConfigDialog& dialog = open();
    // Express has to be chosen first. Its rotate switch lies on the classic one, and before the
    // change of style a click there would reach the classic switch.
    clickOn(option(dialog, PuzzleConfigDialog::kExpressStyle));
    EXPECT_TRUE(dialog.findComponent(PuzzleConfigDialog::kExpressPanel)->isVisible());
    clickOn(option(dialog, PuzzleConfigDialog::kExpressRotate));
    clickOn(option(dialog, PuzzleConfigDialog::kZigZagShape));
    // One step from 4 to 3, which is why 40 pieces are expected when the dialog is opened again.
    PuzzleConfigDialog::onSizeButton(&dialog, &button(dialog, PuzzleConfigDialog::kMorePieces));
    dialog.getSlider()->showSlide(6);
    clickOn(button(dialog, PuzzleConfigDialog::kStartButton));

    EXPECT_GE(classic->resets, 1) << "the classic screen counted the pieces; it lets them go";
    ASSERT_EQ(express->started.size(), 1u);
    const PuzzleOptions& options = express->started[0];
    EXPECT_TRUE(options.rotation);
    // The border was not clicked and was not saved as chosen, so it stays off although decoys are
    // on.
    EXPECT_FALSE(options.extraBorder);
    EXPECT_TRUE(options.decoys);
    EXPECT_EQ(options.pieceSize, 3);
    EXPECT_EQ(options.backgroundIndex, 6);
    EXPECT_EQ(options.pieceShape, 2);
    // The board's place is no choice of the player; it comes from the collection group.
    EXPECT_EQ(express->boardOffsetX, 60);
    EXPECT_EQ(context->playMode, GameContext::kExpressPlay);

    EXPECT_EQ(progress->savedConfigBackground, 6);
    // Classic and express keep separate saved values for rotation and border. The click on the
    // express rotate switch must not turn up in the classic value, or a later classic game would
    // begin with it.
    EXPECT_FALSE(progress->savedConfigRotation);
    EXPECT_FALSE(progress->savedConfigExtraBorder);
    EXPECT_TRUE(progress->savedConfigRotationExpress);
    EXPECT_FALSE(progress->savedConfigExtraBorderExpress);
    EXPECT_TRUE(progress->savedConfigDummyPieces);
    EXPECT_FALSE(progress->savedConfigClassic);
    EXPECT_EQ(progress->savedConfigPieceSize, 3);
    EXPECT_EQ(progress->savedConfigPieceShape, 2);
    // Writing the player clears the modified mark, so false here means that the choice has been
    // saved and not just changed in memory.
    EXPECT_FALSE(PlayerManager::get()->getCurrentPlayer()->isModified()) << "written";

    // The close needs frames to run out. The scene then no longer knows the dialog, and open()
    // below has to build it anew, so what it shows can come only from the saved progress.
    frames(60);
    EXPECT_EQ(collection->getComponent(PuzzleConfigDialog::kDefinition), nullptr) << "closed";
    PuzzleConfigDialog& again = open();
    EXPECT_NE(&again, &dialog);
    EXPECT_TRUE(option(again, PuzzleConfigDialog::kExpressStyle).isChecked());
    EXPECT_TRUE(option(again, PuzzleConfigDialog::kExpressRotate).isChecked());
    EXPECT_TRUE(option(again, PuzzleConfigDialog::kZigZagShape).isChecked());
    // The two shape switches share a group id, so the zigzag shape being on must leave the knob
    // shape off.
    EXPECT_FALSE(option(again, PuzzleConfigDialog::kKnobShape).isChecked());
    EXPECT_EQ(again.getSlider()->getCurrent(), 6);
    EXPECT_EQ(sizeText(again), u"40 pieces");
}

TEST_F(PuzzleConfigDialogTest, CancelChangesNothingOfTheSavedChoice) {
    progress->allLevelsUnlocked = true;
    // A copy, not a reference: the comparison below needs the values from before the dialog was
    // opened.
    const PlayerProgress before = *progress;
    PuzzleConfigDialog& dialog = open();
    clickOn(option(dialog, PuzzleConfigDialog::kClassicRotate));
    clickOn(option(dialog, PuzzleConfigDialog::kExpressStyle));
    PuzzleConfigDialog::onSizeButton(&dialog, &button(dialog, PuzzleConfigDialog::kMorePieces));
    // Opening the dialog may already have reset the classic screen, so the test counts from here
    // and expects exactly one reset from Cancel.
    const int resets = classic->resets;
    clickOn(button(dialog, PuzzleConfigDialog::kCancelButton));
    EXPECT_EQ(classic->resets, resets + 1);
    // The classic screen was given the puzzle to count its pieces. Cancel must take it away again,
    // or the screen would hold on to a puzzle nobody plays.
    EXPECT_EQ(classic->puzzle, nullptr);
    EXPECT_TRUE(classic->started.empty());
    EXPECT_TRUE(express->started.empty());
    EXPECT_EQ(progress->savedConfigRotation, before.savedConfigRotation);
    EXPECT_EQ(progress->savedConfigClassic, before.savedConfigClassic);
    EXPECT_EQ(progress->savedConfigPieceSize, before.savedConfigPieceSize);
    EXPECT_EQ(progress->savedConfigBackground, before.savedConfigBackground);
}

// Only the panel shown hears the player: with express chosen, the classic switches are deaf.
TEST_F(PuzzleConfigDialogTest, OnlyTheChosenStylesSwitchesHearThePlayer) {
    progress->allLevelsUnlocked = true;
    PuzzleConfigDialog& dialog = open();
    // Both groups are listed from the start, even while one panel is hidden. Being listed
    // therefore does not tell which group hears the player; the clicks below do.
    EXPECT_TRUE(hasGroup(dialog.getClassicGroup()));
    EXPECT_TRUE(hasGroup(dialog.getExpressGroup()));
    Switch& classicRotate = option(dialog, PuzzleConfigDialog::kClassicRotate);
    // With classic chosen the click turns this switch on. If the hidden switch still heard the
    // later click at the same place, that click would turn it off again.
    clickOn(classicRotate);
    EXPECT_TRUE(classicRotate.isChecked());
    clickOn(option(dialog, PuzzleConfigDialog::kExpressStyle));
    // The express panel's switch lies where the classic one does.
    clickOn(classicRotate);
    EXPECT_TRUE(classicRotate.isChecked()) << "hidden, and deaf";
    EXPECT_TRUE(option(dialog, PuzzleConfigDialog::kExpressRotate).isChecked());
}

TEST_F(PuzzleConfigDialogTest, ClosedTheOptionGroupsAreGoneFromTheInputHandler) {
    PuzzleConfigDialog& dialog = open();
    // The pointers are taken while the dialog is there, since its getters cannot be asked once it
    // is closed and gone.
    const InputListenerGroup* classicGroup = dialog.getClassicGroup();
    const InputListenerGroup* expressGroup = dialog.getExpressGroup();
    clickOn(button(dialog, PuzzleConfigDialog::kCancelButton));
    frames(60);
    EXPECT_EQ(collection->getComponent(PuzzleConfigDialog::kDefinition), nullptr);
    EXPECT_FALSE(hasGroup(classicGroup));
    EXPECT_FALSE(hasGroup(expressGroup));
}

// A dialog that goes while the scene still lists its groups must take them along.
TEST_F(PuzzleConfigDialogTest, ADialogThatGoesTakesItsGroupsOutOfTheInputHandler) {
    // This dialog is held by the test and is never opened as a component of the scene. enter()
    // alone puts its groups into the input handler, and no close runs before it goes, so its
    // destruction has to take them out.
    Holder<PuzzleConfigDialog> dialog = make<PuzzleConfigDialog>(PuzzleConfigDialog::kDefinition);
    dialog->enter();
    const InputListenerGroup* classicGroup = dialog->getClassicGroup();
    const InputListenerGroup* expressGroup = dialog->getExpressGroup();
    ASSERT_TRUE(hasGroup(classicGroup));
    dialog.reset();
    EXPECT_FALSE(hasGroup(classicGroup));
    EXPECT_FALSE(hasGroup(expressGroup));
    // Frames after the dialog is gone would run into a dangling group if the scene still had one
    // in its list.
    frames(2);
}

} // namespace
