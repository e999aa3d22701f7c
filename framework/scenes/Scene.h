#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"
#include "framework/scenes/SceneHandlers.h"
#include "framework/widgets/panels/Dialog.h"

#include <list>
#include <string>
#include <unordered_map>

// One screen of the game. It owns a tree of nodes below its root, its named components
// (dialogs and panels made from the dialog definitions), the three handlers that step, draw
// and clean up the tree, and the input handler that delivers its input. The scene manager
// makes one scene current at a time and runs its frame.
//
// The scene's own listener group is the first one its input handler gets, so every
// component added later receives input before the scene does; the newest component also
// draws on top. A scene builds its components once, on its first entry; leaving keeps them,
// the tree and the queued input, so entering again shows the scene as it was left.
class Scene : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum State : int { kNeverBuilt = 0, kCurrent = 1, kBuilt = 2 };

    Scene();
    // The dialog's attributes, and "scenecomponents", the definitions buildComponents makes.
    explicit Scene(ConfigNode& definition);
    ~Scene() override;

    // Builds the components on the first entry, activates the scene's own group, hands the
    // tree to the tooltip and starts listening for input.
    bool enter() override;
    // Deactivates the scene's own group and stops listening; everything else stays.
    void leave() override;
    // Makes each of "scenecomponents" by its class name, adds it to the scene as a panel
    // component and shows the scene's components below the root. Without such definitions it
    // does nothing.
    virtual void buildComponents();
    void ensureBuilt();

    // The component stored under `key`, or null.
    GameNode* getComponent(const std::string& key) const;
    // The component stored under `key` (the definition name when empty), made from the dialog
    // definition `definitionName` when there is none yet, with its group modal as asked and
    // its node named `key`. Not shown yet. Null when the definition makes nothing.
    GameNode* getOrCreateComponent(const std::string& definitionName, bool modal,
                                   const std::string& key = "");
    // Shows the component on top of everything shown so far, its group in front of every
    // other, and enters it.
    void addComponent(GameNode* component);
    void addComponentByName(const std::string& key);
    // Leaves the component and flags it as removed (it is unlinked at the end of the frame);
    // its group gets no more input. It stays stored under its key.
    void removeComponent(GameNode* component);
    void removeComponentByName(const std::string& key);
    bool isComponentAdded(const std::string& key) const;
    bool containsComponent(const GameNode* component) const;
    // Removes the component and forgets it, so the next request makes it afresh.
    void discardComponent(const std::string& key);

    int getState() const { return state_; }
    void setState(int state) { state_ = state; }

    SceneRootNode* getRootNode() const { return root_.get(); }
    SceneUpdateHandler* getUpdateHandler() const { return updateHandler_.get(); }
    SceneDrawHandler* getDrawHandler() const { return drawHandler_.get(); }
    SceneCleanupHandler* getCleanupHandler() const { return cleanupHandler_.get(); }
    SceneInputHandler* getInputHandler() const { return inputHandler_.get(); }
    // True between enter and leave, while the input handler hears the window messages.
    bool isListening() const { return listeningOn_.get() != nullptr; }

    const std::unordered_map<std::string, Holder<GameNode>>& components() const {
        return components_;
    }
    // The components shown now, the most recently added first.
    const std::list<Holder<GameNode>>& addedComponents() const { return added_; }

private:
    void createTree();
    void startListening();
    void stopListening();
    void takeOutOfAdded(GameNode* component);

    Holder<SceneRootNode> root_;
    Holder<SceneDrawHandler> drawHandler_;
    Holder<SceneInputHandler> inputHandler_;
    Holder<SceneUpdateHandler> updateHandler_;
    Holder<SceneCleanupHandler> cleanupHandler_;
    int state_ = kNeverBuilt;
    std::unordered_map<std::string, Holder<GameNode>> components_;
    std::list<Holder<GameNode>> added_;
    Holder<ConfigVector> sceneComponents_;
    // The window-message list the input handler was added to, while it listens.
    Holder<ListenerList> listeningOn_;
};

// `node` as a dialog, or null when it is of another kind.
Dialog* asDialog(GameNode* node);

// Closes a component of the current scene that closes itself: looks its node name up among
// the current scene's components and, when it is there, removes it and forgets it.
void removeFromCurrentScene(GameNode* component);
