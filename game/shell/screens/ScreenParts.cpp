/*
 * Small building blocks that the mode screens call while they enter, leave or react to a click.
 * They keep no state of their own: what they create goes back to the caller in a Holder or into
 * the screen's tree. Helpers that need the resource manager, the scene manager or the game context
 * look it up at call time and cope when it is absent.
 */
#include "game/shell/screens/ScreenParts.h"

#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/CrossFadeTransition.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/widgets/TitleBar.h"
#include "game/shell/dialogs/LockedMessage.h"

namespace screenparts {

// The caller gets a sprite in every case. A missing manager, an unknown image or a resource of
// another class only leaves it without a picture, so callers such as TitleScreen can use the
// result untested.
Holder<Sprite> loadedPicture(const char* image, const char* section, int x, int y) {
    ResourceManager* resources = ResourceManager::get();
    Object* loaded = resources ? resources->loadResource(image, section) : nullptr;
    PixelBuffer* picture =
        isKindOf<PixelBuffer>(loaded) ? static_cast<PixelBuffer*>(loaded) : nullptr;
    return Holder<Sprite>(new Sprite(x, y, picture));
}

PixelBuffer* lookedUpPicture(const std::string& image, const std::string& section) {
    return findImageResource(image, section);
}

void release(Holder<Sprite>& sprite) {
    // An empty Holder or a sprite without a parent passes through, so a second call does no harm.
    // Unlinking must come before the reset, while the pointer is still there.
    if (sprite && sprite->getParent()) {
        sprite->unlink();
    }
    sprite.reset();
}

void linkTitleBar(GameNode& parent) {
    if (TitleBar* titleBar = theGameContext ? theGameContext->getTitleBar() : nullptr) {
        parent.addChild(titleBar);
    }
}

Holder<Button> addScreenButton(Scene& screen, int x, int y, const char* image, void* userData,
                               WidgetCallback callback) {
    // The picture is looked up, not loaded, so kButtonSection has to be loaded before the screen
    // makes its buttons.
    Holder<Button> button(
        new Button(x, y, lookedUpPicture(image, kButtonSection), userData, callback));
    button->setClickSound(kClickSound);
    button->setSoundSection(kButtonSection);
    screen.getRootNode()->addChild(button.get());
    screen.addListener(button.get(), true);
    return button;
}

void flyCornerIn(Sprite& corner, void* screen, CallbackAction::Function done) {
    // The sprite must already stand at its final place and size: both are read here as the target,
    // before the start values overwrite them. A corner resting at x 535 travels from -250, that is
    // 785 pixels in 500 ms.
    const int x = corner.getX();
    const int y = corner.getY();
    const int width = corner.getWidth();
    const int height = corner.getHeight();
    corner.setX(kCornerStartX);
    corner.setY(kCornerStartY);
    corner.setAlpha(0);
    corner.setDisplayWidth(width * kCornerGrowth);
    corner.setDisplayHeight(height * kCornerGrowth);
    corner.runAction(new MoveAction(kCornerStartX, kCornerStartY, x, y, kCornerFlightMs, false));
    corner.runAction(new FadeAction(0, 255, kCornerFlightMs));
    auto* shrink = new ResizeAction(width * kCornerGrowth, height * kCornerGrowth, width, height,
                                    kCornerFlightMs);
    // Blocking holds back the callback queued behind the resize until the sprite has its final
    // size. Move and fade run alongside for the same 500 ms.
    shrink->setBlocking(true);
    corner.runAction(shrink);
    corner.runAction(new CallbackAction(screen, done));
}

void crossFadeTo(const char* name) {
    SceneManager* manager = SceneManager::get();
    if (!manager) {
        return;
    }
    // The fade is handed over before the next scene is named, the same order LoadingScreen uses.
    auto* fade = new CrossFadeTransition();
    fade->setDuration(kCrossFadeMs);
    manager->setTransition(fade);
    manager->setNextScene(manager->getScene(name));
}

void showLockedMessage(Scene& screen, const std::u16string* text) {
    Dialog* message = asDialog(screen.getOrCreateComponent(lockedmessage::kDefinition, true));
    if (!message) {
        return;
    }
    // With a null `text` the message keeps the wording of its definition; a message without the
    // label is still shown.
    if (auto* label =
            text ? findComponentOf<Label>(*message, lockedmessage::kTextLabel) : nullptr) {
        label->setText(*text);
    }
    screen.addComponent(message);
    message->connect(DialogSpecial::kOkButton, message, &DialogSpecial::close, message);
}

void showHelp(Scene& screen, int page) {
    DialogHelp::show(screen, page);
}

} // namespace screenparts
