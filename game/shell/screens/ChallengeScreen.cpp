/*
 * Shows the challenge board and reacts to its tiles. Frames, tiles and the selection dialog are
 * built once, while the background, beam and corner are loaded on entry and dropped on leaving.
 * Control passes from enter to showTiles at once, after the corner's flight, or after the OK of
 * the congratulation; until then ready_ is false and the tiles stay disabled. That OK also starts
 * a chain of actions, from the tile to its finished icon to advanceLevel, which may slide the
 * beam. The selection dialog carries the clicked category from the click to the return from its
 * puzzle.
 */
#include "game/shell/screens/ChallengeScreen.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/screens/ScreenFlags.h"
#include "game/shell/screens/ScreenParts.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(ChallengeScreen, MainPuzzleScreen)

namespace {

// The icons a tile shows: five puzzle pieces counting the finished puzzles from the left,
// the finished category, and the mark of the category played last.
constexpr const char* kPuzzleIcon = "ICON_PUZZLE";
constexpr const char* kFinishedIcon = "ICON_FINISHED";
constexpr const char* kLastIcon = "ICON_LAST";
// Overlays are added, found and removed by these names, so showTileState and playFinishedAnimation
// must use the same ones.
constexpr const char* kFinishedOverlay = "finished";
constexpr const char* kLastOverlay = "last";
constexpr int kPuzzleIconX = 3;
constexpr int kPuzzleIconStep = 20;
constexpr int kPuzzleIconY = 49;
constexpr int kFinishedX = 45;
constexpr int kFinishedY = 30;
constexpr int kLastX = -18;
constexpr int kLastY = -10;
// The frame behind a tile stands this far up and left of it.
constexpr int kFrameInsetX = 12;
constexpr int kFrameInsetY = 8;
// The finished icon's zoom after the congratulation.
constexpr int kTileShowMs = 1000;
// The icon starts at this many times its own width and height and shrinks to its normal size.
constexpr int kZoom = 4;
constexpr int kZoomMs = 200;
// A pause on the finished icon at its normal size before the click sound and the beam's move.
constexpr int kAfterZoomMs = 450;

// Names the overlay of one puzzle piece, "puzzle1" to "puzzle5". Numbers start at 1 here, and both
// loops in showTileState must count the same way, or old pieces would stay on the tile.
std::string puzzleOverlay(int number) {
    return "puzzle" + std::to_string(number);
}

// The key "<prefix><number><suffix>".
std::string numbered(const char* prefix, int number, const char* suffix = "") {
    return prefix + std::to_string(number) + suffix;
}

// Levels count from 0 in the progress and from 1 in the texts, so level 0 is shown as 1 and its
// name has the key "LEVEL1".
std::u16string levelTitle(int level) {
    return formatText(PropertyStore::getText(ChallengeScreen::kLevelText), {level + 1},
                      ChallengeScreen::kLevelTitleLength);
}

const std::u16string& levelName(int level) {
    return PropertyStore::getText(numbered("LEVEL", level + 1));
}

void playSound(const char* name) {
    playWidgetSound(name, screenparts::kButtonSection);
}

// Without a player manager nothing is saved and the screen carries on.
void saveProgressNow() {
    if (PlayerManager* players = PlayerManager::get()) {
        saveProgress(*players);
    }
}

// Returns the action it was given, so that it can be marked inside a runAction call.
Action* blocking(Action* action) {
    action->setBlocking(true);
    return action;
}

} // namespace

// Counts the unlocked flags instead of looking for the last one set, so it gives the highest level
// only while levels unlock in order. Three flags set give level 2.
int beamLevel(const PlayerProgress& progress) {
    return static_cast<int>(
               std::count(progress.levelsUnlocked.begin(), progress.levelsUnlocked.end(), true)) -
           1;
}

// Level 0 gives 28 and level 2 gives 28 + 139 * 2 = 306. With no level unlocked, level -1 gives
// -111, left of the board's first place.
int beamX(int level) {
    return ChallengeScreen::kBeamX0 + ChallengeScreen::kBeamStep * level;
}

// Puzzle ids run through the categories in groups of five, so the division finds the category:
// puzzle 12 belongs to category 12 / 5 = 2. The test for -1 is needed because -1 / 5 is 0 in C++,
// which would mark category 0 when no puzzle has been played.
ChallengeTileState challengeTileState(const PlayerProgress& progress, int categoryID) {
    ChallengeTileState state;
    state.enabled = progress.allLevelsUnlocked || flagAt(progress.categoriesUnlocked, categoryID);
    state.finishedPuzzles = progress.countFinishedInCategory(categoryID);
    state.last = progress.lastChallengePuzzlePlayed != -1 &&
                 progress.lastChallengePuzzlePlayed / gamedata::kPuzzlesPerGroup == categoryID;
    return state;
}

ChallengeScreen::ChallengeScreen() = default;

ChallengeScreen::~ChallengeScreen() = default;

// The dialog is created here but not shown; onTileClick adds it to the screen when a category is
// chosen. Without a challenge the screen has neither tiles nor buttons, and the other methods cope
// with a null challenge_.
void ChallengeScreen::buildComponents() {
    MainPuzzleScreen::buildComponents();
    challenge_ = findChallenge();
    selectDialog_ = asDialogPuzzleSelect(getOrCreateComponent(kSelectDialog, true));
    buildTiles();
    if (challenge_) {
        backButton_ = screenparts::addScreenButton(*this, challenge_->cancelButtonX,
                                                   challenge_->cancelButtonY,
                                                   screenparts::kBackImage, this, &onBack);
        helpButton_ =
            screenparts::addScreenButton(*this, challenge_->helpButtonX, challenge_->helpButtonY,
                                         screenparts::kHelpImage, this, &onHelp);
    }
}

void ChallengeScreen::buildTiles() {
    if (!challenge_) {
        return;
    }
    for (const Holder<Category>& category : challenge_->categories) {
        // Each category has its numbered frame and tooltip by its own id.
        const int number = category->categoryID + 1;
        // The frame goes in before its tile, since later children are drawn over earlier ones.
        // Category id 0 takes the picture "CAT1_BOX" and the tooltip "CAT_1_BOX".
        Holder<Sprite> frame(new Sprite(
            category->btX - kFrameInsetX, category->btY - kFrameInsetY,
            screenparts::lookedUpPicture(numbered("CAT", number, "_BOX"), kTileSection)));
        getRootNode()->addChild(frame.get());
        Holder<StateButton> tile(
            new StateButton(category->btX, category->btY,
                            screenparts::lookedUpPicture(category->thumbFile, kTileSection), this,
                            &onTileClick, &onLockedTile, nullptr));
        tile->setTooltip(PropertyStore::getText(numbered("CAT_", number, "_BOX")));
        getRootNode()->addChild(tile.get());
        addListener(tile.get(), true);
        // One tile is stored for each category, in the same order. categoryOfTile pairs the two
        // lists by index, so skipping a category in this loop would shift the tiles after it to
        // the wrong category.
        tiles_.push_back(tile);
    }
}

// Sets up the visit in a fixed order: pictures and texts first, then the congratulation, then the
// first-visit help, then the tiles. The defaults stand in when there is no player, but the
// congratulation and the help need a real one.
bool ChallengeScreen::enter() {
    MainPuzzleScreen::enter();
    ready_ = false;
    if (theGameContext) {
        theGameContext->screenContext = GameContext::kChallengeContext;
        theGameContext->playMode = GameContext::kNotPlaying;
    }
    PlayerProgress defaults;
    PlayerProgress* current = currentPlayerProgress();
    PlayerProgress& progress = current ? *current : defaults;
    const int level = beamLevel(progress);

    background_ = screenparts::loadedPicture(kBackgroundImage, kSection, 0, 0);
    // The frames and tiles are already children of the root, so the background must go in front of
    // them in the list to be drawn beneath them.
    if (GameNode* first = getRootNode()->getFirstChild()) {
        first->insertBefore(background_.get());
    } else {
        getRootNode()->addChild(background_.get());
    }
    beam_ = screenparts::loadedPicture(kBeamImage, kSection, beamX(level), 0);
    background_->addChild(beam_.get());
    levelTitle_ = new Label(findFontResource(kLevelTitleFont, kFontSection), kLevelTitleX,
                            kLevelTitleY, 0, 0, Label::kTextUnwrapped);
    levelTitle_->setColor(kLevelColour);
    levelTitle_->setAnchor(Sprite::kTop);
    // The title and the name are children of the beam, so they travel with it when it slides.
    beam_->addChild(levelTitle_.get());
    levelName_ = new Label(findFontResource(kLevelNameFont, kFontSection), kLevelTitleX,
                           kLevelNameY, 0, 0, Label::kTextUnwrapped);
    levelName_->setColor(kLevelColour);
    levelName_->setAnchor(Sprite::kTop);
    levelName_->setAlignH(Label::kAlignCenter);
    beam_->addChild(levelName_.get());
    showLevelTexts(level);
    corner_ = screenparts::loadedPicture(kCornerImage, kSection, kCornerX, 0);
    getRootNode()->addChild(corner_.get());
    // The tiles outlive a visit and would still be enabled from the last one, open to clicks
    // before showTiles has read the progress again.
    for (const Holder<StateButton>& tile : tiles_) {
        tile->setButtonEnabled(false);
    }
    screenparts::linkTitleBar(*background_);

    // Stopping here leaves the tiles disabled and ready_ false; onCategoryFinishedOk calls
    // showTiles later.
    if (current && congratulateOnReturn(progress)) {
        return true;
    }
    if (current && progress.firstTimeChallenge) {
        showDimOverlay();
        getOrCreateComponent(kFirstVisitHelp, true);
        addComponentByName(kFirstVisitHelp);
        // Cleared before the save below, so that the saved progress already knows the help was
        // shown. Clearing firstEntry as well skips the corner's flight and shows the tiles at
        // once, behind the help.
        progress.firstTimeChallenge = false;
        firstEntry = false;
    }
    saveProgressNow();
    if (firstEntry) {
        screenparts::flyCornerIn(*corner_, this, &onCornerIn);
    } else {
        showTiles();
    }
    return true;
}

void ChallengeScreen::showLevelTexts(int level) {
    if (levelTitle_) {
        levelTitle_->setText(levelTitle(level));
    }
    if (levelName_) {
        levelName_->setText(levelName(level));
    }
}

// Recognises a return from a puzzle by the selection dialog still being on the screen with a
// category set. Its categoryFinished flag was taken at the click, so a category that was already
// finished then is not congratulated again.
bool ChallengeScreen::congratulateOnReturn(PlayerProgress& progress) {
    const Category* category = selectDialog_ ? selectDialog_->getCategory() : nullptr;
    if (!category || !containsComponent(selectDialog_) || selectDialog_->categoryFinished) {
        return false;
    }
    // The beam waits one level back for the finished animation to slide it on.
    if (flagAt(progress.levelsFinished, category->levelID) && beam_) {
        // With levels 0 to 2 unlocked the beam moves back from 306 to 167. This is what lets
        // advanceLevel see it short of its target; otherwise no slide or sound would follow.
        beam_->setX(beamX(beamLevel(progress) - 1));
    }
    if (!flagAt(progress.categoriesFinished, category->categoryID)) {
        return false;
    }
    // The dialog leaves the screen but selectDialog_ stays usable, and onCategoryFinishedOk still
    // reads the category from it.
    removeComponent(selectDialog_);
    playSound(kUnlockSound);
    showDimOverlay();
    if (Dialog* dialog = asDialog(getOrCreateComponent(kCategoryFinishedDialog, true))) {
        dialog->connect(DialogSpecial::kOkButton, this, &onCategoryFinishedOk, dialog);
        addComponent(dialog);
    }
    return true;
}

// The common end of the ways into the screen, and the place where tiles become enabled. It can run
// again safely in the same visit, because each tile's state is rebuilt from the progress.
void ChallengeScreen::showTiles() {
    if (corner_) {
        // Adding the corner again moves it to the end of the root's children, above the tiles.
        getRootNode()->addChild(corner_.get());
    }
    const PlayerProgress defaults;
    const PlayerProgress* current = currentPlayerProgress();
    const PlayerProgress& progress = current ? *current : defaults;
    // The enabled state must be set before updateTiles, because showTileState reads it to choose
    // between the locked look and the icons.
    for (const Holder<StateButton>& tile : tiles_) {
        const Category* category = categoryOfTile(tile.get());
        tile->setButtonEnabled(category &&
                               challengeTileState(progress, category->categoryID).enabled);
    }
    updateTiles();
    if (selectDialog_) {
        selectDialog_->updateIcons();
    }
    ready_ = true;
}

void ChallengeScreen::updateTiles() {
    const PlayerProgress defaults;
    const PlayerProgress* current = currentPlayerProgress();
    const PlayerProgress& progress = current ? *current : defaults;
    for (const Holder<StateButton>& tile : tiles_) {
        if (const Category* category = categoryOfTile(tile.get())) {
            showTileState(*tile, *category, progress);
        }
    }
}

// Clears the overlays and resets the tooltip first, so repeated calls neither pile up icons nor
// keep those of an earlier state. A tile then shows either the finished icon or the five pieces,
// and the mark of the last puzzle may be added to both.
void ChallengeScreen::showTileState(StateButton& tile, const Category& category,
                                    const PlayerProgress& progress) {
    tile.removeOverlay(kLastOverlay);
    for (int number = 1; number <= gamedata::kPuzzlesPerGroup; ++number) {
        tile.removeOverlay(puzzleOverlay(number));
    }
    tile.removeOverlay(kFinishedOverlay);
    tile.setTooltip(PropertyStore::getText(numbered("CAT_", category.categoryID + 1, "_BOX")));
    if (!tile.isButtonEnabled()) {
        tile.setTooltip(PropertyStore::getText(kLockedTooltip));
        return;
    }
    const ChallengeTileState state = challengeTileState(progress, category.categoryID);
    if (state.finishedPuzzles == gamedata::kPuzzlesPerGroup) {
        tile.setTooltip(PropertyStore::getText(kFinishedTooltip));
        tile.addOverlay(kFinishedOverlay, kFinishedX, kFinishedY,
                        screenparts::lookedUpPicture(kFinishedIcon, kIconSection), 1, 0);
        if (tile.justFinished) {
            // Cleared before the animation starts, so it runs once: advanceLevel calls updateTiles
            // at the end of it, which comes through here again.
            tile.justFinished = false;
            playFinishedAnimation(tile);
        }
    } else {
        PixelBuffer* icon = screenparts::lookedUpPicture(kPuzzleIcon, kIconSection);
        for (int number = 1; number <= gamedata::kPuzzlesPerGroup; ++number) {
            // The pieces stand at x 3, 23, 43, 63 and 83. With three puzzles finished, numbers 1
            // to 3 pass 1 as the last argument and numbers 4 and 5 pass 0.
            tile.addOverlay(puzzleOverlay(number), kPuzzleIconX + kPuzzleIconStep * (number - 1),
                            kPuzzleIconY, icon, 2, state.finishedPuzzles >= number ? 1 : 0);
        }
    }
    if (state.last) {
        tile.addOverlay(kLastOverlay, kLastX, kLastY,
                        screenparts::lookedUpPicture(kLastIcon, kIconSection), 1, 0);
    }
}

// Works on the overlay showTileState has just added, and does nothing if there is none. The tile's
// own actions come first, a pause and then onTileFinishedShown; the icon's actions end in
// onFinishedIconShown.
void ChallengeScreen::playFinishedAnimation(StateButton& tile) {
    Sprite* icon = tile.findOverlay(kFinishedOverlay);
    if (!icon) {
        return;
    }
    // The size is read before the enlargement, since the resize needs it as its end. An icon of 40
    // by 30 starts at 160 by 120 and shrinks back to 40 by 30 in 200 ms.
    const int w = icon->getWidth();
    const int h = icon->getHeight();
    icon->setAlpha(0);
    icon->setDisplayWidth(w * kZoom);
    icon->setDisplayHeight(h * kZoom);
    tile.runAction(new WaitAction(kTileShowMs));
    tile.runAction(new CallbackAction(this, &onTileFinishedShown));
    icon->runAction(new WaitAction(&tile));
    icon->runAction(new FadeAction(0, 255, 1));
    icon->runAction(blocking(new ResizeAction(w * kZoom, h * kZoom, w, h, kZoomMs)));
    icon->runAction(new WaitAction(kAfterZoomMs));
    icon->runAction(new CallbackAction(this, &onFinishedIconShown));
}

void ChallengeScreen::onTileFinishedShown(void*, GameNode* tile) {
    // Drawn above its neighbours while its icon zooms.
    if (GameNode* parent = tile->getParent()) {
        // Adding a child again moves it to the end of its parent's list, which puts it on top.
        parent->addChild(tile);
    }
}

void ChallengeScreen::onFinishedIconShown(void* screen, GameNode*) {
    playSound(screenparts::kClickSound);
    static_cast<ChallengeScreen*>(screen)->advanceLevel();
}

// Runs after each finished category, whether or not a level was finished with it. Only a beam that
// congratulateOnReturn moved back stands short of its target; otherwise it is just set in place,
// without texts or sound.
void ChallengeScreen::advanceLevel() {
    const PlayerProgress* progress = currentPlayerProgress();
    if (!beam_ || !progress) {
        return;
    }
    const int level = beamLevel(*progress);
    const int target = beamX(level);
    if (beam_->getX() >= target) {
        beam_->setX(target);
        return;
    }
    beam_->runAction(
        new MoveAction(beam_->getX(), beam_->getY(), target, beam_->getY(), kBeamSlideMs, true));
    showLevelTexts(level);
    updateTiles();
    playSound(kNextLevelSound);
}

void ChallengeScreen::onCornerIn(void* screen, GameNode*) {
    static_cast<ChallengeScreen*>(screen)->showTiles();
}

void ChallengeScreen::onTileClick(void* screen, Sprite* tile) {
    auto& self = *static_cast<ChallengeScreen*>(screen);
    // The dialog's setup takes a category it may change, while categoryOfTile hands out a const
    // one.
    auto* category = const_cast<Category*>(self.categoryOfTile(tile));
    if (!category || !self.selectDialog_) {
        return;
    }
    self.selectDialog_->setup(*category, tile->getX(), tile->getY(), tile->getWidth(),
                              tile->getHeight());
    const PlayerProgress* progress = currentPlayerProgress();
    // Remembers how the category stood before play. congratulateOnReturn compares this with the
    // progress afterwards, so it must be set at each click.
    self.selectDialog_->categoryFinished =
        progress && flagAt(progress->categoriesFinished, category->categoryID);
    self.addComponent(self.selectDialog_);
}

void ChallengeScreen::onLockedTile(void* screen, Sprite*) {
    auto& self = *static_cast<ChallengeScreen*>(screen);
    // Before showTiles even open categories have disabled tiles, and a click on one would wrongly
    // say that it is locked.
    if (self.ready_) {
        screenparts::showLockedMessage(self, nullptr);
    }
}

void ChallengeScreen::onCategoryFinishedOk(void* screen, Sprite*) {
    auto& self = *static_cast<ChallengeScreen*>(screen);
    const Category* category = self.selectDialog_ ? self.selectDialog_->getCategory() : nullptr;
    if (StateButton* tile = category ? self.tileOfCategory(category->categoryID) : nullptr) {
        // Must be set before showTiles, which reaches showTileState through updateTiles and starts
        // the animation there.
        tile->justFinished = true;
    }
    self.hideDimOverlay();
    self.showTiles();
    DialogSpecial::close(self.getComponent(kCategoryFinishedDialog));
}

void ChallengeScreen::onBack(void*, Sprite*) {
    screenparts::crossFadeTo("TITLE_SCREEN");
}

void ChallengeScreen::onHelp(void* screen, Sprite*) {
    screenparts::showHelp(*static_cast<ChallengeScreen*>(screen), kHelpPage);
}

// Drops what enter created and keeps the tiles, buttons and dialog for the next visit. The
// pictures are let go before their section is unloaded; the tiles take theirs from other sections.
void ChallengeScreen::leave() {
    MainPuzzleScreen::leave();
    setState(kBuilt);
    levelTitle_.reset();
    levelName_.reset();
    beam_.reset();
    screenparts::release(background_);
    screenparts::release(corner_);
    if (ResourceManager* resources = ResourceManager::get()) {
        resources->unloadSection(kSection);
    }
}

StateButton* ChallengeScreen::tileOfCategory(int categoryID) const {
    for (const Holder<StateButton>& tile : tiles_) {
        const Category* category = categoryOfTile(tile.get());
        if (category && category->categoryID == categoryID) {
            return tile.get();
        }
    }
    return nullptr;
}

// Compares addresses, so any node may be passed, even null. The loop stops at the shorter list,
// which keeps both indexes in range.
const Category* ChallengeScreen::categoryOfTile(const GameNode* tile) const {
    if (!challenge_) {
        return nullptr;
    }
    for (std::size_t i = 0; i < tiles_.size() && i < challenge_->categories.size(); ++i) {
        if (tiles_[i].get() == tile) {
            return challenge_->categories[i].get();
        }
    }
    return nullptr;
}
