// The progress record over any "Profile" node: every value read is one the game can use, and
// the record written and read again is the same record.

#include "fuzz/support/FuzzSupport.h"
#include "game/data/PlayerProgress.h"
#include "tests/support/ConfigTrees.h"

using namespace fuzzsupport;

namespace {

// The leading definitions of a document are each read into a PlayerProgress, whose fields are held
// to ranges with both ends included. The record is then written to a node, read from that node and
// written again, and the two written nodes are compared. The input itself is never compared with
// what was written, so it may hold values the reader replaces. Nothing is carried over from one
// definition or input to the next.
void checkRange(int value, int low, int high, const char* field) {
    FUZZ_CHECK(value >= low && value <= high,
               std::string(field) + " read as " + std::to_string(value));
}

// Looks only at what the constructor left in the record, so it holds for whatever the node
// contained.
void checkUsable(const PlayerProgress& progress) {
    using namespace gamedata;
    for (int counter : {progress.previewArrowUse, progress.toolsArrowUse, progress.leftArrowUse,
                        progress.rightArrowUse, progress.onlyBordersUse}) {
        checkRange(counter, 0, PlayerProgress::kMaxCount, "a help counter");
    }
    for (int count : progress.numCollectionPuzzlePlayed) {
        checkRange(count, 0, PlayerProgress::kMaxCount, "a play count");
    }
    checkRange(progress.savedConfigPieceSize, 1, 4, "SavedConfigPieceSize");
    checkRange(progress.minPieceSizeUnlocked, 1, 4, "MinPieceSizeUnlocked");
    checkRange(progress.numShapesUnlocked, 0, 2, "NumShapesUnlocked");
    // Indexes may be -1 as well as any valid position; the upper bound is the count less one
    // because checkRange accepts its high end.
    checkRange(progress.savedConfigBackground, -1, kCategoryCount - 1, "SavedConfigBackGround");
    checkRange(progress.bookmarkCategoryID, -1, kCategoryCount - 1, "Bookmark_CategoryID");
    checkRange(progress.bookmarkPuzzleIDChallenge, -1, kChallengePuzzleCount - 1,
               "Bookmark_PuzzleIDChallenge");
    checkRange(progress.bookmarkPuzzleIDCollection, -1, kCollectionPuzzleCount - 1,
               "Bookmark_PuzzleIDCollection");
    checkRange(progress.lastChallengePuzzlePlayed, -1, kChallengePuzzleCount - 1,
               "LastChallengePuzzlePlayed");
    checkRange(progress.lastCollectionPuzzlePlayed, -1, kCollectionPuzzleCount - 1,
               "LastCollectionPuzzlePlayed");
    // Two separate values rather than a range: 3 and 4 lie between them and must be refused.
    FUZZ_CHECK(progress.savedConfigPieceShape == 2 || progress.savedConfigPieceShape == 5,
               "SavedConfigPieceShape");
}

constexpr int kMostProfiles = 4;

// The caller owns the returned node, and a record can be read back from it directly, without
// printing and parsing text.
Holder<ConfigNode> written(const PlayerProgress& progress) {
    Holder<ConfigNode> node(new ConfigNode("p", "Profile"));
    progress.writeToNode(*node);
    return node;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Holder<ConfigDocument> file = readDocument(asText(data, size));
    // The first definitions of the text are tried as profiles, whatever their class: each
    // costs two full records written, and one more adds nothing new.
    int tried = 0;
    // The count goes up before the test, so the fifth definition ends the loop without being read.
    for (const auto& [id, definition] : file->children()) {
        if (++tried > kMostProfiles) {
            break;
        }
        Holder<PlayerProgress> progress(new PlayerProgress(definition->asNode()));
        checkUsable(*progress);
        Holder<ConfigNode> first = written(*progress);
        // Built from the written node, not from the input, so a field lost or altered in writing
        // shows up as a difference in the second node.
        Holder<PlayerProgress> reread(new PlayerProgress(first.get()));
        Holder<ConfigNode> second = written(*reread);
        // An empty text means the trees agree; otherwise the text itself becomes the failure
        // message.
        const std::string difference = treeDifference(*first, *second);
        FUZZ_CHECK(difference.empty(), difference);
    }
    return 0;
}
