/*
 * Runs the three passes a frame makes over a node tree and checks how they treat nodes that are
 * hidden, suspended, removed, linked again or added midway. SetUp builds a small tree and a
 * painter on a 4 by 4 memory buffer; frame() then steps, draws and cleans up in that order. A
 * removal made by an action during the step is therefore already visible to the draw, and the
 * cleanup unlinks the node. The logging nodes report to one shared log and to their own counters,
 * which the assertions read.
 */
#include "framework/scenes/SceneHandlers.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/WaitAction.h"
#include "tests/framework/scenes/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using scenetest::Log;
using scenetest::LoggingNode;
using scenetest::LoggingSprite;

// A root at (100, 0) holding sprite "a" at (10, 20) with child "a1" at (1, 2), a plain node
// "n" at (5, 5) with child sprite "n1", and sprite "b" last: a frame's three walks over it.
class TreeWalkTest : public testing::Test {
protected:
    void SetUp() override {
        root = new SceneRootNode();
        root->setX(100);
        a = new LoggingSprite("a", &log, 10, 20);
        a1 = new LoggingSprite("a1", &log, 1, 2);
        n = new LoggingNode("n", &log);
        n->setX(5);
        n->setY(5);
        n1 = new LoggingSprite("n1", &log);
        b = new LoggingSprite("b", &log);
        root->addChild(a.get());
        a->addChild(a1.get());
        root->addChild(n.get());
        n->addChild(n1.get());
        root->addChild(b.get());
        screen = createBuffer32(4, 4);
        painter = screen->createPainter();
    }

    void frame(int elapsedMs = 16) {
        stepNodeTree(root.get(), elapsedMs);
        drawNodeTree(*painter, root.get());
        cleanUpNodeTree(root.get());
    }

    // Declared first so that it is destroyed last: the nodes below keep a raw pointer to it.
    Log log;
    Holder<SceneRootNode> root;
    Holder<LoggingSprite> a, a1, n1, b;
    Holder<LoggingNode> n;
    Holder<MemoryBuffer32> screen;
    Holder<Painter> painter;
};

TEST_F(TreeWalkTest, ChildrenDrawAtTheirParentsPositionLaterOnTop) {
    drawNodeTree(*painter, root.get());
    // Sprites log draws and plain nodes log updates, so n leaves no entry here although its child
    // is drawn.
    EXPECT_EQ(log, (Log{"draw a", "draw a1", "draw n1", "draw b"}));
    EXPECT_EQ(a->originX, 100);
    // The origin is the sum of the ancestors' positions without the sprite's own: a1 sees 100 + 10
    // = 110 and 0 + 20 = 20, n1 sees 100 + 5 = 105 and 0 + 5 = 5.
    EXPECT_EQ(a1->originX, 110);
    EXPECT_EQ(a1->originY, 20);
    EXPECT_EQ(n1->originX, 105);
    EXPECT_EQ(n1->originY, 5);
    EXPECT_EQ(b->originX, 100);
    EXPECT_EQ(painter->getOriginX(), 0) << "every move of the origin is undone";
    EXPECT_EQ(painter->getOriginY(), 0);
}

TEST_F(TreeWalkTest, AnInvisibleSubtreeIsSteppedButNotDrawn) {
    n->setVisible(false);
    frame();
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(n1->draws, 0);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(b->draws, 1);
}

TEST_F(TreeWalkTest, ASuspendedSubtreeIsFrozen) {
    // The wait heads the queue and the callback stands behind it, so a count of two later shows
    // that neither has finished.
    auto* wait = new WaitAction(100);
    n1->runAction(wait);
    int called = 0;
    n1->runAction(
        new CallbackAction(&called, [](void* count, GameNode*) { ++*static_cast<int*>(count); }));
    n->setSuspended(true);
    frame();
    frame();
    EXPECT_EQ(n->updates, 0);
    EXPECT_EQ(n1->actionCount(), 2u) << "its actions do not advance";
    EXPECT_EQ(n1->draws, 2) << "suspended is not hidden";

    n->setSuspended(false);
    frame(100);
    frame();
    EXPECT_EQ(n->updates, 2);
    EXPECT_EQ(called, 1);
}

TEST_F(TreeWalkTest, ANodeRemovedDuringTheStepIsSteppedNotDrawnThenReleased) {
    // The first child's action removes a later node: that node is still stepped in this
    // frame, is not drawn, and is gone after the cleanup.
    a->runAction(new CallbackAction(
        n.get(), [](void* node, GameNode*) { static_cast<GameNode*>(node)->remove(); }));
    // Counted before the removal; the fixture's own Holder keeps n readable after the tree lets go
    // of it.
    const RefCount held = n->refCount();
    frame();
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(n1->draws, 0);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_EQ(n->refCount(), held - 1) << "the tree's reference was given back";
    EXPECT_FALSE(n->isRemoved());
}

TEST_F(TreeWalkTest, ANodeLinkedAgainBeforeTheCleanupSurvives) {
    b->remove();
    stepNodeTree(root.get(), 16);
    root->addChild(b.get());
    cleanUpNodeTree(root.get());
    EXPECT_EQ(b->getParent(), root.get());
    EXPECT_FALSE(b->isRemoved());
}

TEST_F(TreeWalkTest, RemovedChildrenGoBeforeTheirRemovedParent) {
    // The cleanup releases a1 first, then a; a1 is held only by the test and the tree.
    a->remove();
    a1->remove();
    Log order;
    struct Watch : GameNode {
        Log* order;
        explicit Watch(Log* log)
            : order(log) {}
        // A derived destructor's body runs before the base class gives up its children, so a
        // parent is noted before the child that dies with it.
        ~Watch() override { order->push_back("gone " + getName()); }
    };
    // No Holder keeps the Watch nodes, so the tree has their last reference and the cleanup itself
    // destroys them.
    auto* deep = new Watch(&order);
    deep->setName("deep");
    a1->addChild(deep);
    deep->remove();
    auto* parent = new Watch(&order);
    parent->setName("parent");
    root->addChild(parent);
    auto* child = new Watch(&order);
    child->setName("child");
    parent->addChild(child);
    parent->remove();
    cleanUpNodeTree(root.get());
    EXPECT_EQ(order, (Log{"gone deep", "gone parent", "gone child"}))
        << "a removed node's other descendants go with it";
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a1->getParent(), nullptr);
    EXPECT_EQ(root->childCount(), 2u);
}

TEST_F(TreeWalkTest, AChildAddedByItsParentsStepIsSteppedAtOnce) {
    Holder<LoggingNode> late(new LoggingNode("late", nullptr));
    // The callback runs in a's own step, before the walk goes on to a's children, so late is
    // reached in the same pass.
    a->runAction(new CallbackAction(late.get(), [](void* node, GameNode* target) {
        target->addChild(static_cast<GameNode*>(node));
    }));
    stepNodeTree(root.get(), 16);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(TreeWalkTest, TheCleanupHandlerKeepsDroppedNodesUntilTheFrameEnds) {
    Holder<SceneCleanupHandler> cleanup(new SceneCleanupHandler(root.get()));
    GameNode* loose = new GameNode();
    cleanup->keepUntilCleanup(loose);
    EXPECT_EQ(loose->refCount(), 1);
    // Taken before the update; otherwise the handler would drop the last reference and the count
    // below would be read from a destroyed node.
    Holder<GameNode> watch(loose);
    cleanup->update(16);
    EXPECT_EQ(loose->refCount(), 1) << "only the test holds it now";
}

} // namespace
