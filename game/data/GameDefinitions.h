#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

#include <string>
#include <vector>

// The game's content as "challenge.xml" and "collection.xml" describe it: the challenge with
// its categories, the collection with its groups, and their puzzles. Every attribute is
// optional and keeps its default (0, false or empty) when missing. The objects are read once
// at start-up, live in the class registry's named objects ("challenge", "Collection") and are
// read-only afterwards.

// The fixed shape of the game that the progress record's arrays are sized for.
namespace gamedata {
inline constexpr int kLevelCount = 5;
inline constexpr int kCategoryCount = 9;
inline constexpr int kPuzzlesPerGroup = 5;
inline constexpr int kChallengePuzzleCount = kCategoryCount * kPuzzlesPerGroup; // 45
inline constexpr int kCollectionGroupCount = 10;
inline constexpr int kCollectionPuzzleCount = kCollectionGroupCount * kPuzzlesPerGroup; // 50
inline constexpr int kClassicPuzzleType = 2;
} // namespace gamedata

// One puzzle of a category or a collection group.
class Puzzle : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Puzzle(ConfigNode& node);
    void initFromNode(ConfigNode&) {}
    std::string describe() const override { return {}; }

    // Only puzzleType 2 is classic play; every other value plays express.
    bool isClassic() const { return puzzleType == gamedata::kClassicPuzzleType; }

    int levelID = 0;
    int categoryID = 0;
    int puzzleID = 0;
    int btX = 0, btY = 0, btWidth = 0, btHeight = 0;
    std::u16string screenName;
    std::string thumbFile;
    std::string previewImage;
    std::string imageFile;
    std::string dataFile;
    int puzzleType = 0;
};

using PuzzleList = std::vector<Holder<Puzzle>>;

// One challenge category with the fixed options its puzzles are played with.
class Category : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Category(ConfigNode& node);
    void initFromNode(ConfigNode&) {}
    std::string describe() const override { return {}; }

    bool isClassic() const { return puzzleType == gamedata::kClassicPuzzleType; }

    int levelID = 0;
    int categoryID = 0;
    int btX = 0, btY = 0, btWidth = 0, btHeight = 0;
    std::u16string screenName;
    int difficulty = 0;
    int numBigOnePieces = 0;
    int puzzleType = 0;
    std::string thumbFile;
    std::string selectBackgroundFile;
    std::string backgroundFile;
    PuzzleList puzzles;
    bool rotation = false;
    bool dummyPieces = false;
    bool extraBorder = false;
    int pieceSize = 0;
    int pieceShape = 0;
    int offsetX = 0, offsetY = 0;
};

// One group of the collection.
class CollectionGroup : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit CollectionGroup(ConfigNode& node);
    void initFromNode(ConfigNode&) {}
    std::string describe() const override { return {}; }

    std::u16string collectionGroupName;
    int btX = 0, btY = 0;
    std::u16string screenName;
    std::string thumbFile;
    std::string selectBackgroundFile;
    PuzzleList puzzles;
    int offsetX = 0, offsetY = 0;
    int collectionGroupID = 0;
    bool finished = false;
};

// The challenge: its categories and where the challenge screen puts its back and help
// buttons. Categories whose ids, shape or grid the game cannot play, and puzzles whose own
// puzzleID or categoryID falls outside the progress record, are refused on loading.
class Challenge : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Challenge(ConfigNode& node);
    void initFromNode(ConfigNode&) {}
    std::string describe() const override { return {}; }

    std::vector<Holder<Category>> categories;
    int cancelButtonX = 0, cancelButtonY = 0;
    int helpButtonX = 0, helpButtonY = 0;
};

// The collection: its groups and the collection screen's back and help buttons. Groups and
// puzzles whose ids fall outside the progress record are refused on loading.
class Collection : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Collection(ConfigNode& node);
    void initFromNode(ConfigNode&) {}
    std::string describe() const override { return {}; }

    std::vector<Holder<CollectionGroup>> collectionGroups;
    int cancelButtonX = 0, cancelButtonY = 0;
    int helpButtonX = 0, helpButtonY = 0;
};

// The loaded content, as the screens find it in the class registry; null before loading.
Challenge* findChallenge();
Collection* findCollection();
