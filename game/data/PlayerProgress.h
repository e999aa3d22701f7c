#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Object.h"
#include "game/data/GameDefinitions.h"

#include <array>
#include <string>
#include <string_view>

// Everything the game remembers of one player besides the name: what is unlocked and
// finished, which helps were shown, the options last chosen, the bookmark of the puzzle being
// played and how often each collection puzzle was finished. Screens, dialogs and play screens
// read and change the fields directly; the player keeps one record per profile and stores it
// in the player file as a "Profile" node.
class PlayerProgress : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Bookmark_GameMode values.
    static constexpr int kNoBookmark = -1;
    static constexpr int kCollectionMode = 2;
    static constexpr int kChallengeMode = 3;

    // A record with the defaults; with a profile node, every key the node holds replaces its
    // default. A stored value the game could not use (an option, an index or a bookmark out
    // of range) keeps its default instead.
    explicit PlayerProgress(const ConfigNode* profile = nullptr);

    // Adds every key to `node`, arrays as vectors of unnamed leaves in index order.
    void writeToNode(ConfigNode& node) const;

    // The most any counter (help shown, puzzle finished) keeps: a stored count beyond it reads
    // as this, and counting stops there, so no count can overflow.
    static constexpr int kMaxCount = 1'000'000;
    // Adds one to a counter of a record, stopping at kMaxCount.
    static void countUp(int& counter);

    // How many of the five puzzles of the 0-based category `category` are finished.
    int countFinishedInCategory(int category) const;

    // When the game was last left, as shut-down writes it (the wide asctime form); the bookmark
    // dialog shows it.
    void setBookmarkDateTime(std::u16string_view dateTime) { bookmarkSystemDateTime = dateTime; }

    int previewArrowUse = 0;
    int toolsArrowUse = 0;
    int leftArrowUse = 0;
    int rightArrowUse = 0;
    int onlyBordersUse = 0;
    std::array<bool, gamedata::kLevelCount> levelsUnlocked{true};
    std::array<bool, gamedata::kCategoryCount> categoriesUnlocked{true};
    std::array<bool, gamedata::kLevelCount> levelsFinished{};
    std::array<bool, gamedata::kCategoryCount> categoriesFinished{};
    std::array<bool, gamedata::kChallengePuzzleCount> puzzlesFinished{};
    bool allLevelsUnlocked = false;
    bool rotationUnlocked = false;
    bool extraBorderUnlocked = false;
    bool dummyPiecesUnlocked = false;
    bool expressUnlocked = false;
    int minPieceSizeUnlocked = 4;
    int numShapesUnlocked = 0;
    std::array<bool, gamedata::kCategoryCount> backgroundUnlocked{true};
    bool firstTimeCollection = true;
    bool firstTimeChallenge = true;
    bool firstTimePuzzleClassic = true;
    bool firstTimePuzzleExpress = true;
    int savedConfigBackground = -1;
    bool savedConfigRotation = false;
    bool savedConfigRotationExpress = false;
    bool savedConfigExtraBorder = false;
    bool savedConfigExtraBorderExpress = false;
    bool savedConfigDummyPieces = false;
    bool savedConfigClassic = true;
    int savedConfigPieceSize = 4;
    int savedConfigPieceShape = 5;
    int bookmarkGameMode = kNoBookmark;
    int bookmarkCategoryID = -1;
    int bookmarkCollectionGroupID = -1;
    int bookmarkPuzzleIDChallenge = -1;
    int bookmarkPuzzleIDCollection = -1;
    int lastChallengePuzzlePlayed = -1;
    int lastCollectionPuzzlePlayed = -1;
    std::array<int, gamedata::kCollectionPuzzleCount> numCollectionPuzzlePlayed{};
    std::u16string bookmarkSystemDateTime;
};
