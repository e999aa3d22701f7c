/*
 * Checks how the window mode is chosen, what state startUp leaves in the services, and how runGame
 * ends when another copy already runs. The choice is tested on plain numbers, while the fixture's
 * tests start a whole game and then question the services. Each startUp is paired with a
 * releaseServices, by the fixture at the end of a test and by the settings test itself between its
 * two cases. The second-copy test uses no fixture, because runGame is expected to return with no
 * service left behind.
 */
#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "game/shell/Game.h"
#include "game/shell/app/GameRun.h"
#include "game/shell/app/WindowMode.h"
#include "platform/RegistryStore.h"
#include "platform/SingleInstance.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The game's key, from the shipped "default.xml".
constexpr const char* kSettingsKey = "Software\\brelt\\Games\\VantryJigsaw\\";
constexpr const char* kGameName = "Vantry Jigsaw";

// Both sides must fit in 800 x 600 for the small-screen flag: 801 x 600 and 800 x 601 each fail by
// one pixel. Full screen follows from that flag or from the setting, and the setting never changes
// the flag, as 1920 x 1080 with the setting on shows.
TEST(WindowModeChoice, OnlyADesktopNoLargerThanTheScreenForcesFullScreen) {
    struct Case {
        int width, height;
        bool setting;
        bool smallScreen, fullScreen;
    };
    const Case cases[] = {
        {800, 600, false, true, true},     {640, 480, false, true, true},
        {801, 600, false, false, false},   {800, 601, false, false, false},
        {1920, 1080, false, false, false}, {1920, 1080, true, false, true},
        {800, 600, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << c.setting);
        const WindowMode mode = chooseWindowMode(c.width, c.height, c.setting);
        EXPECT_EQ(mode.smallScreen, c.smallScreen);
        EXPECT_EQ(mode.fullScreen, c.fullScreen);
    }
}

class StartUpTest : public testing::Test {
protected:
    void TearDown() override { releaseServices(run); }

    ScratchFolder scratch;
    GameRun run;
};

// The game's own volumes hold on a machine without stored settings; what is stored wins, and
// the stored full-screen mode opens the window.
TEST_F(StartUpTest, StoredSettingsBeatTheGamesOwnDefaults) {
    struct Case {
        bool stored;
        int music, sound;
        bool fullScreen;
    };
    // The case without stored values has to come first, since nothing in the loop takes the
    // written ones out of the registry again.
    for (const Case& c : {Case{false, 84, 194, false}, Case{true, 200, 10, true}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored) {
            platform::RegistryStore registry;
            // Written before the start, which is when the settings are read. The numbers differ
            // from the defaults 84 and 194, so a start that ignored them would show.
            ASSERT_TRUE(registry.setNumber(kSettingsKey, "musicvolume", 200));
            ASSERT_TRUE(registry.setNumber(kSettingsKey, "soundvolume", 10));
            ASSERT_TRUE(registry.setNumber(kSettingsKey, "fullscreen", 1));
        }
        ASSERT_EQ(startUp(run), StartUpResult::kReady);
        const GameSettings& settings = SettingsStore::get()->settings();
        EXPECT_EQ(settings.getMusicVolume(), c.music);
        EXPECT_EQ(settings.getSoundVolume(), c.sound);
        // The volume must also have reached the sound manager, not just the settings.
        EXPECT_EQ(SoundManager::get()->getSoundVolume(), c.sound);
        EXPECT_EQ(Renderer::get()->isFullScreen(), c.fullScreen);
        EXPECT_EQ(settings.getFullScreen(), c.fullScreen) << "the setting itself is unchanged";
        // The reference to the settings points into the store, so it must not be used after this.
        // The release also lets the next case start from nothing.
        releaseServices(run);
    }
}

// The loading screen's bar shows the background sections alone: the request queue was
// emptied of the start sections first, and the requests came once the screens existed.
TEST_F(StartUpTest, TheBackgroundSectionsAreRequestedLastFromAnEmptyQueue) {
    ASSERT_EQ(startUp(run), StartUpResult::kReady);
    ResourceManager& resources = *ResourceManager::get();
    // Each resource weighs one, so the expected total is the number of resources in the five
    // sections. A start section still counted in the queue would make the total larger.
    int weight = 0;
    for (const char* section :
         {"defaultSection", "dialogs", "categoryImages", "icons", "toolbar"}) {
        ASSERT_NE(resources.findSection(section), nullptr) << section;
        weight += static_cast<int>(resources.findSection(section)->resources().size());
    }
    EXPECT_EQ(resources.totalWeight(), weight);
    for (const std::string& queued : resources.requestQueue()) {
        EXPECT_NE(queued, "preloading");
        EXPECT_NE(queued, "preloading_screen");
    }
    // Missing from the queue must mean finished, not forgotten: a font of the "preloading" section
    // can already be had.
    EXPECT_NE(resources.getResource("FONTSTART", "preloading"), nullptr) << "loaded before";
    EXPECT_NE(run.application.get(), nullptr);
    // The loading screen is only set as the next scene at this point, so the test asks for that
    // and not for the current one.
    EXPECT_EQ(SceneManager::get()->getNextScene(),
              SceneManager::get()->getScene(GameApplication::kLoadingScreen));
}

// A second copy finds the first by its claim, asks it to come to the front and ends with 0,
// opening no window and writing nothing.
TEST(SecondCopy, AsksTheFirstToComeForwardAndEnds) {
    ScratchFolder scratch;
    // This object plays the first copy inside the test's own process. It must claim the same name
    // that runGame uses, and before runGame is called, or runGame would go on to start a whole
    // game.
    platform::SingleInstance first;
    ASSERT_FALSE(first.checkAlreadyRunning(kGameName));

    EXPECT_EQ(runGame(), 0);
    // The request waits with the first copy until it is fetched, so it can be read after runGame
    // has returned.
    EXPECT_TRUE(first.takeRaiseRequests());
    EXPECT_EQ(PropertyStore::get(), nullptr);
    EXPECT_EQ(FileSystem::get(), nullptr);
    EXPECT_EQ(Renderer::get(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(scratch / "players"));
}

} // namespace
