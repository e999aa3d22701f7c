/*
 * Runs the puzzle choice of one challenge category, from the icons on its thumbnails to the start
 * of the cut. setup ties the dialog to a category, and a pick then reaches startPuzzle directly or
 * by way of the question about a save game. startPuzzle copies the category's options to the
 * classic or express screen, saves the bookmark and hands the screen to playscreens::startCut. The
 * selected puzzle is shared state: the pick, the answers to the question and the icon pop all read
 * it, and onLeave forgets it.
 */
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "game/shell/screens/ChallengeScreen.h"

JIGSAW_DEFINE_CLASS_INFO(DialogPuzzleSelect, PuzzleSelectDialog)

namespace {

// The finished icon's pop: after a pause it overshoots, undershoots and settles.
constexpr int kPopPauseMs = 250;
constexpr int kPopGrowMs = 220;
constexpr int kPopShrinkMs = 130;
constexpr int kPopSettleMs = 100;

// An index outside the array, negative or past its end, counts as a flag that is not set, so a
// puzzle number without an entry in the progress simply shows as unfinished.
bool flagAt(const auto& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)];
}

// Returns null when there is no resource manager or when the loaded object is not a pixel buffer.
// startPuzzle passes such a null on to setBackground.
PixelBuffer* loadManual(const std::string& name) {
    ResourceManager* resources = ResourceManager::get();
    Object* loaded =
        resources ? resources->loadResource(name, PuzzleScreen::kManualSection) : nullptr;
    return isKindOf<PixelBuffer>(loaded) ? static_cast<PixelBuffer*>(loaded) : nullptr;
}

void playSolvedSound(void*, GameNode*) {
    playWidgetSound(DialogPuzzleSelect::kSolvedSound, DialogPuzzleSelect::kSoundSection);
}

// Returns the action it was given, so that the flag can be set inside the runAction call.
Action* blocking(Action* action) {
    action->setBlocking(true);
    return action;
}

} // namespace

DialogPuzzleSelect* asDialogPuzzleSelect(GameNode* node) {
    return isKindOf<DialogPuzzleSelect>(node) ? static_cast<DialogPuzzleSelect*>(node) : nullptr;
}

DialogPuzzleSelect::DialogPuzzleSelect(ConfigNode& definition)
    : PuzzleSelectDialog(definition) {}

void DialogPuzzleSelect::setup(Category& category, int tileX, int tileY, int tileWidth,
                               int tileHeight) {
    category_ = &category;
    setupFor(category.screenName, category.selectBackgroundFile, category.categoryID + 1,
             category.puzzles, tileX, tileY, tileWidth, tileHeight, true);
}

void DialogPuzzleSelect::updateIcons() {
    const PlayerProgress* progress = currentPlayerProgress();
    const Puzzle* selected = getSelectedPuzzle();
    const std::u16string& copyright = PropertyStore::getText("TOOLTIP_COPYRIGHT");
    for (std::size_t i = 0; i < getThumbnails().size(); ++i) {
        PuzzleThumbButton& thumbnail = *getThumbnails()[i];
        const Puzzle* puzzle = puzzleAt(i);
        // The old icons go first, before the check below can skip a thumbnail. Otherwise repeated
        // calls would stack overlays, and a disabled thumbnail would keep those of an earlier
        // state.
        for (const char* name : {"savegame", "last", "finished"}) {
            thumbnail.removeOverlay(name);
        }
        if (!thumbnail.isButtonEnabled() || !puzzle || !progress) {
            continue;
        }
        thumbnail.setTooltip(copyright);
        // Each later setTooltip replaces the text before it, while the overlays add up. A puzzle
        // with a save game that is also finished thus carries both icons and the finished text.
        // The icon for the last one played is left out on a finished puzzle.
        if (playscreens::saveGameExists(*puzzle)) {
            thumbnail.addOverlay("savegame", 45, 0, icon(kSaveGameIcon), 1, 0);
            thumbnail.setTooltip(PropertyStore::getText("TOOLTIP_SAVEGAME") + copyright);
        }
        if (flagAt(progress->puzzlesFinished, puzzle->puzzleID)) {
            Sprite* finished = thumbnail.addOverlay("finished", 80, 45, icon(kFinishedIcon), 1, 0);
            thumbnail.setTooltip(PropertyStore::getText("TOOLTIP_OPGELOST") + copyright);
            // Back from finishing it: the icon pops.
            if (selected && selected->puzzleID == puzzle->puzzleID) {
                popFinishedIcon(*finished);
            }
        } else if (progress->lastChallengePuzzlePlayed == puzzle->puzzleID) {
            thumbnail.addOverlay("last", -2, 0, icon(kLastIcon), 1, 0);
            thumbnail.setTooltip(PropertyStore::getText("TOOLTIP_LAST_PLAYED") + copyright);
        }
    }
}

// The true size is read before the display size is set to 0, because the steps are computed from
// it. For a 40 by 40 icon the three resizes end at 50, then 35, then 40, so the last one must end
// at exactly w and h. The resizes are blocking so that they run one after another, and the sound
// is queued behind them.
void DialogPuzzleSelect::popFinishedIcon(Sprite& finished) {
    const int w = finished.getWidth();
    const int h = finished.getHeight();
    finished.setSmoothRotateScale(true);
    finished.setDisplayWidth(0);
    finished.setDisplayHeight(0);
    finished.runAction(new WaitAction(kPopPauseMs));
    finished.runAction(blocking(new ResizeAction(0, 0, w + 10, h + 10, kPopGrowMs)));
    finished.runAction(blocking(new ResizeAction(w + 18, h + 18, w - 5, h - 5, kPopShrinkMs)));
    finished.runAction(blocking(new ResizeAction(w - 10, h - 10, w, h, kPopSettleMs)));
    finished.runAction(new CallbackAction(nullptr, &playSolvedSound));
}

// With `resume` set the question is skipped and the puzzle starts at once, even when a save game
// exists.
void DialogPuzzleSelect::onPicked() {
    const Puzzle* puzzle = getSelectedPuzzle();
    if (!resume && puzzle && playscreens::saveGameExists(*puzzle)) {
        askToContinue();
    } else {
        startPuzzle();
    }
}

void DialogPuzzleSelect::continueYes() {
    startPuzzle();
    closeContinueQuestion();
}

// The classic screen deletes the save game for express categories too. The deletion has to come
// before startPuzzle, which would otherwise start with the old save game still there.
void DialogPuzzleSelect::continueNo() {
    if (PuzzleScreen* classic = playscreens::classic()) {
        classic->deleteSaveGame(getSelectedPuzzle());
    }
    closeContinueQuestion();
    startPuzzle();
}

void DialogPuzzleSelect::startPuzzle() {
    Puzzle* puzzle = getSelectedPuzzle();
    Category* category = category_;
    // A cut that is already running blocks a second start, for instance from a quick second click.
    if (!puzzle || !category || playscreens::isCutUnderWay()) {
        return;
    }
    PixelBuffer* background = loadManual(category->backgroundFile);
    // The menu's picture is found by name: a background file "A" has its menu picture in "A_MENU".
    PixelBuffer* menuBackground = loadManual(category->backgroundFile + kMenuSuffix);
    PuzzleScreen* screen = category->isClassic() ? playscreens::classic() : playscreens::express();
    if (!screen) {
        return;
    }
    // The options have to be complete before setGridFromPieceSize, which works out the grid from
    // options.pieceSize. A value left out here would keep what the previous puzzle on this shared
    // screen used.
    screen->puzzle = puzzle;
    screen->setBackground(background, menuBackground, category->offsetX, category->offsetY);
    // The first category's table is the default background (-1).
    PuzzleOptions& options = screen->options;
    options.backgroundIndex = category->categoryID - 1;
    options.decoys = category->dummyPieces;
    options.extraBorder = category->extraBorder;
    options.pieceShape = category->pieceShape;
    options.pieceSize = category->pieceSize;
    options.rotation = category->rotation;
    screen->startPuzzle();
    screen->setGridFromPieceSize();
    if (category->isClassic()) {
        playscreens::giveDrawers(*screen);
    }
    // One of the two bookmark IDs is set and the other becomes -1, so the bookmark names either a
    // challenge category or a collection group. The collection's startPuzzle does the reverse.
    if (PlayerProgress* progress = currentPlayerProgress()) {
        progress->bookmarkCategoryID = category->categoryID;
        progress->bookmarkCollectionGroupID = -1;
        progress->bookmarkGameMode = PlayerProgress::kChallengeMode;
        saveProgress(*PlayerManager::get());
    }
    playscreens::startCut(*screen);
}

// Only the screen of the current play mode is reset. When nothing is being played, neither branch
// applies and both screens stay as they are.
void DialogPuzzleSelect::resetPlayScreensOnOk() {
    const int mode = playscreens::playMode();
    if (mode == GameContext::kClassicPlay) {
        playscreens::reset(playscreens::classic());
    } else if (mode == GameContext::kExpressPlay) {
        playscreens::reset(playscreens::express());
    }
}

void DialogPuzzleSelect::onLeave() {
    // updateIcons pops the finished icon of the selected puzzle, so a selection kept past this
    // point could make it pop again at the next showing.
    forgetSelectedPuzzle();
    SceneManager* manager = SceneManager::get();
    auto* screen = manager ? manager->getScene(ChallengeScreen::kName) : nullptr;
    if (isKindOf<ChallengeScreen>(screen)) {
        static_cast<ChallengeScreen*>(screen)->updateTiles();
    }
}
