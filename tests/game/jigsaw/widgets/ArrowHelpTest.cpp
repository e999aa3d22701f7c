/*
 * Takes a help bubble and its arrow through their life on a running screen: the wait, the arrow
 * sliding in, the bubble widening, the text appearing, and the closing by time, by click or by
 * call. Durations are measured by counting frames until a condition holds and multiplying by 16
 * ms. Helps are built from the dialog definitions the fixture loads, and a Holder keeps each one
 * readable after its scene lets it go. A second fixture clicks a menu's switch through the window
 * messages and compares the state of the panel it moves.
 */
#include "game/jigsaw/widgets/ArrowHelp.h"

#include "framework/widgets/text/Label.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/MenuPanel.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {

// Builds the definition of one help with its text label and its arrow. The tray id counts the
// quarter turns of the arrow: 0 leaves it as drawn, 2 turns it half round.
std::string help(const char* id, int trayId) {
    return std::string("<ArrowHelp id=\"") + id +
           "\" x=\"300\" y=\"200\" width=\"200\" height=\"80\" trayid=\"" + std::to_string(trayId) +
           "\"><Vector id=\"components\">"
           "<Label id=\"1\" name=\"HELP_TEXT\" x=\"10\" y=\"10\" width=\"180\" height=\"40\"/>"
           "<Sprite id=\"2\" name=\"ARROW\" x=\"-40\" y=\"-40\" width=\"40\" height=\"40\"/>"
           "</Vector></ArrowHelp>";
}

// Helps of 200 x 80 at (300, 200) on a running game screen, 16 ms a frame; their 40 x 40
// arrow's corner lies at (-40, -40) of the bubble.
class ArrowHelpTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        useDialogs(help("HELP_TOPRIGHT", 0) + help("HELP_BOTTOMLEFT", 2));
        game = showScreen();
    }
    // Creates the help from its definition, sets its delay and then adds it to the scene. Without
    // a scene it goes on the fixture's own screen.
    ArrowHelp* show(const char* id, int delayMs, Scene* scene = nullptr) {
        Scene& on = scene ? *scene : *game;
        auto* made = asArrowHelp(on.getOrCreateComponent(id, false));
        EXPECT_NE(made, nullptr) << id;
        made->setAppearDelay(delayMs);
        on.addComponent(made);
        return made;
    }
    // Hands the press straight to the current scene's input handler without running a frame. The
    // result tells whether the press was taken (true) or passes on (false).
    bool leftDown(int x, int y) {
        return manager->getCurrentScene()->getInputHandler()->leftDown(x, y, 1, false);
    }

    MainPuzzleScreen* game = nullptr;
};

TEST_F(ArrowHelpTest, ItTurnsItsArrowTowardsItsCornerAboutTheArrowsMiddle) {
    struct Case {
        const char* id;
        float rotation;
    };
    for (const Case& c : {Case{"HELP_TOPRIGHT", 0.0f}, Case{"HELP_BOTTOMLEFT", 2 * 1.5707964f}}) {
        SCOPED_TRACE(c.id);
        Holder<ArrowHelp> made(asArrowHelp(game->getOrCreateComponent(c.id, false)));
        Sprite* arrow = made->getArrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
        EXPECT_EQ(arrow->getAnchorType(), Sprite::kCenter);
        EXPECT_TRUE(arrow->isSmoothRotateScale());
        // Anchoring at the centre moves the position by half of the 40 pixel size, -40 + 20 = -20,
        // so the arrow still covers the place its definition gave it.
        EXPECT_EQ(arrow->getX(), -20);
        EXPECT_EQ(arrow->getY(), -20);
        EXPECT_FALSE(made->isVisible());
    }
}

TEST_F(ArrowHelpTest, ItPopsUpAfterItsDelayAndClosesFifteenSecondsLaterByItself) {
    ArrowHelp* made = show("HELP_TOPRIGHT", 1000);
    Holder<ArrowHelp> keep(made);
    Sprite* arrow = made->getArrow();
    EXPECT_EQ(arrow->getParent(), made->getParent()) << "drawn beside the bubble";
    // The arrow is now a sibling of the bubble, yet its place on the screen is kept: 300 - 20 =
    // 280 across and 200 - 20 = 180 down.
    EXPECT_EQ(arrow->getAbsoluteX(), 280) << "where the definition put it";
    EXPECT_EQ(arrow->getAbsoluteY(), 180);

    const int popUp = framesUntil([&] { return made->isVisible(); }, 200);
    // 62 frames make 992 ms and 63 make 1008 ms.
    EXPECT_EQ(popUp, 63) << "the first frame past a second";
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FALSE(made->getTextLabel()->isVisible()) << "the text waits for the bubble";
    const int text = framesUntil([&] { return made->getTextLabel()->isVisible(); }, 200);
    // The arrow comes in (200 ms), then the bubble widens, overshoots and settles (470 ms);
    // each blocking step ends on a frame.
    EXPECT_GE(text * 16, 200 + 300 + 100 + 70);
    // The steps add up to 670 ms, and six frames of slack allow 766 ms, so the text must show
    // after 42 to 47 frames.
    EXPECT_LE(text * 16, 200 + 300 + 100 + 70 + 6 * 16);
    EXPECT_EQ(made->getX(), 300);
    EXPECT_TRUE(arrow->hasActions()) << "the arrow bobs";

    // isShown() turns false as the closing starts. The help stays a component of the scene until
    // its closing animation has ended, which is measured separately below.
    const int closing = framesUntil([&] { return !made->isShown(); }, 2000);
    // popUp cancels out, leaving the frames since the bubble appeared. The tolerance of 32 ms is
    // two frames, so 936 to 939 frames pass.
    EXPECT_NEAR((popUp + text + closing - popUp) * 16, 15000, 32) << "15 s after popping up";
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(game->containsComponent(made));
    // It widens a little in 70 ms and shrinks to nothing in 300 ms.
    const int gone = framesUntil([&] { return !game->containsComponent(made); }, 100);
    // At 16 ms a frame the two bounds, 370 and 418 ms, admit 24 to 26 frames.
    EXPECT_GE(gone * 16, 370);
    EXPECT_LE(gone * 16, 370 + 3 * 16);
}

TEST_F(ArrowHelpTest, AClickOnTheBubbleClosesItAndOtherClicksPassOn) {
    ArrowHelp* made = show("HELP_TOPRIGHT", 100);
    Holder<ArrowHelp> keep(made);
    // The point lies 50 right of and 30 below the bubble's corner. While the help waits, a click
    // there must reach whatever is under it.
    EXPECT_FALSE(leftDown(350, 230)) << "not up yet";
    framesUntil([&] { return made->getTextLabel()->isVisible(); }, 200);
    EXPECT_FALSE(leftDown(100, 100)) << "outside the bubble";
    EXPECT_TRUE(made->isShown());
    EXPECT_TRUE(leftDown(350, 230));
    // The help counts as closed from the click itself, before any frame has run the shrinking.
    EXPECT_FALSE(made->isShown());
    EXPECT_FALSE(made->getArrow()->isVisible());
    framesUntil([&] { return !game->containsComponent(made); }, 100);
    EXPECT_FALSE(game->containsComponent(made));
}

TEST_F(ArrowHelpTest, TheArrowSlidesInAlongTheWayItPoints) {
    ArrowHelp* made = show("HELP_BOTTOMLEFT", 16);
    Holder<ArrowHelp> keep(made);
    Sprite* arrow = made->getArrow();
    // With a delay of 16 ms, two frames bring the help up while its arrow is still far from its
    // place.
    frames(2);
    ASSERT_TRUE(made->isVisible());
    // Half a turn: it points down and left, and comes from up and right.
    EXPECT_GT(arrow->getX(), 280 + 100);
    EXPECT_LT(arrow->getY(), 180 - 100);
    framesUntil([&] { return made->getTextLabel()->isVisible(); }, 200);
    frames(1);
    // The arrow may already be bobbing about its resting place, hence the tolerance of 10 pixels.
    EXPECT_NEAR(arrow->getX(), 280, 10);
    EXPECT_NEAR(arrow->getY(), 180, 10);
}

// The closing ends on whichever screen shows the help, even when another one is current by
// then, and leaves that other screen's helps alone.
TEST_F(ArrowHelpTest, ClosingTakesTheHelpOffItsOwnScreen) {
    ArrowHelp* mine = show("HELP_TOPRIGHT", 16);
    Holder<ArrowHelp> keep(mine);
    framesUntil([&] { return mine->getTextLabel()->isVisible(); }, 200);
    MainPuzzleScreen* other = showScreen("OTHER");
    // The long delay keeps this help waiting throughout, so its own timer cannot be what removes
    // it.
    ArrowHelp* theirs = show("HELP_TOPRIGHT", 100000, other);
    ASSERT_EQ(manager->getCurrentScene(), other);

    mine->disappear();
    // 60 frames make 960 ms, well past the 370 ms the closing takes.
    for (int i = 0; i < 60; ++i) {
        mine->step(16); // its own screen's frames, which the scene manager no longer runs
    }
    EXPECT_FALSE(game->containsComponent(mine));
    EXPECT_TRUE(other->containsComponent(theirs));
    EXPECT_FALSE(theirs->isRemoved());
}

// Once entered, the arrow lives in the scene beside the bubble and leaves with it; the help
// keeps it, so showing the help again finds it alive.
TEST_F(ArrowHelpTest, AHelpShownAgainStillHasItsArrow) {
    ArrowHelp* made = show("HELP_TOPRIGHT", 100000);
    Holder<ArrowHelp> keep(made);
    // The help is taken off while still waiting out its long delay, so its arrow has been linked
    // but never shown.
    game->removeComponent(made);
    frames(2); // the scene drops what was taken off
    EXPECT_EQ(made->getArrow()->getParent(), nullptr);
    made->setAppearDelay(16);
    game->addComponent(made);
    // Adding the help must link the arrow beside it anew, since leaving the scene unlinked it.
    EXPECT_EQ(made->getArrow()->getParent(), made->getParent());
    framesUntil([&] { return made->getTextLabel()->isVisible(); }, 200);
    EXPECT_TRUE(made->getArrow()->isVisible());
}

// A menu across the top of the screen with one switch button and a panel whose definition places
// it at y 50, just below the menu.
class GameMenuTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        addPicture("BUTTON", "dialogs", 40, 64);
        useDialogs("<GameMenu id=\"MENU\" x=\"0\" y=\"0\" width=\"800\" height=\"50\">"
                   "<Vector id=\"components\"><Button id=\"1\" name=\"MENU_SWITCH\" x=\"10\" "
                   "y=\"10\" image=\"BUTTON\" section=\"dialogs\"/></Vector>"
                   "<MenuPanel id=\"MENUPANEL\" x=\"4\" y=\"50\" width=\"200\" height=\"150\"/>"
                   "</GameMenu>");
        game = showScreen();
        menu = asGameMenu(game->getOrCreateComponent("MENU", false));
        // A failed ASSERT in SetUp keeps gtest from running the test body, so no test goes on with
        // a null menu.
        ASSERT_NE(menu, nullptr);
        game->addComponent(menu);
    }
    // Presses and releases 10 right of and 5 below the switch's corner. The frame afterwards
    // delivers the click.
    void clickSwitch() {
        messages->broadcast(platform::WM_LBUTTONDOWN, 1, scenetest::pointAt(20, 15));
        messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(20, 15));
        frames(1);
    }

    MainPuzzleScreen* game = nullptr;
    GameMenu* menu = nullptr;
};

TEST_F(GameMenuTest, TheSwitchLetsThePanelOutAndTakesItBackIn) {
    MenuPanel* panel = menu->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), menu->findComponent(GameMenu::kSwitchButton)->getParent());
    // Standing directly before the switch among the same parent's children, the panel is drawn
    // first and the switch covers it as it slides.
    EXPECT_EQ(panel->getNextSibling(), menu->findComponent(GameMenu::kSwitchButton))
        << "drawn under the switch";
    // The menu remembers the defined y as the place to let the panel out to, although the panel
    // itself starts at its hidden y.
    EXPECT_EQ(menu->getPanelY(), 50);
    // Reads the panel afresh at each call, so position, visibility, activity and the menu's own
    // flag are compared together and cannot disagree unnoticed.
    const auto state = [&] {
        return std::tuple(panel->getY(), panel->isVisible(), panel->isActive(), menu->isPanelOut());
    };
    EXPECT_EQ(state(), std::tuple(GameMenu::kPanelHiddenY, false, false, false));
    clickSwitch();
    EXPECT_EQ(state(), std::tuple(50, true, true, true));
    clickSwitch();
    EXPECT_EQ(state(), std::tuple(GameMenu::kPanelHiddenY, false, false, false));
}

} // namespace
