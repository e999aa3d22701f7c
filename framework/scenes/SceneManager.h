#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Singleton.h"

#include <string>
#include <unordered_map>

class Painter;
class Scene;
class ToolTip;
class TransitionScene;

// Owns every screen by name, knows which one is current, and switches screens between
// frames, through a transition scene when one is set. As the first per-frame handler it runs
// the current scene's whole frame in a fixed order: the scene's own update, the step of its
// tree, drawing, the tooltip, the removal of nodes, and the delivery of input.
//
// A switch enters the new scene in the frame that makes it current, and the frame ends
// there; the old scene is left in the next frame, after the new one has been entered.
//
// The manager draws into the screen painter it is handed, and scenes listen for input on the
// window-message list it is handed; the display provides both.
class SceneManager : public SceneHandler, public Singleton<SceneManager> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static SceneManager* create();
    ~SceneManager() override;

    // Stores `scene` under `name`, which becomes its node name, releasing a scene stored
    // there before.
    void registerScene(const std::string& name, Scene* scene);
    // The scene registered under `name`, or null; adds no reference.
    Scene* getScene(const std::string& name) const;

    // Asks for `scene` from the next frame on; a later request replaces a pending one, and
    // null leaves nothing pending. Asking for the scene that is current already cancels
    // the pending request, with the transition set for it: a scene cannot be switched to
    // itself.
    void setNextScene(Scene* scene);
    // The transition the next switch goes through.
    void setTransition(TransitionScene* transition);
    // The global tooltip: it gets the tree of the scene being shown, and its listener goes to
    // the front of every scene's group and of every group of their components.
    void setToolTip(ToolTip* tooltip);

    // One frame.
    void update(int elapsedMs) override;

    Scene* getCurrentScene() const { return current_.get(); }
    Scene* getPreviousScene() const { return previous_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    TransitionScene* getTransition() const { return transition_.get(); }
    ToolTip* getToolTip() const { return tooltip_.get(); }
    const std::unordered_map<std::string, Holder<Scene>>& scenes() const { return scenes_; }

    void setScreenPainter(Painter* painter);
    Painter* getScreenPainter() const { return screenPainter_.get(); }
    void setMessageListeners(ListenerList* listeners);
    ListenerList* getMessageListeners() const { return messageListeners_.get(); }

private:
    SceneManager();

    void dropRemovedScenes();
    void switchScene();
    void runFrame(Scene& scene, int elapsedMs);

    std::unordered_map<std::string, Holder<Scene>> scenes_;
    Holder<Scene> previous_;
    Holder<Scene> current_;
    Holder<Scene> next_;
    Holder<TransitionScene> transition_;
    Holder<ToolTip> tooltip_;
    Holder<Painter> screenPainter_;
    Holder<ListenerList> messageListeners_;
};
