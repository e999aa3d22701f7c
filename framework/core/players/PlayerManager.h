#pragma once

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"
#include "framework/core/players/Player.h"

#include <set>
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
    // file. Never changes the current player: select another one first. Only the player's own
    // file and folder are ever removed; a name that is not usable names none, and nothing is
    // removed from disk for it.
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
    // Called before a file of the manager is written (its path before the stored name is
    // formed). When the file did not read cleanly, it is first copied aside, with ".damaged"
    // and a time stamp added to its stored name, so that what could not be read is not lost
    // to the save, which then replaces it whole. Other files are left alone.
    void keepDamagedFile(const std::string& path);

private:
    PlayerManager() = default;

    void loadPlayerFile(Player& player);
    // Reads a file of the manager into a new document; a file that did not read cleanly is
    // remembered until keepDamagedFile sets it aside.
    Holder<ConfigDocument> loadDocument(const std::string& path);
    // Whether an entry of the players file may join the list; logs why not.
    bool acceptsListedPlayer(const Player& player) const;
    static int loadMode();

    std::vector<Holder<Player>> players_;
    Player* current_ = nullptr;          // one of players_
    std::set<std::string> damagedFiles_; // paths, as keepDamagedFile is given them
};
