#pragma once

#include "framework/core/objects/Color.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "game/jigsaw/play/PieceDropIn.h"
#include "game/jigsaw/savegame/BinaryFile.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"

#include <string>
#include <vector>

class ConfigNode;
struct FinishedPuzzle;
class GameMenu;
class Puzzle;
class SelectionRect;
class Sprite;
class ToolbarClock;

// What both play screens share: one puzzle in play on the table, whatever the mode. It holds
// the puzzle's options, the groups of pieces and the one the pointer holds, the table layer
// they lie on, the background and the game menu with its clock, the picture and its region
// mask, and the save game's file and path; it runs the screen's life (entry with the start
// dialog, leaving, reset for the next puzzle), the pointer handling both modes share, the
// in-game dialogs (pause, help, settings, quit) and the end of a finished puzzle.
//
// The classic and express screens derive from it. The game makes one of each at start-up and
// uses them for every puzzle of the run; a puzzle is prepared on one like this:
//   1. the puzzle dialogs fill `options`, `puzzle` and the board offset, call setBackground
//      (or loadBackground, which loads the background of options.backgroundIndex and calls it),
//      startPuzzle and setGridFromPieceSize (a classic puzzle also gets its drawers);
//   2. they install the transition and add the piece generator ("DIALOGLOADING") to the
//      current scene with this screen as its target; the generator cuts the picture into
//      groups on this screen (addGroup), restores a save game through the hooks below, calls
//      beginPlay and asks for this screen;
//   3. entering shows the start dialog; its OK starts play.
//
// Where a puzzle stands is the play state: no puzzle (after a reset), preparing (being cut),
// in play (from the end of the cut until the puzzle is finished or the screen is left) and
// completed. Only a puzzle in play is written to its save game (writeSaveGameIfInPlay, which
// the quit button and the shut-down use); a completed puzzle takes no input, and focus changes
// no longer pause or resume it.
//
// A pause has reasons: the player's pause dialog, an in-game dialog (start, help, settings,
// quit) and the lost window focus. The game is paused while any reason holds, and each cause
// takes back only its own reason, so regaining the focus behind a dialog keeps the game paused.
class PuzzleScreen : public MainPuzzleScreen {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum class PlayState { kNoPuzzle, kPreparing, kInPlay, kCompleted };

    enum PauseReason : unsigned {
        kPausedByPlayer = 1u << 0, // the pause dialog
        kPausedByDialog = 1u << 1, // the start, help, settings or quit dialog
        kPausedByFocus = 1u << 2,  // the window lost the focus
    };

    // The section the backgrounds, the puzzle's picture and its mask are loaded from.
    static constexpr const char* kManualSection = "manual";
    static constexpr const char* kDefaultBackground = "CAT1_BACKGROUND";
    static constexpr const char* kMaskSuffix = "_MASK";
    // The dialogs of the game menu and of the screen's life.
    static constexpr const char* kStartDialog = "DIALOGSTARTUPSETTINGS";
    static constexpr const char* kPauseDialog = "DIALOGPAUSE";
    static constexpr const char* kHelpDialog = "DIALOGHELP";
    static constexpr const char* kSettingsDialog = "DIALOGSETTINGS";
    static constexpr const char* kQuitDialog = "DIALOGQUITPUZZLE";
    static constexpr const char* kFinishedDialog = "DIALOGFINISHED";
    static constexpr const char* kFinishedText = "FINISHED_TEXT";
    // Buttons of those dialogs, of the menu bar and of the menu panel.
    static constexpr const char* kOkButton = "OK_BUTTON";
    static constexpr const char* kCancelButton = "CANCEL_BUTTON";
    static constexpr const char* kYesButton = "DIALOG_YES_BUTTON";
    static constexpr const char* kNoButton = "DIALOG_NO_BUTTON";
    static constexpr const char* kPauseButton = "PAUSE_BUTTON";
    static constexpr const char* kHelpButton = "HELPBUTTON";
    static constexpr const char* kSettingsButton = "SETTINGS_BUTTON";
    static constexpr const char* kExitButton = "EXIT_BUTTON";
    // The help arrows of the classic drawers.
    static constexpr const char* kPreviewHelp = "DIALOGARROWHELP_PREVIEW";
    static constexpr const char* kToolsHelp = "DIALOGARROWHELP_TOOLS";
    static constexpr const char* kLeftHelp = "DIALOGARROWHELP_LEFT";
    static constexpr const char* kRightHelp = "DIALOGARROWHELP_RIGHT";
    // Sounds, all from "defaultSection" but the pause pair.
    static constexpr const char* kSoundSection = "defaultSection";
    static constexpr const char* kPauseSoundSection = "preloading";
    static constexpr const char* kRotateSound = "SOUNDFX_PIECE_ROTATE";
    static constexpr const char* kPauseSound = "SOUNDFX_PAUSE";
    static constexpr const char* kUnpauseSound = "SOUNDFX_UNPAUSE";
    static constexpr const char* kMenuMusic = "media/sounds/music_menu.ogg";
    static constexpr int kMusicStreamMode = 0x132;
    static constexpr int kMusicFadeMs = 500;
    static constexpr int kTransitionMs = 900;
    // A group kept inside the play area slides back in this long, to within 50 pixels of the
    // edge it crossed.
    static constexpr int kKeepInsideMs = 200;
    static constexpr int kKeepInsideMargin = 50;
    static constexpr int kNeverMs = 0x7FFFFFFF;

    PuzzleScreen();
    explicit PuzzleScreen(ConfigNode& definition);
    ~PuzzleScreen() override;

    // --- The screen's slots -----------------------------------------------------------------

    // Nothing in the base; the modes run their timers here.
    void update(int elapsedMs) override;
    // The clock gets the saved time, the puzzle is bookmarked, the title bar moves into the
    // game menu and pauses the game when the window loses the focus, a usage session starts,
    // and the start dialog comes up over the dimmed screen with the game paused.
    bool enter() override;
    // Ends the session, lets the title bar go, leaves play mode and brings back the menu
    // music. The modes reset the puzzle after it.
    void leave() override;
    // Builds the mode's table, clock and menu for the puzzle `puzzle` with `options`, and
    // unblocks input.
    virtual void startPuzzle() = 0;
    // The table's background and the menu bar's image, and where the picture lies on the
    // table (the express board centres itself and ignores the offset).
    virtual void setBackground(PixelBuffer* image, PixelBuffer* menuImage, int offsetX,
                               int offsetY) = 0;
    // Forgets the puzzle: every group, the background, menu, clock and picture, the
    // section "manual", and every field back to its state after construction.
    virtual void resetPuzzle();
    // The mode's save-game writer; nothing in the base. Callers go through
    // writeSaveGameIfInPlay.
    virtual void writeSaveGame();
    // The mode's look of a pause (pieces faded out, menu buttons off, clock stopped); stores
    // `paused`. Called only when the game changes between paused and running.
    virtual void setPaused(bool paused, bool immediate);
    // The mode's end of a finished puzzle, called by its drop when isPuzzleComplete holds.
    // It starts with recordCompletion and ends in playFinishAnimation.
    virtual void onPuzzleComplete(int delayMs);
    // Puts the held group down inside the play area, reorders it and lets it go; the group,
    // or null when none was held.
    virtual PieceGroup* dropHeldGroup();
    virtual bool isPuzzleComplete() = 0;

    // --- Hooks of the piece generator; each does nothing in the base ---------------------

    // A new puzzle's groups spread over the table (classic).
    virtual void scatterGroups();
    // A new puzzle's first piece locked on the board (express).
    virtual void placeStartPiece();
    // The express board's frame, the row's size, its layout and the hints, in that order,
    // after the cut or the restore.
    virtual void drawBoardFrame();
    virtual void setRowCapacity();
    virtual void layOutRow();
    virtual void refreshHints();
    // Locks the group on its place on the board when it lies close enough (express).
    virtual bool dropPiece(PieceGroup* group);
    // The node of classic drawer 0 (left), 1 (right) or 2 (tools), which a restored group is
    // put into; null leaves the group on the table.
    virtual GameNode* drawerNode(int drawer);
    // Restored from a save game: the classic show-all-pieces switch, the express hints left,
    // and the express lists (a placed piece is appended before the generator drops it).
    virtual void setShowAllPieces(bool showAll);
    virtual void setHintsLeft(int hintsLeft);
    virtual void appendPlacedPiece(int pieceId);
    virtual void appendRowPiece(int pieceId);

    // --- The pointer --------------------------------------------------------------------

    bool keyDown(int virtualKey) override;
    bool keyUp(int virtualKey) override;
    bool character(int charCode) override;
    // The held group follows the pointer.
    void mouseMove(int x, int y, int keys) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;
    // Turns the held group, or the group under the pointer, a quarter turn when the puzzle
    // allows it.
    bool rightDown(int x, int y, int keys, bool doubleClick) override;

    // --- Preparing a puzzle -------------------------------------------------------------

    // Columns and rows from options.pieceSize (12 x 9, 10 x 6, 8 x 5, 6 x 5; other sizes keep
    // the grid), and pieceCount = columns x rows.
    void setGridFromPieceSize();
    // Loads the background of options.backgroundIndex ("CAT1_BACKGROUND" for -1, else
    // "CAT<n>_BACKGROUND" with n = index + 1) and its menu image ("..._MENU") from the section
    // "manual" and hands them to setBackground with the board offset.
    void loadBackground();
    // Loads the puzzle's mask ("<image>_MASK") and picture from "manual", and makes the
    // picture sprite at the board offset. Nothing when the mask is loaded already. True when
    // both are there.
    bool loadMaskAndPicture();
    // Clears the current player's bookmark (and writes the player files), then deletes the
    // player's save game of `puzzle`. True when there was one.
    bool deleteSaveGame(const Puzzle* puzzle);
    // The collection's way to continue a puzzle before its play mode is known: when the current
    // player has a save game of `puzzle` (checked whole), the game's play mode becomes the one
    // it names and the play screen of that mode takes its piece size and shape. False, with
    // nothing changed, when there is none.
    static bool readSaveHeader(const Puzzle* puzzle, PuzzleScreen& classicScreen,
                               PuzzleScreen& expressScreen);
    // Makes the menu `definition` ("GAMEMENU_CLASSIC" or "GAMEMENU_EXPRESS") this screen's game
    // menu, made once and kept until the reset: its pause button and its panel's help,
    // settings and exit buttons go to this screen's handlers, and the panel's group goes to the
    // front of the input handler. The mode connects its own buttons after.
    GameMenu* createGameMenu(const std::string& definition);

    // --- Groups on the table ------------------------------------------------------------

    // Appends a new group (the list holds it) and puts it on the table layer.
    void addGroup(PieceGroup* group);
    // Takes a group out of the list (a merged group, which the merge flags for removal).
    void removeGroup(PieceGroup* group);
    // The group's pointer position follows (x, y): its position is the point less the grab
    // offset, in the table layer's coordinates. It is no longer placed.
    void moveHeldGroupTo(int x, int y);
    // Makes the group the table layer's last child, drawn on top; returns it.
    PieceGroup* bringToFront(PieceGroup* group);
    // The topmost visible group of `container` (the table layer when null) with a piece under
    // the point; the grab offset is taken from it. Null when none, or when that group is
    // placed.
    PieceGroup* findGroupAt(int x, int y, GameNode* container = nullptr);
    // Slides the group back when its middle lies beyond a side of the play area: left or
    // right of the screen, above the menu bar or below the screen. Draws from the program's
    // random generator.
    void keepInsidePlayArea(PieceGroup* group);
    // Smaller groups lie on top of larger ones: the dropped group goes to the bottom of its
    // parent's children, then just after every group of at least as many pieces that lay
    // after it.
    void reorderAfterDrop(PieceGroup* group);
    void closeMenuPanel();
    // The group holding the piece numbered `pieceId`, or null.
    PieceGroup* groupOfPiece(int pieceId) const;
    // No group and no piece has an action running.
    bool isIdle() const;
    static int countChildren(const GameNode* node);
    // Every piece fades out (1000 ms, blocking, after its other actions are dropped and a
    // drop-in still running is finished) or in (1500 ms), or at once; the shadows go with them.
    void fadePiecesOut(bool immediate);
    void fadePiecesIn(bool immediate);
    // One more region of the picture's mask, counted once.
    void registerRegionColour(Color colour);
    // Forgets the regions.
    void clearRegionColours();
    // The pieces' drop-in after the start dialog; finishing it puts every piece still on its
    // way where it was going.
    PieceDropIn& dropIn() { return dropIn_; }

    // --- Play state and pauses ----------------------------------------------------------

    PlayState getPlayState() const { return playState_; }
    bool isInPlay() const { return playState_ == PlayState::kInPlay; }
    bool isCompleted() const { return playState_ == PlayState::kCompleted; }
    // The generator starts and ends its cut.
    void beginPreparing() { playState_ = PlayState::kPreparing; }
    void beginPlay() { playState_ = PlayState::kInPlay; }
    // Writes the save game only while the puzzle is in play; true when it was written.
    bool writeSaveGameIfInPlay();
    // Adds a reason for a pause; the game pauses when it is the first.
    void holdPause(PauseReason reason, bool immediate);
    // Takes a reason back; the game resumes when none is left.
    void releasePause(PauseReason reason, bool immediate);
    // Drops every reason and resumes.
    void releaseEveryPause(bool immediate);
    unsigned getPauseReasons() const { return pauseReasons_; }
    bool isPaused() const { return paused; }

    // --- A finished puzzle --------------------------------------------------------------

    // Records the finished puzzle in the current player's progress (with the category's
    // unlocks when all five of its puzzles are done) and writes the player files; the puzzle is
    // completed from now on. False when there is no player or the puzzle's ids are out of
    // range (nothing is recorded then, but the puzzle is completed all the same).
    bool recordCompletion();
    // The unlocks of finishing challenge category `category` with this puzzle's options,
    // written to the player files.
    void unlockAfterCategory(int category);
    // What both modes do to a finished puzzle's screen before its closing animation: input is
    // blocked, the menu's pause button and switch go off, the clock stops, and the input
    // handler is marked disabled (the scene manager still delivers the finished dialog's
    // input). The modes switch their own buttons off beside.
    void freezeFinishedPuzzle();
    // The classic picture comes home: the completed group (the first of the list) is turned
    // upright about its middle at once while every piece is shown turning up in 500 ms, slides
    // to (x, y) on the table in 500 ms, and 100 ms later the closing animation starts.
    void settleCompletedGroup(int x, int y);
    // The closing animation: the seams glow white, the pieces fade over the whole picture,
    // and the finished dialog comes up with the play time.
    void playFinishAnimation();
    // Opens "DIALOGFINISHED" with the play time; its OK goes back to the mode's screen.
    void openFinishedDialog();

    // --- The in-game dialogs' handlers (the user data is the screen) ---------------------

    static void onStartButton(void* screen, Sprite* button);
    static void onPauseButton(void* screen, Sprite* button);
    static void onResumeButton(void* screen, Sprite* button);
    static void onHelpButton(void* screen, Sprite* button);
    static void onSettingsButton(void* screen, Sprite* button);
    static void onSettingsOk(void* screen, Sprite* button);
    static void onExitButton(void* screen, Sprite* button);
    static void onDialogDone(void* screen, Sprite* button);
    static void onQuitYes(void* screen, Sprite* button);
    static void onFinishedOk(void* screen, Sprite* button);
    // The title bar's focus callbacks.
    static void onFocusLost(void* screen, int value);
    static void onFocusGained(void* screen, int value);

    // --- What the fields hold -----------------------------------------------------------

    Sprite* getBackgroundSprite() const { return backgroundSprite.get(); }
    GameNode* getTableLayer() const { return tableLayer.get(); }
    const std::vector<Holder<PieceGroup>>& getGroups() const { return groups; }
    PieceGroup* getHeldGroup() const { return heldGroup.get(); }
    void setHeldGroup(PieceGroup* group) { heldGroup = group; }
    int getGrabOffsetX() const { return grabOffsetX; }
    int getGrabOffsetY() const { return grabOffsetY; }
    ToolbarClock* getToolbarClock() const { return toolbarClock.get(); }
    GameMenu* getGameMenu() const { return gameMenu.get(); }
    SelectionRect* getSelectionRect() const { return selectionRect.get(); }
    Sprite* getPictureSprite() const { return pictureSprite.get(); }
    MemoryBuffer32* getMaskImage() const { return maskImage.get(); }
    BinaryFile& getSaveFile() { return saveFile; }
    int getTopLimit() const { return topLimit; }
    int getBackgroundX() const { return backgroundX; }
    bool isInputBlocked() const { return inputBlocked; }
    int getDrawersHelpTimer() const { return drawersHelpTimer; }
    int getRegionCount() const { return regionCount; }
    const std::vector<Color>& getRegionColours() const { return regionColours; }
    const std::vector<int>& getRegionCounts() const { return regionCounts; }

    // The puzzle being played and how it is cut; filled by the puzzle dialogs and the
    // generator (a save game's options replace them). The grid lives in options.columns and
    // options.rows, the seed in options.seed.
    PuzzleOptions options;
    // The puzzle definition; not counted (the game data owns it).
    Puzzle* puzzle = nullptr;
    // Where the picture's top-left corner lies, relative to the background sprite.
    int boardOffsetX = 0;
    int boardOffsetY = 0;
    // Play time restored from a save game, handed to the clock on entry.
    int savedElapsedMs = 0;
    // columns x rows, and while cutting the pieces numbered so far.
    int pieceCount = 0;
    // This puzzle's save game for the current player (a full path).
    std::string saveGamePath;

protected:
    // Switches a button of the game menu (or of its panel) on or off; the pause button, the
    // menu switch and each mode's own buttons.
    void enableMenuButton(const char* name, bool enabled);
    // Plays a sound of the screen's sections once, centred.
    static void playSound(const char* name, const char* section = kSoundSection);
    // The quit and the finished dialog's OK: back to the challenge or collection screen
    // through the game's transition.
    void returnToModeScreen();
    // The group the right button turns: the held one, or else the one under the pointer on
    // the table.
    virtual PieceGroup* groupToTurnAt(int x, int y);
    // The pivot of a quarter turn of `group` from the right button at (x, y).
    void turnPivot(const PieceGroup& group, int x, int y, int& pivotX, int& pivotY) const;

    Holder<Sprite> backgroundSprite;
    // Milliseconds until the classic drawers' help shows; kNeverMs for never.
    int drawersHelpTimer = kNeverMs;
    // Every group of the puzzle, in creation order.
    std::vector<Holder<PieceGroup>> groups;
    Holder<PieceGroup> heldGroup;
    // The loose groups lie on it (in classic play, the drawers too); a child of the
    // background sprite.
    Holder<GameNode> tableLayer;
    // The pointer less the held group's position when it was taken.
    int grabOffsetX = 0;
    int grabOffsetY = 0;
    Holder<ToolbarClock> toolbarClock;
    Holder<GameMenu> gameMenu;
    // The background's y, the height of the menu bar: no group is taken or kept above it.
    int topLimit = 0;
    int backgroundX = 0;
    // The classic pointer's state.
    int dragState = 0;
    int moveCount = 0;
    int lastKey = 0;
    Holder<SelectionRect> selectionRect;
    bool paused = false;
    // Every key and pointer message is ignored: from the reset until the puzzle is started,
    // and once it is finished.
    bool inputBlocked = true;
    // The whole picture, for the preview drawer, the express picture and the closing
    // animation.
    Holder<Sprite> pictureSprite;
    Holder<MemoryBuffer32> maskImage;
    BinaryFile saveFile;
    int regionCount = 0;
    std::vector<Color> regionColours;
    std::vector<int> regionCounts;

private:
    FinishedPuzzle finishedPuzzle() const;
    void resetFields();
    void openStartDialog();
    void bookmarkPuzzle();
    void openModalDialog(const char* definition, void (*onOk)(void*, Sprite*),
                         void (*onCancel)(void*, Sprite*), const char* okButton,
                         const char* cancelButton);
    void closeShownDialogs();
    void removeDialog(const char* name);
    void unlinkFromTree(GameNode* node);

    PlayState playState_ = PlayState::kNoPuzzle;
    unsigned pauseReasons_ = 0;
    // The start dialog is up and its OK not yet pressed: a second press, while it closes,
    // starts nothing again.
    bool startPending_ = false;
    PieceDropIn dropIn_;
};

// `node` as a play screen, or null when it is of another kind.
PuzzleScreen* asPuzzleScreen(GameNode* node);
