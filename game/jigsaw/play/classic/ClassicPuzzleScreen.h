#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPointer.h"
#include "game/jigsaw/widgets/Tray.h"

#include <array>
#include <string>

class ConfigNode;
class PixelBuffer;
class Sprite;

// The play screen of classic mode: the pieces lie loose on the table and in four pop-out
// drawers at the screen's corners. The player takes a group with the left button and carries
// it (a click picks it up and the next click drops it) or drags it (press and move); a dropped
// group joins every group it fits. Ctrl-clicks and the rubber band select several groups,
// which then move together. With rotation, the right button turns a group a quarter turn about
// the pointer. The menu sorts the loose single pieces into bands by the colour regions of the
// picture, and hides every piece but the border pieces in the tools drawer. The puzzle is done
// when one group holds every piece.
//
// The drawers: left (bottom-left corner) and right (bottom-right) keep groups, the preview
// (top-left) shows the picture, the tools drawer (top-right) keeps groups and receives the
// pieces that borders-only hides. Each gets its image and icon from its creator, which the
// puzzle dialogs call after setBackground and startPuzzle.
class ClassicPuzzleScreen : public PuzzleScreen {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kGameMenu = "GAMEMENU_CLASSIC";
    static constexpr const char* kShowEdgesButton = "SHOWEDGES_BUTTON";
    static constexpr const char* kSortButton = "SORTPIECES_BUTTON";
    static constexpr const char* kArrowImage = "ARROW_HELP";
    static constexpr const char* kArrowSection = "defaultSection";
    static constexpr const char* kNoPiecesHelpText = "TEXT_NOPIECES_HELP";
    static constexpr const char* kBordersHelpText = "TEXT_BORDERS_HELP";
    static constexpr const char* kDrawersHelpText = "TEXT_DRAWERS_HELP";
    static constexpr const char* kPickUpSound = "SOUNDFX_PIECE_PICKUP";
    static constexpr const char* kFitSound = "SOUNDFX_PIECE_PUTDOWN_FITS";
    static constexpr const char* kCompleteSound = "SOUNDFX_PUZZLE_COMPLETE1";
    static constexpr const char* kSortSound1 = "SOUNDFX_SORT_PIECES1";
    static constexpr const char* kSortSound2 = "SOUNDFX_SORT_PIECES2";
    static constexpr const char* kBordersOffSound = "SOUNDFX_BORDERS_OFF";
    static constexpr const char* kBordersOnSound = "SOUNDFX_BORDERS_ON";

    // The drawers, in the order the screen brings them to the front.
    enum Drawer : int { kLeftDrawer = 0, kRightDrawer = 1, kToolsDrawer = 2, kPreviewDrawer = 3 };
    static constexpr int kDrawerHandle = 55;
    static constexpr int kDrawerDelayMs = 1300;
    // The preview shows the picture at this scale.
    static constexpr float kPreviewScale = 0.77f;
    // Where the finished picture comes to rest on the table.
    static constexpr int kFinishedX = 100;
    static constexpr int kFinishedY = 80;
    static constexpr int kCtrlKey = 17;

    ClassicPuzzleScreen();
    explicit ClassicPuzzleScreen(ConfigNode& definition);
    ~ClassicPuzzleScreen() override;

    // --- The screen's slots -----------------------------------------------------------------

    // The drawer helps: the help of an open drawer goes, and the drawers' help comes up once
    // its time has come.
    void update(int elapsedMs) override;
    // The borders-only switch shows the puzzle's state, and the drawers lie above the pieces.
    bool enter() override;
    // Leaves and forgets the puzzle.
    void leave() override;
    // The table layer, the rubber band, the picture, the clock and the two arrows that point
    // at the bottom drawers; then input is open.
    void startPuzzle() override;
    // The background under the table and the classic game menu over it, made on the first
    // call; every call sets the images and the picture's place.
    void setBackground(PixelBuffer* image, PixelBuffer* menuImage, int offsetX,
                       int offsetY) override;
    // Forgets the drawers, their helps and the arrows as well.
    void resetPuzzle() override;
    void writeSaveGame() override;
    // Paused: the held group is put down, the pieces fade out, the menu's buttons are off, the
    // clock stops and the drawers are locked. Resumed: the other way round.
    void setPaused(bool paused, bool immediate) override;
    void onPuzzleComplete(int delayMs) override;
    // A group put down on a drawer's handle goes into that drawer at random (or, too large,
    // stays on the table); else the common drop. The drawers stay above the pieces.
    PieceGroup* dropHeldGroup() override;
    bool isPuzzleComplete() override;

    // --- Hooks of the piece generator ---------------------------------------------------

    // Spreads a new puzzle's groups at random over the table below the menu bar.
    void scatterGroups() override;
    GameNode* drawerNode(int drawer) override;
    void setShowAllPieces(bool showAll) override;

    // --- The pointer --------------------------------------------------------------------

    bool keyDown(int virtualKey) override;
    bool keyUp(int virtualKey) override;
    void mouseMove(int x, int y, int keys) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;
    bool rightDown(int x, int y, int keys, bool doubleClick) override;

    // --- The drawers, made by the puzzle dialogs ----------------------------------------

    // Each takes the drawer's image and its icon; the table must exist (startPuzzle).
    Tray* createLeftTray(PixelBuffer* image, PixelBuffer* icon);
    Tray* createRightTray(PixelBuffer* image, PixelBuffer* icon);
    Tray* createPreviewTray(PixelBuffer* image, PixelBuffer* icon);
    Tray* createToolsTray(PixelBuffer* image, PixelBuffer* icon);

    // --- The menu's tools ---------------------------------------------------------------

    // Lays the loose single pieces out in bands by colour region and sends the large groups to
    // the top; only while nothing moves.
    void sortPieces();
    // Hides every single non-border piece in the tools drawer, or brings them back scattered
    // over the table; only while nothing moves.
    void toggleBordersOnly();
    static void onSortButton(void* screen, Sprite* button);
    static void onShowEdgesButton(void* screen, Sprite* button);

    // --- What the screen holds ----------------------------------------------------------

    Tray* getDrawer(Drawer drawer) const { return drawers_[drawer].get(); }
    bool isShowingAllPieces() const { return showAllPieces_; }
    const ClassicPointer& getPointer() const { return pointer_; }
    Sprite* getLeftArrow() const { return leftArrow_.get(); }
    Sprite* getRightArrow() const { return rightArrow_.get(); }
    int getLastKey() const { return lastKey; }
    // The groups the player has selected, in list order.
    std::vector<PieceGroup*> selectedGroups() const;

private:
    Tray* createTray(Drawer drawer, PixelBuffer* image, PixelBuffer* icon);
    // The open drawer among left, right and tools, in that order, or null.
    Tray* openDrawer() const;
    // The drawer among left, right and tools whose handle the pointer rests on, or null.
    Tray* hoveredDrawer() const;
    Tray* drawerHolding(const PieceGroup& group) const;
    void shrinkAllDrawers();
    void bringDrawersToFront();
    void pauseDrawers(bool paused);
    // A group out of its drawer onto the table, where it shows.
    void takeOutOfDrawer(PieceGroup& group);
    // Into the drawer at random, or, when it does not fit, kept inside the play area.
    void putIntoDrawerAtRandom(Tray& drawer, PieceGroup& group);

    // The selection: highlighted groups.
    void select(PieceGroup& group);
    void deselect(PieceGroup& group);
    // Every selected group is kept inside the play area and deselected.
    void deselectAll();
    void toggleSelection(PieceGroup& group);
    void bringSelectionToFront();
    // A selected group brings the whole selection; any other group comes above the drawers.
    void bringGroupToFront(PieceGroup& group);
    void liftSelection();
    // Puts down the held group, and with it the carried selection, and the pointer lets go.
    void putDownCarried();

    // The left button's halves of a press, taken apart.
    bool ctrlClick(int x, int y);
    PieceGroup* takeGroupAt(int x, int y, Tray* open);
    void pickUp(PieceGroup& group, Tray* open);
    void pressOnEmptyTable(int x, int y, Tray* open);
    void endRubberBand(Tray* open);
    void dropSelection(int x, int y, Tray* open);
    void dropCarriedGroup(int x, int y, Tray* open);
    // The drop of the held group followed by every join it makes.
    void dropAndJoin();

    // The helps of the drawers that hold groups, once most groups are put away.
    void showDrawerHelpsAfterDrop();
    bool showHelp(const char* help, const char* text, int delayMs);
    void removeHelp(const char* help);
    bool isHelpShown(const char* help) const;
    void startArrowPulse(Sprite& arrow, bool left, int waitMs, int totalMs);
    void stopArrow(Sprite* arrow);

    void clearDrawers();
    // The pieces borders-only sends away go into the tools drawer once they have flown off the
    // table (or at once). The screen does it before its tree is stepped: a group must not leave
    // its parent from inside its own step.
    void putHiddenPiecesAway(bool atOnce);

    bool showAllPieces_ = true;
    std::array<Holder<Tray>, 4> drawers_;
    Holder<Sprite> leftArrow_;
    Holder<Sprite> rightArrow_;
    ClassicPointer pointer_;
    std::vector<Holder<PieceGroup>> hiding_;
};

// `node` as the classic play screen, or null when it is of another kind.
ClassicPuzzleScreen* asClassicPuzzleScreen(GameNode* node);
