#include "game/jigsaw/screens/TransitionScreen.h"

#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;
using scenetest::LoggingListener;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kOrange = 0xFFFF8000u;

// A screen that opens something of its own when it is entered (as the title screen opens its
// questions): a green block at (700, 500).
class OpeningScreen : public MainPuzzleScreen {
public:
    bool enter() override {
        ++enters;
        getRootNode()->addChild(new Sprite(700, 500, filledImage(10, 10, kGreen, false).get()));
        return MainPuzzleScreen::enter();
    }
    int enters = 0;
};

// A red screen left for a blue one through the game's transition, at 16 ms a frame.
class TransitionScreenTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        from = showScreen("FROM");
        from->getRootNode()->addChild(
            new Sprite(0, 0, filledImage(kScreenWidth, kScreenHeight, kRed, false).get()));
        from->addListener(&fromListener, true);
        to = new OpeningScreen();
        to->getRootNode()->addChild(
            new Sprite(0, 0, filledImage(kScreenWidth, kScreenHeight, kBlue, false).get()));
        manager->registerScene("TO", to);
    }

    // Installs a transition of `duration` ms and asks for the blue screen; the next frame is
    // the switching frame.
    TransitionScreen* start(int duration = 900) {
        auto* transition = new TransitionScreen();
        transition->setDuration(duration);
        manager->setTransition(transition);
        manager->setNextScene(to);
        return transition;
    }

    std::uint32_t shown(int x, int y) const { return screen->pixel(x, y) | 0xFF000000u; }

    static std::uint32_t snapshotPixel(Sprite* snapshot, int x, int y) {
        return static_cast<MemoryBuffer32*>(snapshot->getImage())->pixel(x, y);
    }

    MainPuzzleScreen* from = nullptr;
    OpeningScreen* to = nullptr;
    scenetest::Log log;
    LoggingListener fromListener{"from", &log};
};

TEST_F(TransitionScreenTest, TheTargetIsEnteredAtTheStartAndFrozenAsItsEntryLeftIt) {
    TransitionScreen* transition = start();
    frames(1);
    ASSERT_EQ(manager->getCurrentScene(), transition);
    EXPECT_EQ(to->enters, 1);
    EXPECT_EQ(hex(snapshotPixel(transition->getIncomingSnapshot(), 705, 505)), hex(kGreen))
        << "what the target opened in its entry is in its snapshot";
    EXPECT_EQ(hex(snapshotPixel(transition->getIncomingSnapshot(), 5, 5)), hex(kBlue));
    EXPECT_EQ(hex(snapshotPixel(transition->getOutgoingSnapshot(), 5, 5)), hex(kRed));
    EXPECT_EQ(transition->getIncomingSnapshot()->getParent(), nullptr) << "shown from half way";
}

TEST_F(TransitionScreenTest, TheScreenBeingLeftHearsNothingFromTheFirstFrame) {
    start();
    for (int frame = 0; frame < 70; ++frame) {
        press(10, 10);
        frames(1);
    }
    EXPECT_EQ(fromListener.presses, 0);
    EXPECT_EQ(manager->getCurrentScene(), to);
    EXPECT_EQ(to->enters, 1) << "not entered a second time";
}

TEST_F(TransitionScreenTest, WithoutItsImagesTheNewScreenStillShowsThroughTheGrowingHole) {
    TransitionScreen* transition = start();
    frames(1);
    Sprite* down = transition->getDownSprite();
    ASSERT_EQ(down->getImage(), nullptr);

    // First half: the old screen stays, and the new one is not linked yet.
    frames(20);
    EXPECT_EQ(hex(shown(400, 300)), hex(kRed));
    EXPECT_EQ(transition->getIncomingSnapshot()->getParent(), nullptr);

    // Second half: the new screen shows inside the hole about the middle, the old one around.
    // The transition clips before the shapes move, so the clip is the hole of the frame before.
    frames(19);
    ASSERT_NE(transition->getIncomingSnapshot()->getParent(), nullptr);
    const Rect hole{down->getX(), down->getY(), down->getDisplayWidth(), down->getDisplayHeight()};
    frames(1);
    const Rect clip = *transition->getIncomingSnapshot()->getClipRect();
    EXPECT_EQ(clip, hole);
    EXPECT_GT(clip.w, 0);
    EXPECT_LT(clip.w, 2000);
    EXPECT_EQ(hex(shown(400, 300)), hex(kBlue));
    EXPECT_EQ(hex(shown(0, 0)), hex(kRed));

    // By the end of the transition the hole has grown over the whole screen.
    framesUntil([&] { return manager->getNextScene() == to; }, 30);
    const Rect end = *transition->getIncomingSnapshot()->getClipRect();
    EXPECT_TRUE(end.x <= 0 && end.y <= 0 && end.x + end.w >= 800 && end.y + end.h >= 600);
    EXPECT_EQ(hex(shown(0, 0)), hex(kBlue));
    EXPECT_EQ(hex(shown(799, 599)), hex(kBlue));
}

TEST_F(TransitionScreenTest, TheFirstShapeGrowsOverTheOldScreenAboutTheMiddle) {
    addPicture(TransitionScreen::kUpImage, TransitionScreen::kSection, 40, 36, kOrange);
    TransitionScreen* transition = start();
    frames(1);
    Sprite* up = transition->getUpSprite();
    frames(5);
    EXPECT_GT(up->getDisplayWidth(), 0);
    EXPECT_NEAR(up->getX() + up->getDisplayWidth() / 2, 400, 1);
    EXPECT_NEAR(up->getY() + up->getDisplayHeight() / 2, 300, 1);
    EXPECT_EQ(hex(shown(400, 300)), hex(kOrange));
    EXPECT_EQ(hex(shown(0, 0)), hex(kRed));
}

// 900 ms in one frame: the clock is full at once, the target is asked for in the next frame and
// is current in the frame after that.
TEST_F(TransitionScreenTest, TheChangeFollowsTheTransitionsOwnClock) {
    struct Case {
        int frameMs;
        int framesToRequest; // counted from the frame after the switching frame
    };
    const Case cases[] = {{900, 2}, {1000, 2}, {16, 58}, {450, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frames of " + std::to_string(c.frameMs) + " ms");
        manager->setNextScene(from);
        frames(2);
        ASSERT_EQ(manager->getCurrentScene(), from);
        TransitionScreen* transition = start();
        frames(1);
        ASSERT_EQ(manager->getCurrentScene(), transition);
        const int framesRun =
            framesUntil([&] { return manager->getNextScene() == to; }, 100, c.frameMs);
        EXPECT_EQ(framesRun, c.framesToRequest);
        EXPECT_EQ(transition->getElapsed(), 900);
        frames(1, c.frameMs);
        EXPECT_EQ(manager->getCurrentScene(), to);
        EXPECT_EQ(manager->getTransition(), nullptr);
    }
}

} // namespace
