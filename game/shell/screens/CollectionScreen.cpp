/*
 * Shows the collection's groups as tiles beside a television that displays the picture of the tile
 * under the pointer. Tiles, buttons and the selection dialog are built once; the background,
 * television and corner are loaded in enter and dropped in leave. Tiles stay disabled until
 * showTiles, which runs at the end of enter or when the corner has flown in. A tile's position in
 * tiles_ links it to its group and to its television picture. Meanwhile update counts down to each
 * flicker of the television's flash.
 */
#include "game/shell/screens/CollectionScreen.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/data/GameDefinitions.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/screens/ScreenFlags.h"
#include "game/shell/screens/ScreenParts.h"
#include "platform/system/Clock.h"

JIGSAW_DEFINE_CLASS_INFO(CollectionScreen, MainPuzzleScreen)

namespace {

constexpr const char* kLastIcon = "ICON_LAST";
constexpr const char* kLastOverlay = "last";
constexpr int kLastX = -16;
constexpr int kLastY = -10;
// The flash flickers every 10 to 59 ms; the first flicker comes within 10 to 109 ms.
constexpr int kFlashMinMs = 10;
constexpr int kFlashSpreadMs = 50;
constexpr int kFirstFlashSpreadMs = 100;

} // namespace

// The group's id is used as a category id: finishing that category in the challenge opens the
// group. A group placed at or beyond the number of categories opens only when all levels are
// unlocked.
bool collectionTileEnabled(const PlayerProgress& progress, int position, int collectionGroupID) {
    return progress.allLevelsUnlocked || (position < gamedata::kCategoryCount &&
                                          flagAt(progress.categoriesFinished, collectionGroupID));
}

// The clock seeds the generator, so the flicker differs from one run to the next.
CollectionScreen::CollectionScreen()
    : random_(platform::timeGetTime()) {}

CollectionScreen::~CollectionScreen() = default;

// The range is a divisor and must be above zero. A range of 50 gives 0 to 49.
int CollectionScreen::draw(int range) {
    return random_.rand() % range;
}

// Without a collection only the dialog is created, and the screen has no tiles or buttons.
void CollectionScreen::buildComponents() {
    MainPuzzleScreen::buildComponents();
    collection_ = findCollection();
    selectDialog_ = asDialogPuzzleSelectCollection(getOrCreateComponent(kSelectDialog, true));
    if (!collection_) {
        return;
    }
    for (const Holder<CollectionGroup>& group : collection_->collectionGroups) {
        Holder<StateButton> tile(new StateButton(
            group->btX, group->btY, screenparts::lookedUpPicture(group->thumbFile, kTileSection),
            this, &onTileClick, &onLockedTile, &onTileHover));
        getRootNode()->addChild(tile.get());
        addListener(tile.get(), true);
        // The order of the groups is kept, because groupOfTile and onTileHover both work from the
        // tile's index.
        tiles_.push_back(tile);
    }
    backButton_ =
        screenparts::addScreenButton(*this, collection_->cancelButtonX, collection_->cancelButtonY,
                                     screenparts::kBackImage, this, &onBack);
    helpButton_ =
        screenparts::addScreenButton(*this, collection_->helpButtonX, collection_->helpButtonY,
                                     screenparts::kHelpImage, this, &onHelp);
}

// Loads the pictures, locks the tiles, shows the help on a first visit, saves, and then either
// flies the corner in or shows the tiles at once.
bool CollectionScreen::enter() {
    MainPuzzleScreen::enter();
    ready_ = false;
    if (theGameContext) {
        theGameContext->screenContext = GameContext::kCollectionContext;
        theGameContext->playMode = GameContext::kNotPlaying;
    }
    background_ = screenparts::loadedPicture(kBackgroundImage, kSection, 0, 0);
    // Placed ahead of the tiles built earlier, so that it is drawn beneath them.
    if (GameNode* first = getRootNode()->getFirstChild()) {
        first->insertBefore(background_.get());
    } else {
        getRootNode()->addChild(background_.get());
    }
    tvStrip_ = screenparts::loadedPicture(kTvStripImage, kSection, kTvX, kTvY);
    tvStrip_->setupFrameStrip(kTvFrames);
    background_->addChild(tvStrip_.get());
    tvFlash_ = screenparts::loadedPicture(kTvFlashImage, kSection, 0, 0);
    tvFlash_->setupFrameStrip(kFlashFrames);
    // As a child of the strip, the flash is drawn over the television's picture and placed
    // relative to it.
    tvStrip_->addChild(tvFlash_.get());
    corner_ = screenparts::loadedPicture(kCornerImage, kSection, kCornerX, 0);
    corner_->setAlpha(0);
    getRootNode()->addChild(corner_.get());
    for (const Holder<StateButton>& tile : tiles_) {
        tile->setButtonEnabled(false);
    }
    // With the tiles just disabled, this gives them the locked tooltip and removes the last mark
    // until showTiles runs.
    updateTiles();
    screenparts::linkTitleBar(*background_);

    PlayerProgress* progress = currentPlayerProgress();
    if (progress && progress->firstTimeCollection) {
        showDimOverlay();
        getOrCreateComponent(kFirstVisitHelp, true);
        addComponentByName(kFirstVisitHelp);
        getRootNode()->addChild(corner_.get());
        // Cleared before the save below, or the help would come again after a restart. With
        // firstEntry cleared too, the tiles appear without waiting for the corner's flight.
        progress->firstTimeCollection = false;
        firstEntry = false;
    }
    if (PlayerManager* players = PlayerManager::get()) {
        saveProgress(*players);
    }
    corner_->setAlpha(255);
    if (firstEntry) {
        screenparts::flyCornerIn(*corner_, this, &onCornerIn);
    } else {
        showTiles();
    }
    return true;
}

// Tiles must be enabled before updateTiles, which takes the tooltip and the last mark from that
// state. Without a player the default progress decides.
void CollectionScreen::showTiles() {
    const PlayerProgress defaults;
    const PlayerProgress* current = currentPlayerProgress();
    const PlayerProgress& progress = current ? *current : defaults;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const CollectionGroup* group = groupOfTile(tiles_[i].get());
        tiles_[i]->setButtonEnabled(group && collectionTileEnabled(progress, static_cast<int>(i),
                                                                   group->collectionGroupID));
    }
    if (selectDialog_) {
        selectDialog_->updateIcons();
    }
    updateTiles();
    ready_ = true;
    tvCountdown_ = kFlashMinMs + draw(kFirstFlashSpreadMs);
}

// Removes the old mark first, so that it moves when another puzzle was played last and is not
// added twice. A locked tile gets no mark, even if it holds that puzzle.
void CollectionScreen::updateTiles() {
    const PlayerProgress* progress = currentPlayerProgress();
    for (const Holder<StateButton>& tile : tiles_) {
        const CollectionGroup* group = groupOfTile(tile.get());
        tile->removeOverlay(kLastOverlay);
        if (!group || !tile->isButtonEnabled()) {
            tile->setTooltip(PropertyStore::getText(kLockedTooltip));
            continue;
        }
        tile->setTooltip(formatText(PropertyStore::getText(kUnlockedTooltip), {group->screenName},
                                    kTooltipLength));
        const int last = progress ? progress->lastCollectionPuzzlePlayed : -1;
        // Five puzzles share a group, so puzzle 17 marks group 17 / 5 = 3. The test for -1 keeps
        // group 0 unmarked when nothing was played, since -1 / 5 is 0 in C++.
        if (last != -1 && group->collectionGroupID == last / gamedata::kPuzzlesPerGroup) {
            // Replaces the tooltip with the group's name set just above.
            tile->setTooltip(PropertyStore::getText(kLastTooltip));
            tile->addOverlay(kLastOverlay, kLastX, kLastY,
                             screenparts::lookedUpPicture(kLastIcon, kIconSection), 1, 0);
        }
    }
}

// Moves the flash on by one frame at most per call, and time beyond zero is not carried over. With
// 5 ms left and 16 ms elapsed, the countdown reaches -11, one frame passes and a new wait of 10 to
// 59 ms is drawn.
void CollectionScreen::update(int elapsedMs) {
    MainPuzzleScreen::update(elapsedMs);
    tvCountdown_ -= elapsedMs;
    if (tvCountdown_ < 0) {
        tvCountdown_ = kFlashMinMs + draw(kFlashSpreadMs);
        // The flash is gone after leave and until the next enter, but the countdown goes on if
        // updates still come.
        if (tvFlash_) {
            tvFlash_->nextFrame();
        }
    }
}

// Tile 3 shows frame 3 of the strip. A node that is not a tile has position -1 and changes
// nothing.
void CollectionScreen::onTileHover(void* screen, Sprite* tile) {
    auto& self = *static_cast<CollectionScreen*>(screen);
    const int position = self.tilePosition(tile);
    // A group beyond the television's pictures leaves the picture shown.
    if (self.tvStrip_ && position >= 0 && position < self.tvStrip_->getFrameCount()) {
        self.tvStrip_->setFrame(position);
    }
}

void CollectionScreen::onTileClick(void* screen, Sprite* tile) {
    auto& self = *static_cast<CollectionScreen*>(screen);
    auto* group = const_cast<CollectionGroup*>(self.groupOfTile(tile));
    if (!group || !self.selectDialog_) {
        return;
    }
    // The dialog is given its group and the tile's place and size before it is added to the
    // screen.
    self.selectDialog_->setup(*group, tile->getX(), tile->getY(), tile->getWidth(),
                              tile->getHeight());
    self.addComponent(self.selectDialog_);
}

void CollectionScreen::onLockedTile(void* screen, Sprite*) {
    auto& self = *static_cast<CollectionScreen*>(screen);
    // While the tiles wait for showTiles they are all disabled, and the message would be wrong for
    // an open group.
    if (self.ready_) {
        const std::u16string& text = PropertyStore::getText(kLockedTooltip);
        screenparts::showLockedMessage(self, &text);
    }
}

void CollectionScreen::onBack(void*, Sprite*) {
    screenparts::crossFadeTo("TITLE_SCREEN");
}

void CollectionScreen::onHelp(void* screen, Sprite*) {
    screenparts::showHelp(*static_cast<CollectionScreen*>(screen), kHelpPage);
}

void CollectionScreen::onCornerIn(void* screen, GameNode*) {
    static_cast<CollectionScreen*>(screen)->showTiles();
}

// Returns to the built state, with tiles, buttons and dialog kept. The flash and the strip hang
// below the background, and all pictures of the section are let go before it is unloaded.
void CollectionScreen::leave() {
    MainPuzzleScreen::leave();
    setState(kBuilt);
    tvFlash_.reset();
    tvStrip_.reset();
    screenparts::release(background_);
    screenparts::release(corner_);
    if (ResourceManager* resources = ResourceManager::get()) {
        resources->unloadSection(kSection);
    }
}

// Returns -1 for a node that is not a tile; callers must test for it before using the result as an
// index.
int CollectionScreen::tilePosition(const GameNode* tile) const {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].get() == tile) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

StateButton* CollectionScreen::tileOfGroup(int collectionGroupID) const {
    for (const Holder<StateButton>& tile : tiles_) {
        const CollectionGroup* group = groupOfTile(tile.get());
        if (group && group->collectionGroupID == collectionGroupID) {
            return tile.get();
        }
    }
    return nullptr;
}

// The negative position is ruled out before the cast to an unsigned type, and a tile without a
// matching group gives null.
const CollectionGroup* CollectionScreen::groupOfTile(const GameNode* tile) const {
    const int position = tilePosition(tile);
    if (!collection_ || position < 0 ||
        static_cast<std::size_t>(position) >= collection_->collectionGroups.size()) {
        return nullptr;
    }
    return collection_->collectionGroups[static_cast<std::size_t>(position)].get();
}
