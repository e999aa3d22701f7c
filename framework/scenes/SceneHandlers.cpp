/*
 * Implements a scene's step, draw and cleanup walks as recursive functions over first-child and
 * next-sibling links. The handler classes only hold the root and start a walk; the free functions
 * let other code run the same walks on any subtree. Stepping may change the tree, so nodes are
 * held while they are visited, and removal waits for the cleanup walk.
 */
#include "framework/scenes/SceneHandlers.h"

#include "framework/graphics/painters/Painter.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/Sprite.h"

JIGSAW_DEFINE_CLASS_INFO(SceneUpdateHandler, SceneHandler)
JIGSAW_DEFINE_CLASS_INFO(SceneDrawHandler, SceneHandler)
JIGSAW_DEFINE_CLASS_INFO(SceneCleanupHandler, SceneHandler)

namespace {

void stepChain(GameNode* first, int elapsedMs) {
    for (GameNode* node = first; node;) {
        // The step may drop the node's last owner (its own action may close it).
        Holder<GameNode> keep(node);
        if (!node->isSuspended()) {
            node->step(elapsedMs);
            stepChain(node->getFirstChild(), elapsedMs);
        }
        // Read only after the step, so a sibling that the step added behind this node is stepped
        // in the same pass.
        node = node->getNextSibling();
    }
}

void drawNode(Painter& painter, GameNode& node) {
    if (!node.isVisible() || node.isRemoved()) {
        return;
    }
    if (isKindOf<Sprite>(&node)) {
        static_cast<Sprite&>(node).draw(painter);
    }
    if (GameNode* child = node.getFirstChild()) {
        const int x = node.getX();
        const int y = node.getY();
        // Offsets add up: below a parent at (10, 20) and its child at (5, 5), the grandchildren
        // are drawn from origin (15, 25). The saved x and y undo exactly this shift, even if
        // drawing moves the node.
        painter.translate(x, y);
        for (; child; child = child->getNextSibling()) {
            drawNode(painter, *child);
        }
        painter.translate(-x, -y);
    }
}

void cleanUpChain(GameNode* first) {
    // The siblings are listed before anything is unlinked, since unlinking a node would break the
    // links the loop follows. For siblings A and B, where B has child B1, the order is B1, B, A.
    std::vector<GameNode*> chain;
    for (GameNode* node = first; node; node = node->getNextSibling()) {
        chain.push_back(node);
    }
    for (GameNode* node : chain) {
        cleanUpChain(node->getFirstChild());
    }
    // Later siblings before earlier ones, each after everything below it.
    for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
        if ((*node)->isRemoved()) {
            (*node)->unlink();
        }
    }
}

} // namespace

void stepNodeTree(GameNode* root, int elapsedMs) {
    if (!root) {
        return;
    }
    Holder<GameNode> keep(root);
    if (!root->isSuspended()) {
        root->step(elapsedMs);
        stepChain(root->getFirstChild(), elapsedMs);
    }
}

void drawNodeTree(Painter& painter, GameNode* root) {
    if (root) {
        drawNode(painter, *root);
    }
}

void cleanUpNodeTree(GameNode* root) {
    if (!root) {
        return;
    }
    Holder<GameNode> keep(root);
    cleanUpChain(root->getFirstChild());
    if (root->isRemoved()) {
        root->unlink();
    }
}

SceneUpdateHandler::SceneUpdateHandler(GameNode* root)
    : root_(root) {}

void SceneUpdateHandler::update(int elapsedMs) {
    stepNodeTree(root_.get(), elapsedMs);
}

SceneDrawHandler::SceneDrawHandler(GameNode* root)
    : root_(root) {}

void SceneDrawHandler::update(int /*elapsedMs*/) {
    SceneManager* manager = SceneManager::get();
    // Without a screen painter nothing is drawn, yet the scene's other walks still run.
    if (Painter* painter = manager ? manager->getScreenPainter() : nullptr) {
        drawNodeTree(*painter, root_.get());
    }
}

SceneCleanupHandler::SceneCleanupHandler(GameNode* root)
    : root_(root) {}

void SceneCleanupHandler::update(int /*elapsedMs*/) {
    cleanUpNodeTree(root_.get());
    // Released last: a kept node may itself still be linked until the walk above.
    std::vector<Holder<GameNode>> kept = std::move(kept_);
    // The nodes are let go when the local list goes out of scope. A node handed to
    // keepUntilCleanup during that release lands in the emptied member and waits for the next
    // update.
    kept_.clear();
}

void SceneCleanupHandler::keepUntilCleanup(GameNode* node) {
    if (node) {
        kept_.emplace_back(node);
    }
}
