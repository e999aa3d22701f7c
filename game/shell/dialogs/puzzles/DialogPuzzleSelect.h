#pragma once

#include "game/shell/dialogs/puzzles/PuzzleSelectDialog.h"

class Category;

// The puzzle selection of a challenge category: every puzzle may be picked. A thumbnail shows
// whether the puzzle has a save game, is finished (its icon pops when the player comes back from
// finishing it) or was played last. A picked puzzle starts with the category's options; with a
// save game the player is asked first whether to go on with it, and "no" deletes it before the
// puzzle is cut anew.
class DialogPuzzleSelect : public PuzzleSelectDialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kSaveGameIcon = "ICON_SAVEGAME";
    static constexpr const char* kFinishedIcon = "ICON_FINISHED";
    static constexpr const char* kLastIcon = "ICON_LAST";
    static constexpr const char* kSolvedSound = "SOUNDFX_SOLVED";
    static constexpr const char* kSoundSection = "defaultSection";
    static constexpr const char* kMenuSuffix = "_MENU";

    explicit DialogPuzzleSelect(ConfigNode& definition);

    // Builds the dialog for `category`, shrunk into the tile at (x, y) of that size.
    void setup(Category& category, int tileX, int tileY, int tileWidth, int tileHeight);

    void updateIcons() override;
    // The category's options on the play screen of its kind, the bookmark, and the cut.
    void startPuzzle() override;

    Category* getCategory() const { return category_; }

protected:
    void onPicked() override;
    void continueYes() override;
    void continueNo() override;
    void resetPlayScreensOnOk() override;
    void onLeave() override;

private:
    void popFinishedIcon(Sprite& icon);

    // The game data owns it.
    Category* category_ = nullptr;
};

// `node` as the challenge's puzzle selection, or null when it is of another kind.
DialogPuzzleSelect* asDialogPuzzleSelect(GameNode* node);
