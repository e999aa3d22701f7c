#pragma once

#include "game/jigsaw/dialogs/DialogVantry.h"

#include <memory>
#include <string>

class Button;
class DialogPuzzleSelectCollection;
class ImageSlider;
class InputListenerGroup;
class Label;
class Puzzle;
class Switch;

// The options of a collection puzzle, chosen before it starts afresh: the number of pieces, the
// piece shape, the background (over which the puzzle's picture shows) and the play style with
// the options of that style (rotation and extra border for either, decoys for classic), each as
// far as the player's challenge has unlocked it. The choice saved last comes up first. START
// stores the choice on the play screen and in the player's progress and starts the puzzle;
// CANCEL closes and changes nothing.
//
// Only the panel of the chosen style shows, and only its switches hear the player: each panel's
// switches are in an input group of their own, active while that style is chosen. Both groups
// are the scene's while the dialog is shown, and gone from it once it is closed.
class PuzzleConfigDialog : public DialogVantry {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinition = "DIALOGPUZZLECONFIG";
    static constexpr const char* kBackgroundSlider = "backGroundslider";
    static constexpr const char* kClassicRotate = "ROTATE_SWITCH";
    static constexpr const char* kClassicBorder = "EXTRA_BORDER_SWITCH";
    static constexpr const char* kDecoys = "DUMMY_PIECES_SWITCH";
    static constexpr const char* kExpressRotate = "ROTATE_SWITCH_R";
    static constexpr const char* kExpressBorder = "EXTRA_BORDER_SWITCH_R";
    static constexpr const char* kClassicStyle = "CLASSIC_SWITCH";
    static constexpr const char* kExpressStyle = "EXPRESS_SWITCH";
    static constexpr const char* kKnobShape = "SHAPE1_SWITCH";
    static constexpr const char* kZigZagShape = "SHAPE2_SWITCH";
    static constexpr const char* kPicture = "PUZZLE_IMAGE";
    static constexpr const char* kFewerPieces = "SIZEBUTTON_LEFT";
    static constexpr const char* kMorePieces = "SIZEBUTTON_RIGHT";
    static constexpr const char* kSizeLabel = "SIZE_LABEL";
    static constexpr const char* kClassicPanel = "PANEL_LEFT";
    static constexpr const char* kExpressPanel = "PANEL_RIGHT";
    static constexpr const char* kStartButton = "START_BUTTON";
    static constexpr const char* kCancelButton = "CANCEL_BUTTON";
    static constexpr int kKnobShapeNumber = 5;
    static constexpr int kZigZagShapeNumber = 2;
    static constexpr int kPictureWidth = 200;
    // The size label's room, as of its old text buffer.
    static constexpr std::size_t kSizeTextLength = 63;

    // Finds its parts and wires them; the knob shape is chosen.
    explicit PuzzleConfigDialog(ConfigNode& definition);
    // Takes its option groups out of every input handler before they go.
    ~PuzzleConfigDialog() override;

    // Fills the dialog for `puzzle`, opened by `selection`: the picture, the choice saved last
    // within what is unlocked, and what may be changed. The classic play screen holds the
    // puzzle and counts its pieces for the size label.
    void setupForPuzzle(Puzzle& puzzle, DialogPuzzleSelectCollection& selection);

    // Slides in; the option groups join the current scene's input handler.
    bool enter() override;
    // The option groups leave every input handler; the picture is let go.
    void leave() override;

    // The callbacks; the user data is the dialog.
    static void onSizeButton(void* dialog, Sprite* button);
    static void onClassic(void* dialog, Sprite* button);
    static void onExpress(void* dialog, Sprite* button);
    static void onStart(void* dialog, Sprite* button);
    static void onCancel(void* dialog, Sprite* button);

    int getPieceSize() const { return pieceSize_; }
    int getMinimumPieceSize() const { return minimumPieceSize_; }
    InputListenerGroup* getClassicGroup() const { return classicGroup_.get(); }
    InputListenerGroup* getExpressGroup() const { return expressGroup_.get(); }
    ImageSlider* getSlider() const { return slider_; }
    Sprite* getPicture() const { return picture_; }
    Label* getSizeLabel() const { return sizeLabel_; }

private:
    void findParts();
    void wire();
    void showStyle(bool classic);
    void showPieceCount();
    Switch* findSwitch(const char* name) const;

    Puzzle* puzzle_ = nullptr;
    DialogPuzzleSelectCollection* selection_ = nullptr;
    // Components of the dialog, which its tree holds.
    ImageSlider* slider_ = nullptr;
    Switch* classicRotate_ = nullptr;
    Switch* classicBorder_ = nullptr;
    Switch* decoys_ = nullptr;
    Switch* expressRotate_ = nullptr;
    Switch* expressBorder_ = nullptr;
    Switch* classicStyle_ = nullptr;
    Switch* expressStyle_ = nullptr;
    Switch* knobShape_ = nullptr;
    Switch* zigZagShape_ = nullptr;
    Sprite* picture_ = nullptr;
    Button* fewerPieces_ = nullptr;
    Button* morePieces_ = nullptr;
    Label* sizeLabel_ = nullptr;
    GameNode* classicPanel_ = nullptr;
    GameNode* expressPanel_ = nullptr;
    std::u16string sizeFormat_;
    int pieceSize_ = 4;
    int minimumPieceSize_ = 1;
    std::unique_ptr<InputListenerGroup> classicGroup_;
    std::unique_ptr<InputListenerGroup> expressGroup_;
};

// `node` as the puzzle options, or null when it is of another kind.
PuzzleConfigDialog* asPuzzleConfigDialog(GameNode* node);
