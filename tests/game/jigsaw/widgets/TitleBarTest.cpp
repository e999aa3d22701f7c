/*
 * Drives the title bar with the messages a window sends and checks its visibility, its buttons,
 * the stored full-screen setting, and the sounds and music on a change of focus. The bar and its
 * input handler both listen on the message list, and clicks take effect when the frame scheduler
 * next updates. The fixture therefore sets up the scheduler, settings and sounds around the scene
 * manager. The last tests destroy the bar at awkward moments, after its services are gone or with
 * a press still waiting.
 */
#include "game/jigsaw/widgets/TitleBar.h"

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/settings/GameSettings.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/widgets/controls/Button.h"
#include "platform/files/RegistryStore.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The same key in two spellings: forward slashes for the settings store, backslashes for reading
// the registry store directly.
constexpr const char* kGameKey = "Software/brelt/Games/jigsaw/";
constexpr const char* kStoredKey = "Software\\brelt\\Games\\jigsaw\\";

// What a play screen hears of the focus.
struct FocusLog {
    std::vector<std::string> calls;

    // Writes one entry per call, such as "pause 0", so a test can compare both the order and the
    // values.
    void note(const std::string& what, int value) {
        calls.push_back(what + " " + std::to_string(value));
    }
    // The callbacks are plain function pointers, so the log travels as the untyped first argument
    // and is cast back here.
    static void pause(void* log, int value) { static_cast<FocusLog*>(log)->note("pause", value); }
    static void resume(void* log, int value) { static_cast<FocusLog*>(log)->note("resume", value); }
};

// The title bar of a game on an 800 x 600 screen without a display (so it starts windowed),
// its buttons 32 pixels wide and 24 high, with the frame scheduler running the scene manager
// and whatever joins it, the settings stored under the game's key, and the sound output on a
// recording device.
class TitleBarTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        // The base comes first because it provides the scene manager that the scheduler is given
        // below.
        GameScreenFixture::SetUp();
        scheduler = FrameScheduler::create();
        scheduler->addHandler(manager);
        SettingsStore::create(new GameSettings())->setKeyPath(kGameKey);
        sounds.add(resources, TitleBar::kPauseSound, TitleBar::kSoundSection);
        sounds.add(resources, TitleBar::kUnpauseSound, TitleBar::kSoundSection);
        showScreen();
    }
    void TearDown() override {
        // The bar goes while the scheduler and the settings store still exist, the usual order.
        // The shut-down test covers the opposite one.
        titleBar.reset();
        // The samples go before the recording device that made them.
        ResourceManager::get()->removeSection(TitleBar::kSoundSection, true);
        HandlerScheduler::releaseInstance();
        SettingsStore::releaseInstance();
        GameScreenFixture::TearDown();
    }

    // Puts a bar in the rightmost 32 pixels of the 800 wide screen. A later call replaces the bar,
    // so a reference from an earlier call must not be used after it.
    TitleBar& make(bool smallScreen = false) {
        titleBar = new TitleBar(768, 0, smallScreen);
        titleBar->setCloseButton(button().get(), &onClose);
        titleBar->setWindowedButton(button().get());
        return *titleBar;
    }
    static Holder<MemoryBuffer32> button() { return pixeltest::filledImage(32, 96, 0xFF808080u); }

    void click(int x, int y) {
        messages->broadcast(platform::WM_LBUTTONDOWN, 1, scenetest::pointAt(x, y));
        messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(x, y));
        // The scheduler is updated instead of running frames(), because the bar's own handler is
        // run by the scheduler and not by the scene.
        scheduler->update(16);
    }
    void fullScreen(bool on) { messages->broadcast(kFullScreenChangedMessage, on ? 1 : 0, 0); }

    // Reads the registry store directly, past the settings object, so it shows what was really
    // written. No value means the key or the entry is absent, which differs from a stored 0.
    static std::optional<std::uint32_t> storedFullScreen() {
        const auto values = platform::RegistryStore().values(kStoredKey);
        if (values) {
            for (const platform::RegistryValue& value : *values) {
                if (value.name == "fullscreen") {
                    return value.number;
                }
            }
        }
        return std::nullopt;
    }

    static void onClose(void* titleBar, Sprite*) {
        ++closes;
        EXPECT_NE(titleBar, nullptr);
    }
    // Shared by all tests because the callback is static, so a test that counts closes must set it
    // to zero first.
    static inline int closes = 0;

    widgettest::WidgetSounds sounds;
    FrameScheduler* scheduler = nullptr;
    Holder<TitleBar> titleBar;
};

TEST_F(TitleBarTest, WindowedItIsHiddenAndInertAndFullScreenShowsIt) {
    closes = 0;
    TitleBar& bar = make();
    EXPECT_FALSE(bar.isVisible());
    // The point is 12 pixels into the close button, which spans x 768 to 799. The same click is
    // repeated below in full screen, where it must count.
    click(780, 10);
    EXPECT_EQ(closes, 0);

    fullScreen(true);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(storedFullScreen(), 1u);
    click(780, 10);
    EXPECT_EQ(closes, 1) << "its own handler delivers the click, the scheduler runs it";
    // Left of both buttons, the nearer of which starts at 768 - 35 = 733.
    click(700, 10);
    EXPECT_EQ(closes, 1);

    fullScreen(false);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(storedFullScreen(), 0u);
    click(780, 10);
    EXPECT_EQ(closes, 1);
}

TEST_F(TitleBarTest, TheWindowedModeButtonIsThereUnlessTheDesktopIsSmall) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "small desktop" : "large desktop");
        TitleBar& bar = make(small);
        ASSERT_NE(bar.getCloseButton(), nullptr);
        EXPECT_EQ(bar.getCloseButton()->getX(), 0);
        EXPECT_EQ(bar.getWindowedButton() != nullptr, !small);
        // Each button that exists is one listener in the group, so a small desktop leaves the
        // close button alone.
        EXPECT_EQ(bar.getGroup().listeners().size(), small ? 1u : 2u);
    }
}

TEST_F(TitleBarTest, TheWindowedModeButtonStoresWindowedMode) {
    TitleBar& bar = make();
    fullScreen(true);
    ASSERT_EQ(storedFullScreen(), 1u);
    EXPECT_EQ(bar.getWindowedButton()->getX(), TitleBar::kWindowedButtonX);
    // x = 738, five pixels into the button. No full-screen message is sent here, so the stored
    // value must change through the click itself.
    click(768 - 35 + 5, 10);
    EXPECT_FALSE(SettingsStore::get()->settings().getFullScreen());
    EXPECT_EQ(storedFullScreen(), 0u);
}

TEST_F(TitleBarTest, LosingTheFocusPausesAndFadesTheMusicOutAndRegainingItUndoesBoth) {
    TitleBar& bar = make();
    FocusLog log;
    // Both rounds use the same bar. In the first it has no callbacks, and the music and sounds
    // must still react.
    for (bool withPlayScreen : {false, true}) {
        SCOPED_TRACE(withPlayScreen ? "a puzzle runs" : "no puzzle");
        log.calls.clear();
        if (withPlayScreen) {
            bar.setFocusCallbacks(&log, &FocusLog::pause, &FocusLog::resume);
        }
        messages->broadcast(platform::WM_KILLFOCUS, 0, 0);
        // The target is where the fade is heading, so it can be checked at once without running
        // frames.
        EXPECT_EQ(SoundManager::get()->currentMusic().targetFactor, 0.0f);
        messages->broadcast(platform::WM_SETFOCUS, 0, 0);
        EXPECT_EQ(SoundManager::get()->currentMusic().targetFactor, 1.0f);
        const std::vector<std::string> heard = withPlayScreen
                                                   ? std::vector<std::string>{"pause 0", "resume 0"}
                                                   : std::vector<std::string>{};
        EXPECT_EQ(log.calls, heard);
    }
    EXPECT_EQ(sounds.played(),
              (std::vector<std::string>{TitleBar::kPauseSound, TitleBar::kUnpauseSound,
                                        TitleBar::kPauseSound, TitleBar::kUnpauseSound}));
    // The log is a local and dies before the bar, which the fixture holds until TearDown, so the
    // bar must let go of it here. The two entries counted below are those of the second round.
    bar.setFocusCallbacks(nullptr, nullptr, nullptr);
    messages->broadcast(platform::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(log.calls.size(), 2u);
}

// At shut-down the display goes first with its window-message list, then the frame scheduler
// and the scene manager with every screen, and the title bar last.
TEST_F(TitleBarTest, LeavingTheListAfterTheDisplayIsGoneIsHarmless) {
    make();
    EXPECT_TRUE(messages->contains(titleBar.get()));
    EXPECT_TRUE(messages->contains(titleBar->getInputHandler()));
    // The scene manager is detached from the list before the list is destroyed, so it keeps no
    // pointer to it.
    manager->setMessageListeners(nullptr);
    messages.reset();
    HandlerScheduler::releaseInstance();
    SceneManager::releaseInstance();
    EXPECT_NO_FATAL_FAILURE(titleBar.reset());
}

TEST_F(TitleBarTest, AGoneTitleBarsHandlerLeavesTheSchedulerUnrun) {
    make();
    fullScreen(true);
    // A press with no frame after it: the bar's handler now waits in the scheduler beside the
    // scene manager.
    messages->broadcast(platform::WM_LBUTTONDOWN, 1, scenetest::pointAt(780, 10));
    EXPECT_EQ(scheduler->handlerCount(), 2u);
    titleBar.reset();
    // The update must drop the handler of the destroyed bar without running it.
    scheduler->update(16);
    EXPECT_EQ(scheduler->handlerCount(), 1u) << "the scene manager alone";
}

} // namespace
