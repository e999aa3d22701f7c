/*
 * Takes dialogs off the current scene, either keeping them under their name or dropping that entry
 * too, and does nothing when there is no current scene.
 */
#include "game/jigsaw/dialogs/DialogRemoval.h"

#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"

namespace {

Scene* currentScene() {
    SceneManager* manager = SceneManager::get();
    return manager ? manager->getCurrentScene() : nullptr;
}

} // namespace

void removeDialogCallback(GameNode* dialog) {
    Scene* scene = currentScene();
    if (scene && dialog && scene->containsComponent(dialog)) {
        scene->removeComponent(dialog);
    }
}

void removeDialogCallback(void* dialog, GameNode* /*target*/) {
    removeDialogCallback(static_cast<GameNode*>(dialog));
}

void discardDialog(GameNode* dialog) {
    Scene* scene = currentScene();
    if (!scene || !dialog) {
        return;
    }
    // Compares the object, not just the name: if the name now leads to another dialog, only this
    // one is taken off.
    if (scene->getComponent(dialog->getName()) == dialog) {
        scene->discardComponent(dialog->getName());
    } else if (scene->containsComponent(dialog)) {
        scene->removeComponent(dialog);
    }
}
