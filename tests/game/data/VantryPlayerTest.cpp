/*
 * Exercises how a player's progress is created, stored, read back and emptied, with the player
 * manager working on files in a scratch folder. The fixture sets up the registry, the file system
 * and the manager, and the tests hand players to that manager, whose select, save and load calls
 * move records between memory and disk. Results are read from the player object or straight from
 * the written file, so that a value still in memory cannot pass for a saved one. For the
 * comparison with a stored file, the helpers turn each document into sorted lines and take the
 * difference both ways.
 */
#include "game/data/VantryPlayer.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "game/data/GameDataClasses.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every value of a stored file as one line, "path type = text", sorted: two files that hold
// the same values compare equal whatever order their elements were printed in.
void flatten(const ConfigValue& value, const std::string& path, std::vector<std::string>& lines) {
    // Recurses with the path built so far, so a leaf in the first profile becomes
    // "/player/PlayerProfiles[0]/NumShapesUnlocked Integer = 2". A node or vector without leaves
    // adds no line.
    if (value.isLeaf()) {
        // The type word is part of the line, so a value whose text is unchanged but whose type
        // differs still counts as a difference.
        lines.push_back(path + " " + value.typeWord() + " = " +
                        static_cast<const ConfigLeaf&>(value).narrowValue());
    } else if (value.isNode()) {
        for (const auto& [id, child] : static_cast<const ConfigNode&>(value).children()) {
            flatten(*child, path + "/" + id, lines);
        }
    } else if (value.isVector()) {
        // Elements are told apart by index, not by id, so unlike a node's children their order
        // matters to the comparison.
        const auto& elements = static_cast<const ConfigVector&>(value).elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            flatten(*elements[i], path + "[" + std::to_string(i) + "]", lines);
        }
    }
}

std::vector<std::string> storedValues(const std::filesystem::path& file) {
    Holder<ConfigDocument> document(new ConfigDocument());
    document->loadFile(file.string());
    std::vector<std::string> lines;
    flatten(*document, "", lines);
    // std::set_difference in linesMissingIn requires both of its inputs sorted.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The lines of `from` that `other` lacks, one a line.
std::string linesMissingIn(const std::vector<std::string>& from,
                           const std::vector<std::string>& other) {
    // Repeated lines are counted: one that occurs twice in `from` and once in `other` is reported
    // once.
    std::vector<std::string> missing;
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(),
                        std::back_inserter(missing));
    std::string text;
    for (const std::string& line : missing) {
        text += line + "\n";
    }
    return text;
}

class VantryPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // The registry has to exist before the game's data classes are registered in it; TearDown
        // releases the three singletons in the reverse order.
        ClassRegistry::create();
        registerGameDataClasses();
        FileSystem::create("", kModePlainFile);
        PlayerManager::create();
    }
    void TearDown() override {
        PlayerManager::releaseInstance();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    // The cast is unchecked and relies on the tests adding no other player class. A null current
    // player stays null, which lets a caller assert on it.
    static VantryPlayer* current() {
        return static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer());
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder outlasts
    // the manager that writes into it.
    ScratchFolder scratch;
};

TEST_F(VantryPlayerTest, GetProgressMakesOneDefaultRecordAndMarksThePlayerOnce) {
    // The entry carries a name and no progress, so the first getProgress has to create the record,
    // and that creation is what marks the player.
    Holder<ConfigNode> entry(new ConfigNode("", VantryPlayer::kClassName));
    entry->addChild(new ConfigLeaf("name", "", "Anna"));
    Holder<VantryPlayer> player(new VantryPlayer(*entry));
    EXPECT_FALSE(player->isModified());
    PlayerProgress* progress = player->getProgress();
    EXPECT_TRUE(player->isModified());
    EXPECT_EQ(progress->minPieceSizeUnlocked, 4);
    // Cleared so that a second mark would show: asking again must return the same record and leave
    // the player unmodified.
    player->clearModified();
    EXPECT_EQ(player->getProgress(), progress);
    EXPECT_FALSE(player->isModified());
}

TEST_F(VantryPlayerTest, ProgressSurvivesTheFilesAndARestart) {
    auto* anna = new VantryPlayer("Anna");
    PlayerManager::get()->addPlayer(anna);
    PlayerProgress* progress = anna->getProgress();
    progress->puzzlesFinished[12] = true;
    progress->bookmarkGameMode = PlayerProgress::kChallengeMode;
    progress->bookmarkSystemDateTime = u"Sat Dec 19 12:00:00 2026\n";
    // The record's fields were written directly, so the test marks the player itself before
    // saving.
    anna->setModified();
    PlayerManager::get()->savePlayers();

    // A new manager plays the restart. From here the test goes through current() and leaves the
    // earlier `anna` and `progress` pointers alone.
    PlayerManager::create()->loadPlayers();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->name(), "Anna");
    const PlayerProgress* loaded = current()->getProgress();
    EXPECT_TRUE(loaded->puzzlesFinished[12]);
    EXPECT_EQ(loaded->bookmarkGameMode, PlayerProgress::kChallengeMode);
    EXPECT_EQ(loaded->bookmarkSystemDateTime, u"Sat Dec 19 12:00:00 2026\n");
    EXPECT_FALSE(current()->isModified());
}

TEST_F(VantryPlayerTest, TwoProfilesInOnePlayerFileAreBothKeptAndSaved) {
    // One profile bears the player's name and the other does not; the second must neither be
    // dropped on reading nor lost on saving.
    writeWholeFile(scratch / "players/Anna.plr", R"(<root>
  <Player id="player">
    <Vector id="PlayerProfiles">
      <Profile id="Anna"><Integer id="NumShapesUnlocked">2</Integer></Profile>
      <Profile id="Old name"><Boolean id="ExpressUnlocked">true</Boolean></Profile>
    </Vector>
  </Player>
</root>)");
    auto* anna = new VantryPlayer("Anna");
    anna->clearModified();
    PlayerManager::get()->addPlayer(anna);
    PlayerManager::get()->selectPlayer("Anna");
    // Counted before getProgress is called, so both profiles come from the file and neither is a
    // default record made on demand.
    EXPECT_EQ(anna->profileCount(), 2u);
    EXPECT_EQ(anna->getProgress()->numShapesUnlocked, 2);
    ASSERT_NE(anna->findProfile("Old name"), nullptr);
    EXPECT_TRUE(anna->findProfile("Old name")->expressUnlocked);

    anna->setModified();
    PlayerManager::get()->savePlayers();
    // The file is parsed afresh instead of asking the player, whose memory would hold both
    // profiles even if one had not been written.
    Holder<ConfigDocument> document(new ConfigDocument());
    document->loadFile((scratch / "players/Anna.plr").string());
    const ConfigVector& profiles = *document->getNode("player")->getVector("PlayerProfiles");
    EXPECT_EQ(profiles.size(), 2);
}

TEST_F(VantryPlayerTest, ANameThatDiffersFromTheProfileStartsFromTheDefaults) {
    Holder<ConfigNode> playerNode(new ConfigNode("player", "Player"));
    auto* profiles = new ConfigVector("PlayerProfiles");
    auto* other = new ConfigNode("Someone else", "Profile");
    other->addChild(new ConfigLeaf("NumShapesUnlocked", "Integer", 1));
    profiles->append(other);
    playerNode->addChild(profiles);

    Holder<VantryPlayer> player(new VantryPlayer("Anna"));
    player->load(*playerNode);
    // Records are looked up by the player's name: the stored 1 belongs to "Someone else", so Anna
    // gets a new record with 0.
    EXPECT_EQ(player->getProgress()->numShapesUnlocked, 0);
    // The loaded profile plus the one getProgress just made.
    EXPECT_EQ(player->profileCount(), 2u);
}

TEST_F(VantryPlayerTest, SwitchingPlayersEmptiesTheOldRecordsAndReloadsThemLater) {
    auto* anna = new VantryPlayer("Anna");
    PlayerManager::get()->addPlayer(anna);
    PlayerManager::get()->addPlayer(new VantryPlayer("Bert"));
    anna->getProgress()->levelsFinished[1] = true;
    anna->setModified();

    // Leaving Anna writes her change and drops her records, so a record pointer must not be kept
    // across a switch. With the count at 0, the flag found after switching back can come from the
    // file alone.
    PlayerManager::get()->selectPlayer("Bert");
    EXPECT_EQ(anna->profileCount(), 0u);
    PlayerManager::get()->selectPlayer("Anna");
    EXPECT_TRUE(anna->getProgress()->levelsFinished[1]);
}

TEST_F(VantryPlayerTest, ThePlayersFileNamesTheGamesPlayerClass) {
    PlayerManager::get()->addPlayer(new VantryPlayer("Anna"));
    PlayerManager::get()->savePlayers();
    const std::string text = readWholeFile(scratch / "players/players.plrs");
    // A literal match: the class name must be the element's name and `name` its first attribute.
    EXPECT_NE(text.find("<VantryPlayer name=\"Anna\""), std::string::npos) << text;
    EXPECT_NE(text.find("currentplayer"), std::string::npos);
}

TEST_F(VantryPlayerTest, APlayerFileKeepsItsStoredForm) {
    // Written by hand from the progress keys, every value other than a new player's: read and
    // written again, the file must come back with the same keys and values. A key spelt
    // wrongly on either side, or on both alike, changes what lands on the disk.
    const std::filesystem::path golden = JIGSAW_TEST_FILES "/Anna.plr";
    // copy_file does not create missing folders.
    std::filesystem::create_directories(scratch / "players");
    std::filesystem::copy_file(golden, scratch / "players/Anna.plr");
    auto* anna = new VantryPlayer("Anna");
    anna->clearModified();
    PlayerManager::get()->addPlayer(anna);
    PlayerManager::get()->selectPlayer("Anna");
    // Marked so that the save has something to write; a file left as it was copied would match the
    // golden one and prove nothing.
    anna->setModified();
    PlayerManager::get()->savePlayers();

    const std::vector<std::string> expected = storedValues(golden);
    const std::vector<std::string> written = storedValues(scratch / "players/Anna.plr");
    // Two files that yielded no values would compare equal, so an empty golden list has to fail
    // here.
    ASSERT_FALSE(expected.empty());
    // A changed value shows up in both directions: 2 written as 3 is listed here with its old text
    // and below with its new one.
    EXPECT_EQ(linesMissingIn(expected, written), "") << "values not written back";
    EXPECT_EQ(linesMissingIn(written, expected), "") << "values the stored form does not have";
}

} // namespace
