/*
 * Composes the message in the constructor from two sources: the bookmark's category picks the
 * explanation by key, and the options of the current mode's play screen become lines in
 * puzzleOptionsText(). Both parts are joined for one label, while the header has a label of its
 * own. Layout runs after the texts are set, since the size of the dialog follows the explanation
 * label.
 */
#include "game/shell/dialogs/DialogStartupSettings.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/widgets/text/Label.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/app/PlayScreens.h"

JIGSAW_DEFINE_CLASS_INFO(DialogStartupSettings, DialogSpecial)

namespace {

constexpr int kExtraWidth = 80;
constexpr int kExtraHeight = 220;
constexpr int kTopY = 135;
constexpr int kButtonFromBottom = 80;

const std::u16string& text(const std::string& key) {
    return PropertyStore::getText(key);
}

} // namespace

std::u16string puzzleOptionsText(const PuzzleOptions& options, bool classic) {
    std::u16string result = text(classic ? "STARTUPSETTINGS_DIALOG_PUZZLEMODE_C"
                                         : "STARTUPSETTINGS_DIALOG_PUZZLEMODE_E");
    // Only the product reaches the format: 8 columns and 6 rows are shown as 48.
    result += formatText(text(DialogStartupSettings::kSizeFormat), {options.columns * options.rows},
                         DialogStartupSettings::kSizeLineLength);
    // Rotation is reported either way, whereas the border and the decoys get a line only when they
    // are on.
    result += text(options.rotation ? "STARTUPSETTINGS_DIALOG_ROTATION_ON"
                                    : "STARTUPSETTINGS_DIALOG_ROTATION_OFF");
    if (options.extraBorder) {
        result += text("STARTUPSETTINGS_DIALOG_EXTRABORDER_ON");
    }
    if (options.decoys) {
        result += text("STARTUPSETTINGS_DIALOG_DUMMYPIECES_ON");
    }
    return result;
}

DialogStartupSettings::DialogStartupSettings(ConfigNode& definition)
    : DialogSpecial(definition)
    , header_(findComponentOf<Label>(*this, kHeaderLabel))
    , explanation_(findComponentOf<Label>(*this, kExplanationLabel)) {
    // A challenge puzzle explains its category; a collection puzzle has none (-1).
    const PlayerProgress* progress = currentPlayerProgress();
    // Bookmark category 0 becomes 1 and reads PUZZLE_EXPLANATION_CAT1 and
    // PUZZLE_EXPLANATION_CAT1_HEADER. Both -1 and a missing player give 0, which leaves the header
    // label untouched and the explanation with the options alone.
    const int category = progress ? progress->bookmarkCategoryID + 1 : 0;
    std::u16string explanation;
    if (category > 0) {
        const std::string key = "PUZZLE_EXPLANATION_CAT" + std::to_string(category);
        if (header_) {
            header_->setText(text(key + "_HEADER"));
        }
        explanation = text(key);
    }

    // The classic screen's options in classic play, the express screen's otherwise.
    const bool classic = theGameContext && theGameContext->playMode == GameContext::kClassicPlay;
    const PuzzleScreen* screen =
        playScreenOf(classic ? GameContext::kClassicPlay : GameContext::kExpressPlay);
    // When that mode has no play screen, default options are described, so the message always has
    // its options part.
    explanation += puzzleOptionsText(screen ? screen->options : PuzzleOptions{}, classic);
    if (explanation_) {
        explanation_->setText(explanation);
    }
    layOut();
}

DialogStartupSettings::~DialogStartupSettings() = default;

void DialogStartupSettings::layOut() {
    const int textWidth = explanation_ ? explanation_->getWidth() : 0;
    const int textHeight = explanation_ ? explanation_->getHeight() : 0;
    setHeight(textHeight + kExtraHeight);
    setWidth(textWidth + kExtraWidth);
    const int height = getHeight();
    const int width = getWidth();
    // An explanation 80 high makes the dialog 300 high and puts it at y 135 - 50 = 85. No x is set
    // here.
    setY(kTopY - height / 6);
    if (Sprite* ok = findComponentOf<Sprite>(*this, kOkButton)) {
        ok->setY(height - kButtonFromBottom);
        ok->setX(width / 2 - ok->getWidth() / 2);
    }
    if (header_) {
        // The header gets the middle itself as its x, without half its width taken off as for the
        // button.
        header_->setX(width / 2);
    }
}
