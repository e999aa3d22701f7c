/*
 * Drives the player manager against a scratch folder and checks both the list it keeps in memory
 * and the files it leaves on disk. Each test gets a newly created class registry, file system and
 * manager, and fills the manager with ScorePlayer objects, whose counters show when a player is
 * read or let go. Tests of persistence save first and then create the manager again, so that what
 * they compare comes from the files and not from objects still in memory.
 */
#include "framework/core/players/PlayerManager.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "platform/Log.h"
#include "tests/framework/core/players/ScorePlayer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class PlayerManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        // ScorePlayer::writeTo puts this same word into a player's entry, which is how a list
        // written by one manager can be turned back into ScorePlayer objects by the next.
        ClassRegistry::get()->registerCreator("ScorePlayer", createFromDefinition<ScorePlayer>);
        FileSystem::create("", kModePlainFile);
        manager = PlayerManager::create();
    }
    // Releases in the reverse order of SetUp, so the registry and the file system are still there
    // while the manager goes.
    void TearDown() override {
        PlayerManager::releaseInstance();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    // A fresh manager reading what the previous one wrote, as the next start of the game does.
    PlayerManager* restart() {
        // Nothing is saved here, so each caller runs savePlayers first. The list is built anew
        // from the file, and players have to be fetched again afterwards.
        manager = PlayerManager::create();
        manager->loadPlayers();
        return manager;
    }

    // Keeps the manager's own order, so comparing the result checks the order as well as the
    // members.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& player : manager->players()) {
            result.push_back(player->name());
        }
        return result;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the
    // manager and the file system.
    ScratchFolder scratch;
    PlayerManager* manager = nullptr;
};

TEST_F(PlayerManagerTest, WithoutAPlayersFileThereAreNoPlayers) {
    manager->loadPlayers();
    EXPECT_TRUE(manager->players().empty());
    EXPECT_EQ(manager->getCurrentPlayer(), nullptr);
}

TEST_F(PlayerManagerTest, TheFirstPlayerBecomesCurrentAndIsWrittenAtOnce) {
    auto* first = new ScorePlayer("Anna");
    first->score = 7;
    manager->addPlayer(first);
    manager->addPlayer(new ScorePlayer("Bert"));
    EXPECT_EQ(manager->getCurrentPlayer(), first);
    // No savePlayers call comes before this: adding alone wrote the file and cleared the mark.
    EXPECT_FALSE(first->isModified());
    EXPECT_TRUE(std::filesystem::exists(scratch / "players/Anna.plr"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "players/Bert.plr"));
}

TEST_F(PlayerManagerTest, TheListOrderAndTheCurrentPlayerSurviveARestart) {
    // Neither ascending nor descending, so a list sorted on the way would be noticed.
    for (const char* name : {"Zoe", "Anna", "Mia"}) {
        manager->addPlayer(new ScorePlayer(name));
    }
    manager->selectPlayer("Mia");
    // Set after selecting, because selecting reads the player's file and would overwrite the 42.
    scorePlayer(manager->findPlayer("Mia"))->score = 42;
    // Assigning the field does not mark the player as changed, so this has to be said separately.
    manager->findPlayer("Mia")->setModified();
    manager->savePlayers();

    restart();
    EXPECT_EQ(names(), (std::vector<std::string>{"Zoe", "Anna", "Mia"}));
    ASSERT_NE(manager->getCurrentPlayer(), nullptr);
    EXPECT_EQ(manager->getCurrentPlayer()->name(), "Mia");
    EXPECT_EQ(scorePlayer(manager->getCurrentPlayer())->score, 42);
    // Only the current player's file is read at start.
    EXPECT_EQ(scorePlayer(manager->findPlayer("Zoe"))->loads, 0);
}

TEST_F(PlayerManagerTest, NamesAreEscapedIntoFileNames) {
    manager->addPlayer(new ScorePlayer("a/b"));
    manager->addPlayer(new ScorePlayer("a b"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "players/a_2_b.plr"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "players/a_0_b.plr"));
    EXPECT_TRUE(manager->hasPlayer("a/b"));
    // Lookups compare the real names, not the escaped ones.
    EXPECT_FALSE(manager->hasPlayer("a_b"));
    // Each dot becomes "_._", so two of them give "_.__._" and no longer name the parent folder.
    EXPECT_EQ(manager->playerFilePath(".."), "players/_.__._.plr");
}

TEST_F(PlayerManagerTest, SelectingSavesTheOldPlayerLetsItGoAndReadsTheNewOne) {
    auto* anna = scorePlayer(manager->addPlayer(new ScorePlayer("Anna")));
    auto* bert = scorePlayer(manager->addPlayer(new ScorePlayer("Bert")));
    anna->score = 5;
    anna->setModified();
    // Leaving Anna writes her 5 first; only then does ScorePlayer::deselect set the score to -1.
    // In the other order the file would hold -1.
    manager->selectPlayer("Bert");
    EXPECT_EQ(manager->getCurrentPlayer(), bert);
    EXPECT_EQ(anna->deselects, 1);
    EXPECT_EQ(bert->loads, 1);

    manager->selectPlayer("Anna");
    EXPECT_EQ(anna->score, 5); // read back from the file written when it was left

    // An unknown name is turned down before anything is let go: Anna stays current and her count
    // stays at the 1 from the switch to Bert.
    manager->selectPlayer("Nobody");
    EXPECT_EQ(manager->getCurrentPlayer(), anna);
    EXPECT_EQ(anna->deselects, 1);
}

TEST_F(PlayerManagerTest, ACurrentPlayerNameThatIsNotListedFallsBackToTheFirst) {
    manager->addPlayer(new ScorePlayer("Anna"));
    manager->addPlayer(new ScorePlayer("Bert"));
    Holder<ConfigNode> node(new ConfigNode("players", "Players"));
    manager->writeTo(*node);
    node->addChild(new ConfigLeaf("currentplayer", "String", "Ghost"));

    // The test's Holder keeps the node, so it can still be read after the manager that filled it
    // is gone.
    PlayerManager::releaseInstance();
    manager = PlayerManager::create();
    manager->readFrom(*node);
    ASSERT_NE(manager->getCurrentPlayer(), nullptr);
    EXPECT_EQ(manager->getCurrentPlayer()->name(), "Anna");
}

TEST_F(PlayerManagerTest, EntriesThatAreNotPlayersAreSkipped) {
    registerPropertyKinds(*ClassRegistry::get());
    // Creation succeeds for this word but gives a plain Object, so the entry fails for not being a
    // player, while "Unregistered" has no creator at all.
    ClassRegistry::get()->registerCreator("Color",
                                          [](ConfigValue&) -> Object* { return new Object(); });
    Holder<ConfigNode> node(new ConfigNode("players", "Players"));
    auto* list = new ConfigVector("playernames");
    for (const char* type : {"Color", "Unregistered", "ScorePlayer"}) {
        auto* entry = new ConfigNode("", type);
        // Each entry is named after its type, so the names left at the end tell which types were
        // accepted.
        entry->addChild(new ConfigLeaf("name", "", type));
        list->append(entry);
    }
    list->append(new ConfigLeaf("", "String", "not a node"));
    node->addChild(list);
    // Swallows what is logged while the bad entries are read. The sink is not part of the fixture,
    // so it is taken away again right after.
    platform::setLogSink([](std::string_view) {});
    manager->readFrom(*node);
    platform::setLogSink({});
    EXPECT_EQ(names(), (std::vector<std::string>{"ScorePlayer"}));
}

TEST_F(PlayerManagerTest, SaveGamePathsAreCheckedAndTheirFolderMade) {
    // Asking is enough to make the folder, even when the answer is no; the file written below
    // relies on that.
    EXPECT_FALSE(manager->saveGameExists("puzzle_07", "a b"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "savegames/a_0_b"));
    EXPECT_EQ(manager->saveGamePath("puzzle_07", "a b"), "savegames/a_0_b/puzzle_07.sav");
    writeWholeFile(scratch / "savegames/a_0_b/puzzle_07.sav", "x");
    EXPECT_TRUE(manager->saveGameExists("puzzle_07", "a b"));
}

TEST_F(PlayerManagerTest, DeletingAPlayerTakesItsFileAndSaveGamesWithIt) {
    manager->addPlayer(new ScorePlayer("Anna"));
    manager->addPlayer(new ScorePlayer("Bert"));
    writeWholeFile(scratch / manager->saveGamePath("p1", "Bert"), "saved");
    manager->deletePlayer("Bert");
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna"}));
    EXPECT_FALSE(std::filesystem::exists(scratch / "players/Bert.plr"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "savegames/Bert"));
    // A new player of that name starts with nothing to continue.
    manager->addPlayer(new ScorePlayer("Bert"));
    EXPECT_FALSE(manager->saveGameExists("p1", "Bert"));
    // Adding Bert again after the deletion must leave him in the stored list once, behind Anna.
    manager->savePlayers();
    restart();
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Bert"}));
}

TEST_F(PlayerManagerTest, FilesAreReplacedWholeWithNothingLeftBeside) {
    auto* anna = manager->addPlayer(new ScorePlayer("Anna"));
    // From the second round on, each save replaces a file that already exists.
    for (int i = 0; i < 3; ++i) {
        anna->setModified();
        manager->savePlayers();
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "players")) {
        files.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order. Sorted, the capital A comes before the lower-case p.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Anna.plr", "players.plrs"}));
}

TEST_F(PlayerManagerTest, ScrambledModesStorePlayerFilesScrambledAndSaveGamesPlain) {
    // Replaces the plain file system from SetUp; the manager made there is kept and follows the
    // new mode.
    FileSystem::create("", kModeScrambledFile);
    auto* anna = scorePlayer(manager->addPlayer(new ScorePlayer("Anna")));
    anna->score = 9;
    anna->setModified();
    manager->savePlayers();
    EXPECT_TRUE(std::filesystem::exists(scratch / "players/players.plrs.!"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "players/Anna.plr.!"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "players/players.plrs"));
    // Looks at the raw bytes: the word would be readable if only the file name had changed.
    EXPECT_EQ(readWholeFile(scratch / "players/players.plrs.!").find("Players"), std::string::npos);
    EXPECT_EQ(manager->saveGamePath("p", "Anna"), "savegames/Anna/p.sav");

    restart();
    ASSERT_NE(manager->getCurrentPlayer(), nullptr);
    EXPECT_EQ(scorePlayer(manager->getCurrentPlayer())->score, 9);
}

} // namespace
