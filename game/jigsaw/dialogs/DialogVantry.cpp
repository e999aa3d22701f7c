/*
 * Animates a dialog by queueing timed moves on two nodes, the dialog and the hand that is its
 * child. On entry the dialog moves first and the hand's queue waits for it; on closing the roles
 * are reversed, and the dialog's queue waits for the hand before it moves. The flag closing_ spans
 * the slide-out and turns a second one away, and the last action in the dialog's queue clears it
 * and discards the dialog.
 */
#include "game/jigsaw/dialogs/DialogVantry.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/dialogs/DialogRemoval.h"
#include "game/jigsaw/dialogs/WaitForParentAction.h"
#include "game/jigsaw/screens/DisplaySize.h"

#include <numbers>

JIGSAW_DEFINE_CLASS_INFO(DialogVantry, Dialog)

namespace {

// The hand rests this far left of the dialog's right edge, and this far above its own height
// from the dialog's top.
constexpr int kHandInsetX = 80;
constexpr int kHandInsetY = 60;
constexpr int kPokeDistance = 20;
constexpr int kHandLeaveDistance = 800;

// A move that holds back the actions queued after it, so that the poke ends before the hand leaves
// and the slide-out ends before the discard.
MoveAction* blockingMove(int fromX, int fromY, int toX, int toY, int durationMs) {
    auto* move = new MoveAction(fromX, fromY, toX, toY, durationMs, false);
    move->setBlocking(true);
    return move;
}

// False also without a scene manager or a current scene, so that closing then discards the dialog
// without a slide.
bool shownOnCurrentScene(const GameNode* dialog) {
    const SceneManager* manager = SceneManager::get();
    const Scene* scene = manager ? manager->getCurrentScene() : nullptr;
    return scene && scene->containsComponent(dialog);
}

} // namespace

DialogVantry::DialogVantry(ConfigNode& definition)
    : Dialog(definition)
    , hand_(new Sprite(0, 0, findImageResource(kHandImage, kHandSection))) {
    hand_->setRotation(std::numbers::pi_v<float> / 2.0f);
    hand_->setAnchor(Sprite::kBottomLeft);
    hand_->setPivot(Sprite::kCenter);
    addChild(hand_.get());
}

DialogVantry::~DialogVantry() = default;

bool DialogVantry::enter() {
    closing_ = false;
    const int handX = getWidth() - kHandInsetX;
    const int handY = hand_->getHeight() - kHandInsetY;
    hand_->setX(handX);
    hand_->setY(handY);

    // The resting place is read before setX moves the dialog to the screen's edge; read
    // afterwards, the slide would end where it starts.
    homeX_ = getX();
    runAction(new MoveAction(displayWidth(), getY(), homeX_, getY(), kSlideMs, false));
    setX(displayWidth());

    entryWait_ = new WaitForParentAction();
    hand_->runAction(entryWait_.get());
    hand_->runAction(blockingMove(handX, handY, handX - kPokeDistance, handY, kPokeMs));
    // This move starts at handX again, not where the poke ended, so the hand springs back 20
    // pixels before it leaves.
    hand_->runAction(blockingMove(handX, handY, handX + kHandLeaveDistance, handY, kHandLeaveMs));
    return Dialog::enter();
}

void DialogVantry::leave() {}

void DialogVantry::close(GameNode* dialog) {
    DialogVantry* sliding = asDialogVantry(dialog);
    if (sliding && shownOnCurrentScene(sliding)) {
        sliding->slideOut();
    } else if (!sliding || !sliding->closing_) {
        // A dialog that is already closing but no longer shown does not get here: its queued
        // finishClose is left to discard it.
        discardDialog(dialog);
    }
}

void DialogVantry::close(void* dialog, Sprite* /*button*/) {
    // The cast is unchecked, so the user data must point to a GameNode.
    close(static_cast<GameNode*>(dialog));
}

void DialogVantry::slideOut() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // Still waiting for the slide-in, the hand would wait on the dialog while the dialog waits
    // on the hand: its entry is dropped, and the slide-out starts from where the slide-in ends.
    const bool slidingIn = entryWait_ && !entryWait_->isFinished();
    if (slidingIn) {
        hand_->clearActions();
    }
    entryWait_.reset();
    const int fromX = slidingIn ? homeX_ : getX();

    hand_->setX(displayWidth());
    hand_->runAction(blockingMove(hand_->getX(), hand_->getY(), getWidth() - kHandInsetX,
                                  hand_->getY(), kSlideMs));
    runAction(new WaitAction(hand_.get()));
    runAction(blockingMove(fromX, getY(), displayWidth(), getY(), kSlideMs));
    runAction(new CallbackAction(this, &DialogVantry::finishClose));
}

void DialogVantry::finishClose(void* dialog, GameNode* /*target*/) {
    auto* self = static_cast<DialogVantry*>(dialog);
    // Cleared before the discard, after which the dialog may be gone and is not touched again.
    self->closing_ = false;
    discardDialog(self);
}

DialogVantry* asDialogVantry(GameNode* node) {
    return isKindOf<DialogVantry>(node) ? static_cast<DialogVantry*>(node) : nullptr;
}
