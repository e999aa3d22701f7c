/*
 * Crossfades two scenes by way of two still images. The constructors size the images and hang
 * their sprites below the root; enter() enters the target scene, queues the fade and a closing
 * callback on the new sprite, then paints both snapshots. The callback hands the transition to
 * endTransition.
 */
#include "framework/scenes/CrossFadeTransition.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FadeAction.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneSnapshot.h"
#include "framework/widgets/sprites/Sprite.h"

JIGSAW_DEFINE_CLASS_INFO(CrossFadeTransition, TransitionScene)

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

void endFade(void* transition, GameNode* /*target*/) {
    endTransition(static_cast<TransitionScene*>(transition));
}

MemoryBuffer32* createScreenImage(int width, int height) {
    MemoryBuffer32* image = createBuffer32(width, height);
    if (image) {
        image->setHasAlpha(false);
    }
    return image;
}

} // namespace

CrossFadeTransition::CrossFadeTransition() {
    SceneManager* manager = SceneManager::get();
    Painter* screen = manager ? manager->getScreenPainter() : nullptr;
    PixelBuffer* target = screen ? screen->getTarget() : nullptr;
    if (target) {
        createSprites(target->getWidth(), target->getHeight());
    } else {
        createSprites(kDefaultWidth, kDefaultHeight);
    }
}

CrossFadeTransition::CrossFadeTransition(int width, int height) {
    createSprites(width, height);
}

CrossFadeTransition::~CrossFadeTransition() = default;

void CrossFadeTransition::createSprites(int width, int height) {
    oldSprite_ = new Sprite(0, 0, createScreenImage(width, height));
    newSprite_ = new Sprite(0, 0, createScreenImage(width, height));
    // Added first, so the draw walk paints the old image beneath the new one.
    getRootNode()->addChild(oldSprite_.get());
    getRootNode()->addChild(newSprite_.get());
}

bool CrossFadeTransition::enter() {
    Scene* from = getFromScene();
    Scene* to = getToScene();
    if (from) {
        from->setActive(false);
    }
    Scene::enter();
    if (to) {
        to->enter();
        // Entering activates the target's own input group, so it is switched off again for the
        // length of the fade.
        to->setActive(false);
    }
    auto* fade = new FadeAction(0, 255, duration_);
    fade->setBlocking(true);
    newSprite_->runAction(fade);
    newSprite_->runAction(new CallbackAction(this, &endFade));
    // Painted after to->enter(), which builds the target's components on its first entry; a
    // snapshot taken before that would lack them.
    paintSceneSnapshot(*oldSprite_, from);
    paintSceneSnapshot(*newSprite_, to);
    return true;
}
