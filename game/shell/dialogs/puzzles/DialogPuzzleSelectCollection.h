#pragma once

#include "game/shell/dialogs/puzzles/PuzzleSelectDialog.h"

class CollectionGroup;

// The puzzle selection of a collection group: a puzzle may be picked once its challenge twin
// (the challenge puzzle of the same number) is finished, or everything is unlocked. A thumbnail
// shows how often the puzzle was finished, whether it has a save game and whether it was played
// last. A picked puzzle with a save game asks whether to go on with it; one without (or after
// "no", which deletes the save game) opens the puzzle options, whose START starts it.
class DialogPuzzleSelectCollection : public PuzzleSelectDialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kSaveGameIcon = "ICON_SAVEGAME";
    static constexpr const char* kLastIcon = "ICON_LAST";
    static constexpr const char* kNumbersIcon = "ICON_NUMBERS";
    static constexpr const char* kNumbersFont = "FONT2";
    static constexpr const char* kFontSection = "preloading";
    static constexpr std::size_t kTooltipLength = 255;

    explicit DialogPuzzleSelectCollection(ConfigNode& definition);

    // Builds the dialog for `group`, shrunk into the tile at (x, y) of that size; no thumbnail
    // may be picked until the dialog is entered.
    void setup(CollectionGroup& group, int tileX, int tileY, int tileWidth, int tileHeight);

    // Enables the thumbnails the progress opens and shows their icons before growing.
    bool enter() override;
    void updateIcons() override;
    // The play screen of the chosen (or saved) play style, with the group's board offset and
    // the chosen background, the bookmark, and the cut. A continued puzzle takes its style and
    // grid from its save game; one whose save game cannot be continued starts afresh through
    // the puzzle options.
    void startPuzzle() override;

    CollectionGroup* getGroup() const { return group_; }

protected:
    void onPicked() override;
    void continueYes() override;
    void continueNo() override;
    void resetPlayScreensOnOk() override;
    void onLeave() override;

private:
    // The puzzle options for the picked puzzle, on the current scene.
    void openPuzzleOptions();

    // The game data owns it.
    CollectionGroup* group_ = nullptr;
};

// `node` as the collection's puzzle selection, or null when it is of another kind.
DialogPuzzleSelectCollection* asDialogPuzzleSelectCollection(GameNode* node);
