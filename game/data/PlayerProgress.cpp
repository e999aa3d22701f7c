/*
 * Converts a player's progress record to config nodes and back, driven by tables that pair a
 * stored key with the member it fills. Reading and writing walk the same tables, so an entry added
 * to one is both saved and restored. Reading starts from the member defaults and replaces only
 * what the profile holds and the checks let through. The play counts and the bookmark date stand
 * outside the tables, so a change to either has to be made in the constructor and in writeToNode
 * alike.
 */
#include "game/data/PlayerProgress.h"

#include "framework/core/objects/TextConversion.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>

JIGSAW_DEFINE_CLASS_INFO(PlayerProgress, Object)

namespace {

constexpr int kAnyInt = std::numeric_limits<int>::min();

// A stored number with the values the game can use; anything else keeps the default. A
// counter instead takes the nearest count it can keep.
struct IntKey {
    const char* key;
    // A pointer to member rather than to a variable, so one static table serves every record: the
    // loops apply it to the record at hand with this->*key.field.
    int PlayerProgress::*field;
    int low = kAnyInt;
    int high = std::numeric_limits<int>::max();
    // Values inside [low, high] that the game still cannot use (the piece shapes 2 and 5).
    bool (*accepts)(int) = nullptr;
    // Chooses what happens to a number out of range. A counter stored as -3 becomes 0 and one
    // stored as 2,000,000 becomes 1,000,000, while a saved piece size of 7 is dropped and the
    // default 4 stays.
    bool isCounter = false;
};

// A help counter: any stored number, held to the counts a counter can keep.
constexpr IntKey counterKey(const char* key, int PlayerProgress::*field) {
    return {key, field, 0, PlayerProgress::kMaxCount, nullptr, true};
}

int keptCount(int stored) {
    return std::clamp(stored, 0, PlayerProgress::kMaxCount);
}

struct BoolKey {
    const char* key;
    bool PlayerProgress::*field;
};

// Returns true for the shapes that may be kept. The values 3 and 4 pass the table's range of 2 to
// 5 and are refused here.
bool isPieceShape(int shape) {
    return shape == 2 || shape == 5;
}
// Turns away 0, 1 and 2's other neighbours inside the range -1 to 3 that name no mode, so a stored
// 0 leaves the record at kNoBookmark.
bool isBookmarkMode(int mode) {
    return mode == PlayerProgress::kNoBookmark || mode == PlayerProgress::kCollectionMode ||
           mode == PlayerProgress::kChallengeMode;
}

using namespace gamedata;
using P = PlayerProgress;

// Index limits come from the game's shape: categories run from 0 to 8, challenge puzzles from 0 to
// 44 and collection puzzles from 0 to 49. The lower limit of -1 lets the default for "none" be
// stored and read back.
const IntKey kIntKeys[] = {
    counterKey("PreviewArrowUse", &P::previewArrowUse),
    counterKey("ToolsArrowUse", &P::toolsArrowUse),
    counterKey("LeftArrowUse", &P::leftArrowUse),
    counterKey("RightArrowUse", &P::rightArrowUse),
    counterKey("OnlyBordersUse", &P::onlyBordersUse),
    {"SavedConfigBackGround", &P::savedConfigBackground, -1, kCategoryCount - 1},
    {"SavedConfigPieceSize", &P::savedConfigPieceSize, 1, 4},
    {"SavedConfigPieceShape", &P::savedConfigPieceShape, 2, 5, isPieceShape},
    {"MinPieceSizeUnlocked", &P::minPieceSizeUnlocked, 1, 4},
    {"NumShapesUnlocked", &P::numShapesUnlocked, 0, 2},
    {"Bookmark_GameMode", &P::bookmarkGameMode, -1, 3, isBookmarkMode},
    {"Bookmark_CategoryID", &P::bookmarkCategoryID, -1, kCategoryCount - 1},
    {"Bookmark_CollectionGroupID", &P::bookmarkCollectionGroupID, -1, kCollectionGroupCount - 1},
    {"Bookmark_PuzzleIDChallenge", &P::bookmarkPuzzleIDChallenge, -1, kChallengePuzzleCount - 1},
    {"Bookmark_PuzzleIDCollection", &P::bookmarkPuzzleIDCollection, -1, kCollectionPuzzleCount - 1},
    {"LastCollectionPuzzlePlayed", &P::lastCollectionPuzzlePlayed, -1, kCollectionPuzzleCount - 1},
    {"LastChallengePuzzlePlayed", &P::lastChallengePuzzlePlayed, -1, kChallengePuzzleCount - 1},
};

const BoolKey kBoolKeys[] = {
    {"AllLevelsUnlocked", &P::allLevelsUnlocked},
    {"FirstTime_Collection", &P::firstTimeCollection},
    {"FirstTime_Challenge", &P::firstTimeChallenge},
    {"FirstTime_PuzzleClassic", &P::firstTimePuzzleClassic},
    {"FirstTime_PuzzleExpress", &P::firstTimePuzzleExpress},
    {"SavedConfigRotation", &P::savedConfigRotation},
    {"SavedConfigRotationExpress", &P::savedConfigRotationExpress},
    {"SavedConfigExtraBorder", &P::savedConfigExtraBorder},
    {"SavedConfigExtraBorderExpress", &P::savedConfigExtraBorderExpress},
    {"SavedConfigDummyPieces", &P::savedConfigDummyPieces},
    {"SavedConfigClassic", &P::savedConfigClassic},
    {"RotationUnlocked", &P::rotationUnlocked},
    {"ExtraBorderUnlocked", &P::extraBorderUnlocked},
    {"DummyPiecesUnlocked", &P::dummyPiecesUnlocked},
    {"ExpressUnlocked", &P::expressUnlocked},
};

// The flag arrays, each under its key.
template <typename Progress>
auto flagArrays(Progress& progress) {
    using Flags = std::span<std::conditional_t<std::is_const_v<Progress>, const bool, bool>>;
    // The spans refer to the record's own arrays, so writing through one changes the record, and
    // none may outlive it. A const record gives spans of const bool, which lets writeToNode share
    // this list with the constructor.
    return std::array<std::pair<const char*, Flags>, 6>{{
        {"Levels_Unlocked", Flags(progress.levelsUnlocked)},
        {"Levels_Finished", Flags(progress.levelsFinished)},
        {"Categories_Unlocked", Flags(progress.categoriesUnlocked)},
        {"Categories_Finished", Flags(progress.categoriesFinished)},
        {"Puzzles_Finished", Flags(progress.puzzlesFinished)},
        {"BackGroundUnlocked", Flags(progress.backgroundUnlocked)},
    }};
}

const char* const kPlayCountsKey = "NumCollectionPuzzlePlayed";
const char* const kDateKey = "Bookmark_SystemDateTime";

// Both limits are inclusive. The extra test runs only on a value already in range, and an entry
// without one is decided by the range alone.
bool accepts(const IntKey& key, int value) {
    if (value < key.low || value > key.high) {
        return false;
    }
    return !key.accepts || key.accepts(value);
}

ConfigLeaf* boolLeaf(bool value) {
    return new ConfigLeaf("", "Boolean", value ? "true" : "false");
}

} // namespace

PlayerProgress::PlayerProgress(const ConfigNode* profile) {
    // With no profile the member initialisers stand: the first level, category and background are
    // unlocked and the others are not.
    if (!profile) {
        return;
    }
    for (const IntKey& key : kIntKeys) {
        // Presence is tested before reading because many defaults are not 0: a missing
        // MinPieceSizeUnlocked has to stay at 4.
        if (profile->findChild(key.key)) {
            const int stored = profile->getLeaf(key.key)->toInt();
            if (key.isCounter) {
                this->*key.field = keptCount(stored);
            } else if (accepts(key, stored)) {
                this->*key.field = stored;
            }
        }
    }
    for (const BoolKey& key : kBoolKeys) {
        if (profile->findChild(key.key)) {
            this->*key.field = profile->getLeaf(key.key)->toBool();
        }
    }
    // A vector key is read for exactly the array's length; missing elements read false or 0.
    // A key present in another form reads as an empty vector.
    for (auto& [key, flags] : flagArrays(*this)) {
        // A key that is present overwrites the whole array, including the true that element 0
        // starts with. Three stored values for the five levels leave the last two false.
        if (profile->findChild(key)) {
            const ConfigVector& stored = *profile->getVector(key);
            for (std::size_t i = 0; i < flags.size(); ++i) {
                flags[i] = stored.leafAt(static_cast<int>(i))->toBool();
            }
        }
    }
    if (profile->findChild(kPlayCountsKey)) {
        const ConfigVector& stored = *profile->getVector(kPlayCountsKey);
        for (std::size_t i = 0; i < numCollectionPuzzlePlayed.size(); ++i) {
            // Each count is limited on its own, so one bad element does not disturb its
            // neighbours.
            numCollectionPuzzlePlayed[i] = keptCount(stored.leafAt(static_cast<int>(i))->toInt());
        }
    }
    if (profile->findChild(kDateKey)) {
        bookmarkSystemDateTime = profile->getLeaf(kDateKey)->wideValue();
    }
}

// The order of writing does not matter for reading back, since the constructor looks keys up by
// name. Only the elements inside a vector depend on their position.
void PlayerProgress::writeToNode(ConfigNode& node) const {
    for (const auto& [key, flags] : flagArrays(*this)) {
        auto* vector = new ConfigVector(key);
        for (bool flag : flags) {
            vector->append(boolLeaf(flag));
        }
        node.addChild(vector);
    }
    auto* counts = new ConfigVector(kPlayCountsKey);
    for (int count : numCollectionPuzzlePlayed) {
        counts->append(new ConfigLeaf("", "Integer", count));
    }
    node.addChild(counts);
    for (const IntKey& key : kIntKeys) {
        node.addChild(new ConfigLeaf(key.key, "Integer", this->*key.field));
    }
    for (const BoolKey& key : kBoolKeys) {
        node.addChild(new ConfigLeaf(key.key, "Boolean", this->*key.field ? "true" : "false"));
    }
    node.addChild(new ConfigLeaf(kDateKey, "Text", bookmarkSystemDateTime));
}

void PlayerProgress::countUp(int& counter) {
    // Comparing before adding keeps the sum from overflowing even if the counter holds the largest
    // int. A negative counter is taken as 0, so -4 becomes 1, and 999,999 becomes 1,000,000 and
    // stays there.
    counter = counter < kMaxCount ? std::max(counter, 0) + 1 : kMaxCount;
}

int PlayerProgress::countFinishedInCategory(int category) const {
    const int first = category * kPuzzlesPerGroup;
    // Checked before the iterators are formed, so they stay inside the array. Category 8 covers
    // elements 40 to 44 and passes, while category 9 would end at 50 and gives 0.
    if (category < 0 || first + kPuzzlesPerGroup > kChallengePuzzleCount) {
        return 0;
    }
    return static_cast<int>(std::count(puzzlesFinished.begin() + first,
                                       puzzlesFinished.begin() + first + kPuzzlesPerGroup, true));
}
