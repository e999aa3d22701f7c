#pragma once

#include <string>

class PlayerManager;

// The full path of a player's save game for a puzzle: the player manager's save-game path for
// the puzzle's data file (relative, its folder made on the way) inside the per-user folder.
// Every save game is opened through this path, so it is found wherever the program was started
// from.
std::string saveGameFilePath(const PlayerManager& manager, const std::string& dataFile,
                             const std::string& playerName);

// The same for the manager's current player; empty when there is none (an empty name opens
// nothing).
std::string currentSaveGameFilePath(const PlayerManager& manager, const std::string& dataFile);

// Deletes the save game at `path`. True when there was one to delete.
bool deleteSaveGameFile(const std::string& path);
