// The game's player file reader: only "Profile" nodes with an id become records, every counter
// of a record is one it can keep, and the player written and read again writes the same file.

#include "framework/core/config/ClassRegistry.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/data/VantryPlayer.h"

using namespace fuzzsupport;

namespace {

// The player's node as Player::saveToFile writes it, printed.
std::string printPlayerFile(VantryPlayer& player) {
    Holder<ConfigDocument> document(new ConfigDocument());
    auto* node = new ConfigNode("player", "Player");
    document->addChild(node);
    player.save(*node);
    return document->printToText();
}

// Each record is written and read twice over; more records than this go through the same code
// again and only slow the engine down, so such a file is read but not written back.
constexpr std::size_t kMostProfiles = 4;

void checkCounter(int counter) {
    FUZZ_CHECK(counter >= 0 && counter <= PlayerProgress::kMaxCount,
               "a counter outside the counts it keeps: " + std::to_string(counter));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    registerEveryClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Holder<ConfigDocument> file = readDocument(asText(data, size));
    Holder<VantryPlayer> player(new VantryPlayer("Anna"));
    player->load(*file->getNode("player"));
    FUZZ_CHECK(!player->isModified(), "loading left the player marked");
    FUZZ_CHECK(player->findProfile("") == nullptr, "a record without a name");
    if (player->profileCount() > kMostProfiles) {
        return -1; // not kept in the corpus either
    }

    const std::string printed = printPlayerFile(*player);
    Holder<VantryPlayer> reread(new VantryPlayer("Anna"));
    reread->load(*readDocument(printed)->getNode("player"));
    FUZZ_CHECK(reread->profileCount() == player->profileCount(), "records lost:\n" + printed);
    FUZZ_CHECK(printPlayerFile(*reread) == printed, "written differently the second time");

    PlayerProgress* progress = reread->getProgress();
    for (int counter : {progress->previewArrowUse, progress->toolsArrowUse, progress->leftArrowUse,
                        progress->rightArrowUse, progress->onlyBordersUse}) {
        checkCounter(counter);
    }
    for (int count : progress->numCollectionPuzzlePlayed) {
        checkCounter(count);
    }
    return 0;
}
