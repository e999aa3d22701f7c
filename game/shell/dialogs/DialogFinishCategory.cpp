/*
 * Builds the finished-category message once, in the constructor: the number of the last challenge
 * puzzle and the unlocked levels give text keys, the property store turns each key into a text,
 * and the joined texts go into the label. Layout must come last, because the dialog takes its size
 * from the label once the text is in it. Without a current player the text is empty, but the
 * dialog is still laid out.
 */
#include "game/shell/dialogs/DialogFinishCategory.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/widgets/text/Label.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/shell/app/CurrentProgress.h"

JIGSAW_DEFINE_CLASS_INFO(DialogFinishCategory, DialogSpecial)

namespace {

constexpr int kScreenWidth = 800;
// Room around the text for the frame, the title and the OK button.
constexpr int kExtraWidth = 80;
constexpr int kExtraHeight = 210;
constexpr int kTopY = 150;
constexpr int kButtonFromBottom = 80;

// The level whose opening the message tells of, after the 1-based category `category`; 0 for
// none.
int nextLevelOf(int category) {
    if (category == 2 || category == 3) {
        return 2;
    }
    if (category >= 4 && category <= 6) {
        return 3;
    }
    if (category == 7 || category == 8) {
        return 4;
    }
    return 0;
}

} // namespace

std::vector<std::string>
finishedCategoryTextKeys(int lastChallengePuzzlePlayed,
                         const std::array<bool, gamedata::kLevelCount>& levelsUnlocked) {
    // Integer division puts puzzles 0 to kPuzzlesPerGroup - 1 in category 1 and the next group in
    // category 2.
    const int category = lastChallengePuzzlePlayed / gamedata::kPuzzlesPerGroup + 1;
    std::vector<std::string> keys;
    if (category <= 0) {
        return keys;
    }
    keys.push_back("CATEGORY_FINISHED_CAT" + std::to_string(category));
    // Category 5 leads to level 3, so levelsUnlocked[3] decides between LEVEL_FINISHED_LEV3 and
    // LEVEL_NOTFINISHED_LEV3. The array is indexed by the level number itself and must therefore
    // reach index 4. Level 0 adds no second key.
    if (const int level = nextLevelOf(category)) {
        const std::string number = std::to_string(level);
        keys.push_back(levelsUnlocked[static_cast<std::size_t>(level)]
                           ? "LEVEL_FINISHED_LEV" + number
                           : "LEVEL_NOTFINISHED_LEV" + number);
    }
    return keys;
}

DialogFinishCategory::DialogFinishCategory(ConfigNode& definition)
    : DialogSpecial(definition)
    , text_(findComponentOf<Label>(*this, kTextLabel)) {
    std::u16string text;
    if (const PlayerProgress* progress = currentPlayerProgress()) {
        for (const std::string& key : finishedCategoryTextKeys(progress->lastChallengePuzzlePlayed,
                                                               progress->levelsUnlocked)) {
            text += PropertyStore::getText(key);
        }
    }
    if (text_) {
        text_->setText(text);
    }
    layOut();
}

DialogFinishCategory::~DialogFinishCategory() = default;

void DialogFinishCategory::layOut() {
    const int textWidth = text_ ? text_->getWidth() : 0;
    const int textHeight = text_ ? text_->getHeight() : 0;
    setHeight(textHeight + kExtraHeight);
    setWidth(textWidth + kExtraWidth);
    const int height = getHeight();
    const int width = getWidth();
    // A taller dialog starts higher: a text 90 high gives a height of 300 and a y of 150 - 50 =
    // 100.
    setY(kTopY - height / 6);
    setX((kScreenWidth - width) / 2);
    if (Sprite* ok = findComponentOf<Sprite>(*this, kOkButton)) {
        ok->setY(height - kButtonFromBottom);
        ok->setX(width / 2 - ok->getWidth() / 2);
    }
    if (Sprite* title = findComponentOf<Sprite>(*this, kTitle)) {
        title->setX(width / 2);
    }
}
