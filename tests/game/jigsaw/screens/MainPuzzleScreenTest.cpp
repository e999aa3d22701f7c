/*
 * Exercises the dark sheet a screen lays over its children and the making of screens from config
 * text. The fixture puts a small white block under the sheet, so dimming can be read off pixels as
 * well as off the node tree. A test shows or hides the overlay, runs frames of 16 ms and then
 * looks at the root's children. The order of those children decides what lies above what.
 */
#include "game/jigsaw/screens/MainPuzzleScreen.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

namespace {

using pixeltest::hex;
using scenetest::LoggingSprite;

// A game screen with something drawn on it: a white block at the top-left corner.
class MainPuzzleScreenTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        useDialogs(R"(<Dialog id="QUESTION" x="100" y="100" width="20" height="20"/>)");
        game = showScreen();
        game->getRootNode()->addChild(
            new Sprite(0, 0, pixeltest::filledImage(4, 4, 0xFFFFFFFF).get()));
    }

    // Counts the root's direct children that are sprites with an image as wide as the screen. The
    // 4 x 4 block is thus left out, while an overlay that is fading still counts until it is
    // unlinked.
    int overlayCount() const {
        int count = 0;
        for (GameNode* child = game->getRootNode()->getFirstChild(); child;
             child = child->getNextSibling()) {
            const auto* sprite =
                isKindOf<Sprite>(child) ? static_cast<const Sprite*>(child) : nullptr;
            count += sprite && sprite->getImage() && sprite->getImage()->getWidth() == kScreenWidth;
        }
        return count;
    }

    MainPuzzleScreen* game = nullptr;
};

TEST_F(MainPuzzleScreenTest, TheOverlayDimsTheWholeScreenOnce) {
    game->showDimOverlay();
    Sprite* overlay = game->getDimOverlay();
    // A second overlay on top of the first would darken the screen twice, so the second call must
    // keep the same sprite.
    game->showDimOverlay();
    EXPECT_EQ(game->getDimOverlay(), overlay);
    EXPECT_EQ(overlayCount(), 1);
    EXPECT_EQ(game->getRootNode()->getLastChild(), overlay) << "above all shown before";

    // The pixels hold the overlay once a frame has drawn it. The masks below drop the alpha byte.
    frames(1);
    // White under black at 120: 255 + floor(-255 x 120 / 256) = 135.
    EXPECT_EQ(hex(screen->pixel(0, 0) & 0xFFFFFF), hex(0x878787));
    EXPECT_EQ(hex(screen->pixel(kScreenWidth - 1, kScreenHeight - 1) & 0xFFFFFF), hex(0));
}

TEST_F(MainPuzzleScreenTest, HidingFadesTheOverlayOutOverAQuarterSecondThenDropsIt) {
    game->hideDimOverlay();
    EXPECT_EQ(overlayCount(), 0) << "nothing to hide";

    game->showDimOverlay();
    // Holds the sprite through the fade, because the test reads its alpha and parent after the
    // screen has forgotten it.
    Holder<Sprite> overlay(game->getDimOverlay());
    game->hideDimOverlay();
    EXPECT_EQ(game->getDimOverlay(), nullptr) << "forgotten at once";

    std::vector<int> alphas;
    const int framesToGo = framesUntil(
        [&] {
            alphas.push_back(overlay->getAlpha());
            return overlay->getParent() == nullptr;
        },
        40);
    // 120 falling over 250 ms at 16 ms a frame, then the end value, then the clean-up.
    EXPECT_EQ(framesToGo, 17);
    EXPECT_EQ(alphas.front(), 120);
    // Entry 8 stands at 8 x 16 = 128 ms: 120 x 128 / 250 = 61.44, which leaves 58.56 and so 58.
    EXPECT_EQ(alphas[8], 58) << "120 - 120 x 128 / 250, cut toward zero";
    EXPECT_EQ(alphas.back(), 0);
    // Ascending when read backwards means the alpha never rises during the fade.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
}

TEST_F(MainPuzzleScreenTest, ANewOverlayMayBeShownWhileTheOldOneFades) {
    game->showDimOverlay();
    Holder<Sprite> fading(game->getDimOverlay());
    game->hideDimOverlay();
    // Three frames are 48 ms of the 250 ms fade, so the old overlay is still a child when the new
    // one arrives.
    frames(3);
    game->showDimOverlay();
    EXPECT_NE(game->getDimOverlay(), fading.get());
    EXPECT_EQ(overlayCount(), 2);
    // Another 320 ms outlast the old fade. The overlay left must be the new one, at full strength,
    // untouched by the fade of the other.
    frames(20);
    EXPECT_EQ(overlayCount(), 1);
    EXPECT_EQ(game->getDimOverlay()->getAlpha(), MainPuzzleScreen::kDimAlpha);
}

TEST_F(MainPuzzleScreenTest, DialogsAddedAfterTheOverlayLieAboveItAndThoseBeforeBelow) {
    GameNode* before = game->getOrCreateComponent("QUESTION", true, "BEFORE");
    game->addComponent(before);
    game->showDimOverlay();
    GameNode* after = game->getOrCreateComponent("QUESTION", true, "AFTER");
    game->addComponent(after);

    // Later children are drawn over earlier ones, so a higher index in this list means lying
    // above.
    std::vector<GameNode*> order;
    for (GameNode* child = game->getRootNode()->getFirstChild(); child;
         child = child->getNextSibling()) {
        order.push_back(child);
    }
    const auto position = [&](GameNode* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    EXPECT_LT(position(before), position(game->getDimOverlay()));
    EXPECT_GT(position(after), position(game->getDimOverlay()));
}

TEST_F(MainPuzzleScreenTest, DefinitionsMakePlainScreensThatAnswerAsTheScreenBase) {
    Holder<ConfigDocument> document(new ConfigDocument);
    document->loadFromText(R"(<root><MainPuzzleScreen id="S" x="3"/></root>)");
    Holder<Object> made(ClassRegistry::get()->createFromNode(document->findChild("S")));
    ASSERT_NE(asMainPuzzleScreen(static_cast<GameNode*>(made.get())), nullptr);
    EXPECT_EQ(static_cast<GameNode*>(made.get())->getX(), 3);

    // A plain scene and a null pointer both give null, so the cast doubles as a type test.
    Holder<Scene> plain(new Scene());
    EXPECT_EQ(asMainPuzzleScreen(plain.get()), nullptr);
    EXPECT_EQ(asMainPuzzleScreen(nullptr), nullptr);
}

} // namespace
