/*
 * Runs an express puzzle from setup to finish: builds its nodes, judges completion, describes the
 * game for saving, and handles pauses and the end. The background comes first, since startPuzzle
 * hangs the table layer and the hand under that sprite and skips them without it. Progress lives
 * in placedPieces_, rowPieces_ and hints_, which the completion test, the save game and the menu
 * buttons read. They are cleared together, both at the start of a puzzle and on reset, so a save
 * has to be written before either.
 */
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"

#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/express/SectionLoading.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "game/jigsaw/screens/DisplaySize.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/SelectionRect.h"
#include "game/jigsaw/widgets/ToolbarClock.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(ExpressPuzzleScreen, PuzzleScreen)

namespace {

// Null without a manager, without a current player, or when the player is of another class.
VantryPlayer* currentPlayer() {
    PlayerManager* manager = PlayerManager::get();
    Player* player = manager ? manager->getCurrentPlayer() : nullptr;
    return isKindOf<VantryPlayer>(player) ? static_cast<VantryPlayer*>(player) : nullptr;
}

constexpr const char* kHandSection = "defaultSection";

} // namespace

ExpressPuzzleScreen::ExpressPuzzleScreen() = default;

ExpressPuzzleScreen::~ExpressPuzzleScreen() = default;

// --- The screen's life ----------------------------------------------------------------------

void ExpressPuzzleScreen::update(int elapsedMs) {
    PuzzleScreen::update(elapsedMs);
    pressTimer_.update(elapsedMs);
}

bool ExpressPuzzleScreen::enter() {
    PuzzleScreen::enter();
    VantryPlayer* player = currentPlayer();
    PlayerProgress* progress = player ? player->getProgress() : nullptr;
    if (progress && progress->firstTimePuzzleExpress) {
        progress->firstTimePuzzleExpress = false;
        player->setModified();
        // The manager needs no test here: progress was reached through it. Saving at once keeps
        // the first-time flag off even if the puzzle is abandoned.
        PlayerManager::get()->savePlayers();
    }
    return true;
}

void ExpressPuzzleScreen::leave() {
    PuzzleScreen::leave();
    resetPuzzle();
}

void ExpressPuzzleScreen::resetExpressState() {
    placedPieces_.clear();
    rowPieces_.clear();
    hints_.reset();
    // A fresh timer keeps a press begun in the old puzzle from counting in the new one.
    pressTimer_ = express::PressTimer{};
    pickX_ = pickY_ = 0;
    showingPicture_ = false;
    // The sprite is unlinked before its holder lets go, as the parent would otherwise go on
    // showing it.
    if (hintSprite_ && hintSprite_->getParent()) {
        hintSprite_->unlink();
    }
    hintSprite_.reset();
    if (leftHand_ && leftHand_->getParent()) {
        leftHand_->unlink();
    }
    leftHand_.reset();
}

void ExpressPuzzleScreen::startPuzzle() {
    if (theGameContext) {
        theGameContext->playMode = GameContext::kExpressPlay;
    }
    // Input stays blocked until the last line, so no press reaches a half-built table.
    inputBlocked = true;
    resetExpressState();

    if (backgroundSprite && backgroundSprite->getParent() != getRootNode()) {
        getRootNode()->addChild(backgroundSprite.get());
    }
    // The menu and the background can outlive a puzzle, so each is added only if it is not already
    // in place.
    if (gameMenu && !containsComponent(gameMenu.get())) {
        addComponent(gameMenu.get());
    }
    tableLayer = new GameNode();
    if (backgroundSprite) {
        backgroundSprite->addChild(tableLayer.get());
    }
    selectionRect = new SelectionRect();
    getRootNode()->addChild(selectionRect.get());
    leftHand_ = new Sprite(0, 0, loadImageNow(kHandImage, kHandSection));
    if (backgroundSprite) {
        backgroundSprite->addChild(leftHand_.get());
    }

    // The picture has to be loaded before the board can be centred by its width below.
    loadMaskAndPicture();
    toolbarClock = new ToolbarClock(kClockX, kClockY);
    if (gameMenu) {
        gameMenu->addChild(toolbarClock.get());
    }

    const int pictureWidth = pictureSprite ? pictureSprite->getWidth() : 0;
    // Centres the picture: on a display 1024 wide, one of 640 starts at 192. Without a picture the
    // width counts as 0.
    boardOffsetX = (displayWidth() - pictureWidth) / 2;
    boardOffsetY = kBoardOffsetY;
    if (pictureSprite) {
        pictureSprite->setX(boardOffsetX);
        pictureSprite->setY(boardOffsetY);
    }
    parkHand();
    PlayerManager* players = PlayerManager::get();
    // The path stays empty without a player manager or a puzzle.
    saveGamePath =
        players && puzzle ? currentSaveGameFilePath(*players, puzzle->dataFile) : std::string();
    inputBlocked = false;
}

void ExpressPuzzleScreen::setBackground(PixelBuffer* image, PixelBuffer* menuImage, int /*offsetX*/,
                                        int /*offsetY*/) {
    // The sprite is made once. Later calls only change its image and position.
    if (!backgroundSprite) {
        backgroundSprite = new Sprite(0, 0, image);
    }
    if (!gameMenu) {
        // The menu's pictures may still be queued for the loader thread: they are loaded here
        // and now rather than waited for.
        loadSectionNow(kToolbarSection);
        if (createGameMenu(kMenuDefinition)) {
            connectMenu();
        }
    }
    // This follows connectMenu, which supplies the label format that the refresh uses.
    refreshHints();
    if (gameMenu) {
        gameMenu->setBackground(menuImage);
        if (menuImage) {
            gameMenu->setSize(menuImage->getWidth(), menuImage->getHeight());
        }
    }
    backgroundSprite->setImage(image);
    // The background starts right under the menu: a menu picture 48 high puts both its y and
    // topLimit at 48.
    backgroundSprite->setY(menuImage ? menuImage->getHeight() : 0);
    topLimit = backgroundSprite->getY();
    backgroundX = backgroundSprite->getX();
}

void ExpressPuzzleScreen::resetPuzzle() {
    PuzzleScreen::resetPuzzle();
    resetExpressState();
    // These two are cleared here and not in resetExpressState, because startPuzzle calls that
    // after setBackground has connected the menu, and the label format must survive it.
    rowCapacity_ = 0;
    hintLabelFormat_.clear();
}

bool ExpressPuzzleScreen::isPuzzleComplete() {
    // Express puzzles are cut without decoys; one that had any could still be finished.
    const auto realPieces = std::count_if(groups.begin(), groups.end(), [](const auto& group) {
        return group->getFirstPiece() && !group->getFirstPiece()->isDecoy();
    });
    // The test for more than 0 keeps an empty table from counting as finished, as 0 would equal 0.
    // With 50 groups of which 2 are decoys, 48 placed pieces complete the puzzle.
    return realPieces > 0 && static_cast<std::size_t>(realPieces) == placedPieces_.size();
}

// --- The save game --------------------------------------------------------------------------

SavedExpressGame ExpressPuzzleScreen::describeGame() const {
    SavedExpressGame game;
    game.options = options;
    game.hintsLeft = hints_.left();
    // Until the clock exists, the time from the loaded game stands in for it.
    game.elapsedMs = toolbarClock ? toolbarClock->getElapsedMs() : savedElapsedMs;
    for (const Holder<PieceGroup>& group : groups) {
        const Piece* piece = group->getFirstPiece();
        if (!piece || piece->isDecoy()) {
            continue;
        }
        SavedExpressGroup saved;
        saved.rotation = group->getRotation();
        saved.x = group->getX();
        saved.y = group->getY();
        saved.placed = group->isPlaced();
        saved.piece = {piece->getId(), piece->getX(), piece->getY(), false};
        const auto inRow = std::find(rowPieces_.begin(), rowPieces_.end(), piece->getId());
        if (inRow != rowPieces_.end()) {
            // A row piece is saved at its slot's position, not where it is at this moment, so one
            // caught in mid-move still loads into the row. The third piece in the row has index 2.
            rowPlace(*group, static_cast<int>(inRow - rowPieces_.begin()), saved.x, saved.y);
        }
        game.groups.push_back(saved);
    }
    game.placedPieces = placedPieces_;
    game.rowPieces = rowPieces_;
    return game;
}

void ExpressPuzzleScreen::writeSaveGame() {
    writeExpressSaveGame(saveFile, saveGamePath, describeGame());
}

// --- Pauses and the end ---------------------------------------------------------------------

void ExpressPuzzleScreen::setPaused(bool nowPaused, bool immediate) {
    closeMenuPanel();
    // A repeated call ends here, so the pieces do not fade twice. The menu panel has been closed
    // by then either way.
    if (nowPaused == paused) {
        return;
    }
    paused = nowPaused;
    if (nowPaused) {
        fadePiecesOut(immediate);
    } else {
        fadePiecesIn(immediate);
    }
    // Coming back, each button is as the game stands: the picture button waits for a showing
    // picture, the hint button for hints left and none showing.
    enableMenuButton(kShowImageButton, !nowPaused && !showingPicture_);
    enableMenuButton(kHintButton, !nowPaused && hints_.available());
    enableMenuButton(GameMenu::kSwitchButton, !nowPaused);
    enableMenuButton(kPauseButton, !nowPaused);
    if (toolbarClock) {
        if (nowPaused) {
            toolbarClock->pause();
        } else {
            toolbarClock->resume();
        }
    }
}

void ExpressPuzzleScreen::onPuzzleComplete(int /*delayMs*/) {
    // The completion is recorded before the save game is deleted, while the puzzle's state is
    // still whole.
    recordCompletion();
    inputBlocked = true;
    // A finished puzzle leaves nothing to resume.
    deleteSaveGame(puzzle);
    for (const char* button : {kShowImageButton, kHintButton, kPauseButton,
                               static_cast<const char*>(GameMenu::kSwitchButton)}) {
        enableMenuButton(button, false);
    }
    setMenuLabelVisible(kHintLabel, false);
    setMenuLabelVisible(kNoMoreHintsLabel, false);
    if (toolbarClock) {
        toolbarClock->pause();
    }
    // Together with inputBlocked, this keeps the player from moving pieces during the finish
    // animation.
    getInputHandler()->setEnabled(false);
    playFinishAnimation();
    playSound(kCompleteSound);
}

// Null for a null node or for a screen of another kind, so callers can test the result directly.
ExpressPuzzleScreen* asExpressPuzzleScreen(GameNode* node) {
    return isKindOf<ExpressPuzzleScreen>(node) ? static_cast<ExpressPuzzleScreen*>(node) : nullptr;
}
