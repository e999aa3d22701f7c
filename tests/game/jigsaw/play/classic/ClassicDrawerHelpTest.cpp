#include "framework/core/config/PropertyStore.h"
#include "framework/core/settings/GameSettings.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "tests/game/jigsaw/play/classic/ClassicScreenSupport.h"

#include <gtest/gtest.h>

namespace {

using classictest::Point;

// A puzzle in play with the hints on, as a first-time player meets it.
class ClassicDrawerHelpTest : public classictest::ClassicScreenFixture {
protected:
    void SetUp() override {
        ClassicScreenFixture::SetUp();
        SettingsStore::create(new GameSettings())->setKeyPath("Software/brelt/Games/test/");
        PropertyStore::tables().texts[ClassicPuzzleScreen::kDrawersHelpText] = u"the drawers";
        PropertyStore::tables().texts[ClassicPuzzleScreen::kNoPiecesHelpText] = u"look inside";
        prepare();
        cutPieces();
        spreadOut();
        startPlaying();
    }
    void TearDown() override {
        SettingsStore::releaseInstance();
        ClassicScreenFixture::TearDown();
    }

    bool shown(const char* help) const { return play->isComponentAdded(help); }
    std::u16string textOf(const char* help) const {
        auto* arrow = asArrowHelp(play->getComponent(help));
        return arrow && arrow->getTextLabel() ? arrow->getTextLabel()->getText() : u"";
    }
    void waitMs(int ms) { frames(ms / 16 + 1); }
};

TEST_F(ClassicDrawerHelpTest, TheDrawersHelpComesHalfAMinuteInAndGoesWhenItsDrawerOpens) {
    // The preview's help comes first, at the start, and goes by itself.
    EXPECT_TRUE(shown(PuzzleScreen::kPreviewHelp));
    waitMs(31000);
    EXPECT_FALSE(shown(PuzzleScreen::kToolsHelp)) << "not yet";
    waitMs(2500);
    EXPECT_TRUE(shown(PuzzleScreen::kToolsHelp));
    EXPECT_EQ(textOf(PuzzleScreen::kToolsHelp), u"the drawers");
    // Both arrows point at the bottom drawers, after a short wait.
    waitMs(1000);
    EXPECT_TRUE(play->getLeftArrow()->isVisible());
    EXPECT_TRUE(play->getRightArrow()->isVisible());
    EXPECT_TRUE(play->getLeftArrow()->hasActions());

    // Opening the left drawer takes its arrow away; opening the tools drawer its help.
    clickAt({30, 580});
    frames(2);
    EXPECT_FALSE(play->getLeftArrow()->isVisible());
    EXPECT_TRUE(play->getRightArrow()->isVisible());
    clickAt({400, 300});
    clickAt({770, 60});
    frames(2);
    EXPECT_FALSE(shown(PuzzleScreen::kToolsHelp));
    // It does not come back, even with every drawer shut again and the arrows done.
    clickAt({400, 300});
    waitMs(40000);
    EXPECT_FALSE(play->getRightArrow()->hasActions());
    EXPECT_FALSE(shown(PuzzleScreen::kToolsHelp));
}

TEST_F(ClassicDrawerHelpTest, TheMenuPanelOutTakesTheHelpsAndArrowsAway) {
    waitMs(34500);
    ASSERT_TRUE(shown(PuzzleScreen::kToolsHelp));
    clickAt(centreOf(menuButton(GameMenu::kSwitchButton)));
    frames(2);
    EXPECT_FALSE(shown(PuzzleScreen::kToolsHelp));
    EXPECT_FALSE(play->getLeftArrow()->isVisible());
    EXPECT_FALSE(play->getRightArrow()->isVisible());
}

TEST_F(ClassicDrawerHelpTest, WithTheTableNearlyEmptyTheHelpPointsAtTheDrawerHoldingPieces) {
    // Every group but two goes into the tools drawer; the last but one is dropped in too.
    Tray& tools = drawer(ClassicPuzzleScreen::kToolsDrawer);
    for (std::size_t i = 2; i < byPiece.size(); ++i) {
        ASSERT_TRUE(tools.putInAtRandom(byPiece[i]));
    }
    waitMs(16000);
    ASSERT_FALSE(shown(PuzzleScreen::kPreviewHelp));
    clickAt(cellCentre(1));
    moveTo({770, 60});
    clickAt({770, 60});
    ASSERT_EQ(byPiece[1]->getParent(), &tools);
    EXPECT_TRUE(shown(PuzzleScreen::kToolsHelp));
    EXPECT_EQ(textOf(PuzzleScreen::kToolsHelp), u"look inside");
}

} // namespace
