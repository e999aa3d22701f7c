/*
 * Builds the full path of a player's save game and deletes such a file. The paths made here are
 * what the save-game readers and writers expect to open.
 */
#include "game/jigsaw/savegame/SaveGamePath.h"

#include "framework/core/files/FilePaths.h"
#include "framework/core/players/PlayerManager.h"

#include <filesystem>
#include <system_error>

std::string saveGameFilePath(const PlayerManager& manager, const std::string& dataFile,
                             const std::string& playerName) {
    return userFilePath(manager.saveGamePath(dataFile, playerName)).string();
}

std::string currentSaveGameFilePath(const PlayerManager& manager, const std::string& dataFile) {
    const Player* player = manager.getCurrentPlayer();
    return player ? saveGameFilePath(manager, dataFile, player->name()) : std::string();
}

bool deleteSaveGameFile(const std::string& path) {
    // With an error code the filesystem calls report failure without throwing. A folder at this
    // path is left alone, and a failed removal gives false.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    return std::filesystem::remove(path, error);
}
