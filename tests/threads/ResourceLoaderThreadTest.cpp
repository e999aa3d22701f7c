/*
 * Checks what happens when the background loader and another caller of the resource manager meet
 * on the same resources. Most tests hold the loader inside a load through the shared board, make a
 * conflicting call, release the load and only then look at the counts. The board's record of
 * overlapping loads, load order and destroyed resources serves as evidence, beside the counters of
 * the single resources. The last test drops the holding and lets both threads run freely against
 * each other.
 */
#include "framework/core/resources/ResourceManager.h"
#include "tests/framework/core/resources/ResourceTestKind.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using ResourceLoaderThread = ResourceManagerFixture;
using Board = CountingResource::Board;

Board& board() {
    return CountingResource::board();
}

// A head start for a thread that should meet the held load. The tests hold either way; the
// pause only makes it likely that the call arrives while the load is under way.
void letTheOtherThreadGetThere() {
    platform::sleep(5);
}

// The loader is held inside the load of the first resource of section "s".
void holdLoaderInFirstLoad(ResourceManager& manager) {
    // The hold must be in place before loading is enabled and the section requested, or the loader
    // could finish the load before the test can block it. The wait at the end means the callers
    // start with a load really under way.
    board().hold();
    manager.enableLoading();
    ASSERT_TRUE(manager.requestSection("s"));
    board().waitForHeld(1);
}

TEST_F(ResourceLoaderThread, ASynchronousLoadDuringABackgroundLoadWaitsForItAndLoadsOnce) {
    define({{"s", false, {{"pic", "pic"}}}});
    holdLoaderInFirstLoad(*manager);

    // Written by the thread and read only after join(), so it needs no lock.
    Object* object = nullptr;
    std::thread mainThread([&] { object = manager->loadResource("pic", "s"); });
    letTheOtherThreadGetThere();
    board().release();
    mainThread.join();

    EXPECT_NE(object, nullptr) << "the waiting caller gets what the loader loaded";
    // Two loads here would mean that the synchronous call loaded the picture again instead of
    // taking the loader's result.
    EXPECT_EQ(counted("pic", "s")->loads(), 1);
    EXPECT_EQ(board().overlaps, 0);
}

TEST_F(ResourceLoaderThread, AnUnloadDuringABackgroundLoadWaitsForItsEnd) {
    define({{"s", false, {{"pic", "pic"}}}});
    holdLoaderInFirstLoad(*manager);
    // Nothing is requested any more, so the loader does not load the section again after.
    manager->clearRequests();

    std::thread mainThread([&] { manager->unloadSection("s"); });
    letTheOtherThreadGetThere();
    board().release();
    mainThread.join();

    CountingResource* pic = counted("pic", "s");
    EXPECT_EQ(pic->loads(), 1);
    EXPECT_EQ(pic->unloads(), 1) << "the unload came after the load, not under it";
    EXPECT_FALSE(pic->isLoaded());
    EXPECT_EQ(manager->getResource("pic", "s"), nullptr);
}

TEST_F(ResourceLoaderThread, RemovingASectionDuringABlockedLoadKeepsTheResourceUntilItsLoadEnds) {
    define({{"s", false, {{"a", "a"}, {"b", "b"}}}});
    holdLoaderInFirstLoad(*manager);

    // Called on the test's own thread while the load is still held: if removal waited for the
    // load, the test would hang here, because release() comes later.
    manager->removeSection("s", false);
    EXPECT_EQ(manager->findSection("s"), nullptr);
    // Of the two resources "a" is held in its load, so only "b" can be gone by now. The count
    // reaches 2 once the load of "a" has ended and the manager is shut down.
    EXPECT_EQ(board().destroyed, 1) << "the resource not being loaded goes at once";

    board().release();
    ASSERT_TRUE(waitForLoadingDone());
    ResourceManager::shutdown();
    EXPECT_EQ(board().destroyed, 2);
    EXPECT_EQ(board().order(), (std::vector<std::string>{"a"})) << "nothing else was loaded";
}

TEST_F(ResourceLoaderThread, RemovingAndUnloadingASectionDuringABlockedLoadUnloadsItAfterTheLoad) {
    define({{"s", false, {{"a", "a"}}}});
    holdLoaderInFirstLoad(*manager);
    // Keeps the resource alive after its section is removed, so that its counters can still be
    // read at the end.
    Holder<CountingResource> a(counted("a", "s"));

    std::thread mainThread([&] { manager->removeSection("s", true); });
    letTheOtherThreadGetThere();
    board().release();
    mainThread.join();

    EXPECT_EQ(manager->findSection("s"), nullptr);
    EXPECT_EQ(a->loads(), 1);
    EXPECT_EQ(a->unloads(), 1);
    EXPECT_FALSE(a->isLoaded());
}

TEST_F(ResourceLoaderThread, ShutdownStopsAfterTheLoadUnderWay) {
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 20; ++i) {
        many.emplace_back("r" + std::to_string(i), "file" + std::to_string(i));
    }
    define({{"s", false, many}});
    holdLoaderInFirstLoad(*manager);

    // Shutdown has to wait for the held load, so it gets its own thread while this one keeps the
    // power to release. Releasing only after isRunning() turns false makes sure the stop is
    // already asked for, which is why exactly one of the twenty resources gets loaded.
    std::thread mainThread([] { ResourceManager::shutdown(); });
    // The manager lives until the held load ends, so it can be asked.
    while (manager->isRunning()) {
        platform::sleep(1);
    }
    board().release();
    mainThread.join();

    EXPECT_EQ(ResourceManager::get(), nullptr);
    EXPECT_EQ(board().order().size(), 1u) << "the rest of the queue is not loaded first";
    EXPECT_EQ(board().destroyed, 20);
}

TEST_F(ResourceLoaderThread, ShutdownOfAnIdleLoaderReturns) {
    define({{"s", false, {{"a", "a"}}}});
    ResourceManager::shutdown();
    EXPECT_EQ(ResourceManager::get(), nullptr) << "before loading was enabled";

    // The first shutdown ended the manager the fixture pointed to, so the pointer is replaced
    // before it is used again.
    manager = ResourceManager::create();
    manager->enableLoading();
    ResourceManager::shutdown();
    EXPECT_EQ(ResourceManager::get(), nullptr) << "with loading enabled and nothing to do";
}

TEST_F(ResourceLoaderThread, BothThreadsWorkingOnSharedResourcesNeverLoadOneTwiceAtOnce) {
    // Sections overlap by file, so the two threads meet on the same resources all the time.
    std::vector<SectionDefinition> sections;
    for (int s = 0; s < 4; ++s) {
        SectionDefinition section{"s" + std::to_string(s), s % 2 == 1, {}};
        // Section s uses files s to s + 5, modulo 8: "s0" has files 0 to 5 and "s3" has 3 to 7 and
        // 0. Files 3, 4 and 5 are thus in all four sections, under different resource names.
        for (int r = 0; r < 6; ++r) {
            section.resources.emplace_back("r" + std::to_string(r),
                                           "file" + std::to_string((s + r) % 8));
        }
        sections.push_back(section);
    }
    define(sections);
    manager->enableLoading();

    for (int round = 0; round < 200; ++round) {
        const std::string section = "s" + std::to_string(round % 4);
        const std::string resource = "r" + std::to_string(round % 6);
        manager->requestSection(section);
        EXPECT_NE(manager->loadResource(resource, section), nullptr);
        manager->getProgress();
        // Unloads the section after the one just requested, so the loader can lose work it has
        // done or is doing. Round 3 requests "s3" and unloads "s0".
        if (round % 3 == 0) {
            manager->unloadSection("s" + std::to_string((round + 1) % 4));
        }
        if (round % 7 == 0) {
            manager->unloadResource(resource, section);
        }
        if (round % 50 == 49) {
            manager->clearRequests();
        }
    }
    // Round 199 cleared the requests, so all four sections are requested anew to give the loader a
    // known final goal.
    for (int s = 0; s < 4; ++s) {
        manager->requestSection("s" + std::to_string(s));
    }
    ASSERT_TRUE(waitForLoadingDone());
    EXPECT_EQ(board().overlaps, 0);
    for (int s = 0; s < 4; ++s) {
        // A request answers false when the section has nothing left to load; in
        // holdLoaderInFirstLoad the same call must answer true.
        EXPECT_FALSE(manager->requestSection("s" + std::to_string(s))) << "all loaded in the end";
    }
}

} // namespace
