#include "framework/scenes/CrossFadeTransition.h"

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/scenes/SceneManager.h"
#include "tests/framework/scenes/SceneTestSupport.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using scenetest::CountingScene;
using scenetest::Log;
using scenetest::LoggingListener;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000;

// Two screens, each one opaque 4 x 4 block at the top-left corner (red on the one being left,
// blue on the one being entered), switched through a cross-fade while the frame scheduler
// runs the scene manager at 60 frames a second on a clock the test moves.
class CrossFadeTransitionTest : public scenetest::SceneManagerFixture {
protected:
    void SetUp() override {
        SceneManagerFixture::SetUp();
        scheduler = FrameScheduler::create();
        scheduler->setFramesPerSecond(60);
        scheduler->addHandler(manager);
        from = addScene("FROM");
        to = addScene("TO");
        fromBlock = block(*from, kRed);
        block(*to, kBlue);
        from->addListener(&fromListener, true);
        to->addListener(&toListener, true);
    }
    void TearDown() override {
        HandlerScheduler::releaseInstance();
        SceneManagerFixture::TearDown();
    }

    static Sprite* block(Scene& scene, std::uint32_t colour) {
        Holder<MemoryBuffer32> image = createBuffer32(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                image->pixel(x, y) = colour;
            }
        }
        image->setHasAlpha(false);
        auto* sprite = new Sprite(0, 0, image.get());
        scene.getRootNode()->addChild(sprite);
        return sprite;
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            scheduler->tick();
        }
    }

    // Makes FROM current, then asks for TO through a new cross-fade of `duration` ms; the
    // next tick is the switching frame.
    CrossFadeTransition* startFade(int duration) {
        manager->setNextScene(from);
        tick(2);
        auto* fade = new CrossFadeTransition();
        fade->setDuration(duration);
        transition = fade;
        manager->setTransition(fade);
        manager->setNextScene(to);
        return fade;
    }

    static std::uint32_t pixelOf(Sprite* sprite, int x, int y) {
        return static_cast<MemoryBuffer32*>(sprite->getImage())->pixel(x, y);
    }

    ManualClock clock;
    FrameScheduler* scheduler = nullptr;
    CountingScene* from = nullptr;
    CountingScene* to = nullptr;
    Sprite* fromBlock = nullptr;
    Holder<CrossFadeTransition> transition;
    Log log;
    LoggingListener fromListener{"from", &log};
    LoggingListener toListener{"to", &log};
};

TEST_F(CrossFadeTransitionTest, NineHundredMillisecondsEndInTheFiftyEighthFrame) {
    CrossFadeTransition* fade = startFade(900);
    tick();
    ASSERT_EQ(manager->getCurrentScene(), fade);
    EXPECT_EQ(to->enters, 1) << "the fade enters its target at once";

    int fadingFrames = 0;
    while (manager->getNextScene() != to && fadingFrames < 100) {
        tick();
        ++fadingFrames;
    }
    EXPECT_EQ(fadingFrames, 58);
    EXPECT_EQ(manager->getCurrentScene(), fade);

    tick();
    EXPECT_EQ(manager->getCurrentScene(), to);
    EXPECT_EQ(manager->getTransition(), nullptr);
    EXPECT_EQ(to->enters, 1) << "not entered a second time";
    EXPECT_TRUE(to->isActive());
    tick();
    EXPECT_EQ(fade->getState(), Scene::kBuilt) << "the fade is left like any old scene";
}

TEST_F(CrossFadeTransitionTest, ANoDurationFadeEndsInItsFirstFrame) {
    startFade(0);
    tick();
    tick();
    EXPECT_EQ(manager->getNextScene(), to);
}

TEST_F(CrossFadeTransitionTest, TheImagesShowBothScenesAsTheyWereOnEntry) {
    CrossFadeTransition* fade = startFade(900);
    tick();
    EXPECT_EQ(pixelOf(fade->getOldImageSprite(), 0, 0) & 0xFFFFFF, kRed & 0xFFFFFF);
    EXPECT_EQ(pixelOf(fade->getOldImageSprite(), 10, 10), kBlack);
    EXPECT_EQ(pixelOf(fade->getNewImageSprite(), 3, 3) & 0xFFFFFF, kBlue & 0xFFFFFF);
    EXPECT_EQ(fade->getNewImageSprite()->getImage()->getWidth(), kScreenWidth);

    // Later changes of the scene being left do not reach the frozen image.
    fromBlock->setX(50);
    tick(5);
    EXPECT_EQ(pixelOf(fade->getOldImageSprite(), 0, 0) & 0xFFFFFF, kRed & 0xFFFFFF);
    EXPECT_EQ(pixelOf(fade->getOldImageSprite(), 50, 0), kBlack);

    // Half way the screen shows the new image over the old at about half strength.
    tick(23);
    const std::uint32_t mid = screen->pixel(1, 1);
    EXPECT_GT(mid & 0xFF, 0x40u);
    EXPECT_GT((mid >> 16) & 0xFF, 0x40u);
}

TEST_F(CrossFadeTransitionTest, NeitherSceneHearsInputDuringTheFade) {
    startFade(900);
    tick();
    EXPECT_FALSE(from->isActive());
    EXPECT_FALSE(to->isActive());
    for (int frame = 0; frame < 58; ++frame) {
        press(1, 1);
        tick();
    }
    EXPECT_EQ(fromListener.presses, 0);
    EXPECT_EQ(toListener.presses, 0);
    EXPECT_FALSE(messages->contains(from->getInputHandler()));

    // What the target queued while it faded in reaches it once it runs as the current scene,
    // from the frame after the switch.
    tick();
    ASSERT_EQ(manager->getCurrentScene(), to);
    EXPECT_EQ(toListener.presses, 0);
    tick();
    EXPECT_EQ(toListener.presses, 58);
    EXPECT_EQ(fromListener.presses, 0);
}

TEST_F(CrossFadeTransitionTest, WithoutASceneToLeaveTheOldImageIsBlack) {
    // The first screen of the run comes through a fade with nothing before it.
    auto* fade = new CrossFadeTransition(8, 8);
    fade->setDuration(32);
    transition = fade;
    manager->setTransition(fade);
    manager->setNextScene(to);
    tick();
    ASSERT_EQ(manager->getCurrentScene(), fade);
    EXPECT_EQ(fade->getFromScene(), nullptr);
    EXPECT_EQ(pixelOf(fade->getOldImageSprite(), 7, 7), kBlack);
    tick(4);
    EXPECT_EQ(manager->getCurrentScene(), to);
}

} // namespace
