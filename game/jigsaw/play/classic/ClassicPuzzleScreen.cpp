/*
 * Runs classic play, where loose groups of pieces lie on a table with a drawer in each corner:
 * three take groups and the fourth shows the preview picture. Set-up has an order: setBackground
 * makes the background, startPuzzle hangs the table layer on it, and only then can the trays be
 * created. A group's parent node tells whether it lies on the table or in a drawer, and saving,
 * helps and completion all build on that. While playing, update runs the timed helps and setPaused
 * stops clock, drawers and pieces together. Leaving resets the puzzle and discards the drawers.
 */
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"

#include "framework/core/actions/PairTweenAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PlayContext.h"
#include "game/jigsaw/play/classic/ClassicSaveState.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "game/jigsaw/screens/DisplaySize.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/PulseAction.h"
#include "game/jigsaw/widgets/SelectionRect.h"
#include "game/jigsaw/widgets/ToolbarClock.h"
#include "platform/system/Clock.h"
#include "platform/system/Random.h"

#include <algorithm>
#include <numbers>

JIGSAW_DEFINE_CLASS_INFO(ClassicPuzzleScreen, PuzzleScreen)

namespace {

constexpr int kClockX = 590;
constexpr int kClockY = 9;
// The preview's picture lies this far beyond its open area's corner.
constexpr int kPreviewPictureX = 48;
constexpr int kPreviewPictureY = 70;

// Where each drawer sits: its corner, whether it lies along the table's right and bottom
// edges, where its icon lies, and the help that points at it.
struct DrawerPlace {
    int corner;
    bool fromRight;
    bool fromBottom;
    int iconX;
    int iconY;
    // Names the help component that createTray prepares, update removes once the drawer opens, and
    // clearDrawers discards.
    const char* help;
};

// In the order of ClassicPuzzleScreen::Drawer.
constexpr DrawerPlace kPlaces[4] = {
    {Tray::kBottomLeft, false, true, -16, 11, PuzzleScreen::kLeftHelp},
    {Tray::kBottomRight, true, true, 10, 10, PuzzleScreen::kRightHelp},
    {Tray::kTopRight, true, false, 10, -14, PuzzleScreen::kToolsHelp},
    {Tray::kTopLeft, false, false, -15, -15, PuzzleScreen::kPreviewHelp},
};

// The drawer's value is used as the index unchecked, so a new drawer needs its own row in the
// table.
const DrawerPlace& placeOf(ClassicPuzzleScreen::Drawer drawer) {
    return kPlaces[drawer];
}

} // namespace

ClassicPuzzleScreen::ClassicPuzzleScreen() = default;

ClassicPuzzleScreen::ClassicPuzzleScreen(ConfigNode& definition)
    : PuzzleScreen(definition) {}

// Takes back the listener registrations that createTray made while the drawers still exist.
ClassicPuzzleScreen::~ClassicPuzzleScreen() {
    clearDrawers();
}

// --- The screen's life ----------------------------------------------------------------------

void ClassicPuzzleScreen::startPuzzle() {
    if (theGameContext) {
        theGameContext->playMode = GameContext::kClassicPlay;
    }
    // Input stays blocked until the last line, so no click reaches a half-built table.
    inputBlocked = true;
    // As a child of the background the layer moves down with it below the menu, so groups and
    // drawers are placed from the table's own corner.
    tableLayer = new GameNode();
    if (backgroundSprite) {
        backgroundSprite->addChild(tableLayer.get());
    }
    selectionRect = new SelectionRect();
    getRootNode()->addChild(selectionRect.get());
    loadMaskAndPicture();
    toolbarClock = new ToolbarClock(kClockX, kClockY);
    if (gameMenu) {
        gameMenu->addChild(toolbarClock.get());
    }
    // Without a player manager or a puzzle the save path keeps the value it had.
    if (PlayerManager* manager = PlayerManager::get(); manager && puzzle) {
        saveGamePath = currentSaveGameFilePath(*manager, puzzle->dataFile);
    }

    PixelBuffer* arrow = findImageResource(kArrowImage, kArrowSection);
    // Both arrows share one image, turned by half a turn for the left and three quarters for the
    // right. They stay hidden until startArrowPulse, which repeats the positions given below as
    // the places where they rest, so the two must be changed together.
    const auto makeArrow = [&](float rotation, int x, int y) {
        Holder<Sprite> sprite(new Sprite(x, y, arrow));
        sprite->setAnchor(Sprite::kCenter);
        sprite->setRotation(rotation);
        sprite->setSmoothRotateScale(true);
        sprite->setVisible(false);
        getRootNode()->addChild(sprite.get());
        return sprite;
    };
    constexpr float kPi = std::numbers::pi_v<float>;
    leftArrow_ = makeArrow(kPi, 50, 530);
    rightArrow_ = makeArrow(3 * kPi / 2, 725, 555);
    inputBlocked = false;
}

void ClassicPuzzleScreen::setBackground(PixelBuffer* image, PixelBuffer* menuImage, int offsetX,
                                        int offsetY) {
    // Sprite and menu buttons are set up only while there is no background yet; a later call just
    // exchanges the images and offsets.
    if (!backgroundSprite) {
        backgroundSprite = new Sprite(0, 0, image);
        getRootNode()->addChild(backgroundSprite.get());
        if (!gameMenu) {
            if (GameMenu* menu = createGameMenu(kGameMenu)) {
                menu->connect(kShowEdgesButton, this, &ClassicPuzzleScreen::onShowEdgesButton,
                              menu);
                menu->connect(kSortButton, this, &ClassicPuzzleScreen::onSortButton, menu);
            }
        }
    }
    if (gameMenu) {
        gameMenu->setBackground(menuImage);
    }
    backgroundSprite->setImage(image);
    // The table begins where the menu ends: a menu image 40 high puts the background at 40 and
    // makes topLimit 40, which scatterGroups takes off the height. With no menu image both are 0.
    backgroundSprite->setY(menuImage ? menuImage->getHeight() : 0);
    topLimit = backgroundSprite->getY();
    backgroundX = backgroundSprite->getX();
    boardOffsetX = offsetX;
    boardOffsetY = offsetY;
    if (gameMenu && !containsComponent(gameMenu.get())) {
        addComponent(gameMenu.get());
    }
}

bool ClassicPuzzleScreen::enter() {
    PuzzleScreen::enter();
    if (auto* edges = gameMenu ? gameMenu->findComponent(kShowEdgesButton) : nullptr;
        isKindOf<Switch>(edges)) {
        // The switch means edges only, the opposite of the flag. It is set on entry because a
        // reset or setShowAllPieces changes the flag without touching the switch.
        static_cast<Switch*>(edges)->setChecked(!showAllPieces_);
    }
    if (VantryPlayer* player = currentVantryPlayer()) {
        PlayerProgress& progress = *player->getProgress();
        // Cleared and written at once, so the files are written here only on the player's first
        // classic puzzle.
        if (progress.firstTimePuzzleClassic) {
            progress.firstTimePuzzleClassic = false;
            writePlayerFiles();
        }
    }
    bringDrawersToFront();
    return true;
}

// Nothing of the puzzle outlasts the visit: the drawers and arrows are gone afterwards, and
// startPuzzle and the tray calls have to make them anew.
void ClassicPuzzleScreen::leave() {
    PuzzleScreen::leave();
    resetPuzzle();
}

void ClassicPuzzleScreen::resetPuzzle() {
    showAllPieces_ = true;
    pointer_.reset();
    hiding_.clear();
    PuzzleScreen::resetPuzzle();
    clearDrawers();
}

void ClassicPuzzleScreen::clearDrawers() {
    for (Holder<Tray>& drawer : drawers_) {
        if (drawer) {
            // The listener goes first, while the holder still keeps the drawer alive; a drawer
            // with no parent is not unlinked.
            removeListener(drawer.get());
            if (drawer->getParent()) {
                drawer->unlink();
            }
            drawer.reset();
        }
    }
    for (Holder<Sprite>* arrow : {&leftArrow_, &rightArrow_}) {
        if (*arrow && (*arrow)->getParent()) {
            (*arrow)->unlink();
        }
        arrow->reset();
    }
    for (const DrawerPlace& place : kPlaces) {
        if (getComponent(place.help)) {
            discardComponent(place.help);
        }
    }
}

void ClassicPuzzleScreen::writeSaveGame() {
    // Has to come before the description, which records where each group is at that moment.
    putHiddenPiecesAway(true);
    // With no clock, the time loaded earlier is written again rather than lost. The nodes are
    // passed in Drawer order, left, right and tools; the preview is left out because it takes no
    // groups.
    const SavedClassicGame game = describeClassicGame(
        options, showAllPieces_, toolbarClock ? toolbarClock->getElapsedMs() : savedElapsedMs,
        groups, {drawerNode(0), drawerNode(1), drawerNode(2)});
    writeClassicSaveGame(saveFile, saveGamePath, game);
}

void ClassicPuzzleScreen::setPaused(bool pause, bool immediate) {
    closeMenuPanel();
    // Asking for the state already in force only closes the menu panel; going on would start the
    // fades again.
    if (pause == paused) {
        return;
    }
    if (pause) {
        // A carried group is put down before the pieces fade, so that no carry is left open during
        // the pause.
        putDownCarried();
        fadePiecesOut(immediate);
    } else {
        fadePiecesIn(immediate);
    }
    for (const char* button :
         {kShowEdgesButton, kSortButton, kPauseButton, GameMenu::kSwitchButton}) {
        enableMenuButton(button, !pause);
    }
    if (toolbarClock) {
        if (pause) {
            toolbarClock->pause();
        } else {
            toolbarClock->resume();
        }
    }
    pauseDrawers(pause);
    paused = pause;
}

void ClassicPuzzleScreen::onPuzzleComplete(int /*delayMs*/) {
    recordCompletion();
    playSound(kCompleteSound);
    // A finished puzzle has nothing to resume, so its saved game goes as soon as the completion is
    // recorded.
    deleteSaveGame(puzzle);

    inputBlocked = true;
    for (const char* button :
         {kShowEdgesButton, kSortButton, kPauseButton, GameMenu::kSwitchButton}) {
        enableMenuButton(button, false);
    }
    if (toolbarClock) {
        toolbarClock->pause();
    }
    getInputHandler()->setEnabled(false);
    // A puzzle finished inside a drawer comes out onto the table before the drawers go.
    if (!groups.empty()) {
        takeOutOfDrawer(*groups.front());
    }
    // The drawers are only hidden here; clearDrawers removes them when the puzzle is reset.
    for (const Holder<Tray>& drawer : drawers_) {
        if (drawer) {
            drawer->setVisible(false);
        }
    }
    if (pictureSprite) {
        pictureSprite->setX(kFinishedX);
        pictureSprite->setY(kFinishedY);
    }
    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            // An action still running on a piece would go on changing it while the finished group
            // settles.
            piece->clearActions();
        }
    }
    settleCompletedGroup(kFinishedX, kFinishedY);
}

// Complete means that one group holds every piece: a puzzle of 8 by 6 needs a group of 48. The
// test for more than zero matters before the options are set, when any group would reach a total
// of 0.
bool ClassicPuzzleScreen::isPuzzleComplete() {
    const int pieces = options.columns * options.rows;
    return pieces > 0 && std::any_of(groups.begin(), groups.end(), [&](const auto& group) {
               return group->getMemberCount() >= pieces;
           });
}

// --- Hooks of the piece generator ---------------------------------------------------------

void ClassicPuzzleScreen::scatterGroups() {
    platform::srand(platform::seedFromTime());
    const int width = displayWidth();
    // The height leaves out the menu. On a table 800 wide, a group 100 wide gets an x from 0 to
    // 699 and so lies wholly on it.
    const int height = displayHeight() - topLimit;
    for (const Holder<PieceGroup>& group : groups) {
        // A group as large as the table still lands on it.
        const int x = platform::rand() % std::max(width - group->width(), 1);
        const int y = platform::rand() % std::max(height - group->height(), 1);
        const GameNode* layer = group->getShadowLayer();
        // The random point is meant for the shadow layer's corner, not the group's origin. With
        // the layer at -5 in its group and x at 0, the group is set to 5 and its shadow starts
        // right at the edge.
        group->setX(x - layer->getX());
        group->setY(y - layer->getY());
    }
}

// Takes a plain number: anything but the three drawers for pieces gives null, as does a drawer not
// yet created.
GameNode* ClassicPuzzleScreen::drawerNode(int drawer) {
    switch (drawer) {
    case kLeftDrawer:
    case kRightDrawer:
    case kToolsDrawer:
        return drawers_[drawer].get();
    default:
        return nullptr;
    }
}

// Changes the flag alone; no piece is shown or hidden here, and the menu's switch follows on the
// next enter.
void ClassicPuzzleScreen::setShowAllPieces(bool showAll) {
    showAllPieces_ = showAll;
}

// --- The drawers ----------------------------------------------------------------------------

Tray* ClassicPuzzleScreen::createLeftTray(PixelBuffer* image, PixelBuffer* icon) {
    return createTray(kLeftDrawer, image, icon);
}

Tray* ClassicPuzzleScreen::createRightTray(PixelBuffer* image, PixelBuffer* icon) {
    return createTray(kRightDrawer, image, icon);
}

Tray* ClassicPuzzleScreen::createToolsTray(PixelBuffer* image, PixelBuffer* icon) {
    return createTray(kToolsDrawer, image, icon);
}

Tray* ClassicPuzzleScreen::createPreviewTray(PixelBuffer* image, PixelBuffer* icon) {
    Tray* preview = createTray(kPreviewDrawer, image, icon);
    if (!preview || !pictureSprite) {
        return preview;
    }
    // The open area is the scaled picture plus the handle: a picture 400 wide at a scale of one
    // half with a handle of 40 would give 240.
    const int openWidth =
        static_cast<int>(kPreviewScale * static_cast<float>(pictureSprite->getWidth())) +
        kDrawerHandle;
    const int openHeight =
        static_cast<int>(kPreviewScale * static_cast<float>(pictureSprite->getHeight())) +
        kDrawerHandle;
    preview->setOpenSize(openWidth, openHeight);
    pictureSprite->setScale(kPreviewScale);
    pictureSprite->setSmoothRotateScale(true);
    // Negative, so the picture lies up and to the left of the tray's origin; with an open width of
    // 240 its x is -288.
    pictureSprite->setX(-openWidth - kPreviewPictureX);
    pictureSprite->setY(-openHeight - kPreviewPictureY);
    preview->addChild(pictureSprite.get());
    return preview;
}

// Gives null until both setBackground and startPuzzle have run. The returned pointer is not the
// caller's to delete: the drawer is kept in drawers_ and lasts until it is replaced or cleared.
Tray* ClassicPuzzleScreen::createTray(Drawer drawer, PixelBuffer* image, PixelBuffer* icon) {
    if (!tableLayer || !backgroundSprite) {
        return nullptr;
    }
    // A drawer made earlier for the same corner is replaced, and stops reporting to this screen
    // before it goes.
    if (Holder<Tray>& old = drawers_[drawer]) {
        removeListener(old.get());
        old->unlink();
        old.reset();
    }
    const DrawerPlace& place = placeOf(drawer);
    const int w = backgroundSprite->getWidth();
    const int h = backgroundSprite->getHeight();
    // The tray starts one handle's length in from its edges: on a table 800 wide with a handle of
    // 40, x is 40 at the left and 760 at the right.
    const int x = place.fromRight ? w - kDrawerHandle : kDrawerHandle;
    const int y = place.fromBottom ? h - kDrawerHandle : kDrawerHandle;
    Holder<Tray> tray(
        new Tray(image, icon, x, y, kDrawerHandle, kDrawerHandle, place.corner, kDrawerDelayMs));
    tray->getIcon()->setX(place.iconX);
    tray->getIcon()->setY(place.iconY);
    tableLayer->addChild(tray.get());
    addListener(tray.get(), true);
    // Read after the layer has its place under the background, so the origin includes the height
    // of the menu.
    tray->setTableOrigin(tableLayer->getAbsoluteX(), tableLayer->getAbsoluteY());
    // Only prepares the help; showHelp fetches it by the same name and puts it on the screen.
    getOrCreateComponent(place.help, false);
    drawers_[drawer] = tray;
    return tray.get();
}

// The preview is passed over, since callers want a drawer that can take pieces. Should several be
// open, the first in the order left, right, tools wins.
Tray* ClassicPuzzleScreen::openDrawer() const {
    for (Drawer drawer : {kLeftDrawer, kRightDrawer, kToolsDrawer}) {
        if (drawers_[drawer] && drawers_[drawer]->isExpanded()) {
            return drawers_[drawer].get();
        }
    }
    return nullptr;
}

Tray* ClassicPuzzleScreen::hoveredDrawer() const {
    for (Drawer drawer : {kLeftDrawer, kRightDrawer, kToolsDrawer}) {
        if (drawers_[drawer] && drawers_[drawer]->isHovered()) {
            return drawers_[drawer].get();
        }
    }
    return nullptr;
}

Tray* ClassicPuzzleScreen::drawerHolding(const PieceGroup& group) const {
    for (const Holder<Tray>& drawer : drawers_) {
        if (drawer && group.getParent() == drawer.get()) {
            return drawer.get();
        }
    }
    return nullptr;
}

void ClassicPuzzleScreen::shrinkAllDrawers() {
    for (const Holder<Tray>& drawer : drawers_) {
        if (drawer) {
            drawer->shrink();
            drawer->setActive(true);
        }
    }
}

// Adding a drawer to its layer again is what raises it above groups added later. A drawer that has
// no place on the table is not put there.
void ClassicPuzzleScreen::bringDrawersToFront() {
    if (!tableLayer) {
        return;
    }
    for (const Holder<Tray>& drawer : drawers_) {
        if (drawer && drawer->getParent() == tableLayer.get()) {
            tableLayer->addChild(drawer.get());
        }
    }
}

void ClassicPuzzleScreen::pauseDrawers(bool pause) {
    for (const Holder<Tray>& drawer : drawers_) {
        if (drawer) {
            drawer->setPaused(pause);
        }
    }
}

// Does nothing for a group already on the table, so callers need not check first.
void ClassicPuzzleScreen::takeOutOfDrawer(PieceGroup& group) {
    if (Tray* drawer = drawerHolding(group); drawer && tableLayer) {
        drawer->takeOut(&group);
        tableLayer->addChild(&group);
    }
}

// A drawer may refuse the group, which then stays where it was and is only moved back within the
// play area.
void ClassicPuzzleScreen::putIntoDrawerAtRandom(Tray& drawer, PieceGroup& group) {
    if (!drawer.putInAtRandom(&group)) {
        keepInsidePlayArea(&group);
    }
}

// --- Helps ------------------------------------------------------------------------------------

void ClassicPuzzleScreen::update(int elapsedMs) {
    PuzzleScreen::update(elapsedMs);
    putHiddenPiecesAway(false);
    // While the panel or the pause dialog is out, helps and arrows are taken away and the early
    // return also stops the timer, so that time does not count towards the drawers' help.
    if ((gameMenu && gameMenu->isPanelOut()) || isComponentAdded(kPauseDialog)) {
        for (const DrawerPlace& place : kPlaces) {
            removeHelp(place.help);
        }
        stopArrow(leftArrow_.get());
        stopArrow(rightArrow_.get());
        return;
    }

    VantryPlayer* player = currentVantryPlayer();
    SettingsStore* settings = SettingsStore::get();
    const bool hints = settings && settings->settings().getUseHints();
    // The start button counts up to 3 and sets the timer on the third use too, so the limit here
    // has to be 4 for that puzzle to get its help. kNeverMs means that the timer is off.
    if (player && hints && player->getProgress()->previewArrowUse < 4 &&
        drawersHelpTimer != kNeverMs) {
        drawersHelpTimer -= elapsedMs;
        const bool arrowsIdle = (!leftArrow_ || !leftArrow_->hasActions()) &&
                                (!rightArrow_ || !rightArrow_->hasActions());
        // If another help is showing or an arrow is busy when the time is up, the timer stays
        // below zero and each later update tries again. Once the help is shown, the timer is
        // switched off.
        if (drawersHelpTimer < 0 && !isHelpShown(kPreviewHelp) && !isHelpShown(kToolsHelp) &&
            arrowsIdle) {
            showHelp(kToolsHelp, kDrawersHelpText, 1000);
            if (leftArrow_) {
                startArrowPulse(*leftArrow_, true, 671, 15000);
            }
            if (rightArrow_) {
                startArrowPulse(*rightArrow_, false, 671, 15000);
            }
            drawersHelpTimer = kNeverMs;
        }
    }

    // A player who has opened a drawer has found it, so its help and its arrow go; the tools and
    // preview drawers have no arrow.
    for (Drawer drawer : {kToolsDrawer, kLeftDrawer, kRightDrawer, kPreviewDrawer}) {
        if (!drawers_[drawer] || !drawers_[drawer]->isExpanded()) {
            continue;
        }
        removeHelp(placeOf(drawer).help);
        if (drawer == kLeftDrawer) {
            stopArrow(leftArrow_.get());
        } else if (drawer == kRightDrawer) {
            stopArrow(rightArrow_.get());
        }
    }
}

void ClassicPuzzleScreen::showDrawerHelpsAfterDrop() {
    SettingsStore* settings = SettingsStore::get();
    if (!settings || !settings->settings().getUseHints() || !tableLayer) {
        return;
    }
    // Only groups lying directly on the table count. The helps come when at most one is left there
    // while drawers still hold others.
    const auto onTable = std::count_if(groups.begin(), groups.end(), [&](const auto& group) {
        return group->getParent() == tableLayer.get();
    });
    if (onTable > 1) {
        return;
    }
    const auto holds = [&](Drawer drawer) {
        return drawers_[drawer] && drawers_[drawer]->holdsGroups();
    };
    // Only one text is shown at a time, tools before left before right, and the other filled
    // drawers get a pulsing arrow. With all three filled, tools gets the text and both sides an
    // arrow; with only left and right filled, left gets the text and right the arrow.
    if (holds(kToolsDrawer) && !isHelpShown(kToolsHelp)) {
        showHelp(kToolsHelp, kNoPiecesHelpText, 1000);
    }
    if (holds(kLeftDrawer) && !isHelpShown(kLeftHelp)) {
        if (!isHelpShown(kToolsHelp)) {
            showHelp(kLeftHelp, kNoPiecesHelpText, 1000);
        } else if (leftArrow_ && !leftArrow_->isVisible()) {
            startArrowPulse(*leftArrow_, true, 0, 27000);
        }
    }
    if (holds(kRightDrawer) && !isHelpShown(kRightHelp)) {
        if (!isHelpShown(kToolsHelp) && !isHelpShown(kLeftHelp)) {
            showHelp(kRightHelp, kNoPiecesHelpText, 1000);
        } else if (rightArrow_ && !rightArrow_->isVisible()) {
            startArrowPulse(*rightArrow_, false, 0, 28000);
        }
    }
}

bool ClassicPuzzleScreen::showHelp(const char* name, const char* text, int delayMs) {
    ArrowHelp* help = asArrowHelp(getOrCreateComponent(name, false));
    if (!help) {
        return false;
    }
    help->setText(PropertyStore::getText(text));
    help->setAppearDelay(delayMs);
    addComponent(help);
    return true;
}

void ClassicPuzzleScreen::removeHelp(const char* name) {
    if (isComponentAdded(name)) {
        removeComponentByName(name);
    }
}

bool ClassicPuzzleScreen::isHelpShown(const char* name) const {
    return isComponentAdded(name);
}

void ClassicPuzzleScreen::startArrowPulse(Sprite& arrow, bool left, int waitMs, int totalMs) {
    // A pulse still running is dropped, so the new one starts afresh. At scale 0 the arrow is
    // visible but has no size during the wait.
    arrow.clearActions();
    arrow.setVisible(true);
    arrow.setScale(0.0f);
    if (waitMs > 0) {
        arrow.runAction(new WaitAction(waitMs));
    }
    // The tween carries rotation and scale together; the rotation is left out of it, and the scale
    // grows from 0 to 1 in 200 ms. Blocking keeps the pulse from starting before it is done.
    auto* grow = new PairTweenAction(arrow.getRotation(), arrow.getRotation(), 0.0f, 1.0f, 200);
    grow->setApplyRotation(false);
    grow->setBlocking(true);
    arrow.runAction(grow);
    if (left) {
        // The pulse runs between a large arrow 20 pixels further in and up, and a small one at the
        // resting place set in startPuzzle.
        arrow.runAction(new PulseAction(1.3f, 70, 510, 0.8f, 50, 530, 250, 350, totalMs));
    } else {
        arrow.runAction(new PulseAction(1.3f, 705, 535, 0.8f, 725, 555, 250, 350, totalMs));
    }
}

void ClassicPuzzleScreen::stopArrow(Sprite* arrow) {
    if (arrow) {
        // Clearing matters beyond the looks: update takes an arrow with actions left as busy and
        // holds back the drawers' help.
        arrow->clearActions();
        arrow->setVisible(false);
    }
}

ClassicPuzzleScreen* asClassicPuzzleScreen(GameNode* node) {
    return isKindOf<ClassicPuzzleScreen>(node) ? static_cast<ClassicPuzzleScreen*>(node) : nullptr;
}
