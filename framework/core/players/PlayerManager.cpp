/*
 * Keeps the list of players in step with their files on disk. Loading reads the list first, checks
 * each entry, picks the current player and only then reads that player's own file; saving goes in
 * the same order. Names are compared in their escaped form throughout, because that form names the
 * file. A file that reads badly is remembered by its path, and the next save of that path copies
 * it aside before replacing it.
 */
#include "framework/core/players/PlayerManager.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "platform/Log.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

JIGSAW_DEFINE_CLASS_INFO(PlayerManager, Object)

namespace {

// Player files are always read from disk, never from the archive, scrambled or not as the
// file system's mode says.
int fileSystemMode() {
    // Without a file system service the files are treated as plain ones.
    const FileSystem* fileSystem = FileSystem::get();
    return fileSystem ? fileSystem->getMode() : kModePlainFile;
}

std::string escaped(const std::string& name) {
    return escapeFileName(name, false);
}

// Takes a stored name, as storedFileName forms it, and looks in the per-user folder. A folder, a
// missing file or a failed query all give false.
bool canOpen(const std::string& storedName) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(userFilePath(storedName), ignored);
}

// The local time as year, month, day, hour, minute and second, for the name of a file set aside.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The name of a player as the log shows it: control characters as \xNN.
std::string printable(const std::string& name) {
    std::string shown;
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            shown += digits[code >> 4];
            shown += digits[code & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

// install releases an earlier manager before it puts the new one in the slot.
PlayerManager* PlayerManager::create() {
    return install(new PlayerManager());
}

// Folds the file system's mode into one of the two on-disk modes: plain file and archive give
// plain, every other mode gives scrambled.
int PlayerManager::loadMode() {
    const int mode = fileSystemMode();
    return (mode == kModePlainFile || mode == kModeArchive) ? kModePlainFile : kModeScrambledFile;
}

// The ending ".plrs" differs from the ".plr" of a player's file, so a player named "players" does
// not share this path.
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

// The existence test needs the stored name, while loadDocument is given the path before that name
// is formed, which is also the key under which damage is remembered.
void PlayerManager::loadPlayers() {
    const int mode = loadMode();
    const std::string stored = storedFileName(mode, playersFilePath());
    if (!canOpen(stored)) {
        return;
    }
    Holder<ConfigDocument> document = loadDocument(playersFilePath());
    readFrom(*document->getNode("players"));
    if (current_) {
        loadPlayerFile(*current_);
    }
}

// Entries join the list one by one, so each is checked against those accepted before it. The
// current player is looked up last, when the list is complete. When the list is still empty at the
// end, the current player is left as it was.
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
            if (acceptsListedPlayer(static_cast<Player&>(*made))) {
                players_.emplace_back(static_cast<Player*>(made.get()));
            }
        } else if (made) {
            platform::logLine("players file: skipped an entry of class " + entry->typeWord());
        }
    }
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

bool PlayerManager::acceptsListedPlayer(const Player& player) const {
    if (!Player::isUsableName(player.name())) {
        platform::logLine("players file: skipped a player named \"" + printable(player.name()) +
                          "\", which no file can be named after");
        return false;
    }
    // At the limit, 200 bytes plus ".plr" and the two-byte scrambled suffix make 206, which leaves
    // 49 of the 255 for the temporary suffix. The escaped length counts, not the length of the
    // name itself.
    if (escaped(player.name()).size() > kMaxEscapedNameLength) {
        platform::logLine("players file: skipped a player whose name is too long to name a file: " +
                          printable(player.name().substr(0, 40)) + "...");
        return false;
    }
    // findPlayer compares escaped names, so this also catches two different spellings that escape
    // to the same file name. The first entry stays in the list.
    if (findPlayer(player.name())) {
        platform::logLine("players file: skipped a second player named \"" + player.name() +
                          "\", which would share the first one's file");
        return false;
    }
    return true;
}

// A damaged file still gives a document, holding what could be read, so callers go on with that
// part.
Holder<ConfigDocument> PlayerManager::loadDocument(const std::string& path) {
    Holder<ConfigDocument> document(new ConfigDocument());
    document->setAccessMode(loadMode());
    document->loadFile(userFilePath(path).string());
    if (!document->loadedCleanly()) {
        platform::logLine(path + " is damaged: only part of it could be read");
        damagedFiles_.insert(path);
    }
    return document;
}

void PlayerManager::keepDamagedFile(const std::string& path) {
    // Erasing the mark here means one bad read leads to one copy; later saves of the same path
    // return at once.
    if (damagedFiles_.erase(path) == 0) {
        return;
    }
    // The stored name is formed with loadMode, as it was for the existence test before reading, so
    // the copy is taken from the file that was read.
    const std::filesystem::path stored = userFilePath(storedFileName(loadMode(), path));
    std::filesystem::path aside = stored;
    aside += ".damaged-" + timeStamp();
    std::error_code error;
    // The stamp counts whole seconds, so a second copy within the same second finds the name taken
    // and gets "-2" added, the next "-3". An error from exists gives false and ends the loop.
    for (int attempt = 2; std::filesystem::exists(aside, error); ++attempt) {
        aside = stored;
        aside += ".damaged-" + timeStamp() + "-" + std::to_string(attempt);
    }
    // A copy, not a move: until the save replaces it whole, the damaged file stays where the
    // next start finds it, should the game end before the save.
    std::filesystem::copy_file(stored, aside, error);
    if (error) {
        platform::logLine("could not keep the damaged " + stored.string() + ": " + error.message());
    } else {
        platform::logLine("kept the damaged " + stored.string() + " as " + aside.string());
    }
}

// A player without a file keeps the state it has; load is not called.
void PlayerManager::loadPlayerFile(Player& player) {
    const std::string path = playerFilePath(player.name());
    if (!canOpen(storedFileName(loadMode(), path))) {
        return;
    }
    Holder<ConfigDocument> document = loadDocument(path);
    player.load(*document->getNode("player"));
}

void PlayerManager::savePlayers() {
    makeDirectoryPath(kPlayersFolder);
    Holder<ConfigDocument> document(new ConfigDocument());
    auto* node = new ConfigNode("players", "Players");
    document->addChild(node);
    writeTo(*node);
    // This must come before the save, which replaces the file the copy is taken from.
    keepDamagedFile(playersFilePath());
    document->setSaveName(playersFilePath());
    if (!document->save()) {
        platform::logLine("could not write " + playersFilePath());
    }
    // Runs even when the players file could not be written, so the current player's progress still
    // gets its own attempt.
    if (current_) {
        current_->saveToFile(*this);
    }
}

// The counterpart of readFrom: the names used here, "currentplayer" and "playernames", must match
// the ones read there.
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
    // Tested before the append, while an empty list still means that this is the first player.
    if (players_.empty()) {
        current_ = player;
    }
    players_.emplace_back(player);
    // Only the player's own file is written here. The players file learns of the new player at the
    // next savePlayers.
    player->saveToFile(*this);
    return player;
}

void PlayerManager::deletePlayer(const std::string& name) {
    if (Player::isUsableName(name)) {
        std::error_code ignored;
        std::filesystem::remove(
            userFilePath(storedFileName(fileSystemMode(), playerFilePath(name))), ignored);
        // A new player of the same name must not inherit the old one's unfinished puzzles. The
        // folder removed is the player's own, one level below the save-games folder, never
        // that folder itself nor anything above it.
        const std::filesystem::path saveGames = userFilePath(kSaveGamesFolder);
        const std::filesystem::path own = saveGames / escaped(name);
        if (own.parent_path() == saveGames && own.filename() == escaped(name)) {
            std::filesystem::remove_all(own, ignored);
        }
    } else {
        platform::logLine("deleting a player named \"" + printable(name) +
                          "\": no file or folder of it removed");
    }
    // The same comparison as in findPlayer, repeated because erasing needs the position in the
    // list.
    const auto found = std::find_if(players_.begin(), players_.end(), [&](const auto& player) {
        return escaped(player->name()) == escaped(name);
    });
    if (found != players_.end()) {
        if (found->get() == current_) {
            current_ = nullptr; // callers select another player first; never keep a dangling one
        }
        players_.erase(found);
    }
    // Runs also when no listed player matched the name.
    savePlayers();
}

bool PlayerManager::hasPlayer(const std::string& name) const {
    return findPlayer(name) != nullptr;
}

// Two names count as the same player when they escape to the same file name. Null when none
// matches.
Player* PlayerManager::findPlayer(const std::string& name) const {
    const std::string wanted = escaped(name);
    for (const Holder<Player>& player : players_) {
        if (escaped(player->name()) == wanted) {
            return player.get();
        }
    }
    return nullptr;
}

// The new player is looked up first, so an unknown name leaves the current one untouched. The old
// player is saved before deselect lets go of what it holds. Selecting the player that is already
// current saves it and then reads its file again.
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
