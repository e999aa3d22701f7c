#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/widgets/panels/Dialog.h"
#include "game/data/GameDefinitions.h"

#include <string>
#include <vector>

class ConfigNode;
class Label;
class PlayerProgress;
class PuzzleThumbButton;
class Scene;
class Sprite;

// What the two puzzle selections share: a dialog that grows out of the tile that opened it to
// its full size, shows a thumbnail of each puzzle of the category or group, starts the one the
// player picks (asking first whether to go on with its save game) and shrinks back into its tile
// on OK. The screen keeps the dialog in its component map and sets it up afresh for every tile;
// closed through OK it stays there.
//
// The challenge's and the collection's selections derive from it; they differ in which
// thumbnails may be picked, what the icons tell, and how a picked puzzle starts.
class PuzzleSelectDialog : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kOkButton = "OK_BUTTON";
    static constexpr const char* kTitle = "TITLE";
    static constexpr const char* kBorderImage = "THUMBS_BORDER";
    static constexpr const char* kBorderSection = "categoryImages";
    static constexpr const char* kIconSection = "icons";
    // A thumbnail's picture: the puzzle's picture 200 pixels wide, cut at 125 rows and shown
    // through a window of 136 x 91 inside the thumbnail's frame.
    static constexpr int kPictureWidth = 200;
    static constexpr int kPictureHeight = 125;
    static constexpr int kWindowWidth = 136;
    static constexpr int kWindowHeight = 91;
    static constexpr int kWindowX = 12;
    static constexpr int kWindowY = 15;
    // Where the open dialog stands, and how long it takes to grow and to shrink.
    static constexpr int kOpenX = 70;
    static constexpr int kOpenY = 70;
    static constexpr int kGrowMs = 300;
    static constexpr int kResumeGrowMs = 1;

    explicit PuzzleSelectDialog(ConfigNode& definition);
    ~PuzzleSelectDialog() override;

    // Grows out of its tile; the thumbnails take no input meanwhile.
    bool enter() override;
    // Forgets the thumbnails and the section of the category or group.
    void leave() override;

    // The thumbnail callback (the user data is the dialog): picks that thumbnail's puzzle.
    static void pickPuzzle(void* dialog, Sprite* thumbnail);
    // The continue question's yes and no.
    static void onContinueYes(void* dialog, Sprite* button);
    static void onContinueNo(void* dialog, Sprite* button);
    // OK: the dialog shrinks into its tile and leaves the scene.
    static void onOk(void* dialog, Sprite* button);
    // The end of the growth: the thumbnails hear the player, OK shows, the icons are set.
    static void onOpened(void* dialog, GameNode* target);

    // The state icons and tooltips of the thumbnails, from the current player's progress.
    virtual void updateIcons() = 0;
    // Starts the puzzle picked last on its play screen.
    virtual void startPuzzle() = 0;

    // Picks the thumbnail at `index`; nothing for an index there is no thumbnail at.
    void pick(int index);

    const std::vector<Holder<PuzzleThumbButton>>& getThumbnails() const { return thumbnails_; }
    const std::vector<Holder<Sprite>>& getPictures() const { return pictures_; }
    Puzzle* getSelectedPuzzle() const { return selected_; }
    const Rect& getTileRect() const { return tileRect_; }
    Label* getTitle() const { return title_; }

    // Set by the challenge screen when it opens the dialog: whether the category was finished
    // then. Only that screen reads it, to see a category finished since.
    bool categoryFinished = false;
    // Set by the title screen when it goes on with the bookmarked puzzle: the dialog grows at
    // once and the pick asks nothing. Every pick clears it.
    bool resume = false;

protected:
    // Rebuilds the dialog for a category or group: its title, its background (from the
    // section "category<number>"), one thumbnail per puzzle (enabled or not) with its picture,
    // and the dialog drawn shrunk into the tile.
    void setupFor(const std::u16string& title, const std::string& background, int sectionNumber,
                  const PuzzleList& puzzles, int tileX, int tileY, int tileWidth, int tileHeight,
                  bool thumbnailsEnabled);

    // What a pick does once the puzzle is chosen: start, ask or open the options.
    virtual void onPicked() = 0;
    virtual void continueYes() = 0;
    virtual void continueNo() = 0;
    // The play screens OK takes the prepared puzzle off.
    virtual void resetPlayScreensOnOk() = 0;
    // What leaving does besides forgetting the thumbnails.
    virtual void onLeave() = 0;

    // Asks on the current scene whether to go on with the picked puzzle's save game.
    void askToContinue();
    // The continue question, closed (it slides out).
    static void closeContinueQuestion();
    // Whether a pick is out of place now: a cut under way, a question or the options on screen.
    static bool isBusy();
    // The icon `name` of the icon section, as it is loaded now.
    static PixelBuffer* icon(const char* name);
    // The puzzle of a thumbnail, by the thumbnail's place.
    const Puzzle* puzzleAt(std::size_t index) const;

    void forgetSelectedPuzzle() { selected_ = nullptr; }

private:
    int animationMs() const { return resume ? kResumeGrowMs : kGrowMs; }
    void addThumbnail(Puzzle& puzzle, PixelBuffer* border, bool enabled);
    void clearThumbnails();

    // The puzzles of the category or group shown; the game data owns them.
    const PuzzleList* puzzles_ = nullptr;
    std::vector<Holder<PuzzleThumbButton>> thumbnails_;
    std::vector<Holder<Sprite>> pictures_;
    Puzzle* selected_ = nullptr;
    Label* title_ = nullptr;
    Rect tileRect_;
    // The section of the shown category or group's background, for leaving; 0 for none.
    int sectionNumber_ = 0;
};

// The section of the background of the category or group numbered `number` (from 1).
std::string selectionSection(int number);
