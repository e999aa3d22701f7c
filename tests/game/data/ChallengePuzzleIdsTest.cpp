#include "game/data/GameDefinitions.h"
#include "platform/system/Log.h"
#include "tests/game/data/DefinitionElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ConfigNode* puzzleOfCategory(const char* puzzleID, const char* categoryID) {
    return element("Puzzle", {{"puzzleID", puzzleID}, {"categoryID", categoryID}});
}

std::vector<int> puzzleIds(const PuzzleList& puzzles) {
    std::vector<int> ids;
    for (const Holder<Puzzle>& puzzle : puzzles) {
        ids.push_back(puzzle->puzzleID);
    }
    return ids;
}

// Finishing a challenge puzzle looks at the five puzzles of the puzzle's own category and
// unlocks by it, so a category number the progress record has no room for must never load.
TEST(ChallengePuzzleIds, APuzzleWhoseOwnCategoryIsOutsideTheRecordIsRefused) {
    std::vector<std::string> log;
    platform::setLogSink([&](std::string_view line) { log.emplace_back(line); });
    Holder<ConfigNode> node(
        withList(element("Challenge", {}), "categories",
                 {playableCategory("0", {puzzleOfCategory("0", "0"), puzzleOfCategory("1", "8"),
                                         puzzleOfCategory("2", "9"), puzzleOfCategory("3", "-1"),
                                         puzzleOfCategory("4", "#7FFFFFFF")})}));
    Challenge challenge(*node);
    platform::setLogSink({});

    ASSERT_EQ(challenge.categories.size(), 1u);
    EXPECT_EQ(puzzleIds(challenge.categories[0]->puzzles), (std::vector<int>{0, 1}));
    EXPECT_EQ(log.size(), 3u);
}

// Collection puzzles are counted by their puzzleID alone; the shipped collection gives its
// last group's puzzles a category number past the challenge's, and they stay.
TEST(ChallengePuzzleIds, CollectionPuzzlesKeepWhateverCategoryTheyName) {
    Holder<ConfigNode> node(
        withList(element("Collection", {}), "collectiongroups",
                 {withList(element("CollectionGroup", {{"collectionGroupID", "9"}}), "puzzles",
                           {puzzleOfCategory("45", "9"), puzzleOfCategory("46", "-3")})}));
    Collection collection(*node);
    ASSERT_EQ(collection.collectionGroups.size(), 1u);
    EXPECT_EQ(puzzleIds(collection.collectionGroups[0]->puzzles), (std::vector<int>{45, 46}));
}

} // namespace
