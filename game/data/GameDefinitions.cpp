/*
 * Turns parsed definition nodes into the challenge and collection objects that the game looks up
 * by name. Construction runs depth first: a root's constructor builds its child list, and each
 * child builds its own puzzle list, before the root checks anything. The root then drops the
 * children it cannot use, and after that the unusable puzzles of those that remain, logging each
 * refusal. Puzzle, Category and CollectionGroup store what they read unchecked, so one built
 * outside a root has had no range test.
 */
#include "game/data/GameDefinitions.h"

#include "framework/core/config/ClassRegistry.h"
#include "platform/system/Log.h"

#include <string>

namespace {

// This and the three readers below use the leaf without a null test, so they rely on getLeaf
// returning one for every id asked.
int readInt(const ConfigNode& node, const char* id) {
    return node.getLeaf(id)->toInt();
}
bool readBool(const ConfigNode& node, const char* id) {
    return node.getLeaf(id)->toBool();
}
std::string readText(const ConfigNode& node, const char* id) {
    return node.getLeaf(id)->narrowValue();
}
std::u16string readWide(const ConfigNode& node, const char* id) {
    return node.getLeaf(id)->wideValue();
}

// Every element of the vector becomes an item, whatever its element name; an element that is
// not a node gives an item with every default.
template <typename T>
std::vector<Holder<T>> readList(const ConfigNode& node, const char* id) {
    std::vector<Holder<T>> items;
    const ConfigVector& vector = *node.getVector(id);
    for (int i = 0; i < vector.size(); ++i) {
        // The item goes straight into a Holder, and its constructor reads any nested list before
        // the next element is visited.
        items.emplace_back(new T(*vector.nodeAt(i)));
    }
    return items;
}

// Both ends are included, which is why callers with a count pass count - 1: for a count of 10, 9
// passes while 10 and -1 fail.
bool inRange(int value, int first, int last) {
    return value >= first && value <= last;
}

void refuse(const std::string& what) {
    platform::logLine("game data: refused " + what);
}

// Why the game could not record this puzzle, or empty when it can. Its ids index the progress
// record's fixed arrays: puzzleID always, and in the challenge its categoryID too (finishing it
// looks at the five puzzles of that category and unlocks by it). An id outside them would
// read or write past their end, so such puzzles are left out.
std::string puzzleFault(const Puzzle& puzzle, int puzzleCount, bool challenge) {
    // The limit comes from the caller because the challenge and the collection each have their own
    // puzzle count.
    if (!inRange(puzzle.puzzleID, 0, puzzleCount - 1)) {
        return "puzzleID out of range";
    }
    // A collection puzzle skips this test, so its categoryID may hold any number and must not be
    // used as an index without a check.
    if (challenge && !inRange(puzzle.categoryID, 0, gamedata::kCategoryCount - 1)) {
        return "categoryID " + std::to_string(puzzle.categoryID) + " out of range";
    }
    return {};
}

void refuseUnplayablePuzzles(PuzzleList& puzzles, int puzzleCount, bool challenge,
                             const std::string& owner) {
    // The predicate runs once per puzzle, so each refusal is logged once, and the puzzles kept
    // stay in their order. A list may end up empty; its owner is kept all the same.
    std::erase_if(puzzles, [&](const Holder<Puzzle>& puzzle) {
        const std::string fault = puzzleFault(*puzzle, puzzleCount, challenge);
        if (!fault.empty()) {
            refuse("puzzle " + std::to_string(puzzle->puzzleID) + " of " + owner + ": " + fault);
        }
        return !fault.empty();
    });
}

// Why the challenge cannot play this category, or empty when it can.
std::string categoryFault(const Category& category) {
    using namespace gamedata;
    // The tests stop at the first fault, so a category with several bad fields is logged with only
    // one of them.
    if (!inRange(category.categoryID, 0, kCategoryCount - 1)) {
        return "categoryID out of range";
    }
    if (!inRange(category.levelID, 0, kLevelCount - 1)) {
        return "levelID out of range";
    }
    // The two shapes are separate values and not a range: 3 and 4 are refused as well.
    if (category.pieceShape != 2 && category.pieceShape != 5) {
        return "pieceShape " + std::to_string(category.pieceShape) + " is not 2 or 5";
    }
    if (!inRange(category.pieceSize, 1, 4)) {
        return "pieceSize " + std::to_string(category.pieceSize) + " is not 1 to 4";
    }
    return {};
}

} // namespace

JIGSAW_DEFINE_CLASS_INFO(Puzzle, Object)
JIGSAW_DEFINE_CLASS_INFO(Category, Object)
JIGSAW_DEFINE_CLASS_INFO(CollectionGroup, Object)
JIGSAW_DEFINE_CLASS_INFO(Challenge, Object)
JIGSAW_DEFINE_CLASS_INFO(Collection, Object)

Puzzle::Puzzle(ConfigNode& node) {
    // Values are stored as read. The puzzle cannot judge its own ids, since the limits depend on
    // which root holds it.
    levelID = readInt(node, "levelID");
    categoryID = readInt(node, "categoryID");
    puzzleID = readInt(node, "puzzleID");
    btX = readInt(node, "btX");
    btY = readInt(node, "btY");
    btWidth = readInt(node, "btWidth");
    btHeight = readInt(node, "btHeight");
    screenName = readWide(node, "screenName");
    thumbFile = readText(node, "thumbFile");
    previewImage = readText(node, "previewImage");
    imageFile = readText(node, "imageFile");
    dataFile = readText(node, "dataFile");
    puzzleType = readInt(node, "puzzleType");
}

Category::Category(ConfigNode& node) {
    levelID = readInt(node, "levelID");
    categoryID = readInt(node, "categoryID");
    btX = readInt(node, "btX");
    btY = readInt(node, "btY");
    btWidth = readInt(node, "btWidth");
    btHeight = readInt(node, "btHeight");
    screenName = readWide(node, "screenName");
    difficulty = readInt(node, "difficulty");
    numBigOnePieces = readInt(node, "numBigOnePieces");
    rotation = readBool(node, "rotation");
    extraBorder = readBool(node, "extraBorder");
    pieceSize = readInt(node, "pieceSize");
    pieceShape = readInt(node, "pieceShape");
    puzzleType = readInt(node, "puzzleType");
    thumbFile = readText(node, "thumbFile");
    selectBackgroundFile = readText(node, "selectBackgroundFile");
    backgroundFile = readText(node, "backgroundFile");
    offsetX = readInt(node, "offsetX");
    offsetY = readInt(node, "offsetY");
    dummyPieces = readBool(node, "dummyPieces");
    // The list still holds every puzzle read here; Challenge filters it once the category itself
    // has been accepted.
    puzzles = readList<Puzzle>(node, "puzzles");
}

CollectionGroup::CollectionGroup(ConfigNode& node) {
    collectionGroupName = readWide(node, "collectionGroupName");
    btX = readInt(node, "btX");
    btY = readInt(node, "btY");
    screenName = readWide(node, "screenName");
    thumbFile = readText(node, "thumbFile");
    selectBackgroundFile = readText(node, "selectBackgroundFile");
    finished = readBool(node, "finished");
    offsetX = readInt(node, "offsetX");
    offsetY = readInt(node, "offsetY");
    collectionGroupID = readInt(node, "collectionGroupID");
    puzzles = readList<Puzzle>(node, "puzzles");
}

Challenge::Challenge(ConfigNode& node) {
    categories = readList<Category>(node, "categories");
    cancelButtonX = readInt(node, "cancelButtonX");
    cancelButtonY = readInt(node, "cancelButtonY");
    helpButtonX = readInt(node, "helpButtonX");
    helpButtonY = readInt(node, "helpButtonY");

    // Categories are filtered before their puzzles, so a refused category takes its whole puzzle
    // list with it and none of those puzzles is logged separately.
    std::erase_if(categories, [](const Holder<Category>& category) {
        const std::string fault = categoryFault(*category);
        if (!fault.empty()) {
            refuse("category " + std::to_string(category->categoryID) + ": " + fault);
        }
        return !fault.empty();
    });
    for (Holder<Category>& category : categories) {
        // Passing true adds the categoryID test to the puzzleID one.
        refuseUnplayablePuzzles(category->puzzles, gamedata::kChallengePuzzleCount, true,
                                "category " + std::to_string(category->categoryID));
    }
}

Collection::Collection(ConfigNode& node) {
    collectionGroups = readList<CollectionGroup>(node, "collectiongroups");
    cancelButtonX = readInt(node, "cancelButtonX");
    cancelButtonY = readInt(node, "cancelButtonY");
    helpButtonX = readInt(node, "helpButtonX");
    helpButtonY = readInt(node, "helpButtonY");

    // Returning true removes the group, so the in-range case leaves early with false and only a
    // refused group reaches the log.
    std::erase_if(collectionGroups, [](const Holder<CollectionGroup>& group) {
        if (inRange(group->collectionGroupID, 0, gamedata::kCollectionGroupCount - 1)) {
            return false;
        }
        refuse("collection group " + std::to_string(group->collectionGroupID) +
               ": collectionGroupID out of range");
        return true;
    });
    for (Holder<CollectionGroup>& group : collectionGroups) {
        // Passing false leaves categoryID untested; only puzzleID is held to the collection's own
        // count.
        refuseUnplayablePuzzles(group->puzzles, gamedata::kCollectionPuzzleCount, false,
                                "collection group " + std::to_string(group->collectionGroupID));
    }
}

namespace {

template <typename T>
T* findNamed(const char* name) {
    Object* object = ClassRegistry::get()->findNamedObject(name);
    // The kind is tested before the cast because a name alone does not prove the class: an object
    // of another class under this name gives null, so callers must be ready for null.
    return isKindOf<T>(object) ? static_cast<T*>(object) : nullptr;
}

} // namespace

Challenge* findChallenge() {
    // The result is a plain pointer, and nothing here takes a Holder on the object to keep it
    // alive for the caller.
    return findNamed<Challenge>("challenge");
}

Collection* findCollection() {
    return findNamed<Collection>("Collection");
}
