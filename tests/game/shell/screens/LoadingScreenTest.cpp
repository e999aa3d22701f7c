/*
 * Tests the loading screen from its first frame to the title screen that follows. The bar and the
 * text follow the resource manager's progress; once loading is done a click starts the transition,
 * and on a first run the full-screen question appears. The fixture supplies the pictures, dialog,
 * texts and sound manager, which must exist before the screen is shown. Loading is either enabled
 * as a whole or stepped by hand, one picture at a time, to stop the bar at known widths.
 */
#include "game/shell/screens/LoadingScreen.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "platform/System.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/support/RecordingSoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The smallest dialog definition that the tests need: the question under the id the screen asks
// for, with its two answer buttons.
const char* const kQuestion = R"(
    <DialogYesNo id="DIALOGFULLSCREEN" x="200" y="160" width="400" height="270">
        <Vector id="components">
            <Button id="1" name="DIALOG_YES_BUTTON" x="65" y="190"/>
            <Button id="2" name="DIALOG_NO_BUTTON" x="215" y="190"/>
        </Vector>
    </DialogYesNo>)";

// Chosen so that quarters are whole pixels: one picture of four reveals 40, three reveal 120.
constexpr int kBarWidth = 160;

class LoadingScreenTest : public shelltest::ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        SoundManager::create(0, 44100, 32);
        addPicture(LoadingScreen::kBackgroundImage, LoadingScreen::kScreenSection, 800, 600);
        addPicture(LoadingScreen::kBarImage, LoadingScreen::kScreenSection, kBarWidth, 20);
        useDialogs(kQuestion);
        setText(LoadingScreen::kLoadingText, u"Loading...");
        setText(LoadingScreen::kStartText, u"Click to start");
        title = addScene(LoadingScreen::kTitleScreen);
    }
    void TearDown() override {
        SoundManager::releaseInstance();
        ShellScreenFixture::TearDown();
    }

    // Builds a new screen on each call, which lets the tests with several cases start afresh. The
    // requested scene becomes current in the frame run here, so the caller gets a screen that has
    // already been entered.
    LoadingScreen* showLoadingScreen() {
        auto* screen = new LoadingScreen();
        manager->registerScene("LOADING_SCREEN", screen);
        manager->setNextScene(screen);
        frames(1);
        return screen;
    }

    // A section of four pictures still to load, as the start-up requests them.
    void requestBackgroundSection() {
        for (const char* name : {"A", "B", "C", "D"}) {
            addPicture(name, "background", 10, 10, 0xFF000000u, false);
        }
        // Earlier requests are dropped so that these four pictures are the whole of the progress,
        // a quarter each. A failed assertion here leaves only this helper; the calling test goes
        // on.
        ResourceManager::get()->clearRequests();
        ASSERT_TRUE(ResourceManager::get()->requestSection("background"));
    }

    // The bar is revealed by widening its clip rectangle while the picture keeps its size, so the
    // clip's width is the progress in pixels.
    int barShown(const LoadingScreen& screen) const { return screen.getBar()->getClipRect()->w; }
    void click(int x, int y) {
        messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(x, y));
    }

    RecordingSoundDevice sound;
    GameContext context{false};
    scenetest::CountingScene* title = nullptr;
};

TEST_F(LoadingScreenTest, WithEverythingLoadedItShowsTheStartTextAndAFullBarAtOnce) {
    ResourceManager::get()->enableLoading();
    LoadingScreen* screen = showLoadingScreen();
    frames(1);
    EXPECT_TRUE(screen->isLoadingDone());
    EXPECT_EQ(screen->getText()->getText(), u"Click to start");
    EXPECT_EQ(screen->getText()->getColor(), LoadingScreen::kStartColour);
    EXPECT_EQ(barShown(*screen), kBarWidth);
    // More frames than needed for the text to change, to show that the move by 100 is made once
    // and not again in each frame.
    frames(30);
    EXPECT_EQ(screen->getText()->getX(), LoadingScreen::kTextX + 100) << "moved right once";
    EXPECT_LT(screen->getText()->getAlpha(), 255) << "and blinking";
}

TEST_F(LoadingScreenTest, TheBarFollowsTheLoadingAndEarlyClicksDoNothing) {
    addPlayer();
    requestBackgroundSection();
    LoadingScreen* screen = showLoadingScreen();
    frames(1);
    EXPECT_EQ(barShown(*screen), 0);
    EXPECT_EQ(screen->getText()->getText(), u"Loading...");
    EXPECT_EQ(screen->getText()->getColor(), LoadingScreen::kLoadingColour);

    // Loading was not enabled, so the pictures arrive only through these direct calls and the bar
    // can be checked between them.
    ResourceManager::get()->loadResource("A", "background");
    frames(1);
    EXPECT_EQ(barShown(*screen), kBarWidth / 4);
    ResourceManager::get()->loadResource("B", "background");
    ResourceManager::get()->loadResource("C", "background");
    frames(1);
    EXPECT_EQ(barShown(*screen), kBarWidth * 3 / 4);
    // Only the right edge of the clip moves; its left edge stays at the bar's place.
    EXPECT_EQ(screen->getBar()->getClipRect()->x, LoadingScreen::kBarX);

    // The click is tried twice, straight on the handler for its return value and then through the
    // message broadcast, and neither may start a transition.
    EXPECT_TRUE(screen->leftUp(400, 300, 0)) << "a click is consumed";
    click(400, 300);
    frames(2);
    EXPECT_EQ(manager->getTransition(), nullptr);
    EXPECT_EQ(manager->getCurrentScene(), screen);
    EXPECT_FALSE(screen->isLoadingDone());
}

TEST_F(LoadingScreenTest, OnceLoadedAClickLeadsThroughTheGamesTransitionToTheTitle) {
    addPlayer(); // no full-screen question in the way
    ResourceManager::get()->enableLoading();
    LoadingScreen* screen = showLoadingScreen();
    frames(2);
    click(400, 300);
    frames(1);
    ASSERT_TRUE(isKindOf<TransitionScreen>(manager->getTransition()));
    auto* transition = static_cast<TransitionScreen*>(manager->getTransition());
    EXPECT_EQ(transition->getDuration(), LoadingScreen::kTransitionMs);
    const int switched = framesUntil([&] { return manager->getCurrentScene() == title; }, 100);
    // More than 56 frames of 16 ms have to pass, so the change comes no sooner than about 900 ms.
    // A title that never came would give -1 and fail as well.
    EXPECT_GT(switched, 900 / 16);
    EXPECT_EQ(title->enters, 1);

    // Left, it forgets its pictures and its tree.
    frames(1);
    EXPECT_EQ(ResourceManager::get()->findSection(LoadingScreen::kScreenSection), nullptr);
    EXPECT_EQ(screen->getRootNode()->getFirstChild(), nullptr);
    EXPECT_EQ(screen->getState(), Scene::kBuilt);
}

TEST_F(LoadingScreenTest, TheMenuMusicFadesInFromSilence) {
    ResourceManager::get()->enableLoading();
    showLoadingScreen();
    const MusicStream& music = SoundManager::get()->currentMusic();
    EXPECT_NE(music.fileName.find("music_menu.ogg"), std::string::npos) << music.fileName;
    EXPECT_TRUE(music.hasStream());
    EXPECT_EQ(music.targetFactor, 1.0f);
    EXPECT_LT(music.currentFactor, 0.01f);
    // Only the sound manager is updated, not the scene: 125 steps of 16 ms make 2000 ms, half of
    // the fade, hence the factor 0.5. The tolerance leaves room for time already counted when the
    // screen was shown.
    for (int frame = 0; frame < 125; ++frame) { // 2 s of the 4 s fade
        SoundManager::get()->update(16);
    }
    EXPECT_NEAR(SoundManager::get()->currentMusic().currentFactor, 0.5f, 0.02f);
}

// Only the very first run asks: no player yet, not set to full screen, and a desktop that can
// show a window.
TEST_F(LoadingScreenTest, TheFullScreenQuestionIsAskedOnlyOnTheFirstRunOnceLoaded) {
    struct Case {
        bool anyPlayer, fullScreenSetting, smallScreen, asked;
    };
    const Case cases[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
    };
    // The rule is first checked alone, as a plain function of three flags; the second loop runs
    // the same table through a real screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anyPlayer << c.fullScreenSetting << c.smallScreen);
        EXPECT_EQ(asksFullScreenQuestion(c.anyPlayer, c.fullScreenSetting, c.smallScreen), c.asked);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anyPlayer << c.fullScreenSetting << c.smallScreen);
        // A player once added stays for the later rounds, so the case that expects the question
        // has to come before the one that adds a player.
        if (c.anyPlayer && PlayerManager::get()->players().empty()) {
            addPlayer();
        }
        SettingsStore::get()->settings().setFullScreen(c.fullScreenSetting);
        GameContext here(c.smallScreen);
        LoadingScreen* screen = showLoadingScreen();
        ResourceManager::get()->enableLoading();
        EXPECT_FALSE(screen->isComponentAdded(LoadingScreen::kFullScreenQuestion))
            << "not before its pictures are loaded";
        frames(1);
        EXPECT_EQ(screen->isComponentAdded(LoadingScreen::kFullScreenQuestion), c.asked);
        // Leaves the screen while this round's context still exists, and clears the way for the
        // next round's screen.
        manager->setNextScene(title);
        frames(2);
    }
}

// The yes answer switches only when the game is not in full screen by then (Alt+Enter may
// have switched meanwhile); either way the question goes.
TEST_F(LoadingScreenTest, YesSwitchesToFullScreenUnlessItIsOnAlready) {
    // The renderer needs the video system running, so video is started first and stopped last,
    // after the renderer has been shut down and released.
    ASSERT_TRUE(platform::startVideo());
    RendererStartRecord record;
    record.title = "loading screen test";
    ASSERT_NE(Renderer::create(record), nullptr);
    for (const bool alreadyOn : {false, true}) {
        SCOPED_TRACE(alreadyOn);
        // The setting and the renderer are set apart on purpose. The renderer always starts in a
        // window, so it turns full screen only if the handler switched; with the setting already
        // on it must stay as it was.
        SettingsStore::get()->settings().setFullScreen(alreadyOn);
        Renderer::get()->setFullScreen(false);
        LoadingScreen* screen = showLoadingScreen();
        // The question is put on the screen directly, so the test does not depend on the
        // conditions under which it would be asked.
        GameNode* question = screen->getOrCreateComponent(LoadingScreen::kFullScreenQuestion, true);
        screen->addComponent(question);
        frames(40);
        LoadingScreen::onFullScreenYes(question, nullptr);
        EXPECT_EQ(Renderer::get()->isFullScreen(), !alreadyOn);
        // The question may take some frames to go, so it is awaited; -1 would mean that it was
        // still there after the limit.
        EXPECT_NE(
            framesUntil([&] { return !screen->getComponent(LoadingScreen::kFullScreenQuestion); },
                        100),
            -1);
        manager->setNextScene(title);
        frames(2);
    }
    Renderer::get()->shutdown();
    Renderer::releaseInstance();
    platform::stopVideo();
}

TEST(LoadingBar, ShowsTheProgressCutToTheBar) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float progress;
        int shown;
    };
    // The width is cut down, not rounded: 0.999 * 160 is 159.84 and shows 159, so the bar is full
    // only at 1. Values below 0 or above 1, infinity included, are held to the bar's ends.
    // Not-a-number gives 0; it needs its own care, since comparisons with it are false and
    // converting it to an integer is undefined.
    for (const Case& c :
         {Case{0.0f, 0}, Case{0.25f, 40}, Case{0.999f, 159}, Case{1.0f, 160}, Case{-0.5f, 0},
          Case{7.0f, 160}, Case{nan, 0}, Case{std::numeric_limits<float>::infinity(), 160}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(revealedBarWidth(c.progress, kBarWidth), c.shown);
    }
}

} // namespace
