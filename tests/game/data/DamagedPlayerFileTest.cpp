/*
 * Feeds truncated or hand-altered player XML through ConfigDocument and checks what VantryPlayer
 * and PlayerProgress make of it. One parameterized suite puts a stray element after a complete
 * profile, loads the player and saves it again, so both reading and writing back are covered. The
 * other puts one stored text into two plain counters and a vector slot, checks the values read,
 * then counts on from them. A last test drives countUp alone around kMaxCount.
 */
#include "framework/core/config/ConfigDocument.h"
#include "game/data/PlayerProgress.h"
#include "game/data/VantryPlayer.h"
#include "tests/support/ConfigTrees.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

// Player files as a damaged disk or a hand edit leaves them.

namespace {

// Nothing here asserts that the text is well formed, since some cases stop in the middle of a tag.
// Callers hold on to the document for as long as they use nodes taken from it.
Holder<ConfigDocument> read(const std::string& xml) {
    Holder<ConfigDocument> document(new ConfigDocument());
    document->loadFromText(xml);
    return document;
}

// The player node of a player file whose profiles vector holds `profiles`.
std::string playerFile(const std::string& profiles) {
    // The root, Player and Vector tags stay open: a case that wants a complete file closes them
    // itself, and a cut case simply ends.
    return R"(<root><Player id="player"><Vector id="PlayerProfiles">)" + profiles;
}

struct StrayCase {
    const char* name;
    // Raw XML that follows Anna's complete profile, with whatever closing tags the case wants.
    std::string profiles;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const StrayCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PlayerFileStrayElements : public testing::TestWithParam<StrayCase> {};

// Only "Profile" nodes with an id are profiles; nothing else in the vector becomes a record,
// and so nothing is written back as a profile with no name.
TEST_P(PlayerFileStrayElements, AreNotTakenForProfiles) {
    // Anna carries a value other than the default, so the test also shows that the good profile
    // before the damage was really read.
    const std::string anna =
        R"(<Profile id="Anna"><Integer id="NumShapesUnlocked" value="2"/></Profile>)";
    Holder<ConfigDocument> file = read(playerFile(anna + GetParam().profiles));
    Holder<VantryPlayer> player(new VantryPlayer("Anna"));
    player->load(*file->getNode("player"));
    EXPECT_EQ(player->profileCount(), 1u);
    ASSERT_NE(player->findProfile("Anna"), nullptr);
    EXPECT_EQ(player->findProfile("Anna")->numShapesUnlocked, 2);

    // Saving into a fresh node means the vector size counts just what save wrote.
    Holder<ConfigNode> saved(new ConfigNode("player", "Player"));
    player->save(*saved);
    EXPECT_EQ(saved->getVector("PlayerProfiles")->size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerFileStrayElements,
    testing::Values(
        // A file cut inside the next profile leaves its element without an id.
        StrayCase{"CutInsideAProfile", R"(<Profile )"},
        StrayCase{"CutAfterItsName", R"(<Profile id=)"},
        StrayCase{"ProfileWithoutId", R"(<Profile/></Vector></Player></root>)"},
        StrayCase{"ProfileWithEmptyId", R"(<Profile id=""/></Vector></Player></root>)"},
        StrayCase{"OtherClass", R"(<Node id="Bert"/><Vector id="x"/></Vector></Player></root>)"}),
    [](const testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

struct CounterCase {
    const char* name;
    const char* stored;
    // The count expected right after reading, before countUp is applied.
    int kept;
};

void PrintTo(const CounterCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class StoredCounters : public testing::TestWithParam<CounterCase> {};

// Every counter of the record reads as a count it can keep, so counting on cannot overflow.
TEST_P(StoredCounters, AreHeldToTheCountsACounterKeeps) {
    const std::string value = GetParam().stored;
    Holder<ConfigDocument> file =
        read(R"(<root><Profile id="p"><Integer id="PreviewArrowUse" value=")" + value +
             R"("/><Integer id="OnlyBordersUse" value=")" + value +
             R"("/><Vector id="NumCollectionPuzzlePlayed"><Integer value="1"/><Integer value=")" +
             value + R"("/></Vector></Profile></root>)");
    // The vector's first slot holds a plain 1, which shows that an unusual value in the second
    // slot leaves its neighbour alone.
    Holder<PlayerProgress> progress(new PlayerProgress(file->getNode("p")));
    EXPECT_EQ(progress->previewArrowUse, GetParam().kept);
    EXPECT_EQ(progress->onlyBordersUse, GetParam().kept);
    EXPECT_EQ(progress->numCollectionPuzzlePlayed[0], 1);
    EXPECT_EQ(progress->numCollectionPuzzlePlayed[1], GetParam().kept);

    PlayerProgress::countUp(progress->previewArrowUse);
    PlayerProgress::countUp(progress->numCollectionPuzzlePlayed[1]);
    // A kept 17 goes to 18 and a kept 0 to 1, while kMaxCount stays where it is.
    const int next = std::min(GetParam().kept + 1, PlayerProgress::kMaxCount);
    EXPECT_EQ(progress->previewArrowUse, next);
    EXPECT_EQ(progress->numCollectionPuzzlePlayed[1], next);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredCounters,
    testing::Values(CounterCase{"Ordinary", "17", 17}, CounterCase{"Negative", "-3", 0},
                    CounterCase{"IntMin", "-2147483648", 0},
                    CounterCase{"IntMax", "2147483647", PlayerProgress::kMaxCount},
                    CounterCase{"BeyondInt", "99999999999", PlayerProgress::kMaxCount},
                    CounterCase{"Hex", "#ffffffff", 0},
                    CounterCase{"AtTheLimit", "1000000", PlayerProgress::kMaxCount}),
    [](const testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

TEST(PlayerProgressCounting, StopsAtTheLargestCount) {
    int counter = PlayerProgress::kMaxCount - 1;
    PlayerProgress::countUp(counter);
    EXPECT_EQ(counter, PlayerProgress::kMaxCount);
    PlayerProgress::countUp(counter);
    EXPECT_EQ(counter, PlayerProgress::kMaxCount);
    // A counter already past the limit is brought down to it; a plain increment of INT_MAX would
    // be signed overflow.
    counter = INT_MAX;
    PlayerProgress::countUp(counter);
    EXPECT_EQ(counter, PlayerProgress::kMaxCount);
}

} // namespace
