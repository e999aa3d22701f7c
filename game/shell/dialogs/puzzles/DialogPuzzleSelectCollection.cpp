/*
 * Runs the puzzle choice of one collection group, where the player's challenge progress decides
 * which thumbnails are open. A pick leads to the question about a save game, to the options dialog
 * or straight to startPuzzle. startPuzzle is reached in two ways, told apart by the play mode: the
 * options dialog sets the mode beforehand, while a continued puzzle arrives with none and takes it
 * from the save header. It then prepares the screen of that mode, saves the bookmark and starts
 * the cut.
 */
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/CollectionScreen.h"

JIGSAW_DEFINE_CLASS_INFO(DialogPuzzleSelectCollection, PuzzleSelectDialog)

namespace {

// An index outside the array gives the value type's zero value: false for a flag, 0 for a count. A
// puzzle the progress has no entry for is therefore closed and counts as never played.
template <typename Array>
auto valueAt(const Array& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size()
               ? values[static_cast<std::size_t>(index)]
               : typename Array::value_type{};
}

} // namespace

DialogPuzzleSelectCollection* asDialogPuzzleSelectCollection(GameNode* node) {
    return isKindOf<DialogPuzzleSelectCollection>(node)
               ? static_cast<DialogPuzzleSelectCollection*>(node)
               : nullptr;
}

DialogPuzzleSelectCollection::DialogPuzzleSelectCollection(ConfigNode& definition)
    : PuzzleSelectDialog(definition) {}

// The final false is where this differs from the challenge dialog, which passes true: the
// thumbnails start out closed and enter opens them.
void DialogPuzzleSelectCollection::setup(CollectionGroup& group, int tileX, int tileY,
                                         int tileWidth, int tileHeight) {
    group_ = &group;
    setupFor(group.screenName, group.selectBackgroundFile, group.collectionGroupID + 1,
             group.puzzles, tileX, tileY, tileWidth, tileHeight, false);
}

// The order matters: updateIcons skips disabled thumbnails, so the buttons must be enabled first
// or newly opened puzzles would show no icons. Without a progress the buttons keep the state they
// had, and updateIcons only removes overlays.
bool DialogPuzzleSelectCollection::enter() {
    if (const PlayerProgress* progress = currentPlayerProgress()) {
        for (std::size_t i = 0; i < getThumbnails().size(); ++i) {
            const Puzzle* puzzle = puzzleAt(i);
            // A collection puzzle opens with the challenge puzzle of its number.
            const bool open = progress->allLevelsUnlocked ||
                              (puzzle && valueAt(progress->puzzlesFinished, puzzle->puzzleID));
            getThumbnails()[i]->setButtonEnabled(open);
        }
    }
    updateIcons();
    return PuzzleSelectDialog::enter();
}

void DialogPuzzleSelectCollection::updateIcons() {
    const PlayerProgress* progress = currentPlayerProgress();
    GlyphSet* font = findFontResource(kNumbersFont, kFontSection);
    for (std::size_t i = 0; i < getThumbnails().size(); ++i) {
        PuzzleThumbButton& thumbnail = *getThumbnails()[i];
        const Puzzle* puzzle = puzzleAt(i);
        // Every showing makes the count anew.
        for (const char* name : {"savegame", "last", "puzzlessolved"}) {
            thumbnail.removeOverlay(name);
        }
        if (!thumbnail.isButtonEnabled() || !puzzle || !progress) {
            continue;
        }
        // The count appears twice, as the number on the thumbnail and inside the tooltip. A puzzle
        // never finished shows 0.
        const int count = valueAt(progress->numCollectionPuzzlePlayed, puzzle->puzzleID);
        if (Label* number =
                thumbnail.addTextOverlay("puzzlessolved", 45, -10, icon(kNumbersIcon), font)) {
            number->setText(formatText(u"%i", {count}, kTooltipLength));
        }
        const std::u16string solved =
            formatText(PropertyStore::getText("CAT_PUZZLE_SOLVED"), {count}, kTooltipLength);
        thumbnail.setTooltip(solved);
        if (playscreens::saveGameExists(*puzzle)) {
            thumbnail.addOverlay("savegame", 90, -10, icon(kSaveGameIcon), 1, 0);
            thumbnail.setTooltip(solved + u"\n\n" + PropertyStore::getText("CAT_PUZZLE_SAVE"));
        }
        // This tooltip replaces the one for the save game when both apply, though both icons stay.
        // Each text is built from `solved`, so the count is not lost.
        if (progress->lastCollectionPuzzlePlayed == puzzle->puzzleID) {
            thumbnail.addOverlay("last", -2, -10, icon(kLastIcon), 1, 0);
            thumbnail.setTooltip(solved + u"\n\n" + PropertyStore::getText("CAT_PUZZLE_LAST"));
        }
    }
}

// The puzzle is put on the classic screen before the options open, whatever style is chosen later,
// because PuzzleConfigDialog uses that screen to load the picture and count the pieces. With
// `resume` set, only a puzzle with a save game starts; for one without, nothing happens.
void DialogPuzzleSelectCollection::onPicked() {
    Puzzle* puzzle = getSelectedPuzzle();
    if (PuzzleScreen* classic = playscreens::classic()) {
        classic->puzzle = puzzle;
    }
    const bool saved = puzzle && playscreens::saveGameExists(*puzzle);
    if (resume) {
        if (saved) {
            startPuzzle();
        }
    } else if (saved) {
        askToContinue();
    } else {
        openPuzzleOptions();
    }
}

void DialogPuzzleSelectCollection::continueYes() {
    closeContinueQuestion();
    startPuzzle();
}

// Unlike in the challenge, "no" does not start the puzzle: the options come next, and their START
// calls startPuzzle.
void DialogPuzzleSelectCollection::continueNo() {
    if (PuzzleScreen* classic = playscreens::classic()) {
        classic->deleteSaveGame(getSelectedPuzzle());
    }
    closeContinueQuestion();
    openPuzzleOptions();
}

void DialogPuzzleSelectCollection::openPuzzleOptions() {
    Scene* scene = currentScene();
    Puzzle* puzzle = getSelectedPuzzle();
    auto* options =
        scene ? getOrCreateDialog<PuzzleConfigDialog>(*scene, PuzzleConfigDialog::kDefinition)
              : nullptr;
    // Without a current scene, an options dialog or a picked puzzle, nothing opens. The dialog is
    // filled before it is added to the scene, so that it never appears with the choices of an
    // earlier puzzle.
    if (!options || !puzzle) {
        return;
    }
    options->setupForPuzzle(*puzzle, *this);
    scene->addComponent(options);
}

void DialogPuzzleSelectCollection::startPuzzle() {
    Puzzle* puzzle = getSelectedPuzzle();
    CollectionGroup* group = group_;
    if (!puzzle || !group || playscreens::isCutUnderWay()) {
        return;
    }
    // Continued: the save game says how the puzzle is played. One the game cannot continue
    // starts afresh, through the options.
    if (playscreens::playMode() == GameContext::kNotPlaying &&
        !playscreens::readSaveHeader(*puzzle)) {
        openPuzzleOptions();
        return;
    }
    // The play mode is asked for again here because readSaveHeader may just have changed it.
    PuzzleScreen* screen = playscreens::ofPlayMode(playscreens::playMode());
    if (!screen) {
        return;
    }
    screen->boardOffsetX = group->offsetX;
    screen->boardOffsetY = group->offsetY;
    screen->loadBackground();
    screen->puzzle = puzzle;
    // The piece size comes from the options dialog or the save header, so it is already in the
    // screen's options when setGridFromPieceSize reads it.
    screen->startPuzzle();
    screen->setGridFromPieceSize();
    if (playscreens::playMode() == GameContext::kClassicPlay) {
        playscreens::giveDrawers(*screen);
    }
    // A continued puzzle has no options dialog on the scene, hence the test before closing it.
    if (Scene* scene = currentScene();
        scene && scene->isComponentAdded(PuzzleConfigDialog::kDefinition)) {
        DialogVantry::close(scene->getComponent(PuzzleConfigDialog::kDefinition));
    }
    // The category ID becomes -1 so that the bookmark points to this group alone.
    if (PlayerProgress* progress = currentPlayerProgress()) {
        progress->bookmarkCollectionGroupID = group->collectionGroupID;
        progress->bookmarkCategoryID = -1;
        progress->bookmarkGameMode = PlayerProgress::kCollectionMode;
        saveProgress(*PlayerManager::get());
    }
    playscreens::startCut(*screen);
}

// The options dialog works on the classic screen even when express is chosen, so both screens may
// hold a puzzle and both are reset.
void DialogPuzzleSelectCollection::resetPlayScreensOnOk() {
    playscreens::reset(playscreens::classic());
    playscreens::reset(playscreens::express());
}

void DialogPuzzleSelectCollection::onLeave() {
    SceneManager* manager = SceneManager::get();
    auto* screen = manager ? manager->getScene(CollectionScreen::kName) : nullptr;
    if (isKindOf<CollectionScreen>(screen)) {
        static_cast<CollectionScreen*>(screen)->updateTiles();
    }
}
