/*
 * Builds small definition trees in memory and checks how Category, Puzzle, CollectionGroup,
 * Challenge and Collection read them. The first tests cover single fields, defaults and list
 * items; the next two cover the refusals that Challenge and Collection make while they are
 * constructed. The fixture routes log lines into a vector, so a refusal is checked twice: by what
 * is left in the lists and by the number of lines reported. The last test works on the class
 * registry instead and looks definitions up by name.
 */
#include "game/data/GameDefinitions.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "game/data/GameDataClasses.h"
#include "platform/system/Log.h"
#include "tests/game/data/DefinitionElements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Collects what the game data reports while a test runs.
class GameDefinitionsTest : public testing::Test {
protected:
    // The sink captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed; a later log line would otherwise write into a dead vector.
    void SetUp() override {
        platform::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { platform::setLogSink({}); }

    // Holds one entry for each reported line; the refusal tests compare its size with the number
    // of items they expect to be dropped.
    std::vector<std::string> log;
};

TEST_F(GameDefinitionsTest, ACategoryReadsEveryFieldByName) {
    // Numbers come in both notations: a leading # marks hexadecimal, so "#1A" must read as 26,
    // while "-20" is plain decimal with a sign. Nearly every number differs from the others, which
    // makes a field read from the wrong attribute show up.
    Holder<ConfigNode> node(withList(element("Category", {{"levelID", "2"},
                                                          {"categoryID", "#5"},
                                                          {"btX", "10"},
                                                          {"btY", "-20"},
                                                          {"btWidth", "#1A"},
                                                          {"btHeight", "40"},
                                                          {"screenName", "Meadows \xE9t\xE9"},
                                                          {"difficulty", "3"},
                                                          {"numBigOnePieces", "7"},
                                                          {"puzzleType", "2"},
                                                          {"thumbFile", "CAT6_THUMB"},
                                                          {"selectBackgroundFile", "SELECT_BG"},
                                                          {"backgroundFile", "CAT6_BACKGROUND"},
                                                          {"rotation", "true"},
                                                          {"dummyPieces", "1"},
                                                          {"extraBorder", "false"},
                                                          {"pieceSize", "3"},
                                                          {"pieceShape", "2"},
                                                          {"offsetX", "50"},
                                                          {"offsetY", "60"}}),
                                     "puzzles", {puzzle(25), puzzle(26)}));
    Category category(*node);

    EXPECT_EQ(category.levelID, 2);
    EXPECT_EQ(category.categoryID, 5);
    EXPECT_EQ(category.btX, 10);
    EXPECT_EQ(category.btY, -20);
    EXPECT_EQ(category.btWidth, 26);
    EXPECT_EQ(category.btHeight, 40);
    // Latin-1 bytes widen by sign extension, as every text of the game does.
    EXPECT_EQ(category.screenName,
              (std::u16string{u"Meadows "} + char16_t(0xFFE9) + u"t" + char16_t(0xFFE9)));
    EXPECT_EQ(category.difficulty, 3);
    EXPECT_EQ(category.numBigOnePieces, 7);
    EXPECT_TRUE(category.isClassic());
    EXPECT_EQ(category.thumbFile, "CAT6_THUMB");
    EXPECT_EQ(category.selectBackgroundFile, "SELECT_BG");
    EXPECT_EQ(category.backgroundFile, "CAT6_BACKGROUND");
    EXPECT_TRUE(category.rotation);
    EXPECT_TRUE(category.dummyPieces);
    EXPECT_FALSE(category.extraBorder);
    EXPECT_EQ(category.pieceSize, 3);
    EXPECT_EQ(category.pieceShape, 2);
    EXPECT_EQ(category.offsetX, 50);
    EXPECT_EQ(category.offsetY, 60);
    ASSERT_EQ(category.puzzles.size(), 2u);
    EXPECT_EQ(category.puzzles[1]->puzzleID, 26);
}

TEST_F(GameDefinitionsTest, MissingAttributesKeepTheirDefaults) {
    // Rotation is present with an empty text and everything else is absent, so both ways of giving
    // no value are covered.
    Holder<ConfigNode> node(element("Category", {{"rotation", ""}}));
    Category category(*node);
    EXPECT_FALSE(category.rotation); // an empty text is false
    EXPECT_EQ(category.pieceShape, 0);
    EXPECT_TRUE(category.screenName.empty());
    EXPECT_TRUE(category.puzzles.empty());
}

TEST_F(GameDefinitionsTest, OnlyPuzzleTypeTwoIsClassic) {
    // The empty text belongs in the table because a puzzle without a usable type must count as not
    // classic.
    const std::vector<std::pair<const char*, bool>> table{
        {"0", false}, {"1", false}, {"2", true}, {"3", false}, {"", false}};
    for (const auto& [type, classic] : table) {
        Holder<ConfigNode> node(element("Puzzle", {{"puzzleType", type}}));
        EXPECT_EQ(Puzzle(*node).isClassic(), classic) << type;
    }
}

TEST_F(GameDefinitionsTest, ListItemsAreBuiltWhateverTheirElementOrKind) {
    // The leaf holds 4, yet the puzzle made from it must have puzzleID 0: the item's own value is
    // not taken for an ID. It still fills a place in the list, so the Sprite element after it
    // stays at index 1.
    auto* notANode = new ConfigLeaf("", "Integer", 4);
    auto* otherName = element("Sprite", {{"puzzleID", "3"}});
    Holder<ConfigNode> node(withList(element("CollectionGroup", {{"collectionGroupID", "0"}}),
                                     "puzzles", {notANode, otherName}));
    CollectionGroup group(*node);
    ASSERT_EQ(group.puzzles.size(), 2u);
    EXPECT_EQ(group.puzzles[0]->puzzleID, 0); // every default
    EXPECT_TRUE(group.puzzles[0]->dataFile.empty());
    EXPECT_EQ(group.puzzles[1]->puzzleID, 3);
}

TEST_F(GameDefinitionsTest, TheChallengeRefusesCategoriesItCannotPlay) {
    // Five categories go in and two come out. Puzzles 45 and -1 of the first one lie outside 0 to
    // 44 and are dropped without costing the category its place. Category 1 has no shape, category
    // 9 is past the last number 8, and category 2 has a piece size of 7; category 8 shows that the
    // highest number is still accepted.
    Holder<ConfigNode> node(withList(
        element("Challenge", {{"cancelButtonX", "700"}, {"helpButtonY", "#10"}}), "categories",
        {playableCategory("0", {puzzle(0), puzzle(45), puzzle(-1), puzzle(4)}),
         element("Category", {{"categoryID", "1"}, {"pieceSize", "2"}}), // no shape
         withList(element("Category", {{"categoryID", "9"}, {"pieceShape", "5"}}), "puzzles", {}),
         element("Category", {{"categoryID", "2"}, {"pieceShape", "5"}, {"pieceSize", "7"}}),
         playableCategory("8")}));
    Challenge challenge(*node);

    EXPECT_EQ(challenge.cancelButtonX, 700);
    EXPECT_EQ(challenge.helpButtonY, 16);
    ASSERT_EQ(challenge.categories.size(), 2u);
    EXPECT_EQ(challenge.categories[0]->categoryID, 0);
    EXPECT_EQ(challenge.categories[1]->categoryID, 8);
    // The survivors close up: puzzle 4 was fourth in the definition and is now at index 1.
    ASSERT_EQ(challenge.categories[0]->puzzles.size(), 2u);
    EXPECT_EQ(challenge.categories[0]->puzzles[1]->puzzleID, 4);
    EXPECT_EQ(log.size(), 5u); // three categories, two puzzles
}

TEST_F(GameDefinitionsTest, TheCollectionRefusesGroupsAndPuzzlesOutsideTheRecord) {
    // Group 9 and puzzle 49 are the last that fit, and 10, -1 and 50 lie just outside. Two refused
    // groups and one refused puzzle make the three log lines.
    Holder<ConfigNode> node(
        withList(element("Collection", {}), "collectiongroups",
                 {withList(element("CollectionGroup", {{"collectionGroupID", "9"}}), "puzzles",
                           {puzzle(49), puzzle(50)}),
                  element("CollectionGroup", {{"collectionGroupID", "10"}}),
                  element("CollectionGroup", {{"collectionGroupID", "-1"}})}));
    Collection collection(*node);
    ASSERT_EQ(collection.collectionGroups.size(), 1u);
    EXPECT_EQ(collection.collectionGroups[0]->puzzles.size(), 1u);
    EXPECT_EQ(log.size(), 3u);
}

// This test stands outside the fixture and manages the registry itself: create comes before the
// registration, and the release at the end keeps its names from leaking into other tests.
TEST(GameDataClasses, EveryGameDataClassIsRegisteredAndFoundByName) {
    ClassRegistry::create();
    registerGameDataClasses();
    for (const char* name : {"Challenge", "Category", "Collection", "CollectionGroup", "Puzzle"}) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    // The class is registered by now but no object carries the name yet, so the lookup must give
    // null rather than make one.
    EXPECT_EQ(findChallenge(), nullptr);
    Holder<ConfigNode> definition(new ConfigNode("challenge", "Challenge"));
    Object* made = ClassRegistry::get()->createFromNode(definition.get());
    ClassRegistry::get()->registerNamedObject(made, "challenge");
    EXPECT_EQ(findChallenge(), made);
    // An object of the wrong class is stored under the collection's name, so the lookup has to
    // check the type as well as the name. The puzzle borrows the challenge node merely because its
    // constructor needs one.
    ClassRegistry::get()->registerNamedObject(new Puzzle(*definition), "Collection");
    EXPECT_EQ(findCollection(), nullptr); // not a collection
    ClassRegistry::releaseInstance();
}

} // namespace
