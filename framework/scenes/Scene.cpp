/*
 * Runs a scene's life: making the node tree with its handlers, entering and leaving, showing and
 * dropping components. A component can be on two records: components_ stores it by key, and added_
 * lists it while it is shown. removeComponent clears only the second, discardComponent clears
 * both. Removal merely flags the node; the cleanup handler's next walk unlinks it. Input arrives
 * only while the input handler sits in the manager's listener list.
 */
#include "framework/scenes/Scene.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ToolTip.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(Scene, Dialog)

Dialog* asDialog(GameNode* node) {
    return isKindOf<Dialog>(node) ? static_cast<Dialog*>(node) : nullptr;
}

Scene::Scene() {
    createTree();
}

Scene::Scene(ConfigNode& definition)
    : Dialog(definition) {
    createTree();
    if (ConfigValue* components = definition.findChild("scenecomponents")) {
        if (components->isVector()) {
            sceneComponents_ = static_cast<ConfigVector*>(components);
        } else {
            // A value of the wrong kind still leaves a vector here, so buildComponents goes on to
            // link the container below the root. With no such key at all the holder stays null and
            // buildComponents returns before that step.
            sceneComponents_ = new ConfigVector("scenecomponents");
        }
    }
}

Scene::~Scene() {
    // Must come first: taking the handler off the listener list needs inputHandler_ still set.
    stopListening();
    inputHandler_.reset();
    drawHandler_.reset();
    updateHandler_.reset();
    cleanupHandler_.reset();
    sceneComponents_.reset();
    root_.reset();
    added_.clear();
    components_.clear();
}

void Scene::createTree() {
    root_ = new SceneRootNode();
    drawHandler_ = new SceneDrawHandler(root_.get());
    inputHandler_ = new SceneInputHandler();
    inputHandler_->addGroup(this);
    updateHandler_ = new SceneUpdateHandler(root_.get());
    cleanupHandler_ = new SceneCleanupHandler(root_.get());
}

bool Scene::enter() {
    ensureBuilt();
    Dialog::enter();
    SceneManager* manager = SceneManager::get();
    if (ToolTip* tooltip = manager ? manager->getToolTip() : nullptr) {
        tooltip->setRoot(root_.get());
    }
    startListening();
    return true;
}

void Scene::leave() {
    setActive(false);
    stopListening();
}

void Scene::startListening() {
    SceneManager* manager = SceneManager::get();
    ListenerList* list = manager ? manager->getMessageListeners() : nullptr;
    // Also true when both are null. If the manager has been given another list since, the handler
    // moves from the old list to the new one.
    if (list == listeningOn_.get()) {
        return;
    }
    stopListening();
    if (list) {
        list->add(inputHandler_.get());
        // The list itself is remembered, so stopListening removes the handler from the list it was
        // added to, even if the manager's has changed.
        listeningOn_ = list;
    }
}

void Scene::stopListening() {
    if (listeningOn_) {
        listeningOn_->remove(inputHandler_.get());
        listeningOn_.reset();
    }
}

void Scene::ensureBuilt() {
    // The state never returns to kNeverBuilt in this class, so a second entry does not make the
    // components again.
    if (state_ == kNeverBuilt) {
        buildComponents();
        state_ = kBuilt;
    }
}

void Scene::buildComponents() {
    if (!sceneComponents_) {
        return;
    }
    for (int i = 0; i < sceneComponents_->size(); ++i) {
        ConfigValue* element = sceneComponents_->elementAt(i);
        Object* made =
            element && element->isNode() ? ClassRegistry::get()->createFromNode(element) : nullptr;
        if (isKindOf<GameNode>(made)) {
            add(static_cast<GameNode*>(made));
        } else if (made) {
            // Nothing has taken ownership of an object that is not a node; taking and dropping one
            // reference frees it.
            made->addRef();
            made->release();
        }
    }
    root_->addChild(getContainer());
}

GameNode* Scene::getComponent(const std::string& key) const {
    auto found = components_.find(key);
    return found != components_.end() ? found->second.get() : nullptr;
}

GameNode* Scene::getOrCreateComponent(const std::string& definitionName, bool modal,
                                      const std::string& key) {
    // With an empty key, a definition "Options" is stored, named and later found as "Options";
    // with key "pause" it is "pause".
    const std::string& name = key.empty() ? definitionName : key;
    if (GameNode* existing = getComponent(name)) {
        return existing;
    }
    DialogFactory* factory = DialogFactory::get();
    // The holder owns the new object from the start, so one that is not a node is released on the
    // early return.
    Holder<Object> made(factory ? factory->createDialog(definitionName) : nullptr);
    if (!isKindOf<GameNode>(made.get())) {
        return nullptr;
    }
    auto* component = static_cast<GameNode*>(made.get());
    if (Dialog* dialog = asDialog(component)) {
        dialog->setModal(modal);
    }
    // removeFromCurrentScene finds a component by its node name, so the name has to equal the key.
    component->setName(name);
    components_[name] = component;
    return component;
}

void Scene::addComponent(GameNode* component) {
    if (!component) {
        return;
    }
    Holder<GameNode> keep(component);
    root_->addChild(component);
    // Showing a component again moves its entry to the front instead of listing it twice.
    takeOutOfAdded(component);
    added_.emplace_front(component);
    if (Dialog* dialog = asDialog(component)) {
        // Once only: a group listed twice would hear every message twice.
        inputHandler_->removeGroup(dialog);
        inputHandler_->addGroup(dialog);
        dialog->enter();
    }
}

void Scene::addComponentByName(const std::string& key) {
    addComponent(getComponent(key));
}

void Scene::removeComponent(GameNode* component) {
    if (!component) {
        return;
    }
    // Whoever asked may be the component itself, from inside one of its own actions: it is
    // destroyed only after the frame, whatever else lets go of it now.
    cleanupHandler_->keepUntilCleanup(component);
    Dialog* dialog = asDialog(component);
    if (dialog) {
        dialog->leave();
    }
    // Flagged rather than unlinked, because the step walk may be standing on this very node. The
    // draw walk already skips it.
    component->setRemoved(true);
    if (dialog) {
        inputHandler_->removeGroup(dialog);
    }
    takeOutOfAdded(component);
}

void Scene::removeComponentByName(const std::string& key) {
    removeComponent(getComponent(key));
}

bool Scene::isComponentAdded(const std::string& key) const {
    const GameNode* component = getComponent(key);
    return component && containsComponent(component);
}

bool Scene::containsComponent(const GameNode* component) const {
    return std::any_of(added_.begin(), added_.end(),
                       [&](const Holder<GameNode>& added) { return added.get() == component; });
}

void Scene::discardComponent(const std::string& key) {
    auto found = components_.find(key);
    if (found == components_.end()) {
        return;
    }
    // Leaving the component can run code that changes the map, so the component is held here and
    // the entry is erased by key, not through the iterator.
    Holder<GameNode> component = found->second;
    removeComponent(component.get());
    components_.erase(key);
}

void Scene::takeOutOfAdded(GameNode* component) {
    added_.remove_if([&](const Holder<GameNode>& added) { return added.get() == component; });
}

void removeFromCurrentScene(GameNode* component) {
    SceneManager* manager = SceneManager::get();
    Scene* scene = manager ? manager->getCurrentScene() : nullptr;
    if (!scene || !component) {
        return;
    }
    const std::string name = component->getName();
    if (scene->getComponent(name)) {
        scene->discardComponent(name);
    }
}
