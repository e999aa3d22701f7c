// The players file reader, and the manager's writing of it: only players with usable names,
// one per file, join the list; the current player is one of them; the list written and read
// again gives the same players in the same order and the same current player.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "fuzz/support/FuzzSupport.h"

#include <set>
#include <vector>

using namespace fuzzsupport;

namespace {

struct Listing {
    std::vector<std::string> names;
    std::string current;
};

// The players file as the manager reads it, and what it then holds.
Listing readPlayersFile(std::string_view text) {
    Holder<ConfigDocument> document = readDocument(text);
    PlayerManager* manager = PlayerManager::create();
    manager->readFrom(*document->getNode("players"));
    Listing listing;
    for (const auto& player : manager->players()) {
        listing.names.push_back(player->name());
    }
    if (Player* current = manager->getCurrentPlayer()) {
        listing.current = current->name();
    }
    return listing;
}

// The players node as savePlayers writes it, printed.
std::string printPlayersFile() {
    Holder<ConfigDocument> document(new ConfigDocument());
    auto* node = new ConfigNode("players", "Players");
    document->addChild(node);
    PlayerManager::get()->writeTo(*node);
    return document->printToText();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    registerEveryClass();
    FileSystem::create("", kModePlainFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Listing first = readPlayersFile(asText(data, size));
    std::set<std::string> files;
    for (const std::string& name : first.names) {
        FUZZ_CHECK(Player::isUsableName(name), "a player with an unusable name was listed");
        FUZZ_CHECK(files.insert(escapeFileName(name, false)).second,
                   "two players share the file of " + name);
    }
    FUZZ_CHECK(first.names.empty() == first.current.empty(), "players without a current one");

    const std::string printed = printPlayersFile();
    const Listing second = readPlayersFile(printed);
    FUZZ_CHECK(second.names == first.names, "the list read back differs:\n" + printed);
    FUZZ_CHECK(second.current == first.current, "the current player read back differs");
    PlayerManager::releaseInstance();
    return 0;
}
