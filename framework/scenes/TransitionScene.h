#pragma once

#include "framework/scenes/Scene.h"

// A scene the scene manager puts between the scene being left and the scene being entered.
// It keeps the outgoing scene from reacting to input and, at its end, asks the manager to make
// the target scene current; the target then becomes current without being entered again.
// One transition serves one switch.
class TransitionScene : public Scene {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    TransitionScene();

    // Silences the outgoing scene, then enters as a scene.
    bool enter() override;
    // Called by the scene manager when the transition becomes current. Either may be null
    // (there is no outgoing scene at start-up). Neither is held: the manager keeps both.
    virtual void setScenes(Scene* from, Scene* to);

    Scene* getFromScene() const { return from_; }
    Scene* getToScene() const { return to_; }

private:
    Scene* from_ = nullptr;
    Scene* to_ = nullptr;
};

// The end of a transition: asks the scene manager for the scene registered under the target's
// name and lets the target hear input again.
void endTransition(TransitionScene* transition);
