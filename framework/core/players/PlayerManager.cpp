#include "framework/core/players/PlayerManager.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

JIGSAW_DEFINE_CLASS_INFO(PlayerManager, Object)

namespace {

// Player files are always read from disk, never from the archive, scrambled or not as the
// file system's mode says.
int fileSystemMode() {
    const FileSystem* fileSystem = FileSystem::get();
    return fileSystem ? fileSystem->getMode() : kModePlainFile;
}

std::string escaped(const std::string& name) {
    return escapeFileName(name, false);
}

bool canOpen(const std::string& storedName) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(userFilePath(storedName), ignored);
}

} // namespace

PlayerManager* PlayerManager::create() {
    return install(new PlayerManager());
}

int PlayerManager::loadMode() {
    const int mode = fileSystemMode();
    return (mode == kModePlainFile || mode == kModeArchive) ? kModePlainFile : kModeScrambledFile;
}

std::string PlayerManager::playersFilePath() const {
    return std::string(kPlayersFolder) + "/" + "players" + ".plrs";
}

std::string PlayerManager::playerFilePath(const std::string& name) const {
    makeDirectoryPath(kPlayersFolder);
    return std::string(kPlayersFolder) + "/" + escaped(name) + ".plr";
}

std::string PlayerManager::saveGamePath(const std::string& saveName,
                                        const std::string& playerName) const {
    const std::string folder = std::string(kSaveGamesFolder) + "/" + escaped(playerName);
    makeDirectoryPath(folder);
    return folder + "/" + saveName + ".sav";
}

bool PlayerManager::saveGameExists(const std::string& saveName,
                                   const std::string& playerName) const {
    return canOpen(saveGamePath(saveName, playerName));
}

void PlayerManager::loadPlayers() {
    const int mode = loadMode();
    const std::string stored = storedFileName(mode, playersFilePath());
    if (!canOpen(stored)) {
        return;
    }
    Holder<ConfigDocument> document(new ConfigDocument());
    document->setAccessMode(mode);
    document->loadFile(userFilePath(playersFilePath()).string());
    readFrom(*document->getNode("players"));
    if (current_) {
        loadPlayerFile(*current_);
    }
}

void PlayerManager::readFrom(ConfigNode& node) {
    const ConfigVector& names = *node.getVector("playernames");
    for (int i = 0; i < names.size(); ++i) {
        ConfigValue* entry = names.elementAt(i);
        if (!entry || !entry->isNode()) {
            continue;
        }
        // Whatever the file names is made by the registry; only players may join the list.
        Holder<Object> made(ClassRegistry::get()->createFromNode(entry));
        if (isKindOf<Player>(made.get())) {
            players_.emplace_back(static_cast<Player*>(made.get()));
        } else if (made) {
            platform::logLine("players file: skipped an entry of class " + entry->typeWord());
        }
    }
    refuseUnstorableNames();
    if (players_.empty()) {
        return;
    }
    current_ = findPlayer(node.getLeaf("currentplayer")->narrowValue());
    // A players file that names no listed player as current still has players: the first
    // one is taken rather than leaving the game without a current player.
    if (!current_) {
        current_ = players_.front().get();
    }
}

void PlayerManager::refuseUnstorableNames() {
    std::erase_if(players_, [](const Holder<Player>& player) {
        if (escaped(player->name()).size() <= kMaxEscapedNameLength) {
            return false;
        }
        platform::logLine("players file: refused a player whose name is too long to name a file: " +
                          player->name().substr(0, 40) + "...");
        return true;
    });
}

void PlayerManager::loadPlayerFile(Player& player) {
    const int mode = loadMode();
    const std::string path = playerFilePath(player.name());
    if (!canOpen(storedFileName(mode, path))) {
        return;
    }
    Holder<ConfigDocument> document(new ConfigDocument());
    document->setAccessMode(mode);
    document->loadFile(userFilePath(path).string());
    player.load(*document->getNode("player"));
}

void PlayerManager::savePlayers() {
    makeDirectoryPath(kPlayersFolder);
    Holder<ConfigDocument> document(new ConfigDocument());
    auto* node = new ConfigNode("players", "Players");
    document->addChild(node);
    writeTo(*node);
    document->setSaveName(playersFilePath());
    if (!document->save()) {
        platform::logLine("could not write " + playersFilePath());
    }
    if (current_) {
        current_->saveToFile(*this);
    }
}

void PlayerManager::writeTo(ConfigNode& node) {
    if (current_) {
        node.addChild(new ConfigLeaf("currentplayer", "String", current_->name()));
    }
    auto* names = new ConfigVector("playernames");
    for (const Holder<Player>& player : players_) {
        auto* entry = new ConfigNode("", "");
        player->writeTo(*entry);
        names->append(entry);
    }
    node.addChild(names);
}

Player* PlayerManager::addPlayer(Player* player) {
    if (!player) {
        return nullptr;
    }
    if (players_.empty()) {
        current_ = player;
    }
    players_.emplace_back(player);
    player->saveToFile(*this);
    return player;
}

void PlayerManager::deletePlayer(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(userFilePath(storedFileName(fileSystemMode(), playerFilePath(name))),
                            ignored);
    // A new player of the same name must not inherit the old one's unfinished puzzles.
    std::filesystem::remove_all(userFilePath(std::string(kSaveGamesFolder) + "/" + escaped(name)),
                                ignored);
    const auto found = std::find_if(players_.begin(), players_.end(), [&](const auto& player) {
        return escaped(player->name()) == escaped(name);
    });
    if (found != players_.end()) {
        if (found->get() == current_) {
            current_ = nullptr; // callers select another player first; never keep a dangling one
        }
        players_.erase(found);
    }
    savePlayers();
}

bool PlayerManager::hasPlayer(const std::string& name) const {
    return findPlayer(name) != nullptr;
}

Player* PlayerManager::findPlayer(const std::string& name) const {
    const std::string wanted = escaped(name);
    for (const Holder<Player>& player : players_) {
        if (escaped(player->name()) == wanted) {
            return player.get();
        }
    }
    return nullptr;
}

void PlayerManager::selectPlayer(const std::string& name) {
    Player* next = findPlayer(name);
    if (!next) {
        return;
    }
    if (current_) {
        current_->saveToFile(*this);
        current_->deselect();
    }
    current_ = next;
    loadPlayerFile(*next);
}
