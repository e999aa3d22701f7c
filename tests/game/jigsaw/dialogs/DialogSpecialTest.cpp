/*
 * Checks how a message dialog drops in from above, is pulled back up by its hand and is then taken
 * off its scene. Each test opens a dialog from the definitions, steps the screen frame by frame
 * and compares the y values it collects with the expected path. Timing is counted in frames, so
 * the number of frames run before a close decides which stage the close falls into: during the
 * drop, at rest or on the way up.
 */
#include "game/jigsaw/dialogs/DialogSpecial.h"

#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The first three differ just in `instant`, which is left out, false and true, so the default is
// tested beside the explicit values.
const char* const kMessages = R"(
    <DialogSpecial id="MESSAGE" x="250" y="200" width="300" height="150"/>
    <DialogSpecial id="MESSAGE_FALSE" x="250" y="200" width="300" height="150" instant="false"/>
    <DialogSpecial id="MESSAGE_INSTANT" x="250" y="200" width="300" height="150" instant="true"/>
    <DialogSpecial id="MESSAGE_OK" x="250" y="200" width="300" height="150">
      <Vector id="components">
        <Button id="1" name="OK_BUTTON" x="10" y="10" image="BUTTON_OK" section="dialogs"/>
      </Vector>
    </DialogSpecial>)";

// Message dialogs of 300 x 150 at (250, 200) on a running game screen, at 16 ms a frame.
class DialogSpecialTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        addPicture(DialogSpecial::kHandImage, DialogSpecial::kHandSection, 20, 40);
        addPicture("BUTTON_OK", "dialogs", 40, 64);
        useDialogs(kMessages);
        game = showScreen();
    }

    DialogSpecial* open(Scene& scene, const std::string& id = "MESSAGE") {
        auto* dialog = asDialogSpecial(scene.getOrCreateComponent(id, true));
        EXPECT_NE(dialog, nullptr) << id;
        scene.addComponent(dialog);
        return dialog;
    }

    // The dialog's y, one entry per frame, until `scene` forgets it (or `limit` frames have
    // run); the frame count, or -1.
    int runUntilForgotten(Scene& scene, DialogSpecial* dialog, int limit = 200) {
        // The holder keeps the dialog alive once the scene lets go of it, because the lambda reads
        // its y on every frame, the last one included.
        Holder<DialogSpecial> keep(dialog);
        const std::string name = dialog->getName();
        return framesUntil(
            [&] {
                ys.push_back(dialog->getY());
                // Compared with the dialog and not with null, so a different dialog stored under
                // the same name also counts as this one being forgotten.
                return scene.getComponent(name) != dialog;
            },
            limit);
    }

    MainPuzzleScreen* game = nullptr;
    std::vector<int> ys;
};

TEST_F(DialogSpecialTest, ItDropsInFromAboveUnlessItIsInstant) {
    struct Case {
        const char* id;
        bool drops;
    };
    for (const Case& c :
         {Case{"MESSAGE", true}, Case{"MESSAGE_FALSE", true}, Case{"MESSAGE_INSTANT", false}}) {
        SCOPED_TRACE(c.id);
        DialogSpecial* dialog = open(*game, c.id);
        EXPECT_EQ(dialog->getHand()->getX(), 150) << "held in the middle";
        EXPECT_EQ(dialog->getHand()->getY(), DialogSpecial::kHandY);
        frames(1);
        // The first frame writes the start of the drop, one dialog height (150) above the screen.
        // The next 19 frames add 19 x 16 = 304 ms, by which time the drop has ended.
        EXPECT_EQ(dialog->getY(), c.drops ? -150 : 200);
        frames(19);
        EXPECT_EQ(dialog->getY(), 200);
        EXPECT_FALSE(dialog->hasActions());
        game->discardComponent(c.id);
    }
}

TEST_F(DialogSpecialTest, ItsOkButtonClosesItWithoutFurtherWiring) {
    DialogSpecial* dialog = open(*game, "MESSAGE_OK");
    frames(25);
    // The button's corner is at (250 + 10, 200 + 10) = (260, 210) once the dialog has dropped, so
    // this point lies inside it. The 25 frames before are needed for that.
    press(270, 215);
    messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(270, 215));
    frames(1);
    EXPECT_TRUE(dialog->usesBuffer()) << "the click started the pull";
    EXPECT_NE(runUntilForgotten(*game, dialog), -1);
}

TEST_F(DialogSpecialTest, ClosingPullsItUpAndOutAndThenLiftsTheDimming) {
    game->showDimOverlay();
    Holder<DialogSpecial> dialog(open(*game));
    frames(30);
    DialogSpecial::close(dialog.get());
    EXPECT_TRUE(dialog->usesBuffer()) << "drawn as one picture on the way out";

    // Held here because the screen gives up its overlay during the close, and the overlay's parent
    // and alpha are read afterwards.
    Holder<Sprite> overlay(game->getDimOverlay());
    const int closing = framesUntil(
        [&] {
            ys.push_back(dialog->getY());
            return game->getDimOverlay() == nullptr;
        },
        100);
    // The hand tugs it down over 300 ms while it waits, then it goes up over 300 ms.
    EXPECT_EQ(closing, 40);
    EXPECT_EQ(dialog->getHand()->getY(), DialogSpecial::kHandY + DialogSpecial::kTugDistance);
    // Index 19 is the twentieth frame, the end of the tug: the dialog has not moved yet. The other
    // 20 of the 40 frames carry it up.
    EXPECT_EQ(ys[19], 200);
    EXPECT_EQ(ys.back(), -150);
    EXPECT_EQ(game->getComponent("MESSAGE"), nullptr);
    EXPECT_NE(overlay->getParent(), nullptr) << "the overlay fades out from here";
    EXPECT_EQ(overlay->getAlpha(), MainPuzzleScreen::kDimAlpha);
}

// Only the game's screens have an overlay to lift: on any other scene the close must not take
// the scene for one.
TEST_F(DialogSpecialTest, OnAnotherKindOfSceneTheCloseOnlyRemovesTheDialog) {
    auto* plain = new Scene();
    manager->registerScene("PLAIN", plain);
    manager->setNextScene(plain);
    frames(2);
    DialogSpecial* dialog = open(*plain);
    frames(30);
    DialogSpecial::close(dialog);
    EXPECT_EQ(runUntilForgotten(*plain, dialog), 40);
    EXPECT_FALSE(plain->containsComponent(dialog));
}

TEST_F(DialogSpecialTest, ADoubleClosePullsFromWhereItIsAndRemovesOnce) {
    DialogSpecial* dialog = open(*game);
    frames(30);
    DialogSpecial::close(dialog);
    // 20 frames of tug and 5 of the pull, so the second close meets a dialog already on its way
    // up.
    frames(25);
    const int from = dialog->getY();
    ASSERT_LT(from, 200);
    DialogSpecial::close(dialog);
    frames(1);
    EXPECT_EQ(dialog->getY(), from) << "the second pull starts where the first one was";
    ASSERT_NE(runUntilForgotten(*game, dialog), -1);
    // Read backwards the values rise, so in time y falls or stays: the second close does not bring
    // the dialog down again.
    EXPECT_TRUE(std::is_sorted(ys.rbegin(), ys.rend()));

    DialogSpecial* fresh = open(*game);
    // Well over the 40 frames a close takes, so a removal left over from the second close would
    // have hit the new dialog of the same name by now.
    frames(100);
    EXPECT_EQ(game->getComponent("MESSAGE"), fresh);
}

TEST_F(DialogSpecialTest, AClosedDuringItsDropDialogGoesStraightBackUp) {
    DialogSpecial* dialog = open(*game);
    frames(8);
    const int reached = dialog->getY();
    ASSERT_LT(reached, 200);
    DialogSpecial::close(dialog);
    ASSERT_NE(runUntilForgotten(*game, dialog), -1);
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), reached) << "the drop does not go on";
}

} // namespace
