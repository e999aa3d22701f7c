/*
 * Carries what is common to playing a puzzle on screen: entering and leaving, loading images, the
 * groups on the table, dragging and turning, fades and the reset. The groups list keeps the groups
 * and tableLayer shows them; the order of the layer's children decides which one a click finds. A
 * drag runs from findGroupAt, which sets the grab offset, through moveHeldGroupTo to
 * dropHeldGroup. resetPuzzle has to run before another puzzle is prepared, because createGameMenu
 * and loadMaskAndPicture keep what is already there. Several hooks are empty here and only give a
 * neutral answer.
 */
#include "game/jigsaw/play/PuzzleScreen.h"

#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/audio/SoundManager.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/usage/DataGatherer.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/DrawingOrder.h"
#include "game/jigsaw/play/PlayArea.h"
#include "game/jigsaw/play/PlayContext.h"
#include "game/jigsaw/savegame/SaveGameHeader.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "game/jigsaw/screens/DisplaySize.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/MenuPanel.h"
#include "game/jigsaw/widgets/SelectionRect.h"
#include "game/jigsaw/widgets/TitleBar.h"
#include "game/jigsaw/widgets/ToolbarClock.h"
#include "platform/Random.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(PuzzleScreen, MainPuzzleScreen)

namespace {

constexpr const char* kMenuSuffix = "_MENU";
constexpr int kFadeOutMs = 1000;
constexpr int kFadeInMs = 1500;

// Gives null when there is no resource manager or the loaded object is of another kind, so callers
// have to cope with a missing image.
MemoryBuffer32* loadImage(const std::string& name, const std::string& section) {
    ResourceManager* resources = ResourceManager::get();
    Object* loaded = resources ? resources->loadResource(name, section) : nullptr;
    return isKindOf<MemoryBuffer32>(loaded) ? static_cast<MemoryBuffer32*>(loaded) : nullptr;
}

} // namespace

PuzzleScreen::PuzzleScreen() = default;

PuzzleScreen::PuzzleScreen(ConfigNode& definition)
    : MainPuzzleScreen(definition) {}

PuzzleScreen::~PuzzleScreen() = default;

// --- The screen's life ----------------------------------------------------------------------

void PuzzleScreen::update(int /*elapsedMs*/) {}

bool PuzzleScreen::enter() {
    MainPuzzleScreen::enter();
    if (toolbarClock) {
        // The clock goes on from the saved time, which resetFields leaves at 0 for a fresh puzzle.
        toolbarClock->setTime(savedElapsedMs);
    }
    bookmarkPuzzle();
    TitleBar* titleBar = theGameContext ? theGameContext->getTitleBar() : nullptr;
    if (titleBar && gameMenu) {
        gameMenu->addChild(titleBar);
    }
    if (DataGatherer* usage = DataGatherer::get()) {
        usage->startSession(theGameContext ? theGameContext->screenContext : 0, 1);
    }
    openStartDialog();
    if (titleBar) {
        titleBar->setFocusCallbacks(this, &PuzzleScreen::onFocusLost, &PuzzleScreen::onFocusGained);
    }
    return true;
}

// Within the two contexts one bookmark takes the puzzle and the other goes to -1, so they never
// both name one. In any other context both stay as they are, though the files are still written.
void PuzzleScreen::bookmarkPuzzle() {
    VantryPlayer* player = currentVantryPlayer();
    if (!player || !puzzle || !theGameContext) {
        return;
    }
    PlayerProgress& progress = *player->getProgress();
    if (theGameContext->screenContext == GameContext::kChallengeContext) {
        progress.bookmarkPuzzleIDChallenge = puzzle->puzzleID;
        progress.bookmarkPuzzleIDCollection = -1;
    } else if (theGameContext->screenContext == GameContext::kCollectionContext) {
        progress.bookmarkPuzzleIDCollection = puzzle->puzzleID;
        progress.bookmarkPuzzleIDChallenge = -1;
    }
    writePlayerFiles();
}

void PuzzleScreen::leave() {
    MainPuzzleScreen::leave();
    if (DataGatherer* usage = DataGatherer::get()) {
        usage->endSession();
    }
    if (TitleBar* titleBar = theGameContext ? theGameContext->getTitleBar() : nullptr) {
        // The title bar comes from the game context and not from this screen, so a focus change
        // after leaving would still call into this screen if the callbacks stayed.
        titleBar->setFocusCallbacks(nullptr, nullptr, nullptr);
    }
    if (theGameContext) {
        theGameContext->playMode = GameContext::kNotPlaying;
    }
    // Whatever comes next, this puzzle is no longer played here: a shut-down from the screen
    // the player went back to writes nothing.
    if (playState_ != PlayState::kCompleted) {
        playState_ = PlayState::kNoPuzzle;
    }
    setState(kBuilt);
    if (SoundManager* sounds = SoundManager::get()) {
        sounds->crossFadeMusic(kMusicFadeMs, 1.0f, 0, kMenuMusic, kMusicFadeMs + 10,
                               kMusicStreamMode);
    }
}

// Nodes are unlinked from the tree before their holders let go, since the tree could otherwise go
// on showing them. The plain values follow last, in resetFields.
void PuzzleScreen::resetPuzzle() {
    if (gameMenu) {
        if (MenuPanel* panel = gameMenu->getPanel()) {
            // The panel was registered as an input group of its own by createGameMenu, so removing
            // the menu alone would leave it behind in the input handler.
            getInputHandler()->removeGroup(panel);
        }
        const std::string menuName = gameMenu->getName();
        // Discarding goes by name, so it is done only while the name still leads to this menu;
        // otherwise another component would be thrown away in its place.
        if (getComponent(menuName) == gameMenu.get()) {
            discardComponent(menuName);
        } else {
            unlinkFromTree(gameMenu.get());
        }
    }
    unlinkFromTree(backgroundSprite.get());
    unlinkFromTree(pictureSprite.get());
    unlinkFromTree(selectionRect.get());
    backgroundSprite.reset();
    gameMenu.reset();
    pictureSprite.reset();
    toolbarClock.reset();
    selectionRect.reset();
    tableLayer.reset();
    if (ResourceManager* resources = ResourceManager::get()) {
        resources->unloadSection(kManualSection);
    }
    groups.clear();
    heldGroup.reset();
    // The drop-in records hold pieces as well, and without this they would keep the old puzzle's
    // pieces alive.
    dropIn_.clear();
    clearRegionColours();
    saveFile.close();
    resetFields();
}

void PuzzleScreen::resetFields() {
    options = PuzzleOptions{};
    puzzle = nullptr;
    grabOffsetX = grabOffsetY = 0;
    dragState = moveCount = lastKey = 0;
    savedElapsedMs = 0;
    topLimit = backgroundX = 0;
    boardOffsetX = boardOffsetY = 0;
    paused = false;
    pieceCount = 0;
    maskImage.reset();
    // Input starts blocked: mouseMove and rightDown ignore the pointer until the flag is cleared
    // for the next puzzle.
    inputBlocked = true;
    drawersHelpTimer = kNeverMs;
    saveGamePath.clear();
    playState_ = PlayState::kNoPuzzle;
    pauseReasons_ = 0;
    startPending_ = false;
}

// Accepts null and nodes without a parent, so the reset can pass each sprite without knowing
// whether it was ever shown.
void PuzzleScreen::unlinkFromTree(GameNode* node) {
    if (node && node->getParent()) {
        node->unlink();
    }
}

void PuzzleScreen::writeSaveGame() {}

// The answer tells whether a puzzle was in play, not whether a file was written, as writeSaveGame
// reports nothing back.
bool PuzzleScreen::writeSaveGameIfInPlay() {
    if (!isInPlay()) {
        return false;
    }
    writeSaveGame();
    return true;
}

void PuzzleScreen::setPaused(bool /*paused*/, bool /*immediate*/) {}

void PuzzleScreen::onPuzzleComplete(int /*delayMs*/) {}

// --- Hooks of the piece generator ---------------------------------------------------------

void PuzzleScreen::scatterGroups() {}
void PuzzleScreen::placeStartPiece() {}
void PuzzleScreen::drawBoardFrame() {}
void PuzzleScreen::setRowCapacity() {}
void PuzzleScreen::layOutRow() {}
void PuzzleScreen::refreshHints() {}
bool PuzzleScreen::dropPiece(PieceGroup* /*group*/) {
    return false;
}
// There are no drawers at this level, so each number gives null.
GameNode* PuzzleScreen::drawerNode(int /*drawer*/) {
    return nullptr;
}
void PuzzleScreen::setShowAllPieces(bool /*showAll*/) {}
void PuzzleScreen::setHintsLeft(int /*hintsLeft*/) {}
void PuzzleScreen::appendPlacedPiece(int /*pieceId*/) {}
void PuzzleScreen::appendRowPiece(int /*pieceId*/) {}

// --- Preparing a puzzle -------------------------------------------------------------------

void PuzzleScreen::setGridFromPieceSize() {
    ::setGridFromPieceSize(options);
    // Follows the grid, which it is derived from: size 1 gives 12 * 9 = 108. A size outside 1 to 4
    // leaves the old grid, and the count then matches that.
    pieceCount = options.columns * options.rows;
}

void PuzzleScreen::loadBackground() {
    // The index counts from 0 and the resource names from 1: index 0 loads CAT1_BACKGROUND, and
    // CAT1_BACKGROUND_MENU for the menu.
    const std::string name =
        options.backgroundIndex == -1
            ? std::string(kDefaultBackground)
            : "CAT" + std::to_string(options.backgroundIndex + 1) + "_BACKGROUND";
    MemoryBuffer32* image = loadImage(name, kManualSection);
    MemoryBuffer32* menuImage = loadImage(name + kMenuSuffix, kManualSection);
    setBackground(image, menuImage, boardOffsetX, boardOffsetY);
}

bool PuzzleScreen::loadMaskAndPicture() {
    // The mask marks the work as done, and once it is set later calls load nothing. While it is
    // missing each call tries again, which is why an older picture sprite is unlinked further down
    // before it is replaced.
    if (maskImage) {
        return pictureSprite != nullptr;
    }
    const std::string imageName = puzzle ? puzzle->imageFile : std::string();
    maskImage = loadImage(imageName + kMaskSuffix, kManualSection);
    MemoryBuffer32* picture = loadImage(imageName, kManualSection);
    unlinkFromTree(pictureSprite.get());
    pictureSprite = new Sprite(boardOffsetX, boardOffsetY, picture);
    return maskImage && picture;
}

// The current player's bookmarks are cleared and saved even when `deleted` is null. The answer
// concerns the file alone.
bool PuzzleScreen::deleteSaveGame(const Puzzle* deleted) {
    if (VantryPlayer* player = currentVantryPlayer()) {
        PlayerProgress& progress = *player->getProgress();
        progress.bookmarkGameMode = PlayerProgress::kNoBookmark;
        progress.bookmarkCategoryID = -1;
        progress.bookmarkCollectionGroupID = -1;
        progress.bookmarkPuzzleIDChallenge = -1;
        progress.bookmarkPuzzleIDCollection = -1;
        writePlayerFiles();
    }
    PlayerManager* manager = PlayerManager::get();
    if (!manager || !deleted) {
        return false;
    }
    return deleteSaveGameFile(currentSaveGameFilePath(*manager, deleted->dataFile));
}

// Reads only the header of the save game, to learn which of the two screens it belongs to. That
// screen gets the piece size and shape and the game context gets the play mode; without a readable
// header nothing changes.
bool PuzzleScreen::readSaveHeader(const Puzzle* puzzle, PuzzleScreen& classicScreen,
                                  PuzzleScreen& expressScreen) {
    PlayerManager* manager = PlayerManager::get();
    if (!manager || !puzzle) {
        return false;
    }
    BinaryFile file;
    const std::optional<SaveHeader> header =
        ::readSaveHeader(file, currentSaveGameFilePath(*manager, puzzle->dataFile));
    if (!header) {
        return false;
    }
    if (theGameContext) {
        theGameContext->playMode = header->playMode;
    }
    PuzzleScreen& screen =
        header->playMode == GameContext::kClassicPlay ? classicScreen : expressScreen;
    // Only the size and the shape are handed over. Columns, rows and pieceCount keep their old
    // values until setGridFromPieceSize runs.
    screen.options.pieceSize = header->pieceSize;
    screen.options.pieceShape = header->pieceShape;
    return true;
}

GameMenu* PuzzleScreen::createGameMenu(const std::string& definition) {
    // A menu already built is returned as it is, so its buttons are not connected a second time.
    if (gameMenu) {
        return gameMenu.get();
    }
    GameMenu* menu = asGameMenu(getOrCreateComponent(definition, false));
    if (!menu) {
        return nullptr;
    }
    gameMenu = menu;
    menu->connect(kPauseButton, this, &PuzzleScreen::onPauseButton, menu);
    if (MenuPanel* panel = menu->getPanel()) {
        panel->connect(kHelpButton, this, &PuzzleScreen::onHelpButton, panel);
        panel->connect(kSettingsButton, this, &PuzzleScreen::onSettingsButton, panel);
        panel->connect(kExitButton, this, &PuzzleScreen::onExitButton, panel);
        // Removed before it is added, so the panel is registered once even if it was in the
        // handler already.
        getInputHandler()->removeGroup(panel);
        getInputHandler()->addGroup(panel);
        // The panel takes input only while it is out; togglePanel is the way it changes later.
        panel->setActive(menu->isPanelOut());
    }
    return menu;
}

// --- Groups on the table ------------------------------------------------------------------

void PuzzleScreen::addGroup(PieceGroup* group) {
    if (!group) {
        return;
    }
    groups.emplace_back(group);
    // Without a table layer the group is only kept in the list and has no place in the tree yet.
    if (tableLayer) {
        tableLayer->addChild(group);
    }
}

// Only the list lets go of the group. Its node stays where it is in the tree, and unlinking it is
// up to the caller.
void PuzzleScreen::removeGroup(PieceGroup* group) {
    std::erase_if(groups, [&](const Holder<PieceGroup>& held) { return held.get() == group; });
}

PieceGroup* PuzzleScreen::dropHeldGroup() {
    if (!heldGroup) {
        return nullptr;
    }
    // This second holder keeps the group alive when heldGroup is reset below. The steps between
    // need it put down but still under its parent, whose position and children they read.
    Holder<PieceGroup> group = heldGroup;
    group->putDown(false);
    keepInsidePlayArea(group.get());
    reorderAfterDrop(group.get());
    heldGroup.reset();
    return group.get();
}

void PuzzleScreen::moveHeldGroupTo(int x, int y) {
    if (!heldGroup) {
        return;
    }
    const int layerX = tableLayer ? tableLayer->getAbsoluteX() : 0;
    const int layerY = tableLayer ? tableLayer->getAbsoluteY() : 0;
    // With the pointer at 500, a grab offset of 30 and the layer at 10, x becomes 460, which is
    // 470 on the screen: still 30 left of the pointer.
    heldGroup->setX(x - grabOffsetX - layerX);
    heldGroup->setY(y - grabOffsetY - layerY);
    // findGroupAt does not hand out placed groups, so a group that has been moved must lose the
    // mark to be picked up again.
    heldGroup->setPlaced(false);
}

PieceGroup* PuzzleScreen::bringToFront(PieceGroup* group) {
    // Adding a child again puts it last, which is on top. A group under another parent is left
    // there instead of being pulled onto the table.
    if (group && tableLayer && group->getParent() == tableLayer.get()) {
        tableLayer->addChild(group);
    }
    return group;
}

PieceGroup* PuzzleScreen::findGroupAt(int x, int y, GameNode* container) {
    GameNode* within = container ? container : tableLayer.get();
    if (!within) {
        return nullptr;
    }
    PieceGroup* found = nullptr;
    for (GameNode* child = within->getFirstChild(); child; child = child->getNextSibling()) {
        if (!isKindOf<PieceGroup>(child) || !child->isVisible() || child->isRemoved()) {
            continue;
        }
        auto* group = static_cast<PieceGroup*>(child);
        // The loop goes on after a hit, because later children lie higher and the last hit is the
        // group the player sees under the pointer.
        if (group->hitTest(x, y)) {
            found = group;
        }
    }
    if (!found) {
        return nullptr;
    }
    grabOffsetX = x - found->getAbsoluteX();
    grabOffsetY = y - found->getAbsoluteY();
    // A placed group on top gives null, so the click does not reach through to a loose group
    // beneath it. The grab offset has been changed even then.
    return found->isPlaced() ? nullptr : found;
}

void PuzzleScreen::keepInsidePlayArea(PieceGroup* group) {
    if (!group) {
        return;
    }
    const GameNode* parent = group->getParent();
    const GroupPlace place{group->getAbsoluteX(),
                           group->getAbsoluteY(),
                           group->width(),
                           group->height(),
                           parent ? parent->getAbsoluteX() : 0,
                           parent ? parent->getAbsoluteY() : 0};
    // The targets are in the parent's coordinates, like getX and getY, although the place handed
    // in is absolute.
    const PlayAreaMove move =
        keepInside(place, {displayWidth(), displayHeight(), topLimit}, platform::sharedRandom());
    if (move.moveX) {
        auto* slide = new MoveAction(group->getX(), group->getY(), move.x, group->getY(),
                                     kKeepInsideMs, false);
        // Each axis has its own action that leaves the other axis alone, so when both are needed
        // they can run together without overwriting each other.
        slide->setApplyY(false);
        group->runAction(slide);
    }
    if (move.moveY) {
        auto* slide = new MoveAction(group->getX(), group->getY(), group->getX(), move.y,
                                     kKeepInsideMs, false);
        slide->setApplyX(false);
        group->runAction(slide);
    }
}

void PuzzleScreen::reorderAfterDrop(PieceGroup* group) {
    if (group) {
        reorderDroppedGroup(*group, groups);
    }
}

void PuzzleScreen::closeMenuPanel() {
    // The panel can only be toggled, so a call while it is in would open it.
    if (gameMenu && gameMenu->isPanelOut()) {
        gameMenu->togglePanel();
    }
}

// Searches every group, as a piece changes groups when groups join; an id that is in none gives
// null.
PieceGroup* PuzzleScreen::groupOfPiece(int pieceId) const {
    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            if (piece->getId() == pieceId) {
                return group.get();
            }
        }
    }
    return nullptr;
}

// Both levels are checked, because slides and the move home run on groups while the drop-in and
// the fades run on pieces. A table without groups counts as idle.
bool PuzzleScreen::isIdle() const {
    for (const Holder<PieceGroup>& group : groups) {
        if (group->hasActions()) {
            return false;
        }
        for (const Holder<Piece>& piece : group->getPieces()) {
            if (piece->hasActions()) {
                return false;
            }
        }
    }
    return true;
}

int PuzzleScreen::countChildren(const GameNode* node) {
    return node ? static_cast<int>(node->childCount()) : 0;
}

// An immediate call only sets the alpha and leaves queued actions in place, while a gradual one
// replaces them with the fade. The shadows go at once in both cases.
void PuzzleScreen::fadePiecesOut(bool immediate) {
    if (!immediate) {
        // Dropping the actions of a piece still dropping in would leave it hidden or large.
        dropIn_.finish();
    }
    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            if (immediate) {
                piece->setAlpha(0);
            } else {
                piece->clearActions();
                auto* fade = new FadeAction(255, 0, kFadeOutMs);
                // fadePiecesIn queues its fade without clearing actions, so a blocking fade-out
                // makes it wait its turn; otherwise both would set the alpha at the same time.
                fade->setBlocking(true);
                piece->runAction(fade);
            }
        }
        if (Sprite* shadow = group->getShadow()) {
            shadow->setVisible(false);
        }
    }
}

void PuzzleScreen::fadePiecesIn(bool immediate) {
    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            if (immediate) {
                piece->setAlpha(255);
            } else {
                piece->runAction(new FadeAction(0, 255, kFadeInMs));
            }
        }
        if (Sprite* shadow = group->getShadow()) {
            shadow->setVisible(true);
        }
    }
}

// Entry n of regionCounts belongs to entry n of regionColours, and regionCount is their common
// length, so all three change together here and in clearRegionColours. A colour registered twice
// gets two entries.
void PuzzleScreen::registerRegionColour(Color colour) {
    regionColours.push_back(colour);
    regionCounts.push_back(1);
    ++regionCount;
}

void PuzzleScreen::clearRegionColours() {
    regionColours.clear();
    regionCounts.clear();
    regionCount = 0;
}

// --- The pointer ----------------------------------------------------------------------------

bool PuzzleScreen::keyDown(int /*virtualKey*/) {
    return false;
}

bool PuzzleScreen::keyUp(int /*virtualKey*/) {
    return false;
}

bool PuzzleScreen::character(int /*charCode*/) {
    return false;
}

void PuzzleScreen::mouseMove(int x, int y, int /*keys*/) {
    if (!inputBlocked) {
        moveHeldGroupTo(x, y);
    }
}

bool PuzzleScreen::leftDown(int /*x*/, int /*y*/, int /*keys*/, bool /*doubleClick*/) {
    return false;
}

bool PuzzleScreen::leftUp(int /*x*/, int /*y*/, int /*keys*/) {
    return false;
}

// A held group is turned wherever the pointer is. Otherwise the search also sets the grab offset
// and passes over placed groups, so those cannot be turned.
PieceGroup* PuzzleScreen::groupToTurnAt(int x, int y) {
    if (heldGroup) {
        return heldGroup.get();
    }
    return findGroupAt(x, y);
}

void PuzzleScreen::turnPivot(const PieceGroup& group, int x, int y, int& pivotX,
                             int& pivotY) const {
    pivotX = x;
    pivotY = y;
    const Piece* first = group.getFirstPiece();
    if (isClassicPlay() || !first) {
        return;
    }
    // Express pieces turn about their own middle, so a turned piece stays under the pointer.
    const Rect cell = first->rotatedCellRect();
    // With the layer at 300 and a cell 100 wide that starts at 20, the pivot is 300 + 20 + 50 =
    // 370.
    pivotX = group.layerAbsoluteX() + cell.x + cell.w / 2;
    pivotY = group.layerAbsoluteY() + cell.y + cell.h / 2;
}

bool PuzzleScreen::rightDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    if (inputBlocked || paused) {
        return false;
    }
    PieceGroup* group = groupToTurnAt(x, y);
    if (!group) {
        return false;
    }
    // A click during a turn is taken as handled and does nothing, so a second turn cannot start
    // before the first has ended.
    if (group->isTurning()) {
        return true;
    }
    // Comes before the rotation check, so a right click raises the group even in a puzzle whose
    // pieces cannot be turned.
    bringToFront(group);
    if (!options.rotation) {
        return false;
    }
    int pivotX = 0;
    int pivotY = 0;
    turnPivot(*group, x, y, pivotX, pivotY);
    group->rotate(pivotX, pivotY, false, true);
    playSound(kRotateSound);
    // The turn can shift the group's corner, so the offset is measured again; with the old one a
    // held group would jump at the next mouse move.
    grabOffsetX = x - group->getAbsoluteX();
    grabOffsetY = y - group->getAbsoluteY();
    return false;
}

// --- Shared pieces ------------------------------------------------------------------------

void PuzzleScreen::enableMenuButton(const char* name, bool enabled) {
    GameNode* found = gameMenu ? gameMenu->findComponent(name) : nullptr;
    // The name may belong to a button or a switch, and each has its own call. A missing menu or a
    // component of another kind changes nothing.
    if (isKindOf<Button>(found)) {
        static_cast<Button*>(found)->setButtonEnabled(enabled);
    } else if (isKindOf<Switch>(found)) {
        static_cast<Switch*>(found)->setSwitchEnabled(enabled);
    }
}

void PuzzleScreen::playSound(const char* name, const char* section) {
    playWidgetSound(name, section);
}

// A checked cast: a node of any other kind gives null, so callers have to test the result.
PuzzleScreen* asPuzzleScreen(GameNode* node) {
    return isKindOf<PuzzleScreen>(node) ? static_cast<PuzzleScreen*>(node) : nullptr;
}
