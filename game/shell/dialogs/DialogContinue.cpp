/*
 * Fills a yes/no dialog with the puzzle the player left off at: mode, category, picture and date.
 * The constructor looks up the picture sprite and, if there is player progress, passes it to
 * showBookmark. That picks the group and puzzle by the bookmarked mode and has showPicture scale
 * the image and cut it to the window. What cannot be found is skipped, and the dialog keeps what
 * its definition gave it there.
 */
#include "game/shell/dialogs/DialogContinue.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/Rounding.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/shell/app/CurrentProgress.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(DialogContinue, DialogYesNo)

namespace {

// A dialog whose definition lacks the label is left as it is.
void setLabelText(const Panel& dialog, const char* name, const std::u16string& text) {
    if (Label* label = findComponentOf<Label>(dialog, name)) {
        label->setText(text);
    }
}

// The element at `index`, or null for any index the list does not have.
template <typename List>
auto* elementAt(const List& list, int index) {
    using Element = decltype(list.front().get());
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        // The cast gives both returns the same pointer type, which the deduced return type
        // requires.
        return static_cast<Element>(nullptr);
    }
    return list[static_cast<std::size_t>(index)].get();
}

} // namespace

DialogContinue::DialogContinue(ConfigNode& definition)
    : DialogYesNo(definition) {
    // Has to come before showBookmark, which draws into this sprite.
    picture_ = findComponentOf<Sprite>(*this, kPictureSprite);
    if (const PlayerProgress* progress = currentPlayerProgress()) {
        showBookmark(*progress);
    }
}

DialogContinue::~DialogContinue() = default;

void DialogContinue::showBookmark(const PlayerProgress& progress) {
    int groupIndex = -1;
    int puzzleIndex = -1;
    if (progress.bookmarkGameMode == PlayerProgress::kChallengeMode) {
        groupIndex = progress.bookmarkCategoryID;
        puzzleIndex = progress.bookmarkPuzzleIDChallenge;
        setLabelText(*this, kGameModeLabel, PropertyStore::getText("CHALLENGE_NAME"));
    } else if (progress.bookmarkGameMode == PlayerProgress::kCollectionMode) {
        groupIndex = progress.bookmarkCollectionGroupID;
        puzzleIndex = progress.bookmarkPuzzleIDCollection;
        setLabelText(*this, kGameModeLabel, PropertyStore::getText("COLLECTION_NAME"));
    } else {
        // An unknown mode leaves every label alone, the date included.
        return;
    }

    // The collection's groups stand for the challenge categories of the same index, in both
    // modes. A puzzle id counts within its group of five.
    const Collection* collection = findCollection();
    const CollectionGroup* group =
        collection ? elementAt(collection->collectionGroups, groupIndex) : nullptr;
    if (group) {
        setLabelText(*this, kCategoryLabel, group->screenName);
        // With five puzzles to a group, id 12 is the puzzle at place 2. A negative id means no
        // puzzle and is sorted out before the remainder is taken.
        const Puzzle* puzzle =
            puzzleIndex < 0 ? nullptr
                            : elementAt(group->puzzles, puzzleIndex % gamedata::kPuzzlesPerGroup);
        if (puzzle) {
            showPicture(*puzzle);
        }
    }
    // Reached without a group or puzzle too, so the date shows even when the picture cannot.
    const std::u16string& date = progress.bookmarkSystemDateTime;
    setLabelText(*this, kDateLabel, date.empty() ? std::u16string(kNoDate) : date);
}

void DialogContinue::showPicture(const Puzzle& puzzle) {
    ResourceManager* resources = ResourceManager::get();
    Object* loaded =
        resources ? resources->loadResource(puzzle.imageFile, kPictureSection) : nullptr;
    // The kind check is what makes the static_cast below valid.
    if (!picture_ || !isKindOf<PixelBuffer>(loaded)) {
        return;
    }
    const Holder<MemoryBuffer32> scaled =
        makeWidthScaledCopy(*static_cast<PixelBuffer*>(loaded), kPictureWidth);
    if (!scaled) {
        return;
    }
    // Centred on the window at the sprite's defined place, and cut to it.
    const int windowX = picture_->getX();
    const int windowY = picture_->getY();
    picture_->setImage(scaled.get());
    // Half the surplus goes to each side: a copy 20 pixels higher than the window moves up by 10
    // and loses 10 at the top and 10 at the bottom. A smaller copy gives a negative offset and
    // moves inwards.
    const int dx = roundToInt(static_cast<float>(scaled->getWidth() - kWindowWidth) * 0.5f);
    const int dy = roundToInt(static_cast<float>(scaled->getHeight() - kWindowHeight) * 0.5f);
    picture_->setX(windowX - dx);
    picture_->setY(windowY - dy);
    picture_->setClipRect(windowX, windowY, kWindowWidth, kWindowHeight);
}

Holder<MemoryBuffer32> makeWidthScaledCopy(PixelBuffer& picture, int width) {
    // Keeps the division below from meeting a zero width; the caller gets an empty holder.
    if (picture.getWidth() <= 0 || picture.getHeight() <= 0 || width <= 0) {
        return {};
    }
    const float scale = static_cast<float>(width) / static_cast<float>(picture.getWidth());
    // Keeps the proportions and drops the fraction: 800 by 600 at width 200 has scale 0.25 and
    // height 150. A very flat picture, such as 1000 by 3 at width 100, comes to height 0 and gives
    // no copy.
    const int height = static_cast<int>(static_cast<float>(picture.getHeight()) * scale);
    Holder<MemoryBuffer32> copy(height > 0 ? createBuffer32(width, height) : nullptr);
    if (!copy) {
        return {};
    }
    // Opaque everywhere, also where the scaled picture leaves an edge pixel untouched.
    for (int y = 0; y < height; ++y) {
        std::fill_n(copy->row(y), width, 0xFF000000u);
    }
    Holder<Painter> painter(copy->createPainter());
    // Without a painter the copy is still returned, plain black.
    if (painter) {
        painter->blitRotatedSmooth(&picture, 0.0f, scale, 0, 0, 0, 0);
    }
    return copy;
}
