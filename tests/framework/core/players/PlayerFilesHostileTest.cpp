/*
 * Runs the player manager on players files with unusable names, repeated names or a missing end,
 * and checks what it lists, deletes and saves. A test writes its files into a scratch folder,
 * loads them through startWith, and then looks at the manager's list or at the files on disk. The
 * fixture sets up the class registry and the file system before the manager, because loading
 * builds players by class name from files.
 */
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "tests/framework/core/players/ScorePlayer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Players files and player files as a damaged disk or a hand edit leaves them.

namespace {

// Both arguments go into the text unescaped, so a case can pass character references such as &#x0;
// for the reader to decode.
std::string playersFile(const std::string& entries, const std::string& current = "Anna") {
    return "<root><Players id=\"players\"><String id=\"currentplayer\" value=\"" + current +
           "\"/><Vector id=\"playernames\">" + entries + "</Vector></Players></root>";
}

// The order of a directory walk is unspecified, so a caller that tells the copies apart has to
// sort them first.
std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PlayerFilesHostileTest : public testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        // The entries in the players file use this name as their tag. Without the creator they
        // could not be turned into players.
        ClassRegistry::get()->registerCreator("ScorePlayer", createFromDefinition<ScorePlayer>);
        FileSystem::create("", kModePlainFile);
        std::filesystem::create_directories(scratch / "players");
        manager = PlayerManager::create();
    }
    void TearDown() override {
        // Released in the reverse order of creation, so the manager goes while the file system and
        // the registry still exist.
        PlayerManager::releaseInstance();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    void startWith(const std::string& playersText) {
        // The file must be in place before loadPlayers reads it. A player file that a test wants
        // read has to be written before this call as well.
        writeWholeFile(scratch / "players/players.plrs", playersText);
        manager->loadPlayers();
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& player : manager->players()) {
            result.push_back(player->name());
        }
        return result;
    }

    ScratchFolder scratch;
    PlayerManager* manager = nullptr;
};

struct NameCase {
    const char* name;
    std::string entries;
    std::vector<std::string> listed;
};

// The test framework finds this overload by argument lookup and prints the case name in its
// messages.
void PrintTo(const NameCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PlayersFileNames : public PlayerFilesHostileTest,
                         public testing::WithParamInterface<NameCase> {};

// A name no file can be named after is left out of the list, and so is a second player
// that would share the first one's file.
TEST_P(PlayersFileNames, OnlyUsableNamesJoinTheList) {
    startWith(playersFile(GetParam().entries));
    EXPECT_EQ(names(), GetParam().listed);
}

// Cut at the NUL, "Anna&#x0;Bert" would become a second Anna and share her file, so the whole
// entry is dropped. Of two equal names one stays. The byte E9 is no control character, so that
// name is kept. It needs an ordinary string literal, as a raw one would not turn the escape into a
// byte.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayersFileNames,
    testing::Values(
        NameCase{"Empty", R"(<ScorePlayer name=""/><ScorePlayer name="Anna"/>)", {"Anna"}},
        NameCase{"NoNameAtAll", R"(<ScorePlayer/><ScorePlayer name="Anna"/>)", {"Anna"}},
        NameCase{
            "Nul", R"(<ScorePlayer name="Anna"/><ScorePlayer name="Anna&#x0;Bert"/>)", {"Anna"}},
        NameCase{
            "OtherControls",
            R"(<ScorePlayer name="Tab&#x9;"/><ScorePlayer name="Anna"/><ScorePlayer name="&#x7F;"/>)",
            {"Anna"}},
        NameCase{"SharedFile", R"(<ScorePlayer name="Anna"/><ScorePlayer name="Anna"/>)", {"Anna"}},
        NameCase{"Latin1Kept",
                 "<ScorePlayer name=\"Ren\xE9\"/><ScorePlayer name=\"Anna\"/>",
                 {"Ren\xE9", "Anna"}}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// A player named "players.plrs" and a NUL read the players file as its own file and saved over
// it: the next start found no players.
TEST_F(PlayerFilesHostileTest, ANameCutAtANulCannotWriteOverThePlayersFile) {
    // The bad name is also given as the current player, so both places where it could be picked up
    // are covered.
    startWith(playersFile(R"(<ScorePlayer name="Anna"/><ScorePlayer name="players.plrs&#x0;"/>)",
                          "players.plrs&#x0;"));
    manager->savePlayers();
    manager->selectPlayer("Anna");
    // Marks the player as changed before the second save, so that saving is tried both with and
    // without a change.
    manager->getCurrentPlayer()->setModified();
    manager->savePlayers();

    // A new manager starts with nothing in memory, so the names checked below come from the files
    // just saved.
    PlayerManager::releaseInstance();
    manager = PlayerManager::create();
    manager->loadPlayers();
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna"}));
}

// Deleting a player whose name was empty once removed the whole save-games folder.
TEST_F(PlayerFilesHostileTest, DeletingRemovesOnlyThePlayersOwnFolder) {
    startWith(playersFile(R"(<ScorePlayer name="Anna"/><ScorePlayer name="Bert"/>)"));
    for (const char* player : {"Anna", "Bert"}) {
        writeWholeFile(scratch / manager->saveGamePath("puzzle", player), "saved");
    }
    // The lengths are given because a string built from a plain literal would end at the NUL. The
    // last entry is five characters long and would name Bert's folder if it were cut there.
    for (const std::string& unusable :
         std::vector<std::string>{"", std::string("\0", 1), std::string("Bert\0", 5)}) {
        manager->deletePlayer(unusable);
    }
    EXPECT_TRUE(std::filesystem::exists(scratch / "savegames/Anna/puzzle.sav"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "savegames/Bert/puzzle.sav"));

    // Deleting by the exact name does remove the folder, which shows that the calls above had
    // something to delete.
    manager->deletePlayer("Bert");
    EXPECT_FALSE(std::filesystem::exists(scratch / "savegames/Bert"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "savegames/Anna/puzzle.sav"));
}

// What a file that read only in part could not give must survive the next save over it.
TEST_F(PlayerFilesHostileTest, ADamagedFileIsKeptBesideItBeforeTheFirstSaveOverIt) {
    // The first 130 characters end inside the second entry, after "<ScorePlay". Anna's entry is
    // complete and can be read, while Bert's is lost.
    const std::string damagedPlayers =
        playersFile(R"(<ScorePlayer name="Anna"/><ScorePlayer name="Bert"/>)").substr(0, 130);
    // The score comes before the vector that is never closed, so it can still be read as 7.
    const std::string damagedAnna =
        R"(<root><Player id="player"><Integer id="score" value="7"/><Vector id="more">)";
    writeWholeFile(scratch / "players/Anna.plr", damagedAnna);
    startWith(damagedPlayers);
    ASSERT_EQ(names(), (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(scorePlayer(manager->getCurrentPlayer())->score, 7);
    EXPECT_TRUE(damagedCopies(scratch / "players").empty()) << "nothing is moved by reading";

    // Marked as modified so that the save writes Anna's own file as well as the players file,
    // which gives two copies.
    manager->getCurrentPlayer()->setModified();
    manager->savePlayers();
    std::vector<std::filesystem::path> copies = damagedCopies(scratch / "players");
    ASSERT_EQ(copies.size(), 2u);
    // Upper case sorts before lower case, so the copy of Anna.plr comes first. Searching backwards
    // from position 0 tests whether the name starts with the text, and leaves the rest of it open.
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies[0].filename().string().rfind("Anna.plr.damaged-", 0), 0u);
    EXPECT_EQ(readWholeFile(copies[0]), damagedAnna);
    EXPECT_EQ(copies[1].filename().string().rfind("players.plrs.damaged-", 0), 0u);
    EXPECT_EQ(readWholeFile(copies[1]), damagedPlayers);

    // Only the first save over a damaged file sets it aside; a clean file never is.
    manager->getCurrentPlayer()->setModified();
    manager->savePlayers();
    // Carl's file is first written by this save and was never damaged, so the number of copies
    // stays at two.
    manager->addPlayer(new ScorePlayer("Carl"));
    manager->selectPlayer("Carl");
    manager->getCurrentPlayer()->setModified();
    manager->savePlayers();
    EXPECT_EQ(damagedCopies(scratch / "players").size(), 2u);
}

} // namespace
