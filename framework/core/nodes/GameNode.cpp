#include "framework/core/nodes/GameNode.h"

#include "framework/core/actions/Action.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"

#include <algorithm>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(GameNode, Object)
JIGSAW_DEFINE_CLASS_INFO(SceneRootNode, GameNode)

int GameNode::definedExtent(const ConfigLeaf& leaf) {
    return std::clamp(leaf.toInt(), -kMaxDefinedExtent, kMaxDefinedExtent);
}

GameNode::GameNode() = default;

GameNode::GameNode(ConfigNode& definition)
    : x_(definedExtent(*definition.getLeaf("x")))
    , y_(definedExtent(*definition.getLeaf("y")))
    , suspended_(definition.getLeaf("suspended")->toBool())
    // Only a missing "visible" means visible: an empty one hides the node.
    , visible_(!definition.findChild("visible") || definition.getLeaf("visible")->toBool())
    , name_(definition.getLeaf("name")->narrowValue()) {
    createChildren(definition);
}

void GameNode::createChildren(ConfigNode& definition) {
    const ConfigVector& children = *definition.getVector("CHILDREN");
    for (int index = 0; index < children.size(); ++index) {
        ConfigValue* element = children.elementAt(index);
        if (!element->isNode()) {
            continue;
        }
        // Whatever the registry makes arrives unowned: a node joins the tree, anything else is
        // dropped again at once.
        Object* made = ClassRegistry::get()->createFromNode(element);
        if (isKindOf<GameNode>(made)) {
            addChild(static_cast<GameNode*>(made));
        } else if (made) {
            Holder<Object> discarded{made};
        }
    }
}

GameNode::~GameNode() {
    takeOutOfParent();
    releaseChildren();
    clearActions();
}

void GameNode::initFromNode(ConfigNode& /*definition*/) {}

int GameNode::getX() const {
    return x_;
}

void GameNode::setX(int x) {
    x_ = x;
}

int GameNode::getY() const {
    return y_;
}

void GameNode::setY(int y) {
    y_ = y;
}

void GameNode::setRemoved(bool removed) {
    removed_ = removed;
}

void GameNode::setVisible(bool visible) {
    visible_ = visible;
}

void GameNode::update(int /*elapsedMs*/) {}

GameNode* GameNode::getLastChild() const {
    GameNode* last = firstChild_;
    while (last && last->nextSibling_) {
        last = last->nextSibling_;
    }
    return last;
}

std::size_t GameNode::childCount() const {
    std::size_t count = 0;
    for (const GameNode* child = firstChild_; child; child = child->nextSibling_) {
        ++count;
    }
    return count;
}

bool GameNode::isSelfOrAncestorOf(const GameNode* node) const {
    for (; node; node = node->parent_) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

bool GameNode::canBeLinkedBeside(const GameNode* node) const {
    // A sibling needs a parent to hang from, and linking an ancestor beside its own descendant
    // would close a loop in the tree.
    return node && parent_ && !node->isSelfOrAncestorOf(this);
}

void GameNode::takeOutOfParent() {
    if (!parent_) {
        return;
    }
    GameNode** link = &parent_->firstChild_;
    while (*link && *link != this) {
        link = &(*link)->nextSibling_;
    }
    if (*link) {
        *link = nextSibling_;
    }
    parent_ = nullptr;
    nextSibling_ = nullptr;
}

void GameNode::detach() {
    // Linking a node again always rescues it from the end-of-frame cleanup.
    setRemoved(false);
    if (parent_) {
        takeOutOfParent(); // the tree's reference moves with the node
    } else {
        addRef(); // the tree's reference
    }
}

void GameNode::addChild(GameNode* child) {
    if (!child || child->isSelfOrAncestorOf(this)) {
        return;
    }
    child->detach();
    child->parent_ = this;
    if (GameNode* last = getLastChild()) {
        last->nextSibling_ = child;
    } else {
        firstChild_ = child;
    }
}

void GameNode::insertAfter(GameNode* node) {
    if (!canBeLinkedBeside(node) || nextSibling_ == node) {
        return;
    }
    node->detach();
    node->parent_ = parent_;
    node->nextSibling_ = nextSibling_;
    nextSibling_ = node;
}

void GameNode::insertBefore(GameNode* node) {
    if (!canBeLinkedBeside(node) || (node->parent_ == parent_ && node->nextSibling_ == this)) {
        return;
    }
    node->detach();
    GameNode** link = &parent_->firstChild_;
    while (*link != this) {
        link = &(*link)->nextSibling_;
    }
    node->parent_ = parent_;
    node->nextSibling_ = this;
    *link = node;
}

void GameNode::remove() {
    setRemoved(true);
}

void GameNode::releaseChildren() {
    std::vector<GameNode*> children;
    for (GameNode* child = firstChild_; child; child = child->nextSibling_) {
        children.push_back(child);
    }
    firstChild_ = nullptr;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->parent_ = nullptr;
        (*child)->nextSibling_ = nullptr;
        (*child)->release();
    }
}

void GameNode::unlink() {
    if (!parent_) {
        return; // not in a tree: there is no tree reference to give back
    }
    takeOutOfParent();
    setRemoved(false);
    release();
}

void GameNode::runAction(Action* action, bool append) {
    if (!action) {
        return;
    }
    for (const Holder<Action>& queued : actions_) {
        if (queued == action) {
            return;
        }
    }
    if (append) {
        actions_.emplace_back(action);
    } else {
        actions_.emplace_front(action);
    }
    action->setTarget(this);
}

void GameNode::clearActions() {
    ++actionClears_;
    // The queue is emptied before any action goes: an action's destructor may release this very
    // node (a wait on its own node), so nothing of the node is touched after the swap.
    std::list<Holder<Action>> cleared;
    cleared.swap(actions_);
}

int GameNode::getAbsoluteX() const {
    int x = 0;
    for (const GameNode* node = this; node; node = node->parent_) {
        x += node->getX();
    }
    return x;
}

int GameNode::getAbsoluteY() const {
    int y = 0;
    for (const GameNode* node = this; node; node = node->parent_) {
        y += node->getY();
    }
    return y;
}

void GameNode::step(int elapsedMs) {
    update(elapsedMs);

    const std::uint32_t clearsBefore = actionClears_;
    for (auto entry = actions_.begin(); entry != actions_.end();) {
        // Held here, so an action that clears its own queue outlives its update.
        const Holder<Action> action = *entry;
        action->update(elapsedMs);
        if (actionClears_ != clearsBefore) {
            return; // the queue was emptied during the update: nothing left to walk
        }
        if (action->isFinished()) {
            entry = actions_.erase(entry);
            continue;
        }
        if (action->isBlocking()) {
            return;
        }
        ++entry;
    }
}
