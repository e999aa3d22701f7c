#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"

#include <vector>

class Button;
class Category;
class Challenge;
class DialogPuzzleSelect;
class GameNode;
class Label;
class PlayerProgress;
class Sprite;
class StateButton;

// The challenge: one tile per category on the five level boards, and a beam over the board of
// the highest level unlocked with the level's number and name. A tile shows whether its
// category is locked, how many of its five puzzles are finished, that it is finished, and
// whether it holds the puzzle played last. An unlocked tile opens the category's puzzle
// selection; a locked one says it is locked.
//
// Coming back from the puzzle that finished a category, the screen congratulates; after OK the
// tile's finished icon zooms in and, when that finished a level, the beam slides on to the next.
//
// Tiles stand in the order of the challenge's categories, and a tile is found by its
// category's id, never by a place in a list.
class ChallengeScreen : public MainPuzzleScreen {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kName = "CHALLENGE_SCREEN";
    static constexpr const char* kSection = "challenge";
    static constexpr const char* kBackgroundImage = "CHALLENGE_BACKGROUND";
    static constexpr const char* kBeamImage = "CHALLENGE_BEAM";
    static constexpr const char* kCornerImage = "CHALLENGE_CORNER";
    static constexpr const char* kTileSection = "categoryImages";
    static constexpr const char* kIconSection = "icons";
    static constexpr const char* kFontSection = "preloading";
    static constexpr const char* kLevelTitleFont = "FONTAV8";
    static constexpr const char* kLevelNameFont = "FONTSTART";
    static constexpr const char* kSelectDialog = "DIALOGPUZZLESELECT";
    static constexpr const char* kCategoryFinishedDialog = "DIALOGCATEGORYFINISHED";
    static constexpr const char* kFirstVisitHelp = "DIALOGCHALLENGEHELP";
    static constexpr const char* kLevelText = "CHALLENGE_LEVEL";
    static constexpr const char* kLockedTooltip = "CAT_LOCKED_CHALLENGE";
    static constexpr const char* kFinishedTooltip = "CAT_FINISHED";
    static constexpr const char* kUnlockSound = "SOUNDFX_UNLOCK_PUZZLE";
    static constexpr const char* kNextLevelSound = "SOUNDFX_NEXT_LEVEL";
    static constexpr int kLevelColour = 0x2C5F4D;
    static constexpr int kBeamX0 = 28;
    static constexpr int kBeamStep = 139;
    static constexpr int kBeamSlideMs = 700;
    static constexpr int kCornerX = 535;
    static constexpr int kLevelTitleX = 79;
    static constexpr int kLevelTitleY = 450;
    static constexpr int kLevelNameY = 465;
    // Room of the level title, without the terminating zero of its old text buffer.
    static constexpr std::size_t kLevelTitleLength = 9;
    static constexpr int kHelpPage = 1;

    ChallengeScreen();
    ~ChallengeScreen() override;

    // Once: the selection dialog, a framed tile per category, the back and help buttons.
    void buildComponents() override;
    // The background, beam and corner; tiles locked until they are shown, after the
    // congratulation, the first-visit help or the corner's flight.
    bool enter() override;
    void leave() override;

    // Unlocks the tiles the progress opens and shows their states.
    void showTiles();
    // Each tile's tooltip and state icons, from the progress.
    void updateTiles();
    // The beam to the highest level unlocked: slid there, with the level's texts and the next
    // level sound, when it stands before it.
    void advanceLevel();

    // The tile callbacks (user data: the screen).
    static void onTileClick(void* screen, Sprite* tile);
    static void onLockedTile(void* screen, Sprite* tile);
    static void onCategoryFinishedOk(void* screen, Sprite* button);
    static void onBack(void* screen, Sprite* button);
    static void onHelp(void* screen, Sprite* button);
    // Action callbacks (user data: the screen).
    static void onTileFinishedShown(void* screen, GameNode* tile);
    static void onCornerIn(void* screen, GameNode* corner);

    // The tile of the category `categoryID`, or null.
    StateButton* tileOfCategory(int categoryID) const;
    // The category a tile stands for, or null for anything that is not one of the tiles.
    const Category* categoryOfTile(const GameNode* tile) const;

    // Set when the screen is entered from the title screen: its corner flies in.
    bool firstEntry = true;

    bool isReady() const { return ready_; }
    const std::vector<Holder<StateButton>>& getTiles() const { return tiles_; }
    DialogPuzzleSelect* getSelectDialog() const { return selectDialog_; }
    Sprite* getBackground() const { return background_.get(); }
    Sprite* getBeam() const { return beam_.get(); }
    Sprite* getCorner() const { return corner_.get(); }
    Label* getLevelTitle() const { return levelTitle_.get(); }
    Label* getLevelName() const { return levelName_.get(); }
    Button* getBackButton() const { return backButton_.get(); }
    Button* getHelpButton() const { return helpButton_.get(); }

private:
    void buildTiles();
    void showLevelTexts(int level);
    // True when `enter` must stop at the congratulation.
    bool congratulateOnReturn(PlayerProgress& progress);
    void showTileState(StateButton& tile, const Category& category, const PlayerProgress& progress);
    void playFinishedAnimation(StateButton& tile);
    static void onFinishedIconShown(void* screen, GameNode* icon);

    Challenge* challenge_ = nullptr;
    // Held by the screen's component map.
    DialogPuzzleSelect* selectDialog_ = nullptr;
    std::vector<Holder<StateButton>> tiles_;
    Holder<Button> backButton_;
    Holder<Button> helpButton_;
    Holder<Sprite> background_;
    Holder<Sprite> beam_;
    Holder<Label> levelTitle_;
    Holder<Label> levelName_;
    Holder<Sprite> corner_;
    bool ready_ = false;
};

// The level the beam stands over: the number of levels unlocked less one (-1 with none).
int beamLevel(const PlayerProgress& progress);
// The beam's x over `level`.
int beamX(int level);

// What a category's tile shows, from the progress.
struct ChallengeTileState {
    bool enabled = false;
    // Finished puzzles of the category, 0 to 5; 5 is the finished category.
    int finishedPuzzles = 0;
    // The category holds the challenge puzzle played last.
    bool last = false;
};
ChallengeTileState challengeTileState(const PlayerProgress& progress, int categoryID);
