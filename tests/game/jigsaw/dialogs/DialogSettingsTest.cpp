#include "game/jigsaw/dialogs/DialogSettings.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "game/jigsaw/GameContext.h"
#include "platform/RegistryStore.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"
#include "tests/game/jigsaw/support/DialogInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using jigsawtest::click;

// A display without a window that counts its switches of full screen.
class CountingDisplay : public Renderer {
public:
    static CountingDisplay& install(bool fullScreen) {
        auto* display =
            static_cast<CountingDisplay*>(Singleton<Renderer>::install(new CountingDisplay()));
        display->setSize(800, 600);
        display->setFullScreenFlag(fullScreen);
        return *display;
    }
    void setFullScreen(bool fullScreen) override {
        ++switches;
        setFullScreenFlag(fullScreen);
    }
    int switches = 0;
};

constexpr const char* kKey = "Software/brelt/Games/jigsaw/";

// The settings dialog at (200, 100), 400 x 400, with 200-pixel volume tracks and 20-pixel
// knobs and step buttons, so a press at x = dialog + 20 + 10 + 180 v sets the value v; and the
// credits beside it.
const char* const kDefinitions = R"(
    <DialogSettings id="DIALOGSETTINGS" x="200" y="100" width="400" height="400">
        <Vector id="components">
            <Slider id="1" name="SLIDER_FXVOL" x="20" y="40" image="TRACK" section="t">
                <Button id="button" image="STEP" section="t"/>
                <Button id="incbutton" image="STEP" section="t"/>
                <Button id="decbutton" image="STEP" section="t"/>
            </Slider>
            <Slider id="2" name="SLIDER_MUSICVOL" x="20" y="100" image="TRACK" section="t">
                <Button id="button" image="STEP" section="t"/>
            </Slider>
            <Switch id="3" name="SWITCH_FULLSCREEN" x="20" y="160" image="CHECK" section="t"/>
            <Switch id="4" name="SWITCH_HINTS" x="20" y="200" image="CHECK" section="t"/>
            <Button id="5" name="CREDITS_BUTTON" x="20" y="250" image="BUTTON" section="t"/>
            <Button id="6" name="OK_BUTTON" x="20" y="320" image="BUTTON" section="t"/>
            <Button id="7" name="CANCEL_BUTTON" x="200" y="320" image="BUTTON" section="t"/>
        </Vector>
    </DialogSettings>
    <DialogVantry id="DIALOGCREDITS" x="300" y="100" width="300" height="300">
        <Vector id="components">
            <Button id="1" name="OK_BUTTON" x="20" y="200" image="BUTTON" section="t"/>
        </Vector>
    </DialogVantry>)";

// Screen points of the parts, with the dialog at its place.
constexpr int kEffectsY = 150;
constexpr int kMusicY = 210;
constexpr int kEffectsIncrementX = 430;
constexpr int kFullScreenX = 230;
constexpr int kFullScreenY = 270;
constexpr int kHintsY = 310;
constexpr int kCreditsX = 260;
constexpr int kCreditsY = 365;
constexpr int kOkX = 260;
constexpr int kCancelX = 440;
constexpr int kOkY = 435;
constexpr int kCreditsOkX = 360;
constexpr int kCreditsOkY = 315;

int trackPoint(float value) {
    return 230 + static_cast<int>(std::lround(180.0f * value));
}

class DialogSettingsTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        addPicture(DialogVantry::kHandImage, DialogVantry::kHandSection, 20, 40);
        addPicture("TRACK", "t", 200, 20);
        addPicture("STEP", "t", 20, 80);
        addPicture("CHECK", "t", 20, 160);
        addPicture("BUTTON", "t", 80, 120);
        sounds.add(resources, DialogSettings::kSampleSound, DialogSettings::kSampleSection);
        useDialogs(kDefinitions);
        SettingsStore::create(new GameSettings())->setKeyPath(kKey);
        settings().setSoundVolume(194);
        settings().setMusicVolume(128);
        settings().setUseHints(true);
        game = showScreen();
    }
    void TearDown() override {
        context.reset();
        Renderer::releaseInstance();
        SettingsStore::releaseInstance();
        GameScreenFixture::TearDown();
        // The samples go before the sound device that made them.
        ResourceManager::shutdown();
    }

    static GameSettings& settings() { return SettingsStore::get()->settings(); }

    // The game on a display that is or is not in full screen, on a small desktop or not.
    CountingDisplay& startGame(bool fullScreen, bool smallScreen = false) {
        context = new GameContext(smallScreen);
        return CountingDisplay::install(fullScreen);
    }

    // The dialog opened and slid in to its place.
    DialogSettings* open() {
        DialogSettings* dialog = DialogSettings::show(*game);
        EXPECT_NE(dialog, nullptr);
        frames(25);
        EXPECT_EQ(dialog->getX(), 200);
        return dialog;
    }

    void clickAndRun(int x, int y, int frameCount = 1) {
        click(*messages, x, y);
        frames(frameCount);
    }

    // Until the settings dialog is gone from the screen.
    void runUntilClosed() {
        EXPECT_NE(framesUntil(
                      [&] { return !game->isComponentAdded(DialogSettings::kDefinitionId); }, 100),
                  -1);
    }

    // The number stored under `name` in the settings' key, if any.
    static std::optional<std::uint32_t> stored(const std::string& name) {
        const auto values = platform::RegistryStore().values(SettingsStore::get()->keyPath());
        if (values) {
            for (const platform::RegistryValue& value : *values) {
                if (value.name == name) {
                    return value.number;
                }
            }
        }
        return std::nullopt;
    }

    widgettest::WidgetSounds sounds;
    Holder<GameContext> context;
    MainPuzzleScreen* game = nullptr;
};

TEST(SettingsVolumes, SliderValuesAndVolumesConvertBothWays) {
    EXPECT_FLOAT_EQ(sliderValueOfVolume(0), 0.0f);
    EXPECT_NEAR(sliderValueOfVolume(128), 0.502f, 0.0005f);
    EXPECT_FLOAT_EQ(sliderValueOfVolume(255), 1.0f);

    struct Case {
        float value;
        int volume;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 255}, Case{0.5f, 127}, Case{0.999f, 254},
                          Case{0.003f, 0}, Case{1.5f, 255}, Case{-0.2f, 0}}) {
        EXPECT_EQ(volumeOfSliderValue(c.value), c.volume) << c.value;
    }
    // A volume shown and read back unmoved is the same volume.
    for (int volume = 0; volume <= 255; ++volume) {
        EXPECT_EQ(volumeOfSliderValue(sliderValueOfVolume(volume)), volume);
    }
}

TEST_F(DialogSettingsTest, ItShowsTheRecordAndTheDisplaysFullScreen) {
    startGame(false);
    settings().setFullScreen(true); // stored, but the display runs windowed
    settings().setUseHints(false);
    DialogSettings* dialog = open();
    auto* effects = static_cast<Slider*>(dialog->findComponent(DialogSettings::kEffectsSlider));
    auto* music = static_cast<Slider*>(dialog->findComponent(DialogSettings::kMusicSlider));
    EXPECT_FLOAT_EQ(effects->getValue(), 194.0f / 255.0f);
    EXPECT_NEAR(music->getValue(), 0.502f, 0.0005f);
    auto* fullScreen =
        static_cast<Switch*>(dialog->findComponent(DialogSettings::kFullScreenSwitch));
    auto* hints = static_cast<Switch*>(dialog->findComponent(DialogSettings::kHintsSwitch));
    EXPECT_FALSE(fullScreen->isChecked());
    EXPECT_TRUE(fullScreen->isSwitchEnabled());
    EXPECT_FALSE(hints->isChecked());
}

TEST_F(DialogSettingsTest, EachChangeOfTheEffectsVolumeIsHeardOnceAtItsNewVolume) {
    startGame(false);
    open();
    using Played = std::vector<std::string>;
    const Played one{DialogSettings::kSampleSound};

    // A press on the track takes the knob there.
    clickAndRun(trackPoint(0.5f), kEffectsY);
    EXPECT_EQ(settings().getSoundVolume(), 127);
    EXPECT_EQ(SoundManager::get()->getSoundVolume(), 127);
    EXPECT_EQ(sounds.played(), one);

    // Dragging the knob to where it is, or beyond the end of the track, changes nothing.
    jigsawtest::pressAt(*messages, trackPoint(0.5f), kEffectsY);
    jigsawtest::dragTo(*messages, trackPoint(0.5f), kEffectsY + 5);
    jigsawtest::dragTo(*messages, trackPoint(1.0f), kEffectsY);
    jigsawtest::dragTo(*messages, trackPoint(1.0f) + 30, kEffectsY);
    jigsawtest::dragTo(*messages, trackPoint(1.0f) + 60, kEffectsY);
    jigsawtest::releaseAt(*messages, trackPoint(1.0f) + 60, kEffectsY);
    frames(1);
    EXPECT_EQ(settings().getSoundVolume(), 255);
    EXPECT_EQ(sounds.played(), Played(2, DialogSettings::kSampleSound));

    // A step down from the top.
    clickAndRun(210, kEffectsY);
    EXPECT_EQ(settings().getSoundVolume(), 229);
    EXPECT_EQ(SoundManager::get()->getSoundVolume(), 229);
    EXPECT_EQ(sounds.played(), Played(3, DialogSettings::kSampleSound));
    // A step up back to the top.
    clickAndRun(kEffectsIncrementX, kEffectsY);
    EXPECT_EQ(settings().getSoundVolume(), 255);
    EXPECT_EQ(sounds.played(), Played(4, DialogSettings::kSampleSound));

    // The music is heard as it is; it plays no sample.
    clickAndRun(trackPoint(1.0f), kMusicY);
    EXPECT_EQ(settings().getMusicVolume(), 255);
    EXPECT_EQ(sounds.played().size(), 4u);
}

TEST_F(DialogSettingsTest, TheSwitchesChangeTheRecordButTheDisplayWaitsForOk) {
    CountingDisplay& display = startGame(false);
    open();
    clickAndRun(kFullScreenX, kHintsY);
    EXPECT_FALSE(settings().getUseHints());
    clickAndRun(kFullScreenX, kFullScreenY);
    EXPECT_TRUE(settings().getFullScreen());
    EXPECT_EQ(display.switches, 0);
    EXPECT_FALSE(stored("fullscreen")) << "nothing saved yet";
}

TEST_F(DialogSettingsTest, OkSwitchesTheDisplayOnlyOnADifferenceAndSaves) {
    struct Case {
        const char* name;
        bool fullScreen;
        bool clickSwitch;
        int switches;
        std::uint32_t stored;
    };
    for (const Case& c : {Case{"windowed, switched on", false, true, 1, 1},
                          Case{"windowed, left alone", false, false, 0, 0},
                          Case{"full screen, switched off", true, true, 1, 0},
                          Case{"full screen, left alone", true, false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        CountingDisplay& display = startGame(c.fullScreen);
        settings().setFullScreen(c.fullScreen);
        settings().setSoundVolume(40);
        open();
        if (c.clickSwitch) {
            clickAndRun(kFullScreenX, kFullScreenY);
        }
        clickAndRun(kOkX, kOkY);
        EXPECT_EQ(display.switches, c.switches);
        EXPECT_EQ(display.isFullScreen(), c.fullScreen != c.clickSwitch);
        EXPECT_EQ(stored("fullscreen"), c.stored);
        EXPECT_EQ(stored("soundvolume"), 40u);
        runUntilClosed();
    }
}

TEST_F(DialogSettingsTest, CancelClosesWithoutSavingOrSwitching) {
    CountingDisplay& display = startGame(true);
    settings().setFullScreen(true);
    open();
    clickAndRun(trackPoint(0.0f), kEffectsY);
    clickAndRun(kFullScreenX, kFullScreenY);
    clickAndRun(kCancelX, kOkY);
    runUntilClosed();
    EXPECT_EQ(display.switches, 0);
    EXPECT_TRUE(display.isFullScreen());
    EXPECT_FALSE(stored("fullscreen"));
    EXPECT_FALSE(stored("soundvolume"));
    // The record keeps what was moved, for the next save.
    EXPECT_FALSE(settings().getFullScreen());
    EXPECT_EQ(settings().getSoundVolume(), 0);
}

// A cancelled switch left the record saying full screen while the game stays windowed; the
// next OK, with the switch showing the window, must store the window.
TEST_F(DialogSettingsTest, OkAfterACancelledSwitchStoresWhatTheSwitchShows) {
    CountingDisplay& display = startGame(false);
    open();
    clickAndRun(kFullScreenX, kFullScreenY);
    clickAndRun(kCancelX, kOkY);
    runUntilClosed();
    ASSERT_TRUE(settings().getFullScreen());

    open();
    clickAndRun(kOkX, kOkY);
    EXPECT_EQ(display.switches, 0);
    EXPECT_EQ(stored("fullscreen"), 0u);
    EXPECT_FALSE(settings().getFullScreen());
}

// On a desktop of at most 800 x 600 the game runs in full screen only: the switch shows it and
// cannot be changed, and the player's stored choice of a window survives an OK.
TEST_F(DialogSettingsTest, OnASmallScreenTheSwitchIsCheckedAndOffAndTheStoredChoiceStays) {
    CountingDisplay& display = startGame(true, true);
    settings().setFullScreen(false);
    DialogSettings* dialog = open();
    auto* fullScreen =
        static_cast<Switch*>(dialog->findComponent(DialogSettings::kFullScreenSwitch));
    EXPECT_TRUE(fullScreen->isChecked());
    EXPECT_FALSE(fullScreen->isSwitchEnabled());

    clickAndRun(kFullScreenX, kFullScreenY);
    EXPECT_TRUE(fullScreen->isChecked());
    clickAndRun(kOkX, kOkY);
    EXPECT_EQ(display.switches, 0);
    EXPECT_EQ(stored("fullscreen"), 0u);
}

TEST_F(DialogSettingsTest, TheCreditsOpenOverTheSettingsAndCloseOnTheirOk) {
    startGame(false);
    DialogSettings* dialog = open();
    clickAndRun(kCreditsX, kCreditsY, 25);
    GameNode* credits = game->getComponent(DialogSettings::kCreditsId);
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(game->containsComponent(credits));
    EXPECT_EQ(game->addedComponents().front().get(), credits) << "on top";

    clickAndRun(kCreditsOkX, kCreditsOkY);
    EXPECT_NE(framesUntil([&] { return !game->isComponentAdded(DialogSettings::kCreditsId); }, 100),
              -1);
    EXPECT_TRUE(game->containsComponent(dialog)) << "the settings stay";
}

// The play screen runs the dialog's own OK from a handler of its own.
TEST_F(DialogSettingsTest, TheOkCalledDirectlyAppliesSavesAndCloses) {
    CountingDisplay& display = startGame(false);
    DialogSettings* dialog = DialogSettings::create(*game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(game->containsComponent(dialog)) << "not shown until the opener adds it";
    game->addComponent(dialog);
    frames(25);
    clickAndRun(kFullScreenX, kFullScreenY);
    DialogSettings::onOk(dialog);
    EXPECT_EQ(display.switches, 1);
    EXPECT_EQ(stored("fullscreen"), 1u);
    runUntilClosed();
}

} // namespace
