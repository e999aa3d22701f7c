/*
 * Runs a message dialog that drops in from above with a hand attached and is pulled back up when
 * closed. enter() places the hand and starts the drop, unless the definition asks for an instant
 * showing. close() queues the tug, the pull and a final callback, which hides the puzzle screen's
 * dimming and discards the dialog.
 */
#include "game/jigsaw/dialogs/DialogSpecial.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/dialogs/DialogRemoval.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"

#include <numbers>

JIGSAW_DEFINE_CLASS_INFO(DialogSpecial, Dialog)

namespace {

Scene* currentScene() {
    SceneManager* manager = SceneManager::get();
    return manager ? manager->getCurrentScene() : nullptr;
}

} // namespace

DialogSpecial::DialogSpecial(ConfigNode& definition)
    : Dialog(definition)
    , hand_(new Sprite(0, 0, findImageResource(kHandImage, kHandSection)))
    , instant_(definition.getLeaf("instant")->toBool()) {
    // A rotation of pi is half a turn, so the hand image shows upside down.
    hand_->setRotation(std::numbers::pi_v<float>);
    hand_->setAnchor(Sprite::kBottomRight);
    hand_->setPivot(Sprite::kCenter);
    addChild(hand_.get());
    connectWidget(findComponent(kOkButton), this, &DialogSpecial::close, this);
}

DialogSpecial::~DialogSpecial() = default;

bool DialogSpecial::enter() {
    hand_->setX(getWidth() / 2);
    hand_->setY(kHandY);
    if (!instant_) {
        // The move must be built before setY(), because it takes the resting place from getY().
        // With a height of 300 and y = 100 it runs from -300 to 100; the other way round it would
        // end at -300.
        runAction(new MoveAction(getX(), -getHeight(), getX(), getY(), kDropMs, false));
        setY(-getHeight());
    }
    return Dialog::enter();
}

void DialogSpecial::close(GameNode* dialog) {
    DialogSpecial* message = asDialogSpecial(dialog);
    Scene* scene = currentScene();
    if (message && scene && scene->containsComponent(message)) {
        message->pullUp();
    } else {
        // A dialog the current scene does not show has no animation to wait for, so it is dropped
        // at once.
        discardDialog(dialog);
    }
}

void DialogSpecial::close(void* dialog, Sprite* /*button*/) {
    close(static_cast<GameNode*>(dialog));
}

void DialogSpecial::pullUp() {
    setUseBuffer(true);
    // Drops a drop-in move that may still be running, so it cannot work against the pull.
    clearActions();
    hand_->runAction(new MoveAction(hand_->getX(), hand_->getY(), hand_->getX(),
                                    hand_->getY() + kTugDistance, kDropMs, false));
    runAction(new WaitAction(hand_.get()));
    auto* pull = new MoveAction(getX(), getY(), getX(), -getHeight(), kDropMs, false);
    // Blocking, so the callback queued behind it waits until the dialog is out of sight.
    pull->setBlocking(true);
    runAction(pull);
    runAction(new CallbackAction(this, &DialogSpecial::finishClose));
}

void DialogSpecial::finishClose(void* dialog, GameNode* /*target*/) {
    if (MainPuzzleScreen* screen = asMainPuzzleScreen(currentScene())) {
        screen->hideDimOverlay();
    }
    // The cast matches the `this` queued in pullUp(). This comes last because the dialog may be
    // gone afterwards.
    discardDialog(static_cast<DialogSpecial*>(dialog));
}

DialogSpecial* asDialogSpecial(GameNode* node) {
    return isKindOf<DialogSpecial>(node) ? static_cast<DialogSpecial*>(node) : nullptr;
}
