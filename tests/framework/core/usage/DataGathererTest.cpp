/*
 * Checks the recording of play sessions and of the machine they ran on. A run goes from init(),
 * which notes the file's path in the registry, through sessions that are started and ended, to
 * finish(), which merges them into the XML file earlier runs left. The tests read that file back,
 * or look at the gatherer's records before finish() removes it. The gatherer, the clock and the
 * session display are process-wide, so the helper classes install themselves when built and
 * withdraw when destroyed. The last tests take the system description and the processor speed
 * measurement on their own.
 */
#include "framework/core/usage/DataGatherer.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/usage/SessionDisplay.h"
#include "framework/core/usage/SystemInfo.h"
#include "platform/display/Desktop.h"
#include "platform/files/RegistryStore.h"
#include "platform/system/Machine.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A clock that moves on by a millisecond each time it is read, as a busy wait sees time go by.
class SteppingClock : public platform::Clock {
public:
    // Installs itself for the whole process. The destructor must undo this, or the platform would
    // keep a pointer to a destroyed clock.
    SteppingClock() { platform::setClock(this); }
    ~SteppingClock() override { platform::setClock(nullptr); }

    // Steps before returning, so the first read gives 5001. A loop that polls until a time has
    // passed ends after that many reads, with no real waiting.
    std::uint32_t milliseconds() override { return ++now_; }
    void sleep(std::uint32_t ms) override { now_ += ms; }
    // Looks at the time without moving it, so the counters below and the tests' own checks do not
    // add to the time being measured.
    std::uint32_t now() const { return now_; }

private:
    std::uint32_t now_ = 5000;
};

// Stands in as the session display for as long as it exists, so a scope around it decides which
// sessions find a display.
class FixedDisplay : public SessionDisplay {
public:
    FixedDisplay(bool fullScreen, int bytesPerPixel)
        : fullScreen_(fullScreen)
        , bytesPerPixel_(bytesPerPixel) {
        install(this);
    }
    ~FixedDisplay() override { install(nullptr); }
    bool isFullScreen() const override { return fullScreen_; }
    int getBytesPerPixel() const override { return bytesPerPixel_; }

private:
    bool fullScreen_;
    int bytesPerPixel_;
};

constexpr const char* kKey = "Software\\Brelt\\Games\\jigsaw\\bqv";

class DataGathererTest : public ::testing::Test {
protected:
    // Also covers tests that finished by themselves, so finish() must cope with having no gatherer
    // left.
    void TearDown() override { DataGatherer::finish(); }

    // One run of the game that plays the given game modes, each session ended unless its
    // mode is negative.
    static void run(const std::vector<int>& modes) {
        // The free session functions take no gatherer and work on the one init() has just made.
        // For {2, -3}, mode 2 is started and ended, then mode 3 is started and left open when
        // finish() writes the file. An empty list still writes the system description.
        DataGatherer::init("jigsaw", false);
        for (const int mode : modes) {
            startUsageSession(mode < 0 ? -mode : mode, 1);
            if (mode >= 0) {
                endUsageSession();
            }
        }
        DataGatherer::finish();
    }

    // Call this after finish() has written the file. The caller owns the document, and the nodes
    // and vectors looked up in it are good only while it lives.
    Holder<ConfigDocument> readBack() const {
        Holder<ConfigDocument> document(new ConfigDocument());
        document->loadFromText(readWholeFile(scratch / "gd.xml"));
        return document;
    }

    // Gives the game modes in file order, which the tests compare with the order in which the
    // sessions were played.
    static std::vector<int> modesOf(ConfigDocument& document) {
        std::vector<int> modes;
        const ConfigVector* sessions =
            document.getNode("DataGathering")->getVector("PlayingSessions");
        for (int i = 0; i < sessions->size(); ++i) {
            modes.push_back(sessions->nodeAt(i)->getLeaf("GameMode")->toInt());
        }
        return modes;
    }

    ScratchFolder scratch;
    SteppingClock clock;
};

TEST_F(DataGathererTest, TwoRunsLeaveTheirSessionsInRunOrder) {
    // Start and end times are calendar seconds, not readings of the stepping clock, so real times
    // taken around both runs bound them.
    const int before = static_cast<int>(std::time(nullptr));
    run({1});
    // The second run has to read the first one's file and append to its sessions, rather than
    // write a new file over it.
    run({2, -3});
    const int after = static_cast<int>(std::time(nullptr));

    Holder<ConfigDocument> document = readBack();
    EXPECT_EQ(modesOf(*document), (std::vector<int>{1, 2, 3}));
    const ConfigVector* sessions = document->getNode("DataGathering")->getVector("PlayingSessions");
    for (int i = 0; i < sessions->size(); ++i) {
        SCOPED_TRACE(i);
        const ConfigNode* session = sessions->nodeAt(i);
        EXPECT_EQ(session->typeWord(), "PlayingSession");
        // Sessions carry no id; they are told apart by their place in the vector.
        EXPECT_TRUE(session->id().empty());
        const int start = session->getLeaf("StartTime")->toInt();
        EXPECT_GE(start, before);
        EXPECT_LE(start, after);
        // The last session was never ended.
        const int end = session->getLeaf("EndTime")->toInt();
        // The third session is the one started by -3, and its end time stays 0.
        if (i == 2) {
            EXPECT_EQ(end, 0);
        } else {
            EXPECT_GE(end, start);
            EXPECT_LE(end, after);
        }
        EXPECT_EQ(session->getLeaf("NumOfPlayers")->toInt(), 1);
        EXPECT_EQ(session->getLeaf("FullScreen")->narrowValue(), "false");
        EXPECT_TRUE(session->getVector("BetaData")->id() == "BetaData");
    }
    // Every value of a session is an attribute of its element.
    EXPECT_NE(readWholeFile(scratch / "gd.xml").find("GameMode=\"2\""), std::string::npos);
}

TEST_F(DataGathererTest, ASessionIsOpenUntilItEnds) {
    DataGatherer* usage = DataGatherer::init("jigsaw", false);
    EXPECT_FALSE(usage->isSessionOpen());
    usage->endSession(); // none open: nothing happens
    EXPECT_TRUE(usage->sessions().empty());

    usage->startSession(1, 1);
    usage->startSession(2, 1); // the first stays open for good
    EXPECT_TRUE(usage->isSessionOpen());
    usage->endSession();
    // The first call closed the second session. This one finds none open and must not reach back
    // to close the first, whose end time stays 0.
    usage->endSession();
    ASSERT_EQ(usage->sessions().size(), 2u);
    EXPECT_EQ(usage->sessions()[0].endTime, 0);
    EXPECT_NE(usage->sessions()[1].endTime, 0);
    EXPECT_FALSE(usage->isSessionOpen());
}

TEST_F(DataGathererTest, ASessionRecordsTheDisplayAndTheDesktop) {
    // The desktop's size is asked of SDL's video subsystem, so it has to be running before
    // desktopMode() and while the sessions start.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    platform::DesktopMode desktop;
    ASSERT_TRUE(platform::desktopMode(desktop));
    DataGatherer* usage = DataGatherer::init("jigsaw", false);
    // No display is installed yet: the session counts as windowed with a depth of 0, instead of
    // failing.
    usage->startSession(2, 1);
    {
        // Two bytes per pixel are recorded as 16 bits. The display is gone before the records are
        // examined, so they must hold values taken when the session started.
        FixedDisplay display(true, 2);
        usage->startSession(1, 3);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    ASSERT_EQ(usage->sessions().size(), 2u);
    const SessionRecord& windowless = usage->sessions()[0];
    EXPECT_FALSE(windowless.fullScreen);
    EXPECT_EQ(windowless.bitDepth, 0);
    const SessionRecord& shown = usage->sessions()[1];
    EXPECT_TRUE(shown.fullScreen);
    EXPECT_EQ(shown.bitDepth, 16);
    EXPECT_EQ(shown.gameMode, 1);
    EXPECT_EQ(shown.numPlayers, 3);
    EXPECT_EQ(shown.screenWidth, desktop.width);
    EXPECT_EQ(shown.screenHeight, desktop.height);
    // Writes the file so that it can be read below. The record references taken above belong to
    // the gatherer and must not be used after this.
    DataGatherer::finish();

    const std::string written = readWholeFile(scratch / "gd.xml");
    EXPECT_NE(written.find("BitDepth=\"16\""), std::string::npos);
    EXPECT_NE(written.find("FullScreen=\"true\""), std::string::npos);
    EXPECT_NE(written.find("ScreenWidth=\"" + std::to_string(desktop.width) + "\""),
              std::string::npos);
}

// The file lives in the per-user folder, as everything the game writes, and its full path is
// what the registry records for other programs.
TEST_F(DataGathererTest, TheFileGoesInTheUserFolderAndTheRegistryNamesIt) {
    // A beta run has both its own key and its own file name, so its data stays apart from that of
    // a normal run.
    const struct {
        bool beta;
        const char* key;
        const char* file;
    } cases[] = {{false, kKey, "gd.xml"},
                 {true, "Software\\Brelt\\Games\\beta\\jigsaw\\bqv", "gd_beta.xml"}};
    for (const auto& c : cases) {
        DataGatherer* usage = DataGatherer::init("jigsaw", c.beta);
        const std::string path = (scratch / c.file).string();
        EXPECT_EQ(usage->registryKey(), c.key);
        EXPECT_EQ(usage->filePath(), path);
        EXPECT_FALSE(usage->registryFailed());
        // Read before finish(), so the path must already be in the registry after init(), ahead of
        // the file itself. The comparison also demands that it is the key's one value.
        const auto values = platform::RegistryStore().values(c.key);
        ASSERT_TRUE(values.has_value()) << c.key;
        EXPECT_EQ(*values, (std::vector<platform::RegistryValue>{
                               {"dgfilename", platform::RegistryType::String, 0, path}}));
        DataGatherer::finish();
        // No session was started, yet finish() still writes the file.
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(DataGatherer::get(), nullptr);
    }
}

TEST_F(DataGathererTest, WhatTheFileHeldIsKeptAndTheDescriptionReplaced) {
    // Holds one example of each treatment: a description to replace, a beta vector and an earlier
    // session to keep, and an element outside the usage data that must also survive.
    writeWholeFile(scratch / "gd.xml", R"(<root>
    <DataGathering id="DataGathering">
        <SystemInfo id="SystemInfo" CPUSpeed="1" Retired="gone" />
        <Vector id="BetaSession">
            <Note id="note" text="kept" />
        </Vector>
        <Vector id="PlayingSessions">
            <PlayingSession StartTime="100" EndTime="200" GameMode="7" NumOfPlayers="1" ScreenWidth="640" ScreenHeight="480" BitDepth="16" FullScreen="false">
                <Vector id="BetaData" />
            </PlayingSession>
        </Vector>
    </DataGathering>
    <Elsewhere id="Elsewhere" value="kept too" />
</root>)");
    run({2});

    Holder<ConfigDocument> document = readBack();
    // The old session comes first and the new one is appended after it.
    EXPECT_EQ(modesOf(*document), (std::vector<int>{7, 2}));
    ConfigNode* gathering = document->getNode("DataGathering");
    const ConfigVector* beta = gathering->getVector("BetaSession");
    ASSERT_EQ(beta->size(), 1);
    EXPECT_EQ(beta->nodeAt(0)->getLeaf("text")->narrowValue(), "kept");
    EXPECT_EQ(document->getNode("Elsewhere")->getLeaf("value")->narrowValue(), "kept too");
    const ConfigNode* old = gathering->getVector("PlayingSessions")->nodeAt(0);
    EXPECT_EQ(old->getLeaf("ScreenWidth")->toInt(), 640);
    EXPECT_EQ(old->getLeaf("EndTime")->toInt(), 200);

    const ConfigNode* system = gathering->getNode("SystemInfo");
    // The description is replaced as a whole, not updated value by value: an attribute that is no
    // longer written disappears instead of lingering from the old file.
    EXPECT_EQ(system->findChild("Retired"), nullptr);
    EXPECT_EQ(system->getLeaf("DirectX")->narrowValue(), "#0000");
}

// Unlike the test above, data outside the usage node is dropped here, because a file without a
// proper usage node is not built upon. In the last case the id matches but the element is a
// String, which does not count as usage data.
TEST_F(DataGathererTest, AFileWithoutUsageDataStartsAfresh) {
    const struct {
        const char* what;
        const char* content; // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"not XML", "this is <<< not xml"},
        {"other data only", R"(<root><Elsewhere id="Elsewhere" value="x" /></root>)"},
        {"usage data of the wrong kind",
         R"(<root><String id="DataGathering" value="x" /><Other id="Other" /></root>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the file written by the previous case has to go, above
        // all for the case that wants none. Removing a file that does not exist is no error.
        std::filesystem::remove(scratch / "gd.xml");
        if (c.content) {
            writeWholeFile(scratch / "gd.xml", c.content);
        }
        run({4});
        Holder<ConfigDocument> document = readBack();
        // A count of one shows that nothing of the old content, such as "Elsewhere", was carried
        // over.
        ASSERT_EQ(document->childCount(), 1u);
        ConfigNode* gathering = document->getNode("DataGathering");
        EXPECT_EQ(gathering->typeWord(), "DataGathering");
        EXPECT_EQ(modesOf(*document), std::vector<int>{4});
        EXPECT_EQ(gathering->getNode("SystemInfo")->typeWord(), "SystemInfo");
    }
}

// A path the registry cannot record would leave a file nobody finds: the file is not written,
// and one already there is left as it was.
TEST_F(DataGathererTest, ARegistryThatCannotRecordThePathGivesNoFile) {
    const struct {
        const char* what;
        std::string gameId;
        bool blockRegistry;
    } cases[] = {
        {"the registry cannot be written", "jigsaw", true},
        {"the registry refuses the key", std::string(300, 'j'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder fresh;
        if (c.blockRegistry) {
            // A directory under the registry file's name stops the registry from being written,
            // while the folder around it still accepts files. The usage file is thus held back by
            // the registry failure and not by the folder.
            std::filesystem::create_directories(fresh / platform::RegistryStore::kFileName);
        }
        writeWholeFile(fresh / "gd.xml", "earlier");
        DataGatherer* usage = DataGatherer::init(c.gameId, false);
        // The failure is known as soon as init() returns. From then on both an explicit write()
        // and the one in finish() must leave the file alone.
        EXPECT_TRUE(usage->registryFailed());
        usage->startSession(1, 1);
        EXPECT_FALSE(usage->write());
        DataGatherer::finish();
        EXPECT_EQ(readWholeFile(fresh / "gd.xml"), "earlier");
        EXPECT_FALSE(std::filesystem::exists(fresh / "gd_beta.xml"));
    }
}

TEST_F(DataGathererTest, TheDescriptionIsThePlatformsOwn) {
    // A run without sessions is enough, since the description is written regardless.
    run({});
    Holder<ConfigDocument> document = readBack();
    const ConfigNode* system = document->getNode("DataGathering")->getNode("SystemInfo");
    const platform::ProcessorInfo processor = platform::processorInfo();
    const platform::OsVersion os = platform::osVersion();
    EXPECT_EQ(system->getLeaf("CPUType")->toInt(), processor.type);
    EXPECT_EQ(system->getLeaf("NumberOfCPUs")->toInt(), processor.count);
    EXPECT_GE(processor.count, 1);
    EXPECT_EQ(system->getLeaf("OSName")->narrowValue(), os.name);
    EXPECT_NE(os.name, "Unknown");
    EXPECT_EQ(system->getLeaf("WinBuild")->toInt(), os.build);
    EXPECT_EQ(system->getLeaf("SysMem")->toInt(),
              static_cast<int>(platform::physicalMemoryBytes() / 1024000));
    EXPECT_GT(platform::physicalMemoryBytes(), 0u);
    EXPECT_EQ(system->getLeaf("CPUCaps")->narrowValue(), "0");
    EXPECT_EQ(system->getLeaf("DirectX")->narrowValue(), "#0000");
    // The speed varies from machine to machine, so its presence is checked and not its value.
    EXPECT_NE(system->findChild("CPUSpeed"), nullptr);
}

TEST(SystemInfoNode, WritesMemoryInItsUnitsAndTheVersionInHex) {
    // The division drops the remainder: 2147483648 / 1024000 is 2097.15, written as 2097. The byte
    // count needs 64 bits, as 17179869184 would not fit in 32. The version is padded to four
    // hexadecimal digits after "#", so 0x801 becomes "#0801".
    const struct {
        std::uint64_t memory;
        int version;
        const char* sysMem;
        const char* directX;
    } cases[] = {{2147483648ull, 0x801, "2097", "#0801"},
                 {0, 0, "0", "#0000"},
                 {17179869184ull, 0x700, "16777", "#0700"}};
    for (const auto& c : cases) {
        SystemInfo info;
        info.physicalMemory = c.memory;
        info.directXVersion = c.version;
        info.osName = "Linux 6.1";
        info.osBuild = 12;
        info.cpuType = 8664;
        info.cpuCount = 4;
        Holder<ConfigNode> node(systemInfoNode(info, 2993));
        EXPECT_EQ(node->id(), "SystemInfo");
        EXPECT_EQ(node->typeWord(), "SystemInfo");
        std::vector<std::pair<std::string, std::string>> attributes;
        for (const auto& [id, child] : node->children()) {
            // The values are attributes, and a child without a type word is what marks them as
            // such.
            EXPECT_TRUE(child->typeWord().empty()) << id;
            attributes.emplace_back(id, node->getLeaf(id)->narrowValue());
        }
        EXPECT_EQ(attributes, (std::vector<std::pair<std::string, std::string>>{
                                  {"CPUCaps", "0"},
                                  {"CPUSpeed", "2993"},
                                  {"CPUType", "8664"},
                                  {"DirectX", c.directX},
                                  {"NumberOfCPUs", "4"},
                                  {"OSName", "Linux 6.1"},
                                  {"SysMem", c.sysMem},
                                  {"WinBuild", "12"},
                              }));
    }
}

// --- the processor speed ---

SteppingClock* speedClock = nullptr;
// The counter functions receive nothing but the cycle variable, so the clock they follow and the
// number of reads so far reach them through these globals. The test sets both again for each case.
int counterReads = 0;
constexpr std::uint64_t kCyclesPerMs = 3'000'000; // 3000 MHz

// A counter running at 3000 MHz by the stepping clock.
bool steadyCounter(std::uint64_t& cycles) {
    ++counterReads;
    // The 64-bit constant widens the product: already at 5000 ms it is 15,000,000,000 and would
    // overflow 32 bits.
    cycles = speedClock->now() * kCyclesPerMs;
    return true;
}

// The same, but every second sample comes out a megahertz faster, so no two samples in a row
// agree. Reads after the first come in pairs, one pair a sample.
bool wanderingCounter(std::uint64_t& cycles) {
    const int read = counterReads++;
    // Read 0 stands alone; reads 1 and 2 bound sample 0, reads 3 and 4 sample 1. Read 4 gives (4 -
    // 1) / 2 = 1, which is odd, so it gets the extra cycles, as does read 8. Over a sample of
    // about 20 ms, 21,000 cycles more are about 1,050 per ms, or roughly 1 MHz.
    const bool endOfOddSample = read > 0 && read % 2 == 0 && ((read - 1) / 2) % 2 == 1;
    cycles = speedClock->now() * kCyclesPerMs + (endOfOddSample ? 21'000 : 0);
    return true;
}

bool noCounter(std::uint64_t& cycles) {
    ++counterReads;
    cycles = 0;
    return false;
}

// Quitting the game waits for the measurement: it takes a few short samples, not seconds.
TEST(CpuSpeed, IsMeasuredOverAShortBoundedSample) {
    // The limits allow 20 to 25 ms a sample: 40 to 50 for two samples, 100 to 125 for five.
    // Without a counter the limit is 0, and since reading the stepping clock moves it, the
    // measurement must give up before it looks at the time.
    const struct {
        const char* what;
        CycleReader counter;
        int speed;
        std::uint32_t atLeastMs;
        std::uint32_t atMostMs;
    } cases[] = {
        {"two samples agree", steadyCounter, 3000, 40, 50},
        {"none agree: five samples", wanderingCounter, 3000, 100, 125},
        {"no counter", noCounter, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SteppingClock clock;
        speedClock = &clock;
        // The wandering counter works out its place in a sample from this count, so a count left
        // over from the previous case would shift its pattern.
        counterReads = 0;
        const std::uint32_t start = clock.now();
        EXPECT_EQ(measureCpuSpeed(clock, c.counter), c.speed) << c.what;
        EXPECT_GE(clock.now() - start, c.atLeastMs) << c.what;
        EXPECT_LE(clock.now() - start, c.atMostMs) << c.what;
    }
    // The last case's clock has been destroyed, so the pointer must not outlive the loop.
    speedClock = nullptr;
}

// A clock that never moves.
class StoppedClock : public platform::Clock {
public:
    std::uint32_t milliseconds() override { return 1; }
    // Sleeping does not move the time either, so no way of waiting on this clock makes progress.
    void sleep(std::uint32_t) override {}
};

// A wait for the next millisecond would never end on this clock. The measurement has to notice
// that time stands still, stop by itself and report 0, the same answer as for a machine without a
// counter.
TEST(CpuSpeed, AStoppedClockEndsTheMeasurement) {
    StoppedClock clock;
    EXPECT_EQ(measureCpuSpeed(clock, platform::readCycleCounter), 0);
}

} // namespace
