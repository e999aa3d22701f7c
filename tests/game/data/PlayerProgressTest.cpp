/*
 * Checks the progress record against the profile node it is stored in. The main path fills a
 * record with unusual values, writes it to a node, builds a second record from that node and
 * compares the two field by field. Other tests read nodes that are incomplete or hold unusable
 * values and expect the defaults of a new record. The last one checks the per-category count of
 * finished puzzles, including category numbers that do not exist.
 */
#include "game/data/PlayerProgress.h"

#include "framework/core/config/ConfigValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a vector of unnamed Boolean leaves in which the position alone tells which flag is meant.
// An empty list still gives a vector, which reads differently from a missing one. The caller
// passes the result on to addChild.
ConfigVector* flags(const char* id, std::vector<bool> values) {
    auto* vector = new ConfigVector(id);
    for (bool value : values) {
        vector->append(new ConfigLeaf("", "Boolean", value ? "true" : "false"));
    }
    return vector;
}

// Gives an empty profile node, so that whatever a test reads from it is either what the test added
// or a default.
Holder<ConfigNode> profile() {
    return Holder<ConfigNode>(new ConfigNode("Anna", "Profile"));
}

// Every field moved away from its default, so a round trip that drops or mixes up any key
// shows.
PlayerProgress changedRecord() {
    // A field added to the record has to be set here and compared in expectSameRecord; with either
    // one missing, the round trip would pass even if the field were never stored.
    PlayerProgress p;
    p.previewArrowUse = 1;
    p.toolsArrowUse = 2;
    p.leftArrowUse = 3;
    p.rightArrowUse = 4;
    p.onlyBordersUse = 5;
    // The flags are mixed, and differ from levelsFinished below, so a shift by one place or a swap
    // of the two keys changes the result.
    p.levelsUnlocked = {true, true, false, true, false};
    p.categoriesUnlocked.fill(true);
    p.levelsFinished = {true, false, true, false, false};
    // Index 8 is the last category, and 0 and 44 are the first and last puzzles, so a loop that
    // starts late or stops early loses a flag.
    p.categoriesFinished[8] = true;
    p.puzzlesFinished[0] = p.puzzlesFinished[44] = true;
    p.allLevelsUnlocked = true;
    p.rotationUnlocked = true;
    p.extraBorderUnlocked = true;
    p.dummyPiecesUnlocked = true;
    p.expressUnlocked = true;
    p.minPieceSizeUnlocked = 1;
    p.numShapesUnlocked = 2;
    // The first background is unlocked by default and is locked here, which shows that a stored
    // false replaces a default of true.
    p.backgroundUnlocked = {false, true, true, false, true, false, true, false, true};
    p.firstTimeCollection = p.firstTimeChallenge = false;
    p.firstTimePuzzleClassic = p.firstTimePuzzleExpress = false;
    p.savedConfigBackground = 7;
    p.savedConfigRotation = p.savedConfigRotationExpress = true;
    p.savedConfigExtraBorder = p.savedConfigExtraBorderExpress = true;
    p.savedConfigDummyPieces = true;
    p.savedConfigClassic = false;
    p.savedConfigPieceSize = 2;
    p.savedConfigPieceShape = 2;
    p.bookmarkGameMode = PlayerProgress::kCollectionMode;
    p.bookmarkCategoryID = 3;
    // Several of these values sit at the top of what is accepted: group 9, collection puzzle 49
    // and challenge puzzle 44. One more in each case is refused, as
    // OutOfRangeValuesKeepTheirDefaults shows.
    p.bookmarkCollectionGroupID = 9;
    p.bookmarkPuzzleIDChallenge = 17;
    p.bookmarkPuzzleIDCollection = 49;
    p.lastChallengePuzzlePlayed = 44;
    p.lastCollectionPuzzlePlayed = 12;
    for (int i = 0; i < 50; ++i) {
        // Each slot gets a number of its own, from 0 up to 147, so counts stored in the wrong
        // order are noticed.
        p.numCollectionPuzzlePlayed[i] = i * 3;
    }
    // The spaces and the trailing line break are part of the value and must come back unchanged.
    p.bookmarkSystemDateTime = u"Sat Dec 19 03:00:00 2026\n";
    return p;
}

// Comparing field by field makes a failure name the field that differs, and EXPECT lets the rest
// be compared after it.
void expectSameRecord(const PlayerProgress& a, const PlayerProgress& b) {
    EXPECT_EQ(a.previewArrowUse, b.previewArrowUse);
    EXPECT_EQ(a.toolsArrowUse, b.toolsArrowUse);
    EXPECT_EQ(a.leftArrowUse, b.leftArrowUse);
    EXPECT_EQ(a.rightArrowUse, b.rightArrowUse);
    EXPECT_EQ(a.onlyBordersUse, b.onlyBordersUse);
    EXPECT_EQ(a.levelsUnlocked, b.levelsUnlocked);
    EXPECT_EQ(a.categoriesUnlocked, b.categoriesUnlocked);
    EXPECT_EQ(a.levelsFinished, b.levelsFinished);
    EXPECT_EQ(a.categoriesFinished, b.categoriesFinished);
    EXPECT_EQ(a.puzzlesFinished, b.puzzlesFinished);
    EXPECT_EQ(a.allLevelsUnlocked, b.allLevelsUnlocked);
    EXPECT_EQ(a.rotationUnlocked, b.rotationUnlocked);
    EXPECT_EQ(a.extraBorderUnlocked, b.extraBorderUnlocked);
    EXPECT_EQ(a.dummyPiecesUnlocked, b.dummyPiecesUnlocked);
    EXPECT_EQ(a.expressUnlocked, b.expressUnlocked);
    EXPECT_EQ(a.minPieceSizeUnlocked, b.minPieceSizeUnlocked);
    EXPECT_EQ(a.numShapesUnlocked, b.numShapesUnlocked);
    EXPECT_EQ(a.backgroundUnlocked, b.backgroundUnlocked);
    EXPECT_EQ(a.firstTimeCollection, b.firstTimeCollection);
    EXPECT_EQ(a.firstTimeChallenge, b.firstTimeChallenge);
    EXPECT_EQ(a.firstTimePuzzleClassic, b.firstTimePuzzleClassic);
    EXPECT_EQ(a.firstTimePuzzleExpress, b.firstTimePuzzleExpress);
    EXPECT_EQ(a.savedConfigBackground, b.savedConfigBackground);
    EXPECT_EQ(a.savedConfigRotation, b.savedConfigRotation);
    EXPECT_EQ(a.savedConfigRotationExpress, b.savedConfigRotationExpress);
    EXPECT_EQ(a.savedConfigExtraBorder, b.savedConfigExtraBorder);
    EXPECT_EQ(a.savedConfigExtraBorderExpress, b.savedConfigExtraBorderExpress);
    EXPECT_EQ(a.savedConfigDummyPieces, b.savedConfigDummyPieces);
    EXPECT_EQ(a.savedConfigClassic, b.savedConfigClassic);
    EXPECT_EQ(a.savedConfigPieceSize, b.savedConfigPieceSize);
    EXPECT_EQ(a.savedConfigPieceShape, b.savedConfigPieceShape);
    EXPECT_EQ(a.bookmarkGameMode, b.bookmarkGameMode);
    EXPECT_EQ(a.bookmarkCategoryID, b.bookmarkCategoryID);
    EXPECT_EQ(a.bookmarkCollectionGroupID, b.bookmarkCollectionGroupID);
    EXPECT_EQ(a.bookmarkPuzzleIDChallenge, b.bookmarkPuzzleIDChallenge);
    EXPECT_EQ(a.bookmarkPuzzleIDCollection, b.bookmarkPuzzleIDCollection);
    EXPECT_EQ(a.lastChallengePuzzlePlayed, b.lastChallengePuzzlePlayed);
    EXPECT_EQ(a.lastCollectionPuzzlePlayed, b.lastCollectionPuzzlePlayed);
    EXPECT_EQ(a.numCollectionPuzzlePlayed, b.numCollectionPuzzlePlayed);
    EXPECT_EQ(a.bookmarkSystemDateTime, b.bookmarkSystemDateTime);
}

TEST(PlayerProgress, ANewRecordHasTheDefaults) {
    PlayerProgress p;
    // A new player starts with just the first level open; the checks below look for the same
    // pattern in categories and backgrounds.
    EXPECT_EQ(p.levelsUnlocked, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_TRUE(p.categoriesUnlocked[0]);
    EXPECT_FALSE(p.categoriesUnlocked[1]);
    EXPECT_TRUE(p.backgroundUnlocked[0]);
    EXPECT_FALSE(p.backgroundUnlocked[8]);
    EXPECT_EQ(p.minPieceSizeUnlocked, 4);
    // Here -1 stands outside the valid indices, which start at 0, so a new record names no
    // background, game mode or last puzzle.
    EXPECT_EQ(p.savedConfigBackground, -1);
    EXPECT_TRUE(p.savedConfigClassic);
    EXPECT_EQ(p.savedConfigPieceSize, 4);
    EXPECT_EQ(p.savedConfigPieceShape, 5);
    EXPECT_EQ(p.bookmarkGameMode, -1);
    EXPECT_EQ(p.lastChallengePuzzlePlayed, -1);
    EXPECT_TRUE(p.firstTimeChallenge);
}

TEST(PlayerProgress, EveryChangedFieldSurvivesARoundTrip) {
    const PlayerProgress original = changedRecord();
    Holder<ConfigNode> node = profile();
    original.writeToNode(*node);
    // The second record is built from the node alone, so a field that writeToNode left out would
    // show up with its default.
    expectSameRecord(PlayerProgress(node.get()), original);
}

TEST(PlayerProgress, ADefaultRecordWrittenAndReadBackIsStillDefault) {
    Holder<ConfigNode> node = profile();
    PlayerProgress().writeToNode(*node);
    // Fields are written even when they equal their defaults, and the type words belong to the
    // stored form, so both are checked on the node itself before it is read back.
    EXPECT_TRUE(node->findChild("SavedConfigDummyPieces"));
    EXPECT_TRUE(node->findChild("Levels_Unlocked")->isVector());
    EXPECT_EQ(node->getVector("Levels_Unlocked")->leafAt(0)->typeWord(), "Boolean");
    EXPECT_EQ(node->getVector("NumCollectionPuzzlePlayed")->leafAt(0)->typeWord(), "Integer");
    EXPECT_EQ(node->getLeaf("Bookmark_SystemDateTime")->typeWord(), "Text");
    expectSameRecord(PlayerProgress(node.get()), PlayerProgress());
}

TEST(PlayerProgress, PartialProfilesReadWithTheirDefaults) {
    // Four kinds of incomplete input meet here: a full list, one with 3 of 45 flags, a leaf where
    // a vector belongs, and a vector without items. The short list leaves the remaining puzzles
    // unfinished. The leaf is ignored, while the empty vector counts as given and so clears even
    // the first category, which is unlocked by default.
    Holder<ConfigNode> node = profile();
    node->addChild(flags("Levels_Unlocked", {true, true, true, true, true}));
    node->addChild(flags("Puzzles_Finished", {true, true, true}));
    node->addChild(new ConfigLeaf("Categories_Finished", "Boolean", "true")); // not a vector
    node->addChild(flags("Categories_Unlocked", {})); // present but empty: all false
    PlayerProgress p(node.get());

    EXPECT_EQ(p.levelsUnlocked, (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_TRUE(p.puzzlesFinished[2]);
    EXPECT_FALSE(p.puzzlesFinished[3]);
    EXPECT_EQ(p.categoriesFinished, (std::array<bool, 9>{}));
    EXPECT_FALSE(p.categoriesUnlocked[0]);
    EXPECT_EQ(p.minPieceSizeUnlocked, 4);
    EXPECT_EQ(p.bookmarkGameMode, -1);
}

// Values the game would use as indices or options fall back to their defaults.
TEST(PlayerProgress, OutOfRangeValuesKeepTheirDefaults) {
    // Most entries lie one step outside a range, such as 9 for backgrounds and 45 for challenge
    // puzzles. Shape and game mode are sets with gaps rather than ranges: shape 3 is refused
    // though 2 and the default 5 are fine, and mode 1 is refused though 3 is fine. The background
    // entry is -2 because -1 is the default and would prove nothing.
    const std::vector<std::pair<const char*, int>> unusable{{"SavedConfigPieceSize", 0},
                                                            {"SavedConfigPieceSize", 5},
                                                            {"SavedConfigPieceShape", 3},
                                                            {"SavedConfigPieceShape", 0},
                                                            {"SavedConfigBackGround", 9},
                                                            {"SavedConfigBackGround", -2},
                                                            {"Bookmark_GameMode", 1},
                                                            {"Bookmark_CategoryID", 9},
                                                            {"Bookmark_CollectionGroupID", 10},
                                                            {"Bookmark_PuzzleIDChallenge", 45},
                                                            {"Bookmark_PuzzleIDCollection", 50},
                                                            {"LastChallengePuzzlePlayed", 45},
                                                            {"LastCollectionPuzzlePlayed", -5},
                                                            {"MinPieceSizeUnlocked", 0},
                                                            {"NumShapesUnlocked", 3}};
    const PlayerProgress defaults;
    for (const auto& [key, value] : unusable) {
        // Each pair gets a fresh node, since some keys occur twice and an earlier value must not
        // hide a later one.
        Holder<ConfigNode> node = profile();
        node->addChild(new ConfigLeaf(key, "Integer", value));
        expectSameRecord(PlayerProgress(node.get()), defaults);
    }

    // The counterpart to the table: a reader that refused everything would pass the loop above but
    // fail here. The 12345 shows that a use counter is not held to the small ranges that apply to
    // indices.
    Holder<ConfigNode> node = profile();
    node->addChild(new ConfigLeaf("SavedConfigPieceShape", "Integer", 2));
    node->addChild(new ConfigLeaf("Bookmark_GameMode", "Integer", 3));
    node->addChild(new ConfigLeaf("OnlyBordersUse", "Integer", 12345));
    const PlayerProgress usable(node.get());
    EXPECT_EQ(usable.savedConfigPieceShape, 2);
    EXPECT_EQ(usable.bookmarkGameMode, 3);
    EXPECT_EQ(usable.onlyBordersUse, 12345);
}

TEST(PlayerProgress, CountsFinishedPuzzlesPerCategoryAtBothEnds) {
    PlayerProgress p;
    // Puzzles belong to categories in runs of five, so 0 and 4 are the two ends of category 0, 5
    // opens category 1, and 40 to 44 fill category 8. An error of one at a border would move a
    // puzzle into the neighbouring count.
    p.puzzlesFinished[0] = p.puzzlesFinished[4] = true;
    p.puzzlesFinished[5] = true;
    for (int i = 40; i < 45; ++i) {
        p.puzzlesFinished[i] = true;
    }
    EXPECT_EQ(p.countFinishedInCategory(0), 2);
    EXPECT_EQ(p.countFinishedInCategory(1), 1);
    EXPECT_EQ(p.countFinishedInCategory(7), 0);
    EXPECT_EQ(p.countFinishedInCategory(8), 5);
    // Category 9 would begin at puzzle 45, just past the end of the array, and -1 would begin
    // before it; both must give 0 instead of reading there.
    EXPECT_EQ(p.countFinishedInCategory(9), 0);
    EXPECT_EQ(p.countFinishedInCategory(-1), 0);
}

} // namespace
