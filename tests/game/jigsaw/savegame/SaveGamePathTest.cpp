/*
 * Checks where save games are placed and that saving, looking up and deleting agree on that place.
 * The fixture makes the current folder differ from the user folder, so a path taken relative to
 * the current folder would show up. Without a player the path is empty, and the calls given it
 * have to fail.
 */
#include "game/jigsaw/savegame/SaveGamePath.h"

#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/SaveGameHeader.h"
#include "tests/game/jigsaw/savegame/TinySaveGames.h"
#include "tests/game/jigsaw/support/PlayerServices.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The game is started from a folder that is not its user folder, as a player's shortcut does.
class SaveGamePathTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(working);
        // Read before the switch, as TearDown needs it to go back.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(working);
    }
    void TearDown() override {
        // Leave the folder before removing it: Windows does not delete a process's current folder.
        std::filesystem::current_path(previousFolder);
        std::filesystem::remove_all(working);
    }

    ScratchFolder user;
    // Declared after `user`, whose path it extends; a sibling of that folder, not a part of it.
    std::filesystem::path working = user.path().string() + "-working";
    std::filesystem::path previousFolder;
    PlayerServices services;
    PlayerManager* manager = &services.manager();
    BinaryFile file;
};

TEST_F(SaveGamePathTest, SaveGamesLiveInTheUserFolderWhereverTheGameRuns) {
    manager->addPlayer(new Player("a/b"));
    // The slash in the name a/b becomes _2_, so the player still gets a single folder.
    const std::string path = currentSaveGameFilePath(*manager, "challenge_c1_1");
    EXPECT_EQ(path, (user / "savegames/a_2_b/challenge_c1_1.sav").string());
    EXPECT_EQ(saveGameFilePath(*manager, "challenge_c1_1", "a/b"), path);

    ASSERT_TRUE(writeClassicSaveGame(file, path, tinyClassicGame()));
    EXPECT_EQ(readWholeFile(path), tinyClassicBytes());
    EXPECT_FALSE(std::filesystem::exists(working / "savegames"));
    EXPECT_TRUE(manager->saveGameExists("challenge_c1_1", "a/b"));
    const auto header = readSaveHeader(file, path);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->playMode, 2);

    EXPECT_TRUE(deleteSaveGameFile(path));
    EXPECT_FALSE(manager->saveGameExists("challenge_c1_1", "a/b"));
    EXPECT_FALSE(deleteSaveGameFile(path));
}

TEST_F(SaveGamePathTest, WithoutAPlayerThereIsNoSaveGame) {
    const std::string path = currentSaveGameFilePath(*manager, "challenge_c1_1");
    EXPECT_EQ(path, "");
    EXPECT_FALSE(writeClassicSaveGame(file, path, tinyClassicGame()));
    EXPECT_FALSE(readSaveHeader(file, path));
    EXPECT_FALSE(deleteSaveGameFile(path));
}

} // namespace
