// The game's own "challenge.xml" and "collection.xml", read as start-up reads them: through the
// file system from the data folder, created by name through the class registry, and checked as
// the screens and the progress record will use them.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/GraphicsClasses.h"
#include "game/data/GameDataClasses.h"
#include "game/data/GameDefinitions.h"
#include "platform/system/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The tests run with the data folder set to the source tree's data/.
class ShippedGameDataTest : public testing::Test {
protected:
    // The order matters: the sink comes first to catch whatever loading reports, the file system
    // must exist before the document reads its files, and the classes must be registered before
    // instantiateChildren can create objects by name.
    void SetUp() override {
        platform::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        FileSystem::create("", kModePlainFile);
        ClassRegistry::create();
        registerCoreClasses();
        registerGameDataClasses();
        Holder<ConfigDocument> document(new ConfigDocument());
        document->addFile("challenge.xml");
        document->addFile("collection.xml");
        document->loadAll();
        document->instantiateChildren();
        // Both lookups give null when the definition is missing or has another class, so tests
        // assert the pointers before using them.
        challenge = findChallenge();
        collection = findCollection();
    }
    // The sink is removed last, so lines logged during the releases still reach the log vector,
    // which is alive until the fixture goes.
    void TearDown() override {
        ClassRegistry::releaseInstance();
        FileSystem::releaseInstance();
        platform::setLogSink({});
    }

    // Lists the challenge's puzzles first and then the collection's. It follows both pointers
    // without a check, so a test must have asserted them before the call. The puzzles still belong
    // to their category or group, and the returned pointers hold no claim on them.
    std::vector<const Puzzle*> everyPuzzle() const {
        std::vector<const Puzzle*> puzzles;
        for (const Holder<Category>& category : challenge->categories) {
            for (const Holder<Puzzle>& puzzle : category->puzzles) {
                puzzles.push_back(puzzle.get());
            }
        }
        for (const Holder<CollectionGroup>& group : collection->collectionGroups) {
            for (const Holder<Puzzle>& puzzle : group->puzzles) {
                puzzles.push_back(puzzle.get());
            }
        }
        return puzzles;
    }

    std::vector<std::string> log;
    // Neither pointer owns its object; they are found through the registry and are not to be used
    // once TearDown has released it.
    Challenge* challenge = nullptr;
    Collection* collection = nullptr;
};

TEST_F(ShippedGameDataTest, LoadsWithNothingRefused) {
    ASSERT_NE(challenge, nullptr) << "no Challenge \"challenge\" in challenge.xml";
    ASSERT_NE(collection, nullptr) << "no Collection \"Collection\" in collection.xml";
    // Comparing with an empty vector, rather than checking the size, makes a failure print the
    // refused items' messages.
    EXPECT_EQ(log, std::vector<std::string>{});
}

// The unlock rules join the categories into five levels; the challenge screen lays its tiles
// out by level.
TEST_F(ShippedGameDataTest, TheChallengeHoldsNineCategoriesOnFiveLevels) {
    ASSERT_NE(challenge, nullptr);
    ASSERT_EQ(challenge->categories.size(), std::size_t{gamedata::kCategoryCount});
    // One list per level, filled in file order while the categories are checked.
    std::vector<std::vector<int>> categoriesOfLevel(gamedata::kLevelCount);
    for (std::size_t position = 0; position < challenge->categories.size(); ++position) {
        const Category& category = *challenge->categories[position];
        SCOPED_TRACE("category " + std::to_string(position));
        EXPECT_EQ(category.categoryID, static_cast<int>(position));
        // These two checks must end the test on failure, because levelID is used as an index right
        // after them.
        ASSERT_GE(category.levelID, 0);
        ASSERT_LT(category.levelID, gamedata::kLevelCount);
        categoriesOfLevel[category.levelID].push_back(category.categoryID);

        ASSERT_EQ(category.puzzles.size(), std::size_t{gamedata::kPuzzlesPerGroup});
        for (int i = 0; i < gamedata::kPuzzlesPerGroup; ++i) {
            const Puzzle& puzzle = *category.puzzles[i];
            // Puzzle numbers run on through the categories: the puzzle at index 2 of category 3
            // must be 3 * 5 + 2 = 17. This is what lets the progress record find a category's
            // puzzles from its number alone.
            EXPECT_EQ(puzzle.puzzleID, category.categoryID * gamedata::kPuzzlesPerGroup + i);
            EXPECT_EQ(puzzle.categoryID, category.categoryID);
            EXPECT_EQ(puzzle.levelID, category.levelID);
            // A puzzle plays as its category does.
            EXPECT_EQ(puzzle.isClassic(), category.isClassic());
        }
    }
    // The outer index is the level, so level 2 holds categories 3, 4 and 5.
    const std::vector<std::vector<int>> expected{{0}, {1, 2}, {3, 4, 5}, {6, 7}, {8}};
    EXPECT_EQ(categoriesOfLevel, expected);
}

TEST_F(ShippedGameDataTest, TheCollectionHoldsTenGroupsOfFive) {
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->collectionGroups.size(), std::size_t{gamedata::kCollectionGroupCount});
    for (std::size_t position = 0; position < collection->collectionGroups.size(); ++position) {
        const CollectionGroup& group = *collection->collectionGroups[position];
        SCOPED_TRACE("collection group " + std::to_string(position));
        EXPECT_EQ(group.collectionGroupID, static_cast<int>(position));
        EXPECT_FALSE(group.screenName.empty());
        ASSERT_EQ(group.puzzles.size(), std::size_t{gamedata::kPuzzlesPerGroup});
        for (int i = 0; i < gamedata::kPuzzlesPerGroup; ++i) {
            // Collection puzzles are numbered from 0 again, separately from the challenge's: group
            // 0 has 0 to 4 and group 9 has 45 to 49.
            EXPECT_EQ(group.puzzles[i]->puzzleID,
                      group.collectionGroupID * gamedata::kPuzzlesPerGroup + i);
        }
    }
}

// The data file names the save game: two puzzles sharing one would overwrite each other's.
TEST_F(ShippedGameDataTest, EveryPuzzleHasItsOwnSaveGameName) {
    ASSERT_NE(challenge, nullptr);
    ASSERT_NE(collection, nullptr);
    const std::vector<const Puzzle*> puzzles = everyPuzzle();
    // 9 categories and 10 groups of 5 puzzles give 45 + 50 = 95. Without this check, an empty list
    // would pass the loop below.
    EXPECT_EQ(puzzles.size(),
              std::size_t{gamedata::kChallengePuzzleCount + gamedata::kCollectionPuzzleCount});
    // One set serves both modes, because a challenge puzzle and a collection puzzle with the same
    // name would collide just as two of one mode would.
    std::set<std::string> names;
    for (const Puzzle* puzzle : puzzles) {
        EXPECT_FALSE(puzzle->dataFile.empty()) << "puzzle " << puzzle->puzzleID;
        // The second part of insert's result is false when the name was already in the set.
        EXPECT_TRUE(names.insert(puzzle->dataFile).second) << puzzle->dataFile << " twice";
    }
}

// Every image a definition names must be in the section the screens load it from, or the tile,
// the selection dialog, the play table or the picture would silently stay empty.
TEST_F(ShippedGameDataTest, EveryNamedImageIsInTheSectionItIsLoadedFrom) {
    ASSERT_NE(challenge, nullptr);
    ASSERT_NE(collection, nullptr);
    // Only this test reads resource definitions, so the graphics classes are added here, before
    // loadDefinitions, to the registry that SetUp created.
    registerGraphicsClasses();
    ResourceManager::create();
    ResourceManager& resources = *ResourceManager::get();
    resources.addDefinitionFile("resources.xml");
    resources.loadDefinitions();

    // An image name paired with the section it has to be found in; the same image in another
    // section does not count.
    struct Use {
        std::string image;
        std::string section;
    };
    std::vector<Use> uses;
    // IDs start at 0 and section names at 1, so ID 0 gives "category1" and group 9 gives
    // "category10". Categories and groups share these sections: category 3 and group 3 both look
    // in "category4".
    auto sectionOf = [](int id) { return "category" + std::to_string(id + 1); };
    for (const Holder<Category>& category : challenge->categories) {
        uses.push_back({category->thumbFile, "categoryImages"});
        uses.push_back({category->selectBackgroundFile, sectionOf(category->categoryID)});
        uses.push_back({category->backgroundFile, "manual"});
        uses.push_back({category->backgroundFile + "_MENU", "manual"});
    }
    for (const Holder<CollectionGroup>& group : collection->collectionGroups) {
        uses.push_back({group->thumbFile, "categoryImages"});
        uses.push_back({group->selectBackgroundFile, sectionOf(group->collectionGroupID)});
    }
    for (const Puzzle* puzzle : everyPuzzle()) {
        // Each puzzle needs four images, and the mask's name is derived from the picture's, so
        // renaming one in the resources means renaming the other.
        for (const std::string& name : {puzzle->imageFile, puzzle->imageFile + "_MASK",
                                        puzzle->thumbFile, puzzle->previewImage}) {
            uses.push_back({name, "manual"});
        }
    }
    // With 9 categories of four uses, 10 groups of two and 95 puzzles of four, 436 lookups are
    // made. EXPECT keeps going, so one run names all the missing images.
    for (const Use& use : uses) {
        EXPECT_NE(resources.findResource(use.image, use.section), nullptr)
            << use.image << " in section " << use.section;
    }
    // The manager goes before TearDown releases the registry and the file system. No ASSERT may
    // stand between create and this line, since a failing one would return early and leave the
    // manager behind for the next test.
    ResourceManager::shutdown();
}

} // namespace
