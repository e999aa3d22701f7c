/*
 * Puts a translucent black sprite over a screen and takes it away again with a fade. The held
 * pointer doubles as the state: set while the overlay counts as shown, null otherwise, so showing
 * twice adds no second sprite and hiding without one does nothing.
 */
#include "game/jigsaw/screens/MainPuzzleScreen.h"

#include "framework/core/actions/FadeAction.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/screens/DisplaySize.h"

JIGSAW_DEFINE_CLASS_INFO(MainPuzzleScreen, Scene)

MainPuzzleScreen::MainPuzzleScreen() = default;

MainPuzzleScreen::MainPuzzleScreen(ConfigNode& definition)
    : Scene(definition) {}

MainPuzzleScreen::~MainPuzzleScreen() = default;

void MainPuzzleScreen::initFromNode(ConfigNode& definition) {
    Scene::initFromNode(definition);
}

void MainPuzzleScreen::showDimOverlay() {
    if (dimOverlay_) {
        return;
    }
    Holder<MemoryBuffer32> black(createBuffer32(displayWidth(), displayHeight()));
    if (black) {
        Holder<Painter> painter(black->createPainter());
        painter->setColor(Color(0x000000));
        painter->clear();
        // The picture itself is opaque; the dimming comes from the sprite's own alpha, set below.
        painter->fillChannelAll(kChannelAlpha, 255);
    }
    dimOverlay_ = new Sprite(0, 0, black.get());
    dimOverlay_->setAlpha(kDimAlpha);
    getRootNode()->addChild(dimOverlay_.get());
}

void MainPuzzleScreen::hideDimOverlay() {
    if (!dimOverlay_) {
        return;
    }
    dimOverlay_->clearActions();
    auto* fade = new FadeAction(kDimAlpha, 0, kDimFadeMs);
    fade->setRemoveTarget(true);
    dimOverlay_->runAction(fade);
    // Let go only after the fade is queued; the root node still links the sprite until the fade
    // removes it.
    dimOverlay_.reset();
}

MainPuzzleScreen* asMainPuzzleScreen(GameNode* node) {
    return isKindOf<MainPuzzleScreen>(node) ? static_cast<MainPuzzleScreen*>(node) : nullptr;
}
