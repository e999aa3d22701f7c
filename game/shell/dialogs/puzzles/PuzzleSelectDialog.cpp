/*
 * Runs a puzzle selection from tile to full size and back. A screen calls setupFor, which builds
 * the thumbnails and shrinks the dialog into its tile; enter then queues the growth, and onOpened
 * makes the dialog active once that ends. A click goes through pickPuzzle to pick, which stores
 * the puzzle and leaves the rest to the derived class's onPicked. onOk plays the growth backwards
 * and has the dialog removed. The thumbnails, their pictures and the puzzle list share one order,
 * so an index into one serves for the others.
 */
#include "game/shell/dialogs/puzzles/PuzzleSelectDialog.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/objects/Rounding.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/dialogs/DialogRemoval.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/dialogs/DialogYesNo.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/dialogs/puzzles/PuzzlePictures.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(PuzzleSelectDialog, Dialog)

namespace {

// The picture stands this far left of and above the window it shows through.
const int kPictureInsetX = roundToInt(
    static_cast<float>(PuzzleSelectDialog::kPictureWidth - PuzzleSelectDialog::kWindowWidth) *
    0.5f);
// With the header's sizes the insets are 32 across, (200 - 136) / 2, and 17 down, (125 - 91) / 2,
// which centres the window on the picture.
const int kPictureInsetY = roundToInt(
    static_cast<float>(PuzzleSelectDialog::kPictureHeight - PuzzleSelectDialog::kWindowHeight) *
    0.5f);

} // namespace

// Loading in setupFor and unloading in leave both take the name from here, so they reach the same
// section: 3 gives "category3".
std::string selectionSection(int number) {
    return "category" + std::to_string(number);
}

PuzzleSelectDialog::PuzzleSelectDialog(ConfigNode& definition)
    : Dialog(definition) {
    connect(kOkButton, this, &onOk, this);
    if (GameNode* ok = findComponent(kOkButton)) {
        ok->setVisible(false);
    }
    title_ = findComponentOf<Label>(*this, kTitle);
}

PuzzleSelectDialog::~PuzzleSelectDialog() {
    clearThumbnails();
}

// Can be called again for another tile, since the old thumbnails go first. Only the address of
// `puzzles` is kept, so the list must outlive its use here and keep its order while the thumbnails
// stand.
void PuzzleSelectDialog::setupFor(const std::u16string& title, const std::string& background,
                                  int sectionNumber, const PuzzleList& puzzles, int tileX,
                                  int tileY, int tileWidth, int tileHeight,
                                  bool thumbnailsEnabled) {
    clearThumbnails();
    // The dialog starts slightly inside the tile: a tile of 100 x 80 at (10, 20) gives 93 x 77 at
    // (13, 21).
    tileRect_ = Rect{tileX + 3, tileY + 1, tileWidth - 7, tileHeight - 3};
    puzzles_ = &puzzles;
    sectionNumber_ = sectionNumber;
    if (title_) {
        title_->setText(title);
    }
    ResourceManager* resources = ResourceManager::get();
    Object* image =
        resources ? resources->loadResource(background, selectionSection(sectionNumber)) : nullptr;
    // The background decides the full size. When it is not there or is no picture, the dialog
    // keeps the background and size it had.
    if (isKindOf<PixelBuffer>(image)) {
        auto* picture = static_cast<PixelBuffer*>(image);
        setBackground(picture);
        setWidth(picture->getWidth());
        setHeight(picture->getHeight());
    }
    PixelBuffer* border = findImageResource(kBorderImage, kBorderSection);
    for (const Holder<Puzzle>& puzzle : puzzles) {
        addThumbnail(*puzzle, border, thumbnailsEnabled);
    }
    // Only the display size shrinks; width and height keep the full size, which enter reads as the
    // target of the growth.
    setX(tileRect_.x);
    setY(tileRect_.y);
    setDisplayWidth(tileRect_.w);
    setDisplayHeight(tileRect_.h);
}

void PuzzleSelectDialog::addThumbnail(Puzzle& puzzle, PixelBuffer* border, bool enabled) {
    // onOpened connects the thumbnail again with the dialog as user data, which pickPuzzle casts
    // and dereferences.
    Holder<PuzzleThumbButton> thumbnail(
        new PuzzleThumbButton(puzzle.btX, puzzle.btY, border, this, &pickPuzzle, nullptr));
    thumbnail->setButtonEnabled(enabled);
    add(thumbnail.get());
    thumbnails_.push_back(thumbnail);

    // The image is empty when the puzzle's picture can't be loaded. A sprite is still made and
    // stored, so the pictures stay in step with the thumbnails.
    Holder<MemoryBuffer32> image = withPuzzlePicture(puzzle, [](PixelBuffer& loaded) {
        return makeCutThumbnail(loaded, kPictureWidth, kPictureHeight);
    });
    // For btX 100 and btY 50 the picture stands at (80, 48) and its clip begins at (112, 65),
    // which is the thumbnail's corner plus the window's offset of 12 and 15.
    Holder<Sprite> picture(new Sprite(puzzle.btX - kPictureInsetX + kWindowX,
                                      puzzle.btY - kPictureInsetY + kWindowY, image.get()));
    picture->setClipRect(picture->getX() + kPictureInsetX, picture->getY() + kPictureInsetY,
                         kWindowWidth, kWindowHeight);
    thumbnail->insertBefore(picture.get());
    pictures_.push_back(picture);
}

// Takes the thumbnails and pictures out of the dialog while the holders still keep them, and only
// then lets the holders go. With empty lists it does nothing, so setupFor, leave and the
// destructor can each call it at any time.
void PuzzleSelectDialog::clearThumbnails() {
    for (const Holder<PuzzleThumbButton>& thumbnail : thumbnails_) {
        removeListener(thumbnail.get());
        remove(thumbnail.get());
    }
    for (const Holder<Sprite>& picture : pictures_) {
        remove(picture.get());
    }
    thumbnails_.clear();
    pictures_.clear();
}

bool PuzzleSelectDialog::enter() {
    Dialog::enter();
    setActive(false);
    // Actions left from an earlier showing would otherwise run along with the new growth.
    clearActions();
    const int ms = animationMs();
    // The move doesn't block and the resize does, so both run together while the callback behind
    // them waits until the dialog has its full size.
    runAction(new MoveAction(tileRect_.x, tileRect_.y, kOpenX, kOpenY, ms, false));
    auto* grow = new ResizeAction(tileRect_.w, tileRect_.h, getWidth(), getHeight(), ms);
    grow->setBlocking(true);
    runAction(grow);
    runAction(new CallbackAction(this, &onOpened));
    return true;
}

// Everything that lets the player act is switched on here, after the growth, so no puzzle is
// picked from a dialog that is still moving.
void PuzzleSelectDialog::onOpened(void* dialog, GameNode*) {
    auto& self = *static_cast<PuzzleSelectDialog*>(dialog);
    self.setActive(true);
    for (const Holder<PuzzleThumbButton>& thumbnail : self.thumbnails_) {
        connectWidget(thumbnail.get(), &self, &pickPuzzle, &self);
    }
    if (GameNode* ok = self.findComponent(kOkButton)) {
        ok->setVisible(true);
    }
    self.updateIcons();
}

void PuzzleSelectDialog::leave() {
    Dialog::leave();
    clearThumbnails();
    // The background comes from the section unloaded next, so the dialog must drop it first.
    setBackground(nullptr);
    // The number is still 0 when setupFor was never called, and then there is no section to
    // unload.
    if (ResourceManager* resources = ResourceManager::get(); resources && sectionNumber_ > 0) {
        resources->unloadSection(selectionSection(sectionNumber_));
    }
    onLeave();
}

// Turns the clicked sprite into its place among the thumbnails. A sprite that is not among them is
// ignored, as is a click while isBusy holds.
void PuzzleSelectDialog::pickPuzzle(void* dialog, Sprite* thumbnail) {
    auto& self = *static_cast<PuzzleSelectDialog*>(dialog);
    const auto found = std::find_if(
        self.thumbnails_.begin(), self.thumbnails_.end(),
        [&](const Holder<PuzzleThumbButton>& held) { return held.get() == thumbnail; });
    if (found == self.thumbnails_.end() || isBusy()) {
        return;
    }
    self.pick(static_cast<int>(found - self.thumbnails_.begin()));
}

// Doesn't ask isBusy, unlike pickPuzzle, so a caller coming here directly must know that a pick is
// in place.
void PuzzleSelectDialog::pick(int index) {
    if (!puzzles_ || index < 0 || static_cast<std::size_t>(index) >= puzzles_->size()) {
        return;
    }
    selected_ = (*puzzles_)[static_cast<std::size_t>(index)].get();
    onPicked();
    // Cleared only after onPicked, so that the derived class can still see there whether the
    // puzzle is being resumed. An index out of range returns earlier and leaves the flag as it
    // was.
    resume = false;
}

const Puzzle* PuzzleSelectDialog::puzzleAt(std::size_t index) const {
    return puzzles_ && index < puzzles_->size() ? (*puzzles_)[index].get() : nullptr;
}

// Without a current scene only a cut under way counts as busy.
bool PuzzleSelectDialog::isBusy() {
    const Scene* scene = currentScene();
    return playscreens::isCutUnderWay() ||
           (scene && (scene->isComponentAdded(DialogYesNo::kContinueSavedGame) ||
                      scene->isComponentAdded(PuzzleConfigDialog::kDefinition)));
}

void PuzzleSelectDialog::askToContinue() {
    Scene* scene = currentScene();
    Dialog* question =
        scene ? asDialog(scene->getOrCreateComponent(DialogYesNo::kContinueSavedGame, true))
              : nullptr;
    // With no scene, or no dialog under that name, nothing is asked and the pick ends here; the
    // puzzle stays selected.
    if (!question) {
        return;
    }
    question->connect(DialogYesNo::kYesButton, this, &onContinueYes, question);
    question->connect(DialogYesNo::kNoButton, this, &onContinueNo, question);
    scene->addComponent(question);
}

void PuzzleSelectDialog::closeContinueQuestion() {
    if (Scene* scene = currentScene()) {
        if (GameNode* question = scene->getComponent(DialogYesNo::kContinueSavedGame)) {
            DialogVantry::close(question);
        }
    }
}

void PuzzleSelectDialog::onContinueYes(void* dialog, Sprite*) {
    static_cast<PuzzleSelectDialog*>(dialog)->continueYes();
}

void PuzzleSelectDialog::onContinueNo(void* dialog, Sprite*) {
    static_cast<PuzzleSelectDialog*>(dialog)->continueNo();
}

void PuzzleSelectDialog::onOk(void* dialog, Sprite*) {
    auto& self = *static_cast<PuzzleSelectDialog*>(dialog);
    // Still growing, or shrinking already.
    if (!self.isActive()) {
        return;
    }
    // Stays inactive until the next onOpened, so a second press of OK during the shrinking stops
    // at the check above.
    self.setActive(false);
    self.resetPlayScreensOnOk();
    playscreens::setPlayMode(GameContext::kNotPlaying);
    const Rect& tile = self.tileRect_;
    // Shrinking takes the full 300 ms even when a resumed dialog grew in 1 ms.
    self.runAction(new MoveAction(kOpenX, kOpenY, tile.x, tile.y, kGrowMs, false));
    auto* shrink = new ResizeAction(self.getWidth(), self.getHeight(), tile.w, tile.h, kGrowMs);
    // Blocking holds back the removal queued behind it, so the dialog leaves only once it is back
    // at tile size.
    shrink->setBlocking(true);
    self.runAction(shrink);
    self.runAction(new CallbackAction(&self, &removeDialogCallback));
}

PixelBuffer* PuzzleSelectDialog::icon(const char* name) {
    return findImageResource(name, kIconSection);
}
