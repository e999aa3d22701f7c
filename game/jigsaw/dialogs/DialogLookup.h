#pragma once

#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/panels/Panel.h"

#include <string>

// How the game's dialogs find their parts, their scene and each other by name.

// The scene manager's current scene, where the dialogs that open further dialogs show them;
// null without one.
inline Scene* currentScene() {
    SceneManager* manager = SceneManager::get();
    return manager ? manager->getCurrentScene() : nullptr;
}

// The component `name` of `panel` when it is a T; null when there is none or it is of another
// kind, so a definition that lacks a part leaves the dialog without it.
template <typename T>
T* findComponentOf(const Panel& panel, const std::string& name) {
    GameNode* found = panel.findComponent(name);
    return isKindOf<T>(found) ? static_cast<T*>(found) : nullptr;
}

// The dialog `id` of `scene`, got or made from its definition as a modal dialog, when it is a
// T; null when the definition makes nothing of that kind. It is not shown yet.
template <typename T>
T* getOrCreateDialog(Scene& scene, const std::string& id) {
    GameNode* dialog = scene.getOrCreateComponent(id, true);
    return isKindOf<T>(dialog) ? static_cast<T*>(dialog) : nullptr;
}

// Shows `dialog` on `scene` unless the scene shows it already: a second opening of a dialog
// on screen would run its entry again.
inline void showDialogOnce(Scene& scene, GameNode* dialog) {
    if (dialog && !scene.containsComponent(dialog)) {
        scene.addComponent(dialog);
    }
}

// Enables or disables `button`, when the dialog has it.
inline void enableButton(Button* button, bool enabled) {
    if (button) {
        button->setButtonEnabled(enabled);
    }
}
