#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/shell/dialogs/DialogYesNo.h"

class PlayerProgress;
class Puzzle;
class Sprite;

// The question whether to go on with the puzzle the player left last: it shows that puzzle's
// bookmark, read from the current player's progress when the dialog is made: the picture, the
// game mode, the category and when the game was left.
//
// A bookmark of no game mode leaves every component as its definition made it. A category or
// puzzle the game does not have (any index out of range counts as none) shows no category or
// no picture; a picture that did not load shows none. The date shows "----------" when empty.
class DialogContinue : public DialogYesNo {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinition = "DIALOGBOOKMARK";
    static constexpr const char* kPictureSprite = "IMAGE_SPRITE";
    static constexpr const char* kGameModeLabel = "GAMEMODE_LABEL";
    static constexpr const char* kCategoryLabel = "CATEGORY_LABEL";
    static constexpr const char* kDateLabel = "DATETIME_LABEL";
    static constexpr const char* kPictureSection = "manual";
    static constexpr const char16_t* kNoDate = u"----------";

    // The picture is shown scaled to this width, through a window of this size at the
    // picture sprite's defined place.
    static constexpr int kPictureWidth = 200;
    static constexpr int kWindowWidth = 180;
    static constexpr int kWindowHeight = 118;

    explicit DialogContinue(ConfigNode& definition);
    ~DialogContinue() override;

    Sprite* getPictureSprite() const { return picture_.get(); }

private:
    void showBookmark(const PlayerProgress& progress);
    void showPicture(const Puzzle& puzzle);

    Holder<Sprite> picture_;
};

// `picture` scaled to `width` pixels wide (the height in proportion, cut toward zero) on an
// opaque buffer of that size; none for a picture without pixels (one that failed to load) or
// one that would come out less than a pixel high.
Holder<MemoryBuffer32> makeWidthScaledCopy(PixelBuffer& picture, int width);
