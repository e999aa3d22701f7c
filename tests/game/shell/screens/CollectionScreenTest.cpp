/*
 * Tests the collection screen, where a group of puzzles opens once the challenge category of the
 * same number is finished. The opening rule is checked alone on bare records, then visits check
 * what the player sees: tooltips, the television that follows the pointer, its flickering flash,
 * the locked message and the selection dialog. As the tiles take their state on entry, a test
 * edits the player's progress, or replaces the definitions, before it enters.
 */
#include "game/shell/screens/CollectionScreen.h"

#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "platform/system/Random.h"
#include "tests/game/shell/screens/ModeScreenFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using shelltest::ModeScreenFixture;

class CollectionScreenTest : public ModeScreenFixture {
protected:
    // The first-time flag is cleared so that a visit starts without the help; the first-visit test
    // sets it again before showing the screen.
    void SetUp() override {
        ModeScreenFixture::SetUp();
        progress = &addPlayer();
        progress->firstTimeCollection = false;
    }

    void enterCollection() {
        // Turns off the first-entry behaviour; this has to come before the screen is shown.
        collection->firstEntry = false;
        show(collection);
        settle();
    }
    StateButton& tile(std::size_t position) { return *collection->getTiles().at(position); }
    // Points five pixels inside the tile's corner, then runs a frame so that the screen can react
    // to the move.
    void hover(const StateButton& tile) {
        messages->broadcast(platform::WM_MOUSEMOVE, 0,
                            scenetest::pointAt(tile.getX() + 5, tile.getY() + 5));
        frames(1);
    }

    PlayerProgress* progress = nullptr;
};

// A group opens with the challenge category of its number, only for the first nine tiles
// and only for a number the challenge has; everything unlocked opens every tile.
TEST(CollectionTiles, AGroupOpensWithTheChallengeCategoryOfItsNumber) {
    struct Case {
        const char* what;
        int finishedCategory; // -1: none
        bool all;
        int position;
        int groupID;
        bool enabled;
    };
    // Position and group number are limited separately. Position 9 stays closed though its
    // category 2 is finished, and at position 8 group 9 stays closed because the nine categories
    // end at 8. The flag for everything unlocked passes both limits, so even group 12 opens.
    const Case cases[] = {
        {"its category finished", 2, false, 2, 2, true},
        {"another category finished", 3, false, 2, 2, false},
        {"the first tile, nothing finished", -1, false, 0, 0, false},
        {"a tenth tile with its category finished", 2, false, 9, 2, false},
        {"a group numbered past the categories", 8, false, 8, 9, false},
        {"everything unlocked, a tenth tile", -1, true, 9, 9, true},
        {"a group numbered far past the record", 8, false, 1, 100000, false},
        {"everything unlocked, a group numbered past the categories", -1, true, 3, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On the heap, so that a read past the record is caught.
        Holder<PlayerProgress> progress(new PlayerProgress());
        // The -1 must be kept out of the index: cast to an unsigned size it would become a huge
        // number.
        if (c.finishedCategory >= 0) {
            progress->categoriesFinished[static_cast<std::size_t>(c.finishedCategory)] = true;
        }
        progress->allLevelsUnlocked = c.all;
        EXPECT_EQ(collectionTileEnabled(*progress, c.position, c.groupID), c.enabled);
    }
}

TEST_F(CollectionScreenTest, OpenTilesNameTheirGroupAndTheLastPlayedGroupIsMarked) {
    progress->categoriesFinished[0] = true;
    progress->categoriesFinished[1] = true;
    // Groups hold five puzzles, so puzzle 7 belongs to group 7 / 5 = 1. That tile is open as well,
    // but the last-played tooltip takes the place of its group's name.
    progress->lastCollectionPuzzlePlayed = 7;
    enterCollection();
    ASSERT_EQ(collection->getTiles().size(), 10u);
    EXPECT_TRUE(collection->isReady());
    const std::vector<std::u16string> texts = tooltips(collection->getTiles());
    EXPECT_EQ(texts[0], u"Group 0 opens");
    EXPECT_EQ(texts[1], u"[CAT_LAST]");
    EXPECT_EQ(texts[2], u"[CAT_LOCKED]");
    EXPECT_EQ(tile(0).findOverlay("last"), nullptr);
    ASSERT_NE(tile(1).findOverlay("last"), nullptr);
    EXPECT_EQ(collection->tileOfGroup(1), &tile(1));
    EXPECT_EQ(context->screenContext, GameContext::kCollectionContext);
}

TEST_F(CollectionScreenTest, TheTelevisionShowsTheGroupUnderThePointerOpenOrNot) {
    progress->categoriesFinished[0] = true;
    enterCollection();
    // Tile 3 is locked and still changes the picture. It comes first so that frame 0 afterwards is
    // a real change and not the picture the strip started with.
    hover(tile(3));
    EXPECT_EQ(collection->getTvStrip()->getCurrentFrame(), 3);
    hover(tile(0));
    EXPECT_EQ(collection->getTvStrip()->getCurrentFrame(), 0);
}

// More groups than the television has pictures: a group past them leaves the picture shown.
TEST_F(CollectionScreenTest, AGroupPastTheTelevisionsPicturesLeavesItsPicture) {
    std::string groups;
    for (int i = 0; i < 12; ++i) {
        // Lays twelve tiles in two rows of six, with group numbers that start again after 9. Tile
        // 11 thus has group number 1 but position 11.
        groups += "<CollectionGroup collectionGroupID=\"" + std::to_string(i % 10) + "\" btX=\"" +
                  std::to_string(20 + 120 * (i % 6)) + "\" btY=\"" +
                  std::to_string(100 + 100 * (i / 6)) + "\" thumbFile=\"TILE\">" +
                  shelltest::fivePuzzles(i % 10, "G") + "</CollectionGroup>";
    }
    makeDefinitions("<root><Collection id=\"Collection\"><Vector id=\"collectiongroups\">" +
                    groups + "</Vector></Collection></root>");
    enterCollection();
    ASSERT_EQ(collection->getTiles().size(), 12u);
    hover(tile(9));
    // The picture goes by position: tile 11 has none and must leave frame 9. Picking by group
    // number would show frame 1 here.
    hover(tile(11));
    EXPECT_EQ(collection->getTvStrip()->getCurrentFrame(), 9);
}

// A puzzle is cut while the screen shows: the flash must draw nothing from the game's generator.
TEST_F(CollectionScreenTest, TheFlashFlickersOnItsOwnDrawsLeavingTheGamesGeneratorAlone) {
    enterCollection();
    // Seeded after entering, so that draws made while the screen is set up do not count. The
    // game's generator and a private one start from the same seed; if the flash took even one
    // number from the game's, the two would differ at the final comparison.
    platform::srand(1234);
    platform::RandomGenerator expected(1234);
    std::set<int> shown;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        shown.insert(collection->getTvFlash()->getCurrentFrame());
    }
    EXPECT_EQ(shown.size(), 3u) << "every picture of the flash comes up";
    EXPECT_EQ(platform::rand(), expected.rand());
}

TEST_F(CollectionScreenTest, ALockedTileSaysItsGroupIsLocked) {
    enterCollection();
    // No category is finished in this record, so tile 4 is closed and the click brings the message
    // instead of a selection.
    clickOn(tile(4));
    auto* message = asDialog(collection->getComponent("DIALOGLOCKEDBUTTON"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(collection->containsComponent(message));
    EXPECT_EQ(findComponentOf<Label>(*message, "CATEGORY_TEXT")->getText(), u"[CAT_LOCKED]");
}

TEST_F(CollectionScreenTest, TheFirstVisitShowsTheHelpAndTheCornerStaysOnTop) {
    progress->firstTimeCollection = true;
    collection->firstEntry = true;
    show(collection);
    EXPECT_TRUE(collection->isComponentAdded(CollectionScreen::kFirstVisitHelp));
    EXPECT_NE(collection->getDimOverlay(), nullptr);
    EXPECT_FALSE(progress->firstTimeCollection);
    EXPECT_TRUE(collection->isReady());
    EXPECT_EQ(collection->getCorner()->getAlpha(), 255);
}

TEST_F(CollectionScreenTest, AnOpenTileOpensItsGroupsSelection) {
    // Position 9 can be opened by this flag only, since the rule by category stops at the ninth
    // tile.
    progress->allLevelsUnlocked = true;
    enterCollection();
    clickOn(tile(9));
    DialogPuzzleSelectCollection* dialog = collection->getSelectDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(collection->containsComponent(dialog));
    ASSERT_NE(dialog->getGroup(), nullptr);
    EXPECT_EQ(dialog->getGroup()->collectionGroupID, 9);
}

} // namespace
