/*
 * Follows resources through the manager: sections are defined, queued by request or for
 * auto-loading, loaded in the background or by a direct call, then looked up, unloaded or removed.
 * The resources are CountingResource objects, whose shared board logs the order of loads and can
 * hold one at a gate, so that queues and weights can be examined at a known moment. Loading stays
 * off until a test calls enableLoading, which leaves time to fill the queues. Tests that load in
 * the background then poll isLoadingDone, mostly through waitForLoadingDone.
 */
#include "framework/core/resources/ResourceManager.h"

#include "tests/framework/core/resources/ResourceTestKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using ResourceManagerTest = ResourceManagerFixture;

TEST_F(ResourceManagerTest, ReadsSectionsWithTheirResourcesByIdAndSkipsUnknownKinds) {
    defineXml("<root><Vector id=\"Sections\">"
              "<Section name=\"menu\" auto=\"true\"><Counted id=\"logo\" file=\"\\img\\logo.png\"/>"
              "<Unknown id=\"odd\" file=\"x\"/><GameNode id=\"node\"/></Section>"
              "<Group name=\"play\"><Counted id=\"board\" file=\"board.png\"/></Group>"
              "<Integer>7</Integer>"
              "</Vector></root>");

    ResourceSection* menu = manager->findSection("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isAuto());
    // True although loading was never enabled, so the flag does not tell that any resource has
    // been loaded.
    EXPECT_TRUE(menu->hasStarted());
    ASSERT_EQ(menu->resources().size(), 1u) << "an unknown kind and a non-resource are left out";
    // The leading backslash is dropped and the other one turned into a slash.
    EXPECT_EQ(counted("logo", "menu")->file(), "img/logo.png");

    // Its element is called Group, so the word Section is not required to make a section.
    ResourceSection* play = manager->findSection("play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isAuto());
    // An element that is no node makes a section with an empty name and nothing in it.
    ResourceSection* empty = manager->findSection("");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->resources().empty());
}

TEST_F(ResourceManagerTest, MissingDefinitionsGiveNoSectionsAndLoadingIsDoneOnceEnabled) {
    manager->addDefinitionFile("no-such-resources.xml");
    // A definition file that does not exist is no error; the manager just ends up without
    // sections.
    manager->loadDefinitions();
    EXPECT_FALSE(manager->requestSection("preloading"));
    EXPECT_EQ(manager->loadResource("logo", "preloading"), nullptr);
    EXPECT_EQ(manager->getResource("logo", "preloading"), nullptr);

    // Both queues are empty, yet this is false, so a caller polling from the start does not take
    // "not begun" for "finished".
    EXPECT_FALSE(manager->isLoadingDone()) << "not before loading is enabled";
    manager->enableLoading();
    EXPECT_TRUE(manager->isLoadingDone());
}

TEST_F(ResourceManagerTest, RequestingQueuesASectionOnceAndCountsItsWeightOnce) {
    define({{"a", false, {{"a1", "a1"}, {"a2", "a2"}}}, {"b", false, {{"b1", "b1"}}}});

    EXPECT_TRUE(manager->requestSection("a"));
    // The repeat also answers true, as the section still has something to load, but adds nothing:
    // the total stays 2 + 1 = 3, where counting "a" twice would give 5.
    EXPECT_TRUE(manager->requestSection("a"));
    EXPECT_TRUE(manager->requestSection("b"));
    EXPECT_EQ(manager->requestQueue(), (Strings{"a", "b"}));
    EXPECT_EQ(manager->totalWeight(), 3);

    manager->clearRequests();
    EXPECT_TRUE(manager->requestQueue().empty());
    EXPECT_EQ(manager->totalWeight(), 0);
    // With a total weight of 0 there is nothing to divide by, so progress is set to the end.
    EXPECT_EQ(manager->getProgress(), 1.0f) << "nothing requested counts as all loaded";
}

TEST_F(ResourceManagerTest, RequestingALoadedSectionChangesNothing) {
    define({{"a", false, {{"a1", "a1"}, {"a2", "a2"}}}});
    manager->loadResource("a1", "a");
    manager->loadResource("a2", "a");

    // False means there is nothing to load. An unknown section gives the same answer, so a caller
    // cannot tell the two apart by it.
    EXPECT_FALSE(manager->requestSection("a"));
    EXPECT_TRUE(manager->requestQueue().empty());
    EXPECT_EQ(manager->totalWeight(), 0);
}

TEST_F(ResourceManagerTest, SynchronousLoadsLoadOnceAndLookupsNeverLoad) {
    define({{"a", false, {{"good", "good"}}}});
    EXPECT_EQ(manager->getResource("good", "a"), nullptr);
    // Finding a resource works whether or not it is loaded; getResource gives null until it is.
    EXPECT_EQ(counted("good", "a")->loads(), 0);

    Object* object = manager->loadResource("good", "a");
    ASSERT_NE(object, nullptr);
    // The second call hands back the object already there, which is why the load count below stays
    // at 1.
    EXPECT_EQ(manager->loadResource("good", "a"), object);
    EXPECT_EQ(manager->getResource("good", "a"), object);
    EXPECT_EQ(counted("good", "a")->loads(), 1);

    manager->unloadResource("good", "a");
    EXPECT_EQ(manager->getResource("good", "a"), nullptr);
    EXPECT_FALSE(counted("good", "a")->isLoaded());
    manager->unloadResource("good", "a");
    EXPECT_EQ(counted("good", "a")->unloads(), 1) << "only a loaded resource is unloaded";
}

TEST_F(ResourceManagerTest, AFailedLoadCountsAsLoadedWithNoObject) {
    // CountingResource checks only whether "fail" is present, so its value plays no part.
    defineXml("<root><Vector id=\"Sections\"><Section name=\"a\">"
              "<Counted id=\"bad\" file=\"bad\" fail=\"\"/></Section></Vector></root>");
    manager->enableLoading();
    ASSERT_TRUE(manager->requestSection("a"));
    ASSERT_TRUE(waitForLoadingDone());

    // If a failed resource stayed unloaded, its section would never leave the queue and the wait
    // above would run out. Callers therefore have to expect null from a resource that counts as
    // loaded.
    EXPECT_TRUE(counted("bad", "a")->isLoaded());
    EXPECT_TRUE(counted("bad", "a")->hasError());
    EXPECT_EQ(manager->getResource("bad", "a"), nullptr);
    // A failed load is not tried again by a new request.
    EXPECT_FALSE(manager->requestSection("a"));
    EXPECT_EQ(manager->getProgress(), 1.0f);
}

TEST_F(ResourceManagerTest, ProgressCountsLoadedResourcesOfRequestedSections) {
    define({{"first", false, {{"f1", "f1"}, {"f2", "f2"}, {"f3", "f3"}}},
            {"second", false, {{"s1", "s1"}, {"s2", "s2"}}}});
    manager->clearRequests();
    ASSERT_TRUE(manager->requestSection("first"));
    ASSERT_TRUE(manager->requestSection("second"));
    EXPECT_EQ(manager->getProgress(), 0.0f);

    for (const char* name : {"f1", "f2", "f3"}) {
        manager->loadResource(name, "first");
    }
    manager->loadResource("s1", "second");
    // Three of the first section and one of the second are loaded, 4 of 5, although no section has
    // been finished and dropped yet.
    EXPECT_FLOAT_EQ(manager->getProgress(), 0.8f) << "with the first section still queued";

    // The loader takes s2 and is held inside its load; the poll drops the finished first
    // section from the queue, and its weight moves to the done weight.
    CountingResource::board().hold();
    manager->enableLoading();
    CountingResource::board().waitForHeld(1);
    // This call is the poll that drops the first section, so it has to come before the queue and
    // the weights are checked.
    EXPECT_FALSE(manager->isLoadingDone());
    EXPECT_EQ(manager->requestQueue(), (Strings{"second"}));
    EXPECT_EQ(manager->doneWeight(), 3);
    // Now 3 comes from the done weight and 1 from the section still queued, again 4 of 5. Counting
    // the first section in both places would give 7 of 5.
    EXPECT_FLOAT_EQ(manager->getProgress(), 0.8f) << "after the first section left the queue";

    CountingResource::board().release();
    ASSERT_TRUE(waitForLoadingDone());
    EXPECT_FLOAT_EQ(manager->getProgress(), 1.0f);
}

// The loading screen's bar is this progress, so its two weights must stay in step: a section
// counts all its resources in the total, loaded or not, because the loaded ones count as done
// as well; and an auto-load section, never part of the total, never counts as done. Either
// rule broken makes the bar jump or pass its end.
TEST_F(ResourceManagerTest, ProgressNeverPassesTheEndNorCountsAutoLoadSections) {
    define({{"partly", false, {{"p1", "p1"}, {"p2", "p2"}, {"p3", "p3"}, {"p4", "p4"}}},
            {"auto", true, {{"a1", "a1"}, {"a2", "a2"}, {"a3", "a3"}}}});
    manager->loadResource("p1", "partly");
    manager->loadResource("p2", "partly");
    manager->clearRequests();
    ASSERT_TRUE(manager->requestSection("partly"));
    EXPECT_EQ(manager->totalWeight(), 4) << "the loaded resources count in the total too";
    // Two of the four were loaded before the request, so the bar starts at 2 / 4.
    EXPECT_FLOAT_EQ(manager->getProgress(), 0.5f);

    // Loads the auto section completely before the loader runs, so that it is finished when the
    // polling begins.
    for (const char* name : {"a1", "a2", "a3"}) {
        manager->loadResource(name, "auto");
    }
    manager->enableLoading();
    ASSERT_TRUE(waitForLoadingDone());
    // Adding its three resources would make 7 done out of a total of 4.
    EXPECT_EQ(manager->doneWeight(), 4) << "the finished auto-load section is not done weight";
    EXPECT_FLOAT_EQ(manager->getProgress(), 1.0f);
}

TEST_F(ResourceManagerTest, RequestedSectionsLoadBeforeAutoSectionsInRequestOrder) {
    // The loader is held at its first load, so every request is in before it goes on.
    CountingResource::board().hold();
    // The gate is closed before this, so that the first load cannot slip through once loading is
    // enabled.
    define({{"later", true, {{"l1", "l1"}, {"l2", "l2"}}},
            {"one", false, {{"o1", "o1"}}},
            {"two", false, {{"t1", "t1"}, {"t2", "t2"}}}});
    EXPECT_EQ(manager->autoQueue(), (Strings{"later"}));
    manager->enableLoading();
    CountingResource::board().waitForHeld(
        1); // the auto section's first resource: nothing else waited
    // Requested in the opposite order to their definitions, to show that the order of requests
    // decides.
    ASSERT_TRUE(manager->requestSection("two"));
    ASSERT_TRUE(manager->requestSection("one"));
    CountingResource::board().release();
    ASSERT_TRUE(waitForLoadingDone());
    // Requested loading is done; the auto section may still be going on.
    for (int pass = 0; pass < 10000 && CountingResource::board().order().size() < 5; ++pass) {
        platform::sleep(1);
    }
    // The load of l1 was already under way and is not broken off. The auto section then gives way
    // after that one resource: t1, t2 and o1 go first, and l2 follows.
    EXPECT_EQ(CountingResource::board().order(), (Strings{"l1", "t1", "t2", "o1", "l2"}));
    // Loads are logged as they start, so l2 may still be running and its section still queued; a
    // size of 0 or 1 is right.
    EXPECT_TRUE(manager->autoQueue().size() <= 1u);
}

TEST_F(ResourceManagerTest, AnAutoSectionWithEverythingLoadedIsNotQueued) {
    define({{"plain", false, {{"x", "shared"}}}});
    manager->loadResource("x", "plain");
    Holder<ResourceSection> section(new ResourceSection("extra", true));
    // A separate object with the same file as x. Once the section is registered, the manager's
    // existing resource stands in its place, as the last check shows.
    section->addResource(new CountingResource("shared"), "y");
    manager->addSection(section.get());

    EXPECT_TRUE(manager->autoQueue().empty()) << "its only resource is the loaded shared one";
    EXPECT_EQ(manager->findResource("y", "extra"), manager->findResource("x", "plain"));
}

TEST_F(ResourceManagerTest, RemovingAQueuedSectionDropsItFromBothQueues) {
    // Being both auto and requested puts this section in both queues. Loading is not enabled, so
    // only the calls made here change them.
    define({{"both", true, {{"b1", "b1"}}}, {"other", false, {{"o1", "o1"}}}});
    ASSERT_TRUE(manager->requestSection("both"));
    ASSERT_TRUE(manager->requestSection("other"));
    manager->loadResource("b1", "both");

    manager->removeSection("both", true);
    EXPECT_EQ(manager->findSection("both"), nullptr);
    EXPECT_EQ(manager->requestQueue(), (Strings{"other"}));
    EXPECT_TRUE(manager->autoQueue().empty());
    // A removed section is unknown to the manager, so it can no longer be requested.
    EXPECT_FALSE(manager->requestSection("both"));
    EXPECT_EQ(CountingResource::board().destroyed, 1) << "the removed section's resource goes";
}

TEST_F(ResourceManagerTest, SectionsNamingOneFileShareOneResource) {
    // The ids "pic" and "same" differ; it is the equal file that makes them one resource.
    define({{"a", false, {{"pic", "shared.png"}, {"own", "a.png"}}},
            {"b", false, {{"same", "shared.png"}}}});
    CountingResource* shared = counted("pic", "a");
    ASSERT_EQ(counted("same", "b"), shared);
    ASSERT_NE(counted("own", "a"), shared);

    manager->enableLoading();
    ASSERT_TRUE(manager->requestSection("a"));
    ASSERT_TRUE(waitForLoadingDone());
    EXPECT_FALSE(manager->requestSection("b")) << "loading one section loaded it for both";
    EXPECT_EQ(shared->loads(), 1);

    // No count of users is kept: "a" loses the picture although only "b" was unloaded, while its
    // own file stays loaded.
    manager->unloadSection("b");
    EXPECT_EQ(manager->getResource("pic", "a"), nullptr) << "unloading either unloads both";
    EXPECT_NE(manager->getResource("own", "a"), nullptr);
}

TEST_F(ResourceManagerTest, AnUnloadedSectionLoadsAgainInTheBackground) {
    define({{"a", false, {{"a1", "a1"}, {"a2", "a2"}}}});
    manager->enableLoading();
    ASSERT_TRUE(manager->requestSection("a"));
    ASSERT_TRUE(waitForLoadingDone());

    manager->unloadSection("a");
    ASSERT_NE(manager->findSection("a"), nullptr) << "the section stays registered";
    EXPECT_EQ(manager->getResource("a1", "a"), nullptr);
    // True again, because unloading made the resources count as not loaded; without that, the
    // section would be taken for finished.
    ASSERT_TRUE(manager->requestSection("a"));
    ASSERT_TRUE(waitForLoadingDone());
    EXPECT_NE(manager->getResource("a1", "a"), nullptr);
    // One load for each of the two rounds.
    EXPECT_EQ(counted("a1", "a")->loads(), 2);
    EXPECT_EQ(counted("a2", "a")->unloads(), 1);
}

TEST_F(ResourceManagerTest, UnnamedResourcesTakeUniqueNamesAndAreNotDoubled) {
    EXPECT_EQ(manager->makeUniqueName(), "UNIQUE_0");
    EXPECT_EQ(manager->makeUniqueName(), "UNIQUE_1");

    // The Holder keeps this object alive for the pointer comparisons below, whatever the manager
    // does with it.
    Holder<CountingResource> mask(new CountingResource("mask.png"));
    manager->addUnnamedResource(mask.get());
    // Equal to the mask by its file, so the section still has one resource after this call.
    manager->addUnnamedResource(new CountingResource("mask.png"));
    ResourceSection* unnamed = manager->findSection("unnamed");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_FALSE(unnamed->hasStarted());
    ASSERT_EQ(unnamed->resources().size(), 1u);
    // Numbers 0 and 1 were used up by the direct calls above, so the first unnamed resource gets
    // 2.
    EXPECT_EQ(unnamed->findResource("UNIQUE_2"), mask.get());
    // The argument is only a pattern to compare with; the manager returns the resource it already
    // has.
    EXPECT_EQ(manager->findEqualResource(CountingResource("mask.png")), mask.get());
}

TEST_F(ResourceManagerTest, DescribesASectionWithItsResources) {
    define({{"menu", true, {{"logo", "logo.png"}}}});
    const std::string text = manager->findSection("menu")->describe();
    // Addresses differ from run to run, so only the text around them is checked. Searching
    // backwards from position 0 can match nowhere but at the start.
    EXPECT_EQ(text.rfind("Address: ", 0), 0u);
    EXPECT_NE(text.find("Auto Load: yes; Has Started: yes; Name: menu;\n\tObjects:\n\t\tAddress: "),
              std::string::npos)
        << text;
    // The section says it has started while its resource is not loaded, since this test never
    // enables loading.
    EXPECT_NE(text.find("Has Error: false; Is Loaded: false; File Name: logo.png;\n\t\t\t"),
              std::string::npos)
        << text;
}

} // namespace
