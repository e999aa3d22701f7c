#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/core/usage/DataGatherer.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/images/Image.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/VantryPlayer.h"
#include "game/shell/app/AsctimeText.h"
#include "game/shell/app/GameRun.h"
#include "tests/game/shell/StandInPlayScreen.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// The services in the order shut-down releases them, the application last.
enum Service {
    // The values index Alive, so their order must match the initializers in aliveNow. The order
    // test also compares them as numbers, a larger value meaning a later release.
    kDisplay,
    kFrames,
    kScenes,
    kResources,
    kSettings,
    kDialogs,
    kPlayers,
    kProperties,
    kRegistry,
    kSound,
    kUsageData,
    kFiles,
    kApplication,
    kServiceCount
};

using Alive = std::array<bool, kServiceCount>;

// The entries are matched to Service by position alone. A service added to the enum but not here
// would shift the flags after it, and the last flag would quietly become false.
Alive aliveNow() {
    return {Renderer::get() != nullptr,
            HandlerScheduler::get() != nullptr,
            SceneManager::get() != nullptr,
            ResourceManager::get() != nullptr,
            SettingsStore::get() != nullptr,
            DialogFactory::get() != nullptr,
            PlayerManager::get() != nullptr,
            PropertyStore::get() != nullptr,
            Singleton<ClassRegistry>::get() != nullptr,
            SoundManager::get() != nullptr,
            DataGatherer::get() != nullptr,
            FileSystem::get() != nullptr,
            theGameApplication != nullptr};
}

// What was alive when each probe went, by the service that owned it.
std::vector<std::pair<Service, Alive>> goneProbes;

// Deriving from the real class lets a service take the probe as it takes its ordinary objects. The
// override on the destructor compiles only while Base has a virtual one, which is what makes a
// release through a Base pointer reach the probe.
template <typename Base>
class Probe : public Base {
public:
    template <typename... Args>
    Probe(Service owner, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , owner_(owner) {}
    // This body runs before the Base part is destroyed, while the owner is still letting go of its
    // contents. The owner must already count as gone then: the test expects alive[owner] to be
    // false, so get() has to return null before the contents are released.
    ~Probe() override { goneProbes.emplace_back(owner_, aliveNow()); }

private:
    Service owner_;
};

class ShutDownTest : public testing::Test {
protected:
    void SetUp() override {
        // Probes left from an earlier test would spoil the count of five.
        goneProbes.clear();
        ASSERT_EQ(startUp(run), StartUpResult::kReady);
    }
    // This runs after a completed shutDown as well as after a failed assertion, so releasing a run
    // that has nothing left must do no harm.
    void TearDown() override { releaseServices(run); }

    // Members are destroyed in reverse order, so the run goes before the folder its files lie in.
    ScratchFolder scratch;
    GameRun run;
};

// Each service goes after those before it and before those after it, and the application goes
// last: a probe owned by each service sees exactly the services after its owner alive.
TEST_F(ShutDownTest, EveryServiceIsReleasedInOrderAndTheApplicationLast) {
    HandlerScheduler::get()->addHandler(new Probe<SceneHandler>(kFrames));
    SceneManager::get()->registerScene("PROBE", new Probe<Scene>(kScenes));
    auto* section = new ResourceSection("probe", false);
    // The image is owned through its section, so it goes only when the resource manager releases
    // that section.
    section->addResource(new Probe<Image>(kResources, std::string("probe.png")), "PROBE");
    ResourceManager::get()->addSection(section);
    PlayerManager::get()->addPlayer(new Probe<VantryPlayer>(kPlayers, std::string("Probe")));
    ClassRegistry::get()->registerNamedObject(new Probe<Object>(kRegistry), "PROBE");

    shutDown(run);
    // Fatal on purpose: a probe that was never destroyed would leave no entry, and the loop below
    // would pass without having checked its service.
    ASSERT_EQ(goneProbes.size(), 5u);
    for (const auto& [owner, alive] : goneProbes) {
        SCOPED_TRACE(owner);
        for (int service = 0; service < kServiceCount; ++service) {
            // For the probe of kPlayers, which is 6, services 0 to 6 must be gone and 7
            // (kProperties) to 12 (kApplication) still alive.
            EXPECT_EQ(alive[service], service > owner) << "service " << service;
        }
    }
    EXPECT_EQ(aliveNow(), Alive{});
    EXPECT_EQ(run.application.get(), nullptr);
}

// With a player, the time the game was left is stored and the players are written first; then
// the play screen of the play mode writes its save game if its puzzle is in play. A puzzle
// still being cut, or no play mode, writes none, and without a player nothing is written.
TEST_F(ShutDownTest, ThePlayersAreWrittenThenThePuzzleInPlay) {
    using State = PuzzleScreen::PlayState;
    struct Case {
        const char* what;
        bool player;
        State state;
        int playMode;
        bool saveWritten;
    };
    const std::filesystem::path playerFile = scratch / "players" / "Ann.plr";
    std::string playerFileAtSave;
    for (const Case& c : {Case{"mid-classic", true, State::kInPlay, 2, true},
                          Case{"still being cut", true, State::kPreparing, 2, false},
                          Case{"no play mode", true, State::kInPlay, 0, false},
                          Case{"no player", false, State::kInPlay, 2, false}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from a machine without players.
        releaseServices(run);
        // The folder is emptied between the release and the next start, so that a player written
        // by the case before cannot be found by this one.
        std::filesystem::remove_all(scratch / "players");
        ASSERT_EQ(startUp(run), StartUpResult::kReady);
        playerFileAtSave.clear();
        if (c.player) {
            PlayerManager::get()->addPlayer(new VantryPlayer(std::string("Ann")));
        }
        // The test holds the screen as well, so its count of saves can still be read after the
        // shut-down has released the scene manager.
        Holder<StandInPlayScreen> screen(new StandInPlayScreen());
        SceneManager::get()->registerScene(GameApplication::kClassicScreen, screen.get());
        // The file is read at the moment of the save. Looking at it after the shut-down would show
        // the same text whichever of the two had been written first.
        screen->onSave = [&] { playerFileAtSave = readWholeFile(playerFile); };
        if (c.state == State::kPreparing) {
            screen->beginPreparing();
        } else {
            screen->beginPlay();
        }
        run.application->playMode = c.playMode;
        shutDown(run);
        EXPECT_EQ(screen->saves, c.saveWritten ? 1 : 0);
        // The list of players appears just when there was a player, whether or not a puzzle was
        // saved.
        EXPECT_EQ(std::filesystem::exists(scratch / "players" / "players.plrs"), c.player);
        if (c.saveWritten) {
            // Only the shape of the time is checked, as in "Tue Mar 05 07:08:09 2024", since the
            // moment of the shut-down is not known. The search allows for other text around it in
            // the player file.
            const std::regex stamp(R"([A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4})");
            EXPECT_TRUE(std::regex_search(playerFileAtSave, stamp))
                << "the players were written before the save:\n"
                << playerFileAtSave;
        }
    }
}

TEST(AsctimeText, IsTheWideAsctimeFormWithEnglishNames) {
    struct Case {
        std::tm time;
        const char16_t* text;
    };
    // The year is given in full, but month and weekday count from zero as in std::tm, with Sunday
    // as 0: month 2 and weekday 2 are March and Tuesday.
    auto at = [](int year, int month, int day, int weekday, int h, int m, int s) {
        std::tm time{};
        time.tm_year = year - 1900;
        time.tm_mon = month;
        time.tm_mday = day;
        time.tm_wday = weekday;
        time.tm_hour = h;
        time.tm_min = m;
        time.tm_sec = s;
        return time;
    };
    const Case cases[] = {
        {at(2024, 2, 5, 2, 7, 8, 9), u"Tue Mar 05 07:08:09 2024\n"},
        {at(1999, 11, 31, 5, 23, 59, 59), u"Fri Dec 31 23:59:59 1999\n"},
        {at(2008, 0, 1, 0, 0, 0, 0), u"Sun Jan 01 00:00:00 2008\n"},
        {at(2008, 12, 1, 7, 0, 0, 0), u"??? ??? 01 00:00:00 2008\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asctimeText(c.time), c.text);
    }
    // Three letters, three letters, two digits, eight for the time and four for the year, with
    // four spaces and the newline, make 25. No terminating null is counted.
    EXPECT_EQ(asctimeText(cases[0].time).size(), 25u);
}

} // namespace
