/*
 * Lets the player set up a collection puzzle before it is cut. setupForPuzzle fills the controls
 * from the saved progress, limited by puzzleChoices; most switches then only keep their state
 * until onStart reads them all. The piece size is the exception: it is held in pieceSize_ and
 * passed to the classic screen at each change to get the number of pieces. onStart writes the
 * choices to the play screen and the progress and returns control to the selection dialog, whose
 * startPuzzle does the rest.
 */
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"

#include "framework/core/input/InputListenerGroup.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/text/Label.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/buttons/ImageSlider.h"
#include "game/shell/dialogs/DialogContinue.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "game/shell/dialogs/puzzles/PuzzleChoices.h"
#include "game/shell/dialogs/puzzles/PuzzlePictures.h"

JIGSAW_DEFINE_CLASS_INFO(PuzzleConfigDialog, DialogVantry)

namespace {

// A switch missing from the dialog's definition counts as off, which spares the callers a null
// test.
bool isChecked(const Switch* option) {
    return option && option->isChecked();
}

void setChecked(Switch* option, bool checked) {
    if (option) {
        option->setChecked(checked);
    }
}

// A switch the player may not use shows no tooltip either.
void allow(Switch* option, bool allowed) {
    if (!option) {
        return;
    }
    option->setSwitchEnabled(allowed);
    if (!allowed) {
        option->setTooltip(u"");
    }
}

void showNode(GameNode* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

PuzzleConfigDialog* asPuzzleConfigDialog(GameNode* node) {
    return isKindOf<PuzzleConfigDialog>(node) ? static_cast<PuzzleConfigDialog*>(node) : nullptr;
}

// The parts must be found before they are wired, since wire already uses the knob switch and the
// slider. Each play style has an input group of its own, so that its switches can be turned on and
// off together.
PuzzleConfigDialog::PuzzleConfigDialog(ConfigNode& definition)
    : DialogVantry(definition)
    , classicGroup_(std::make_unique<InputListenerGroup>())
    , expressGroup_(std::make_unique<InputListenerGroup>()) {
    findParts();
    wire();
}

// The groups are destroyed with this dialog, so a handler that still listed one would be left with
// a dangling pointer.
PuzzleConfigDialog::~PuzzleConfigDialog() {
    // Input handlers keep plain pointers to their groups.
    SceneInputHandler::removeGroupEverywhere(classicGroup_.get());
    SceneInputHandler::removeGroupEverywhere(expressGroup_.get());
}

void PuzzleConfigDialog::findParts() {
    slider_ = findComponentOf<ImageSlider>(*this, kBackgroundSlider);
    classicRotate_ = findSwitch(kClassicRotate);
    classicBorder_ = findSwitch(kClassicBorder);
    decoys_ = findSwitch(kDecoys);
    expressRotate_ = findSwitch(kExpressRotate);
    expressBorder_ = findSwitch(kExpressBorder);
    classicStyle_ = findSwitch(kClassicStyle);
    expressStyle_ = findSwitch(kExpressStyle);
    knobShape_ = findSwitch(kKnobShape);
    zigZagShape_ = findSwitch(kZigZagShape);
    picture_ = findComponentOf<Sprite>(*this, kPicture);
    fewerPieces_ = findComponentOf<Button>(*this, kFewerPieces);
    morePieces_ = findComponentOf<Button>(*this, kMorePieces);
    sizeLabel_ = findComponentOf<Label>(*this, kSizeLabel);
    classicPanel_ = findComponent(kClassicPanel);
    expressPanel_ = findComponent(kExpressPanel);
    // The label's own text is the format for the piece count. It is taken here, before
    // showPieceCount first replaces it with a finished text; read later, it would no longer
    // contain the placeholder.
    if (sizeLabel_) {
        sizeFormat_ = sizeLabel_->getText();
    }
}

Switch* PuzzleConfigDialog::findSwitch(const char* name) const {
    return findComponentOf<Switch>(*this, name);
}

void PuzzleConfigDialog::wire() {
    connect(kFewerPieces, this, &onSizeButton, this);
    connect(kMorePieces, this, &onSizeButton, this);
    // The shapes and the options only toggle (or act as a radio group); they are read on START.
    connect(kKnobShape, this, nullptr, this);
    connect(kZigZagShape, this, nullptr, this);
    setChecked(knobShape_, true);
    if (slider_) {
        slider_->connectButtons(this);
    }
    // These switches go into the group of their style and not into the dialog itself, which is
    // what lets showStyle silence those on the hidden panel.
    for (const char* name : {kClassicRotate, kClassicBorder, kDecoys}) {
        connect(name, this, nullptr, classicGroup_.get());
    }
    for (const char* name : {kExpressRotate, kExpressBorder}) {
        connect(name, this, nullptr, expressGroup_.get());
    }
    connect(kClassicStyle, this, &onClassic, this);
    connect(kExpressStyle, this, &onExpress, this);
    connect(kStartButton, this, &onStart, this);
    connect(kCancelButton, this, &onCancel, this);
}

void PuzzleConfigDialog::setupForPuzzle(Puzzle& puzzle, DialogPuzzleSelectCollection& selection) {
    puzzle_ = &puzzle;
    selection_ = &selection;
    const PlayerProgress* progress = currentPlayerProgress();
    // Without a progress the dialog shows the values of a freshly made one. `saved` is a reference
    // to one of the two, so `defaults` has to live as long as it does.
    const PlayerProgress defaults;
    const PlayerProgress& saved = progress ? *progress : defaults;
    const PuzzleChoices choices = puzzleChoices(saved);

    if (picture_) {
        picture_->setImage(withPuzzlePicture(puzzle, [](PixelBuffer& loaded) {
                               return makeWidthScaledCopy(loaded, kPictureWidth);
                           }).get());
        // The picture becomes a child of the slider, so it is drawn as part of it.
        if (slider_) {
            slider_->addChild(picture_);
        }
    }

    minimumPieceSize_ = choices.minimumPieceSize;
    pieceSize_ = choices.pieceSize;
    // The selection dialog's onPicked puts the puzzle on the classic screen before opening this
    // dialog. The mask and picture are loaded ahead of showPieceCount, which computes the grid on
    // that same screen.
    if (PuzzleScreen* classic = playscreens::classic()) {
        classic->loadMaskAndPicture();
    }
    showPieceCount();

    setChecked(classicRotate_, saved.savedConfigRotation);
    setChecked(classicBorder_, saved.savedConfigExtraBorder);
    setChecked(decoys_, saved.savedConfigDummyPieces);
    setChecked(expressRotate_, saved.savedConfigRotationExpress);
    setChecked(expressBorder_, saved.savedConfigExtraBorderExpress);
    setChecked(knobShape_, saved.savedConfigPieceShape == kKnobShapeNumber);
    setChecked(zigZagShape_, saved.savedConfigPieceShape == kZigZagShapeNumber);
    // The style switches are set separately below; this call brings the panels and input groups in
    // line with them.
    showStyle(saved.savedConfigClassic);
    setChecked(classicStyle_, saved.savedConfigClassic);
    setChecked(expressStyle_, !saved.savedConfigClassic);

    allow(classicRotate_, choices.rotation);
    allow(expressRotate_, choices.rotation);
    allow(classicBorder_, choices.extraBorder);
    allow(expressBorder_, choices.extraBorder);
    allow(decoys_, choices.decoys);
    allow(zigZagShape_, choices.zigZagShape);
    allow(expressStyle_, choices.express);
    if (!saved.allLevelsUnlocked) {
        enableButton(morePieces_, pieceSize_ != minimumPieceSize_);
        enableButton(fewerPieces_, pieceSize_ != kLargestPieceSize);
    }

    if (slider_) {
        // The slider gets a place for every background up to the last unlocked one, and those
        // still locked in between are not unlocked. With 0 and 3 open there are 4 slides, of which
        // 0 and 3 are unlocked.
        slider_->setSlideCount(choices.lastBackground + 1);
        for (int i = 0; i <= choices.lastBackground; ++i) {
            if (choices.backgrounds[static_cast<std::size_t>(i)]) {
                slider_->unlock(i);
            }
        }
        slider_->showSlide(choices.background);
    }
}

// The classic screen serves as the calculator for both styles. The size must be stored before
// setGridFromPieceSize, and pieceCount is read only after it. Without that screen the label keeps
// its old text.
void PuzzleConfigDialog::showPieceCount() {
    PuzzleScreen* classic = playscreens::classic();
    if (!classic) {
        return;
    }
    classic->options.pieceSize = pieceSize_;
    classic->setGridFromPieceSize();
    if (sizeLabel_) {
        sizeLabel_->setText(formatText(sizeFormat_, {classic->pieceCount}, kSizeTextLength));
    }
}

// Panels and groups change together, so the switches that take input are those the player can see.
void PuzzleConfigDialog::showStyle(bool classic) {
    showNode(classicPanel_, classic);
    showNode(expressPanel_, !classic);
    classicGroup_->setActive(classic);
    expressGroup_->setActive(!classic);
}

bool PuzzleConfigDialog::enter() {
    DialogVantry::enter();
    SceneManager* manager = SceneManager::get();
    if (Scene* scene = manager ? manager->getCurrentScene() : nullptr) {
        // The groups are added at each entry and removed in leave, so both calls have to stay
        // paired. Which of them listens was already decided by showStyle during setup.
        scene->getInputHandler()->addGroup(classicGroup_.get());
        scene->getInputHandler()->addGroup(expressGroup_.get());
    }
    return true;
}

void PuzzleConfigDialog::leave() {
    DialogVantry::leave();
    SceneInputHandler::removeGroupEverywhere(classicGroup_.get());
    SceneInputHandler::removeGroupEverywhere(expressGroup_.get());
    if (picture_) {
        // The picture was made for one puzzle, and setupForPuzzle sets a new one at the next
        // opening.
        picture_->setImage(nullptr);
    }
}

// Both buttons are enabled first, because a step away from one end makes the opposite button
// usable again; the one pressed is then disabled if it has reached its limit. With size 3 and a
// minimum of 2, pressing for more pieces gives 2 and disables that button. Pressing for fewer
// gives 4, the largest size, and disables the other.
void PuzzleConfigDialog::onSizeButton(void* dialog, Sprite* button) {
    auto& self = *static_cast<PuzzleConfigDialog*>(dialog);
    enableButton(self.fewerPieces_, true);
    enableButton(self.morePieces_, true);
    if (button == self.morePieces_) {
        self.pieceSize_ = std::max(self.pieceSize_ - 1, self.minimumPieceSize_);
        enableButton(self.morePieces_, self.pieceSize_ != self.minimumPieceSize_);
    } else if (button == self.fewerPieces_) {
        self.pieceSize_ = std::min(self.pieceSize_ + 1, kLargestPieceSize);
        enableButton(self.fewerPieces_, self.pieceSize_ != kLargestPieceSize);
    }
    self.showPieceCount();
}

void PuzzleConfigDialog::onClassic(void* dialog, Sprite*) {
    static_cast<PuzzleConfigDialog*>(dialog)->showStyle(true);
}

void PuzzleConfigDialog::onExpress(void* dialog, Sprite*) {
    static_cast<PuzzleConfigDialog*>(dialog)->showStyle(false);
}

void PuzzleConfigDialog::onStart(void* dialog, Sprite*) {
    auto& self = *static_cast<PuzzleConfigDialog*>(dialog);
    if (!self.selection_ || playscreens::isCutUnderWay()) {
        return;
    }
    // The classic screen was in use for the piece count, even if express is now chosen. It is
    // reset before the options are written, and startPuzzle gives the chosen screen its puzzle
    // again.
    playscreens::reset(playscreens::classic());
    const bool classicRotate = isChecked(self.classicRotate_);
    const bool classicBorder = isChecked(self.classicBorder_);
    const bool expressRotate = isChecked(self.expressRotate_);
    const bool expressBorder = isChecked(self.expressBorder_);
    const bool express = isChecked(self.expressStyle_);
    const int mode = express ? GameContext::kExpressPlay : GameContext::kClassicPlay;
    const int background = self.slider_ ? self.slider_->getCurrent() : 0;
    const bool decoys = isChecked(self.decoys_);
    // The two shapes act as a radio group, so reading one of them is enough.
    const int shape = isChecked(self.knobShape_) ? kKnobShapeNumber : kZigZagShapeNumber;

    // The mode must be set before startPuzzle runs. With no mode set, startPuzzle would take this
    // for a continued puzzle and look for a save header.
    playscreens::setPlayMode(mode);
    if (PuzzleScreen* screen = playscreens::ofPlayMode(mode)) {
        PuzzleOptions& options = screen->options;
        // Rotation and border come from the switches of the chosen style. The progress below
        // stores both pairs, so the settings of the other style are kept as well.
        options.rotation = express ? expressRotate : classicRotate;
        options.extraBorder = express ? expressBorder : classicBorder;
        options.pieceSize = self.pieceSize_;
        options.backgroundIndex = background;
        // Decoys are a classic option, but the switch decides for both styles.
        options.decoys = decoys;
        options.pieceShape = shape;
    }

    if (PlayerProgress* progress = currentPlayerProgress()) {
        progress->savedConfigBackground = background;
        progress->savedConfigRotation = classicRotate;
        progress->savedConfigExtraBorder = classicBorder;
        progress->savedConfigRotationExpress = expressRotate;
        progress->savedConfigExtraBorderExpress = expressBorder;
        progress->savedConfigDummyPieces = decoys;
        progress->savedConfigClassic = !express;
        progress->savedConfigPieceSize = self.pieceSize_;
        progress->savedConfigPieceShape = shape;
        saveProgress(*PlayerManager::get());
    }
    self.selection_->startPuzzle();
}

// Cancelling saves nothing to the progress. The classic screen is reset because it still holds the
// picked puzzle and the size tried out here.
void PuzzleConfigDialog::onCancel(void* dialog, Sprite*) {
    DialogVantry::close(static_cast<PuzzleConfigDialog*>(dialog));
    playscreens::reset(playscreens::classic());
}
