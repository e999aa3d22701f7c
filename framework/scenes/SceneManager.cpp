/*
 * Keeps the named scenes, switches between them and runs the current one's frame. setNextScene and
 * setTransition only record a request; update() carries it out at the start of a later frame
 * through switchScene. With a transition, a change takes two switches: first to the transition
 * scene, then to its target. The scene states tell update() which scene is running and which still
 * has to be left.
 */
#include "framework/scenes/SceneManager.h"

#include "framework/graphics/painters/Painter.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/ToolTip.h"
#include "framework/scenes/TransitionScene.h"

#include <vector>

JIGSAW_DEFINE_CLASS_INFO(SceneManager, SceneHandler)

SceneManager::SceneManager() = default;

SceneManager* SceneManager::create() {
    return install(new SceneManager());
}

SceneManager::~SceneManager() {
    // Done while the scenes still exist, so the tooltip is taken off their listener lists.
    setToolTip(nullptr);
    transition_.reset();
    next_.reset();
    current_.reset();
    previous_.reset();
    scenes_.clear();
}

void SceneManager::registerScene(const std::string& name, Scene* scene) {
    if (!scene) {
        return;
    }
    scene->setName(name);
    scenes_[name] = scene;
}

Scene* SceneManager::getScene(const std::string& name) const {
    auto found = scenes_.find(name);
    return found != scenes_.end() ? found->second.get() : nullptr;
}

void SceneManager::setNextScene(Scene* scene) {
    if (scene && scene == current_.get()) {
        // Switching a scene to itself would enter it again and then leave it, so it would
        // stay current without hearing any input.
        next_.reset();
        // While the transition itself is current it must stay recorded, since switchScene
        // recognises the end of a transition by comparing the two.
        if (transition_.get() != current_.get()) {
            transition_.reset();
        }
        return;
    }
    next_ = scene;
}

void SceneManager::setTransition(TransitionScene* transition) {
    transition_ = transition;
}

void SceneManager::setToolTip(ToolTip* tooltip) {
    if (tooltip == tooltip_.get()) {
        return;
    }
    Holder<ToolTip> keep(tooltip);
    if (tooltip) {
        // A scene about to be shown takes precedence over the current one.
        Scene* shown = next_ ? next_.get() : current_.get();
        tooltip->setRoot(shown ? shown->getRootNode() : nullptr);
    }
    auto moveToFront = [&](Dialog& dialog) {
        dialog.removeListener(tooltip_.get());
        if (tooltip) {
            dialog.addListener(tooltip, true);
        }
    };
    for (auto& [name, scene] : scenes_) {
        moveToFront(*scene);
        for (auto& [key, component] : scene->components()) {
            if (Dialog* dialog = asDialog(component.get())) {
                moveToFront(*dialog);
            }
        }
    }
    Dialog::setTooltipListener(tooltip);
    // Set last, because moveToFront uses the old value to take the previous tooltip off each
    // dialog.
    tooltip_ = tooltip;
}

void SceneManager::setScreenPainter(Painter* painter) {
    screenPainter_ = painter;
}

void SceneManager::setMessageListeners(ListenerList* listeners) {
    messageListeners_ = listeners;
}

void SceneManager::update(int elapsedMs) {
    dropRemovedScenes();
    if (!current_) {
        if (!next_) {
            return;
        }
        switchScene();
    } else if (current_->getState() == Scene::kCurrent) {
        if (next_) {
            switchScene();
            return;
        }
        // An update that switches from A to B returns at once. If nothing else was requested, the
        // following update leaves A, marks it kBuilt and runs B's first frame.
        if (previous_ && previous_->getState() == Scene::kCurrent) {
            previous_->leave();
            previous_->setState(Scene::kBuilt);
        }
    }
    Holder<Scene> scene = current_;
    runFrame(*scene, elapsedMs);
}

void SceneManager::dropRemovedScenes() {
    // Names are collected first, since erasing inside the loop would invalidate its iterator. A
    // removed scene that is still kCurrent stays until it has been left.
    std::vector<std::string> dropped;
    for (const auto& [name, scene] : scenes_) {
        if (scene->isRemoved() && scene->getState() != Scene::kCurrent) {
            dropped.push_back(name);
        }
    }
    for (const std::string& name : dropped) {
        scenes_.erase(name);
    }
}

void SceneManager::runFrame(Scene& scene, int elapsedMs) {
    scene.update(elapsedMs);
    scene.getUpdateHandler()->update(elapsedMs);
    scene.getDrawHandler()->update(elapsedMs);
    if (Holder<ToolTip> tooltip = tooltip_) {
        tooltip->update(elapsedMs);
    }
    // Unlinks nodes only after stepping, drawing and the tooltip are done with them. Input
    // follows, so a component it closes is cleaned up in the next frame.
    scene.getCleanupHandler()->update(elapsedMs);
    scene.getInputHandler()->update(elapsedMs);
}

// Needs next_ to be set; update() checks that before both calls. The local holders keep the scenes
// alive while the members change.
void SceneManager::switchScene() {
    Holder<Scene> old = current_;
    Holder<TransitionScene> overlay = transition_;
    // Going from A to B through T, the first call finds A current and brings in T; the second
    // finds T current, brings in B and drops the transition.
    const bool leavingOverlay = overlay && overlay.get() == old.get();
    Holder<Scene> incoming;
    if (overlay && !leavingOverlay) {
        overlay->setScenes(old.get(), next_.get());
        incoming = overlay.get();
    } else {
        incoming = next_;
        transition_.reset();
    }
    previous_ = old;
    current_ = incoming;
    next_.reset();
    // The scene a transition led to was entered by the transition. Any other scene, even one
    // asked for while a transition ran, is entered here.
    const bool enteredByOverlay = leavingOverlay && overlay->getToScene() == incoming.get();
    if (!enteredByOverlay) {
        incoming->enter();
    }
    // Set only after entering: ensureBuilt makes the components only in state kNeverBuilt, so
    // marking the scene earlier would leave it without them.
    incoming->setState(Scene::kCurrent);
}
