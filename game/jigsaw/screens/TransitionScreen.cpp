/*
 * Plays a two-stage change of screen with two still pictures. The constructor builds the pictures
 * and their shapes, enter() sets up the target, paints both pictures and queues the growth of the
 * shapes, and a callback links the incoming picture once the first shape has grown. Each update
 * fits that picture's clip to the second shape. The switch itself hangs on the elapsed time, not
 * on the actions, and the duration must be set before enter(), which halves it for the two shapes.
 */
#include "game/jigsaw/screens/TransitionScreen.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneHandlers.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneSnapshot.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/screens/DisplaySize.h"

JIGSAW_DEFINE_CLASS_INFO(TransitionScreen, TransitionScene)

namespace {

// Each shape grows from nothing to this size about the middle of the display, which it then
// covers whole.
constexpr int kGrownWidth = 2000;
constexpr int kGrownHeight = 1800;

// If no buffer can be made, the sprite is still created, without an image.
Sprite* makeSnapshot() {
    MemoryBuffer32* image = createBuffer32(displayWidth(), displayHeight());
    if (image) {
        image->setHasAlpha(false);
    }
    return new Sprite(0, 0, image);
}

// Queues the growth of `shape` from the middle of the display: a move of its corner and a
// resize together, both eased, over `durationMs`.
void queueGrowth(Sprite& shape, int durationMs, bool blocking) {
    // On an 800 x 600 display the shape starts at (400, 300) and its corner goes to (-600, -600),
    // so it ends up spanning x -600 to 1400 and y -600 to 1200.
    const int left = shape.getX() - kGrownWidth / 2;
    const int top = shape.getY() - kGrownHeight / 2;
    shape.runAction(new MoveAction(shape.getX(), shape.getY(), left, top, durationMs, true));
    auto* resize = new ResizeAction(0, 0, kGrownWidth, kGrownHeight, durationMs);
    resize->setSmooth(true);
    resize->setBlocking(blocking);
    shape.runAction(resize);
}

} // namespace

TransitionScreen::TransitionScreen()
    : outgoing_(makeSnapshot())
    , incoming_(makeSnapshot()) {
    const int centreX = displayWidth() / 2;
    const int centreY = displayHeight() / 2;
    up_ = new Sprite(centreX, centreY, findImageResource(kUpImage, kSection));
    down_ = new Sprite(centreX, centreY, findImageResource(kDownImage, kSection));
    outgoing_->addChild(up_.get());
    incoming_->addChild(down_.get());
    // Only the outgoing picture is linked here; the incoming one would lie on top of it, so it
    // waits for onFirstHalfDone().
    getRootNode()->addChild(outgoing_.get());
}

TransitionScreen::~TransitionScreen() = default;

bool TransitionScreen::enter() {
    TransitionScene::enter();
    if (Scene* to = getToScene()) {
        // Must come before the snapshots, which would otherwise show the target before it has set
        // itself up.
        to->enter();
    }
    takeSnapshots();

    const int half = duration_ / 2;
    // With a duration of 900 each shape gets 450 ms. The first growth blocks, so the callback
    // queued behind it runs once the shape has its full size; the second shape waits for the
    // first.
    queueGrowth(*up_, half, true);
    up_->runAction(new CallbackAction(this, &TransitionScreen::onFirstHalfDone));
    down_->runAction(new WaitAction(up_.get()));
    queueGrowth(*down_, half, false);
    return true;
}

void TransitionScreen::takeSnapshots() {
    paintSceneSnapshot(*outgoing_, getFromScene());
    paintSceneSnapshot(*incoming_, getToScene());
}

void TransitionScreen::onFirstHalfDone(void* transition, GameNode* /*node*/) {
    auto* self = static_cast<TransitionScreen*>(transition);
    self->getRootNode()->addChild(self->incoming_.get());
    self->incoming_->setClipRect(self->down_->getX(), self->down_->getY(), 0, 0);
}

void TransitionScreen::update(int elapsedMs) {
    TransitionScene::update(elapsedMs);
    if (elapsed_ >= duration_) {
        // Asked again every frame until the scene manager has switched.
        SceneManager* manager = SceneManager::get();
        if (Scene* to = getToScene(); to && manager) {
            manager->setNextScene(manager->getScene(to->getName()));
        }
    } else {
        // Held at the duration, so the request goes out on the update after the one that reaches
        // it: 890 plus a 16 ms frame gives 900, and the next update asks for the target.
        elapsed_ = std::min(elapsed_ + elapsedMs, duration_);
    }
    clipIncomingToDownSprite();
}

void TransitionScreen::clipIncomingToDownSprite() {
    // The shape's position is local to the picture, which sits at (0, 0), so it is also its place
    // on the display.
    incoming_->setClipRect(down_->getX(), down_->getY(), down_->getDisplayWidth(),
                           down_->getDisplayHeight());
}
