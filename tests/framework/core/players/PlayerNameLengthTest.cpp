#include "framework/core/config/ClassRegistry.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "platform/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The framework's player as the players file names it.
class ListedPlayer : public Player {
public:
    explicit ListedPlayer(const ConfigNode& node)
        : Player(node) {}
    explicit ListedPlayer(std::string name)
        : Player(std::move(name)) {}
    void initFromNode(ConfigNode&) {}
    void writeTo(ConfigValue& node) override {
        Player::writeTo(node);
        node.asNode()->setTypeWord("ListedPlayer");
    }
};

// Letters name a file as they stand; each "/" takes three characters in it, so 90 of them make
// a file name longer than any file system allows.
const std::string kLongest(PlayerManager::kMaxEscapedNameLength, 'a');
const std::string kOneTooMany(PlayerManager::kMaxEscapedNameLength + 1, 'a');
const std::string kUnstorable(90, '/');

class PlayerNameLengthTest : public testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        ClassRegistry::get()->registerCreator("ListedPlayer", createFromDefinition<ListedPlayer>);
        FileSystem::create("", kModePlainFile);
        platform::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        platform::setLogSink({});
        PlayerManager::releaseInstance();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    ScratchFolder scratch;
    std::vector<std::string> log;
};

// A player whose name no file can carry would play on with progress that is never stored: the
// players file's list is held to the length that every player file can be written under.
TEST_F(PlayerNameLengthTest, APlayerFileNamesOnlyPlayersWhoseFilesCanBeWritten) {
    std::filesystem::create_directories(scratch / "players");
    writeWholeFile(scratch / "players/players.plrs",
                   "<root><Players id=\"players\"><String id=\"currentplayer\" value=\"" +
                       kOneTooMany + "\"/><Vector id=\"playernames\">" + "<ListedPlayer name=\"" +
                       kOneTooMany + "\"/>" + "<ListedPlayer name=\"" + kLongest + "\"/>" +
                       "<ListedPlayer name=\"" + kUnstorable + "\"/>" +
                       "<ListedPlayer name=\"Ann\"/></Vector></Players></root>");
    PlayerManager& manager = *PlayerManager::create();
    manager.loadPlayers();

    std::vector<std::string> names;
    for (const auto& player : manager.players()) {
        names.push_back(player->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{kLongest, "Ann"}));
    EXPECT_EQ(log.size(), 2u) << "a line for each refused player";
    ASSERT_NE(manager.getCurrentPlayer(), nullptr);
    EXPECT_EQ(manager.getCurrentPlayer()->name(), kLongest) << "the first one kept";

    // The longest name kept is one whose file is written.
    manager.getCurrentPlayer()->setModified();
    manager.savePlayers();
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch / ("players/" + kLongest + ".plr")));
}

} // namespace
