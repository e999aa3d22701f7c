#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/express/ExpressHints.h"
#include "game/jigsaw/play/express/NeighbourTable.h"
#include "game/jigsaw/play/express/PressTimer.h"
#include "game/jigsaw/play/express/RowGeometry.h"
#include "game/jigsaw/savegame/SavedPuzzle.h"

#include <string>
#include <vector>

class Label;
class Sprite;

// The play screen of express puzzles. The picture's place is a framed board centred at the top
// of the table; under it runs a row of loose pieces, and a hand pushes a new piece into the row
// whenever one has been placed. The player clicks or drags a row piece onto the board: let go
// upright within its margin of its true place, it locks there; anywhere else it flies back to
// its slot in the row. The row is refilled with pieces near the placed ones, and a few hints per
// puzzle show where one of them belongs. The puzzle is done when every piece is placed.
//
// Every group of an express puzzle holds one piece, and the groups are made in piece order,
// so a piece's id is also its group's place in the group list.
//
// The game makes one express screen and registers it as "PEXPRESS_SCREEN"; the puzzle dialogs
// prepare each express puzzle on it as on any play screen (see PuzzleScreen). The piece
// generator gives a saved puzzle's hints left (setHintsLeft) before its cut, and after it calls
// placeStartPiece (a new puzzle) or, for a saved one, appendPlacedPiece with dropPiece for each
// placed piece and appendRowPiece for the row; then drawBoardFrame, setRowCapacity, layOutRow
// and refreshHints.
class ExpressPuzzleScreen : public PuzzleScreen {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kMenuDefinition = "GAMEMENU_EXPRESS";
    static constexpr const char* kShowImageButton = "SHOWIMAGE_BUTTON";
    static constexpr const char* kHintButton = "HINT_BUTTON";
    static constexpr const char* kHintLabel = "HINT_LABEL";
    static constexpr const char* kNoMoreHintsLabel = "NOMOREHINTS_LABEL";
    // The game menu's pictures, loaded before the menu is made.
    static constexpr const char* kToolbarSection = "toolbar";
    static constexpr const char* kHandImage = "EXPRESS_LEFT_HAND";
    static constexpr const char* kFitSound = "SOUNDFX_PIECE_PUTDOWN_FITS";
    static constexpr const char* kPutDownSound = "SOUNDFX_PIECE_PUTDOWN_STANDARD";
    static constexpr const char* kFlyBackSound = "SOUNDFX_PIECE_SHOOTS_BACK";
    static constexpr const char* kHintSound = "SOUNDFX_HINT_FADEIN";
    static constexpr const char* kCompleteSound = "SOUNDFX_PUZZLE_COMPLETE2";
    // The board lies this far below the menu bar, centred across the screen.
    static constexpr int kBoardOffsetY = 15;
    static constexpr int kClockX = 590;
    static constexpr int kClockY = 12;
    static constexpr int kRowSlideMs = 250;
    static constexpr int kFlyBackMs = 100;
    // The hint's silhouette fades in to this alpha.
    static constexpr int kHintAlpha = 150;
    static constexpr int kHintFadeMs = 2000;
    // The picture shown over the board: in, held, out.
    static constexpr int kPictureAlpha = 150;
    static constexpr int kPictureFadeMs = 2500;
    static constexpr int kPictureHoldMs = 4000;
    // "No more hints": in, held, out.
    static constexpr int kNoMoreHintsInMs = 200;
    static constexpr int kNoMoreHintsHoldMs = 2000;
    static constexpr int kNoMoreHintsOutMs = 2000;

    ExpressPuzzleScreen();
    ~ExpressPuzzleScreen() override;

    // --- The screen's slots -----------------------------------------------------------------

    // Times the press that tells a click from a drag.
    void update(int elapsedMs) override;
    // A player's first express puzzle clears their first-time flag.
    bool enter() override;
    // Leaving resets the puzzle.
    void leave() override;
    void startPuzzle() override;
    // The offsets are not used: the board centres itself.
    void setBackground(PixelBuffer* image, PixelBuffer* menuImage, int offsetX,
                       int offsetY) override;
    void resetPuzzle() override;
    void writeSaveGame() override;
    void setPaused(bool paused, bool immediate) override;
    void onPuzzleComplete(int delayMs) override;
    // An express piece let go anywhere but on its place flies back to where it was taken:
    // also one a pause or a dialog takes out of the player's hand.
    PieceGroup* dropHeldGroup() override;
    // Every piece is placed.
    bool isPuzzleComplete() override;

    // --- The piece generator's hooks ------------------------------------------------------

    void placeStartPiece() override;
    void drawBoardFrame() override;
    void setRowCapacity() override;
    // Every placed piece on its place, the row in its slots (a new puzzle's row filled, a
    // restored one filled up only where pieces can join it) and every other piece below the
    // screen.
    void layOutRow() override;
    void refreshHints() override;
    bool dropPiece(PieceGroup* group) override;
    void setHintsLeft(int hintsLeft) override;
    void appendPlacedPiece(int pieceId) override;
    void appendRowPiece(int pieceId) override;

    // --- The pointer --------------------------------------------------------------------

    // A click takes a row piece up (it follows the pointer until the next click places it or,
    // below the board or with a double click, sends it back); a longer press drags it until
    // the button comes up.
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;

    // --- The game menu's own buttons (the user data is the screen) ----------------------

    // Shows the silhouette of a row piece that borders the placed ones at its place.
    static void onHintButton(void* screen, Sprite* button);
    // Shows the whole picture faintly over the board for a while.
    static void onShowImageButton(void* screen, Sprite* button);

    // --- What the screen holds ----------------------------------------------------------

    // The pieces locked on the board, in placing order.
    const std::vector<int>& getPlacedPieces() const { return placedPieces_; }
    // The row, first (rightmost) entry first.
    const std::vector<int>& getRowPieces() const { return rowPieces_; }
    int getRowCapacity() const { return rowCapacity_; }
    const express::ExpressHints& getHints() const { return hints_; }
    Sprite* getHintSprite() const { return hintSprite_.get(); }
    Sprite* getLeftHand() const { return leftHand_.get(); }
    const express::PressTimer& getPressTimer() const { return pressTimer_; }
    // Where the row and the parked pieces stand for this puzzle.
    express::RowGeometry rowGeometry() const;
    // The save game of the puzzle as it stands: a row piece is written at its place in the
    // row, wherever it is being carried or is still sliding to.
    SavedExpressGame describeGame() const;

private:
    // Locks the held piece on its place when it lies there; false, still held, otherwise.
    bool placeHeld();
    // Turns the group upright and locks it on its place.
    bool layOnItsPlace(PieceGroup& group);
    // Lets the held piece go and sends it back to where it was taken.
    void flyBack();
    void refillRow();
    // The row's entries from `position` on slide to their slots; the `newEntries` last ones
    // rise from below the screen behind the hand.
    void slideRow(int position, int newEntries);
    void raiseHand(const Rect& cell);
    // Where the group stands at `position` in the row, or waits below the screen.
    void rowPlace(const PieceGroup& group, int position, int& x, int& y) const;
    void park(PieceGroup& group);
    void parkHand();
    void showHint(int pieceId);
    void endHint();
    void connectMenu();
    void showNoMoreHints();
    void setMenuLabelVisible(const char* name, bool visible);
    Label* menuLabel(const char* name) const;
    // The express state of a new puzzle.
    void resetExpressState();
    express::NeighbourTable neighbourTable() const;
    static void onPictureShown(void* screen, GameNode* picture);

    std::vector<int> placedPieces_;
    std::vector<int> rowPieces_;
    express::ExpressHints hints_;
    int rowCapacity_ = 0;
    // Where the held piece's cell was when it was taken: where it flies back to.
    int pickX_ = 0;
    int pickY_ = 0;
    Holder<Sprite> hintSprite_;
    express::PressTimer pressTimer_;
    Holder<Sprite> leftHand_;
    // The whole picture is being shown over the board.
    bool showingPicture_ = false;
    // "HINT_LABEL"'s own text, kept to format the hints left with.
    std::u16string hintLabelFormat_;
};

// `node` as the express screen, or null when it is of another kind.
ExpressPuzzleScreen* asExpressPuzzleScreen(GameNode* node);
