#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "platform/system/Random.h"

#include <vector>

class Button;
class Collection;
class CollectionGroup;
class DialogPuzzleSelectCollection;
class GameNode;
class PlayerProgress;
class Sprite;
class StateButton;

// The collection: one tile per collection group beside a small television. A group opens once
// the challenge category of the same number is finished (or everything is unlocked); the
// television shows the group under the pointer, and a flash flickers on it at short random
// intervals. An open tile leads to the group's puzzle selection; a locked one says it is
// locked.
class CollectionScreen : public MainPuzzleScreen {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kName = "COLLECTION_SCREEN";
    static constexpr const char* kSection = "collection";
    static constexpr const char* kBackgroundImage = "COLLECTION_BACKGROUND";
    static constexpr const char* kTvStripImage = "COLLECTION_TV_STRIP";
    static constexpr const char* kTvFlashImage = "COLLECTION_TV_FLASH";
    static constexpr const char* kCornerImage = "COLLECTION_CORNER";
    static constexpr const char* kTileSection = "categoryImages";
    static constexpr const char* kIconSection = "icons";
    static constexpr const char* kSelectDialog = "DIALOGPUZZLESELECTCOLLECTION";
    static constexpr const char* kFirstVisitHelp = "DIALOGCOLLECTIONHELP";
    static constexpr const char* kLockedTooltip = "CAT_LOCKED";
    static constexpr const char* kUnlockedTooltip = "CAT_UNLOCKED";
    static constexpr const char* kLastTooltip = "CAT_LAST";
    static constexpr int kTvX = 575;
    static constexpr int kTvY = 360;
    static constexpr int kTvFrames = 10;
    static constexpr int kFlashFrames = 3;
    static constexpr int kCornerX = 535;
    // Room of a tooltip, without the terminating zero of its old text buffer.
    static constexpr std::size_t kTooltipLength = 199;
    static constexpr int kHelpPage = 2;

    CollectionScreen();
    ~CollectionScreen() override;

    // Once: the selection dialog, a tile per group, the back and help buttons.
    void buildComponents() override;
    // The background, the television and the corner; tiles locked until they are shown.
    bool enter() override;
    // The television's flash.
    void update(int elapsedMs) override;
    void leave() override;

    // Unlocks the tiles the progress opens, then shows their states.
    void showTiles();
    // Each tile's tooltip and last-played mark, from the progress.
    void updateTiles();

    // The tile callbacks (user data: the screen).
    static void onTileClick(void* screen, Sprite* tile);
    static void onLockedTile(void* screen, Sprite* tile);
    static void onTileHover(void* screen, Sprite* tile);
    static void onBack(void* screen, Sprite* button);
    static void onHelp(void* screen, Sprite* button);
    static void onCornerIn(void* screen, GameNode* corner);

    // The tile of the group `collectionGroupID`, or null.
    StateButton* tileOfGroup(int collectionGroupID) const;
    // The group a tile stands for, or null for anything that is not one of the tiles.
    const CollectionGroup* groupOfTile(const GameNode* tile) const;

    // Set when the screen is entered from the title screen: its corner flies in.
    bool firstEntry = true;

    bool isReady() const { return ready_; }
    int getTvCountdown() const { return tvCountdown_; }
    const std::vector<Holder<StateButton>>& getTiles() const { return tiles_; }
    DialogPuzzleSelectCollection* getSelectDialog() const { return selectDialog_; }
    Sprite* getBackground() const { return background_.get(); }
    Sprite* getTvStrip() const { return tvStrip_.get(); }
    Sprite* getTvFlash() const { return tvFlash_.get(); }
    Sprite* getCorner() const { return corner_.get(); }
    Button* getBackButton() const { return backButton_.get(); }
    Button* getHelpButton() const { return helpButton_.get(); }

private:
    int tilePosition(const GameNode* tile) const;
    // A draw of the screen's own generator in 0 .. range - 1.
    int draw(int range);

    Collection* collection_ = nullptr;
    // Held by the screen's component map.
    DialogPuzzleSelectCollection* selectDialog_ = nullptr;
    std::vector<Holder<StateButton>> tiles_;
    Holder<Button> backButton_;
    Holder<Button> helpButton_;
    Holder<Sprite> background_;
    Holder<Sprite> tvStrip_;
    Holder<Sprite> tvFlash_;
    Holder<Sprite> corner_;
    int tvCountdown_ = 0;
    bool ready_ = false;
    // The flash draws from a generator of its own: the program-wide one must not move while a
    // puzzle is cut behind this screen.
    platform::RandomGenerator random_;
};

// Whether the tile at `position` of the group `collectionGroupID` opens: the challenge
// category of the group's number is finished (only for the first nine tiles, and only for a
// number the challenge has), or everything is unlocked.
bool collectionTileEnabled(const PlayerProgress& progress, int position, int collectionGroupID);
