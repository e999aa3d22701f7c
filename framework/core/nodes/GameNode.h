#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class Action;
class ConfigLeaf;
class ConfigNode;

// The base of everything that lives in a scene: a position relative to the parent, visibility,
// suspension and removal flags, an ordered list of children and a queue of timed actions.
//
// A node linked into a tree carries exactly one reference that belongs to the tree. It is taken
// when a parentless node is first linked, kept while the node moves about the tree, and given
// back when the scene's cleanup unlinks the node (unlink) or its parent lets go of its children
// (releaseChildren). The parent link and the sibling links hold no reference.
class GameNode : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The largest position or size either way that a definition can give a node: far beyond
    // any screen or picture, and small enough that drawing can add a few of them without
    // overflowing. A damaged definition's larger numbers are held to it.
    static constexpr int kMaxDefinedExtent = 1 << 20;
    // A position or size read from a definition, held to kMaxDefinedExtent.
    static int definedExtent(const ConfigLeaf& leaf);

    GameNode();
    // Reads "name", "x", "y", "suspended", "visible" and "CHILDREN" from the definition; every
    // attribute is optional. The position is stored directly, without the virtual setters.
    explicit GameNode(ConfigNode& definition);
    ~GameNode() override;

    GameNode(const GameNode&) = delete;
    GameNode& operator=(const GameNode&) = delete;

    // Called by every creator right after construction; nodes have nothing more to read.
    virtual void initFromNode(ConfigNode& definition);
    virtual int getX() const;
    virtual void setX(int x);
    virtual int getY() const;
    virtual void setY(int y);
    virtual void setRemoved(bool removed);
    virtual void setVisible(bool visible);
    // The node's own per-frame work, run before its actions.
    virtual void update(int elapsedMs);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    bool isRemoved() const { return removed_; }
    bool isVisible() const { return visible_; }
    // A suspended node is not stepped, and neither is anything below it.
    bool isSuspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }

    GameNode* getParent() const { return parent_; }
    GameNode* getFirstChild() const { return firstChild_; }
    GameNode* getNextSibling() const { return nextSibling_; }
    GameNode* getLastChild() const;
    std::size_t childCount() const;

    // Moves `child` from wherever it is to the end of this node's children, which are stepped and
    // drawn in order. A node cannot be linked below itself or below one of its descendants.
    void addChild(GameNode* child);
    // Moves `node` right after this node, under this node's parent. Nothing happens when `node`
    // already follows this node, or when this node has no parent to link it under.
    void insertAfter(GameNode* node);
    // Moves `node` right before this node, under this node's parent. Nothing happens when `node`
    // already precedes this node, or when this node has no parent to link it under.
    void insertBefore(GameNode* node);
    // Flags the node for the scene's cleanup at the end of the frame. Until then it stays linked
    // and is still stepped, but no longer drawn.
    void remove();
    // Every child loses its parent and its tree reference, the last child first.
    void releaseChildren();
    // The scene's cleanup: takes the node out of its parent's children, clears its removed flag
    // and gives back the tree's reference, which may destroy the node. A node without a parent
    // is in no tree and is left as it is.
    void unlink();

    // Queues `action` at the back (or the front) and makes this node its target. An action that
    // is already queued here stays where it is.
    void runAction(Action* action, bool append = true);
    // Drops every queued action without updating or finishing it.
    void clearActions();
    bool hasActions() const { return !actions_.empty(); }
    std::size_t actionCount() const { return actions_.size(); }

    // The position on the screen: this node's position plus that of every ancestor.
    int getAbsoluteX() const;
    int getAbsoluteY() const;

    // One frame of this node: its own update, then its actions from the front. A finished action
    // leaves the queue; a blocking one that is still running holds back the actions queued after
    // it. Actions queued during the walk are reached in the same walk. The caller keeps the node
    // alive for the duration of the step.
    void step(int elapsedMs);

private:
    void createChildren(ConfigNode& definition);
    void detach();
    void takeOutOfParent();
    bool isSelfOrAncestorOf(const GameNode* node) const;
    bool canBeLinkedBeside(const GameNode* node) const;

    GameNode* parent_ = nullptr;
    GameNode* nextSibling_ = nullptr;
    GameNode* firstChild_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    bool removed_ = false;
    bool suspended_ = false;
    bool visible_ = true;
    std::list<Holder<Action>> actions_;
    // Counts clearActions calls, so a step notices that an action emptied the queue under it.
    std::uint32_t actionClears_ = 0;
    std::string name_;
};

// The root of a scene's tree: a plain node with no data or behaviour of its own.
class SceneRootNode : public GameNode {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    using GameNode::GameNode;
};
