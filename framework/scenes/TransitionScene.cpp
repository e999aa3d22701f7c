/*
 * Deactivates the outgoing scene on entry and reactivates the target at the end; setScenes has to
 * come before enter for there to be a scene to deactivate.
 */
#include "framework/scenes/TransitionScene.h"

#include "framework/scenes/SceneManager.h"

JIGSAW_DEFINE_CLASS_INFO(TransitionScene, Scene)

TransitionScene::TransitionScene() = default;

bool TransitionScene::enter() {
    if (from_) {
        from_->setActive(false);
    }
    return Scene::enter();
}

void TransitionScene::setScenes(Scene* from, Scene* to) {
    from_ = from;
    to_ = to;
}

void endTransition(TransitionScene* transition) {
    Scene* to = transition ? transition->getToScene() : nullptr;
    SceneManager* manager = SceneManager::get();
    if (!to || !manager) {
        return;
    }
    // With nothing registered under that name, this passes null.
    manager->setNextScene(manager->getScene(to->getName()));
    to->setActive(true);
}
