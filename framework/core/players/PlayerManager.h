#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"
#include "framework/core/players/Player.h"

#include <string>
#include <vector>

// The player list, the current player, and their files: the players file names every player
// and the current one, and each player has a file of its own. All of them live in the
// per-user folder, scrambled (under the name plus ".!") when the file system's mode is a
// scrambled one. The manager also forms the paths of the players' save games.
class PlayerManager : public Object, public Singleton<PlayerManager> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kPlayersFolder = "players";
    static constexpr const char* kSaveGamesFolder = "savegames";

    static PlayerManager* create();

    // Reads the players file, then the current player's file. Without a players file there
    // are no players.
    void loadPlayers();
    // Writes the players file, then the current player's file when it is modified.
    void savePlayers();

    // Appends `player`; the first player becomes current. Writes its file when it is modified.
    Player* addPlayer(Player* player);
    // Deletes the player's file and save games, takes it off the list and writes the players
    // file. Never changes the current player: select another one first.
    void deletePlayer(const std::string& name);
    bool hasPlayer(const std::string& name) const;
    Player* findPlayer(const std::string& name) const;
    // Saves the current player when modified, lets it go, and makes the named player current,
    // reading its file. An unknown name changes nothing.
    void selectPlayer(const std::string& name);
    Player* getCurrentPlayer() const { return current_; }
    const std::vector<Holder<Player>>& players() const { return players_; }

    virtual void readFrom(ConfigNode& node);
    virtual void writeTo(ConfigNode& node);

    std::string playersFilePath() const;
    // Creates the players folder on the way.
    std::string playerFilePath(const std::string& name) const;
    // Creates the player's save-games folder on the way.
    std::string saveGamePath(const std::string& saveName, const std::string& playerName) const;
    bool saveGameExists(const std::string& saveName, const std::string& playerName) const;

    // The longest escaped name a player may have: the player's file is named by it with ".plr",
    // the scrambled suffix and, while it is written, a temporary suffix, and a file name has at
    // most 255 bytes. A player of a longer name read from the players file is refused.
    static constexpr std::size_t kMaxEscapedNameLength = 200;

private:
    PlayerManager() = default;

    void loadPlayerFile(Player& player);
    // Takes the players whose names no file can carry off the list, with a log line each.
    void refuseUnstorableNames();
    static int loadMode();

    std::vector<Holder<Player>> players_;
    Player* current_ = nullptr; // one of players_
};
