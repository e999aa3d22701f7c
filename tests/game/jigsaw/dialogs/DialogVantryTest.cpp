#include "game/jigsaw/dialogs/DialogVantry.h"

#include "framework/core/actions/CallbackAction.h"
#include "game/jigsaw/dialogs/DialogRemoval.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The question "DIALOGQUIT" of 400 x 300 at (200, 150) on a running game screen, at 16 ms a
// frame; its hand is 20 x 40, so it rests at (320, -20) on the dialog.
class DialogVantryTest : public jigsawtest::GameScreenFixture {
protected:
    static constexpr int kHome = 200;
    static constexpr int kHandX = 320;

    void SetUp() override {
        GameScreenFixture::SetUp();
        addPicture(DialogVantry::kHandImage, DialogVantry::kHandSection, 20, 40);
        useDialogs(R"(<DialogVantry id="DIALOGQUIT" x="200" y="150" width="400" height="300"/>
                      <Dialog id="PLAIN" x="10" y="10" width="50" height="50"/>)");
        game = showScreen();
    }

    DialogVantry* open() {
        auto* dialog = asDialogVantry(game->getOrCreateComponent("DIALOGQUIT", true));
        EXPECT_NE(dialog, nullptr);
        game->addComponent(dialog);
        return dialog;
    }

    bool stored(const GameNode* dialog) const { return game->getComponent("DIALOGQUIT") == dialog; }

    // The dialog's and the hand's x, one entry per frame, until the dialog is forgotten by the
    // screen (or `limit` frames have run); the frame count, or -1.
    int runUntilForgotten(DialogVantry* dialog, int limit = 200) {
        Holder<DialogVantry> keep(dialog);
        return framesUntil(
            [&] {
                xs.push_back(dialog->getX());
                handXs.push_back(dialog->getHand()->getX());
                return !stored(dialog);
            },
            limit);
    }

    MainPuzzleScreen* game = nullptr;
    std::vector<int> xs;
    std::vector<int> handXs;
};

TEST_F(DialogVantryTest, ItSlidesInFromTheRightAndTheHandPokesItThenLeaves) {
    DialogVantry* dialog = open();
    EXPECT_EQ(dialog->getHand()->getX(), kHandX);
    EXPECT_EQ(dialog->getHand()->getY(), -20);
    EXPECT_TRUE(dialog->isActive()) << "it hears the player while it slides in";

    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        xs.push_back(dialog->getX());
        handXs.push_back(dialog->getHand()->getX());
    }
    EXPECT_EQ(xs.front(), kScreenWidth) << "from the right edge of the screen";
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()));
    // 300 ms at 16 ms a frame: the twentieth frame writes the end.
    EXPECT_EQ(xs[18], 224);
    EXPECT_EQ(xs[19], kHome);
    // The hand rides in with the dialog, then pokes 20 pixels left over 70 ms and jumps back
    // to leave to the right over 500 ms.
    EXPECT_TRUE(
        std::all_of(handXs.begin(), handXs.begin() + 20, [](int x) { return x == kHandX; }));
    const auto poke = std::min_element(handXs.begin(), handXs.end());
    EXPECT_EQ(*poke, 301);
    EXPECT_EQ(poke - handXs.begin(), 23);
    EXPECT_EQ(handXs[24], kHandX) << "the leave starts from the resting place";
    EXPECT_LT(handXs[55], kHandX + 800);
    EXPECT_EQ(handXs[56], kHandX + 800);
    EXPECT_FALSE(dialog->getHand()->hasActions());
}

TEST_F(DialogVantryTest, ClosingBringsTheHandBackThenSlidesTheDialogOutAndForgetsIt) {
    DialogVantry* dialog = open();
    frames(60);
    DialogVantry::close(dialog);
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(runUntilForgotten(dialog), 40);
    // The hand comes in from the right over 300 ms while the dialog waits, then both leave.
    EXPECT_EQ(handXs.front(), kScreenWidth);
    EXPECT_EQ(handXs[19], kHandX);
    EXPECT_EQ(xs[19], kHome);
    EXPECT_EQ(xs.back(), kScreenWidth);
    EXPECT_FALSE(game->containsComponent(dialog));

    // The next opening makes a new dialog from the definition.
    EXPECT_NE(open(), dialog);
}

TEST_F(DialogVantryTest, ADoubleCloseSlidesOutOnceAndRemovesOnce) {
    Holder<DialogVantry> dialog(open());
    frames(60);
    DialogVantry::close(dialog.get(), nullptr);
    frames(3);
    DialogVantry::close(dialog.get(), nullptr);
    EXPECT_EQ(runUntilForgotten(dialog.get()), 37);
    EXPECT_TRUE(std::is_sorted(handXs.rbegin(), handXs.rend())) << "the hand comes back once";
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << "the dialog slides out once";

    // A late close of the old dialog finds nothing to remove: the fresh one under its name stays.
    DialogVantry* fresh = open();
    DialogVantry::close(dialog.get());
    frames(100);
    EXPECT_TRUE(stored(fresh));
    EXPECT_TRUE(game->containsComponent(fresh));
}

// The hand waits for the slide-in to end while the close waits for the hand: without care the
// two wait on each other for ever and the modal question never goes.
TEST_F(DialogVantryTest, AClosedDuringTheSlideInDialogSlidesOutFromWhereItWouldStop) {
    DialogVantry* dialog = open();
    frames(5);
    DialogVantry::close(dialog);
    const int closing = runUntilForgotten(dialog);
    ASSERT_NE(closing, -1) << "never removed";
    EXPECT_LE(closing, 41);
    // It goes on to its place while the hand comes back, then slides out from there.
    const auto turn = std::min_element(xs.begin(), xs.end());
    EXPECT_EQ(*turn, kHome);
    EXPECT_TRUE(std::is_sorted(xs.begin(), turn + 1, std::greater<>()));
    EXPECT_TRUE(std::is_sorted(turn, xs.end()));
    // 600 pixels in 300 ms is at most 33 a frame: the way out has no jump in it.
    EXPECT_TRUE(std::adjacent_find(turn, xs.end(), [](int a, int b) { return b - a > 33; }) ==
                xs.end());
    EXPECT_EQ(xs.back(), kScreenWidth);
}

TEST_F(DialogVantryTest, AClosedWhileTheHandLeavesDialogLetsTheHandFinishFirst) {
    DialogVantry* dialog = open();
    frames(30);
    DialogVantry::close(dialog);
    ASSERT_NE(runUntilForgotten(dialog), -1);
    // The frame that ends the hand's leave starts its way back, so its last place is not seen.
    const auto farthest = std::max_element(handXs.begin(), handXs.end());
    EXPECT_GT(*farthest, kHandX + 780) << "the hand left the screen first";
    EXPECT_EQ(*(farthest + 1), kScreenWidth) << "then comes in from the right";
    const std::size_t back =
        static_cast<std::size_t>(std::find(handXs.begin(), handXs.end(), kHandX) - handXs.begin());
    ASSERT_LT(back, xs.size());
    EXPECT_EQ(xs[back], kHome) << "the dialog stays until the hand is back";
    EXPECT_EQ(xs.back(), kScreenWidth);
}

TEST_F(DialogVantryTest, RemovedByTheCallbackItIsShownAgainAsItWas) {
    DialogVantry* dialog = open();
    frames(60);
    dialog->setAlpha(77);
    dialog->runAction(new CallbackAction(dialog, &removeDialogCallback));
    frames(1);
    EXPECT_FALSE(game->containsComponent(dialog));
    EXPECT_EQ(dialog->getParent(), nullptr) << "gone from the screen";
    EXPECT_TRUE(stored(dialog));

    EXPECT_EQ(open(), dialog);
    EXPECT_EQ(dialog->getAlpha(), 77);
    frames(1);
    EXPECT_EQ(dialog->getX(), kScreenWidth) << "and it slides in again";

    removeDialogCallback(dialog);
    removeDialogCallback(nullptr);
    EXPECT_FALSE(game->containsComponent(dialog));
    EXPECT_TRUE(stored(dialog));
}

TEST_F(DialogVantryTest, ClosersOfAnythingElseRemoveItAtOnce) {
    // A plain dialog found by name, and a sliding one the screen does not show.
    GameNode* plain = game->getOrCreateComponent("PLAIN", true);
    game->addComponent(plain);
    DialogVantry::close(plain);
    EXPECT_EQ(game->getComponent("PLAIN"), nullptr);
    EXPECT_FALSE(game->containsComponent(plain));

    auto* hidden = asDialogVantry(game->getOrCreateComponent("DIALOGQUIT", true));
    DialogVantry::close(hidden);
    EXPECT_EQ(game->getComponent("DIALOGQUIT"), nullptr);

    // The message dialog's closer does the same with a sliding dialog.
    DialogVantry* sliding = open();
    DialogSpecial::close(sliding);
    EXPECT_EQ(game->getComponent("DIALOGQUIT"), nullptr);

    DialogVantry::close(nullptr);
    DialogSpecial::close(nullptr);
    frames(2);
}

} // namespace
