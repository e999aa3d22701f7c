/*
 * Checks how nodes form a tree: how children are linked, moved and unlinked, how positions add up
 * along the parent chain, and how nodes are built from definition data. The recurring rule is that
 * the tree holds exactly one reference on a linked node, while a freshly made node has none, so a
 * test either gives a node to a parent or keeps it in a Holder. Child chains are compared as
 * strings of short names through childNames, which checks the parent links on the way. The
 * definition tests need a filled class registry before they build a node.
 */
#include "framework/core/nodes/GameNode.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/objects/Holder.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A node that notes its destruction in a shared log, under its name.
class LoggedNode : public GameNode {
public:
    // The log is kept by reference and written during destruction, so a test must declare it
    // before the Holders that own the nodes.
    LoggedNode(std::string name, std::vector<std::string>& log)
        : log_(log) {
        setName(std::move(name));
    }
    // The name can still be read here, because the GameNode part is destroyed after this body has
    // run.
    ~LoggedNode() override { log_.push_back(getName()); }

private:
    std::vector<std::string>& log_;
};

// The names of `parent`'s children in chain order, checking every child's parent link.
std::string childNames(const GameNode& parent) {
    // A parent without children gives an empty string. The walk uses forward links alone, so tests
    // that care about the last child ask for it separately.
    std::string names;
    for (GameNode* child = parent.getFirstChild(); child; child = child->getNextSibling()) {
        EXPECT_EQ(child->getParent(), &parent) << child->getName();
        names += child->getName();
    }
    return names;
}

// The node comes back with a reference count of 0. The caller has to link it or put it in a
// Holder, or nothing will free it.
GameNode* named(const std::string& name) {
    auto* node = new GameNode();
    node->setName(name);
    return node;
}

// A parent "p" with the children a, b and c, each held only by the tree.
class GameNodeTreeTest : public testing::Test {
protected:
    // The members are initialised before SetUp runs, so all four nodes exist here. Adding them in
    // this order gives the chain "abc" that the expectations below start from.
    void SetUp() override {
        for (GameNode* child : {a, b, c}) {
            parent->addChild(child);
        }
    }

    // The parent is the one node the fixture holds itself. The raw pointers a, b and c stay valid
    // only while the tree keeps its reference on them.
    Holder<GameNode> parent{named("p")};
    GameNode* a = named("a");
    GameNode* b = named("b");
    GameNode* c = named("c");
};

TEST_F(GameNodeTreeTest, ChildrenAreAppendedInOrderAndHeldOnceByTheTree) {
    EXPECT_EQ(childNames(*parent), "abc");
    EXPECT_EQ(parent->getLastChild(), c);
    EXPECT_EQ(parent->childCount(), 3u);
    for (GameNode* child : {a, b, c}) {
        EXPECT_EQ(child->refCount(), 1) << child->getName();
    }
}

TEST_F(GameNodeTreeTest, MovingANodeToAnotherParentKeepsItsReference) {
    Holder<GameNode> other{named("q")};
    // The tree holds the sole reference to b, so a move that gave it back before taking a new one
    // would drop the count to 0 and destroy b halfway through.
    other->addChild(b);
    EXPECT_EQ(childNames(*parent), "ac");
    EXPECT_EQ(childNames(*other), "b");
    EXPECT_EQ(b->refCount(), 1);

    // Moving the first and the last child keeps the old chain whole as well.
    other->addChild(a);
    // Once a has left, c is both first and last child of the old parent, so this move has to clear
    // both ends of that chain.
    other->addChild(c);
    EXPECT_EQ(parent->getFirstChild(), nullptr);
    EXPECT_EQ(childNames(*other), "bac");
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(c->refCount(), 1);
}

TEST_F(GameNodeTreeTest, AddingAChildAgainMovesItToTheEnd) {
    // The node is taken out of the chain before it is appended: "abc" becomes "bc" and then "bca",
    // with no second reference for the same parent.
    parent->addChild(a);
    EXPECT_EQ(childNames(*parent), "bca");
    EXPECT_EQ(a->refCount(), 1);
}

struct SiblingCase {
    const char* name;
    bool after;  // insertAfter, else insertBefore
    char anchor; // the node the operation is called on
    char moved;  // its argument; 'n' is a new node
    // The names of the fixture parent's children in chain order after the operation.
    const char* expected;
};

class GameNodeSiblingTest : public GameNodeTreeTest,
                            public testing::WithParamInterface<SiblingCase> {
protected:
    // The letter 'p' lets a case pass the anchor's own parent as the node to move, which would put
    // the parent below itself.
    GameNode* pick(char which) {
        switch (which) {
        case 'a':
            return a;
        case 'b':
            return b;
        case 'c':
            return c;
        case 'p':
            return parent.get();
        default:
            return fresh;
        }
    }

    // Must stay declared before keepFresh, whose initialiser reads it. The Holder keeps the new
    // node alive in the cases that never link it, and frees it at the end.
    GameNode* fresh = named("n");
    Holder<GameNode> keepFresh{fresh};
};

TEST_P(GameNodeSiblingTest, LinksTheNodeBesideTheAnchor) {
    const SiblingCase& test = GetParam();
    GameNode* anchor = pick(test.anchor);
    GameNode* moved = pick(test.moved);
    // Each possible node starts at 1: a, b and c through the tree, the parent and the new node
    // through their Holders. Both values have to be read before the operation changes them.
    const int countBefore = moved->refCount();
    const bool wasLinked = moved->getParent() != nullptr;

    if (test.after) {
        anchor->insertAfter(moved);
    } else {
        anchor->insertBefore(moved);
    }

    EXPECT_EQ(childNames(*parent), test.expected);
    const bool linkedNow = moved->getParent() != nullptr;
    // The tree takes one reference when it first links a node and none when it moves one.
    EXPECT_EQ(moved->refCount(), countBefore + (linkedNow && !wasLinked ? 1 : 0));
}

// In the first case c is taken from the end of "abc" and put behind a, which gives "acb". The case
// name becomes part of the test name, so it must be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameNodeSiblingTest,
    testing::Values(SiblingCase{"AfterMovesForward", true, 'a', 'c', "acb"},
                    SiblingCase{"AfterMovesBackward", true, 'c', 'a', "bca"},
                    SiblingCase{"AfterTheNextSiblingChangesNothing", true, 'a', 'b', "abc"},
                    SiblingCase{"AfterLinksANewNode", true, 'b', 'n', "abnc"},
                    SiblingCase{"AfterItselfChangesNothing", true, 'b', 'b', "abc"},
                    SiblingCase{"AfterTheParentChangesNothing", true, 'b', 'p', "abc"},
                    SiblingCase{"BeforeTheFirstBecomesFirst", false, 'a', 'c', "cab"},
                    SiblingCase{"BeforeMovesBackward", false, 'c', 'a', "bac"},
                    SiblingCase{"BeforeThePreviousSiblingChangesNothing", false, 'c', 'b', "abc"},
                    SiblingCase{"BeforeLinksANewNode", false, 'a', 'n', "nabc"},
                    SiblingCase{"BeforeItselfChangesNothing", false, 'b', 'b', "abc"}),
    [](const testing::TestParamInfo<SiblingCase>& info) { return info.param.name; });

// Siblings exist only within a parent's chain. Without a parent both calls leave the argument
// unlinked, and its count stays at the 1 its Holder took.
TEST(GameNodeSiblings, ANodeWithoutParentLinksNothingBesideItself) {
    Holder<GameNode> lone{named("lone")};
    Holder<GameNode> node{named("n")};
    lone->insertBefore(node.get());
    lone->insertAfter(node.get());
    EXPECT_EQ(lone->getNextSibling(), nullptr);
    EXPECT_EQ(node->getNextSibling(), nullptr);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->refCount(), 1);
}

TEST(GameNodeLinks, ANewNodeGainsTheTreeReference) {
    Holder<GameNode> parent{named("p")};
    GameNode* child = named("c");
    EXPECT_EQ(child->refCount(), 0);
    parent->addChild(child);
    EXPECT_EQ(child->refCount(), 1);
}

TEST(GameNodeLinks, ANodeCannotBeLinkedBelowItselfOrItsDescendants) {
    Holder<GameNode> root{named("r")};
    GameNode* child = named("c");
    root->addChild(child);
    GameNode* grandchild = named("g");
    child->addChild(grandchild);

    // The first three calls would close a ring in the parent chain: root below itself, root below
    // its grandchild, and child below its own child. The fourth passes no node at all. Each must
    // leave the tree as it was.
    root->addChild(root.get());
    grandchild->addChild(root.get());
    grandchild->addChild(child);
    root->addChild(nullptr);

    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(childNames(*root), "c");
    EXPECT_EQ(childNames(*child), "g");
    EXPECT_EQ(grandchild->getFirstChild(), nullptr);
    // A refused link must not take a reference either, so the Holder's is the only one.
    EXPECT_EQ(root->refCount(), 1);
}

TEST(GameNodeLinks, RemovedNodesStayLinkedUntilUnlinked) {
    std::vector<std::string> gone;
    Holder<GameNode> parent{named("p")};
    auto* child = new LoggedNode("c", gone);
    parent->addChild(child);

    // Removing only marks the node. It stays in the chain with its parent set until unlink is
    // called.
    child->remove();
    EXPECT_TRUE(child->isRemoved());
    EXPECT_EQ(child->getParent(), parent.get());

    // This gives back the tree's reference, the only one, so the node is destroyed at once and
    // child must not be used afterwards.
    child->unlink();
    EXPECT_EQ(gone, std::vector<std::string>{"c"});
    EXPECT_EQ(parent->getFirstChild(), nullptr);
}

TEST(GameNodeLinks, LinkingARemovedNodeAgainRescuesIt) {
    Holder<GameNode> parent{named("p")};
    Holder<GameNode> other{named("q")};
    GameNode* child = named("c");
    parent->addChild(child);
    child->remove();

    // Linking by addChild clears the mark as part of the move.
    other->addChild(child);
    EXPECT_FALSE(child->isRemoved());

    child->remove();
    // The anchor needs a parent before insertBefore can link anything, so q goes below p first.
    // The child then moves out of q to stand directly before it, giving "cq".
    parent->addChild(other.get());
    other->insertBefore(child);
    EXPECT_FALSE(child->isRemoved());
    EXPECT_EQ(childNames(*parent), "cq");
}

TEST(GameNodeLinks, UnlinkingANodeHeldElsewhereLeavesItDetachedAndAlive) {
    Holder<GameNode> parent{named("p")};
    Holder<GameNode> child{named("c")};
    parent->addChild(child.get());
    child->remove();
    // The count goes from 2, one for the Holder and one for the tree, to 1. Unlinking also clears
    // the removed mark, so the node could be linked again as an ordinary one.
    child->unlink();
    EXPECT_EQ(child->refCount(), 1);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRemoved());

    child->unlink(); // no longer in a tree: no reference of the tree's left to give back
    EXPECT_EQ(child->refCount(), 1);
}

TEST(GameNodeRelease, ChildrenAreReleasedFromTheLastToTheFirst) {
    std::vector<std::string> gone;
    Holder<GameNode> parent{named("p")};
    for (const char* name : {"a", "b", "c"}) {
        parent->addChild(new LoggedNode(name, gone));
    }
    // Each child is held by the tree alone, so its release destroys it immediately and the log
    // shows the release order.
    parent->releaseChildren();
    EXPECT_EQ(gone, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(parent->getFirstChild(), nullptr);
}

TEST(GameNodeRelease, AChildHeldElsewhereSurvivesItsParent) {
    std::vector<std::string> gone;
    // Declared after the log, so it goes first at the end of the test, while the log can still
    // take the entries of c and g.
    Holder<GameNode> survivor;
    {
        Holder<GameNode> parent{new LoggedNode("p", gone)};
        GameNode* child = new LoggedNode("c", gone);
        parent->addChild(child);
        // This raises the child's count to 2. The parent's end takes one away and leaves 1.
        survivor = child;
        child->addChild(new LoggedNode("g", gone));
    }
    // Neither c nor g is logged: c is held by the survivor, and g is still held by c. The parent
    // must clear c's links, which would otherwise point to a destroyed node.
    EXPECT_EQ(gone, std::vector<std::string>{"p"});
    EXPECT_EQ(survivor->getParent(), nullptr);
    EXPECT_EQ(survivor->getNextSibling(), nullptr);
    EXPECT_EQ(survivor->refCount(), 1);
    EXPECT_EQ(survivor->childCount(), 1u);
}

TEST(GameNodeRelease, AnOverReleasedNodeLeavesItsParentsChain) {
    Holder<GameNode> parent{named("p")};
    GameNode* a = named("a");
    GameNode* b = named("b");
    parent->addChild(a);
    parent->addChild(b);
    // The count falls from 1 to 0 although the tree gave nothing back. The dying node has to take
    // itself out of the chain, or the parent would keep a pointer to freed memory.
    a->release(); // nothing but the tree held it
    EXPECT_EQ(childNames(*parent), "b");
}

// A node that reports a position of its own through the virtual getters.
class ShiftedNode : public GameNode {
public:
    int getX() const override { return GameNode::getX() + 1000; }
};

TEST(GameNodePosition, AbsolutePositionAddsEveryAncestorThroughTheGetters) {
    Holder<GameNode> root{named("r")};
    GameNode* middle = named("m");
    GameNode* leaf = named("l");
    root->addChild(middle);
    middle->addChild(leaf);
    root->setX(100);
    middle->setX(10);
    leaf->setX(5);
    root->setY(-7);
    leaf->setY(3);

    // The sum is 5 + 10 + 100 = 115. For y it is 3 + 0 - 7 = -4, as the middle node keeps its
    // default of 0.
    EXPECT_EQ(leaf->getAbsoluteX(), 115);
    EXPECT_EQ(leaf->getAbsoluteY(), -4);

    auto* shifted = new ShiftedNode();
    leaf->addChild(shifted);
    // The node's own x is 0, its getter makes that 1000, and the ancestors add 115. A sum over the
    // stored values would miss the override and give 115.
    EXPECT_EQ(shifted->getAbsoluteX(), 1115);
}

TEST(GameNodeDefaults, ANewNodeIsVisibleUnsuspendedAndAtTheOrigin) {
    GameNode node;
    EXPECT_TRUE(node.isVisible());
    EXPECT_FALSE(node.isSuspended());
    EXPECT_FALSE(node.isRemoved());
    EXPECT_EQ(node.getX(), 0);
    EXPECT_EQ(node.getY(), 0);
    EXPECT_EQ(node.getName(), "");
    EXPECT_TRUE(isKindOf<GameNode>(&node));

    SceneRootNode root;
    // The kind test works upwards only: a scene root is a GameNode, but a plain GameNode is no
    // scene root.
    EXPECT_TRUE(isKindOf<GameNode>(&root));
    EXPECT_FALSE(isKindOf<SceneRootNode>(&node));
}

// Definitions are built by hand here: a node of the given class with text attributes.
ConfigNode* definition(const std::string& type,
                       const std::vector<std::pair<std::string, std::string>>& attributes = {}) {
    auto* node = new ConfigNode("", type);
    // Numbers and flags are passed as text, so turning them into values is left to the node code
    // being tested.
    for (const auto& [key, value] : attributes) {
        node->addChild(new ConfigLeaf(key, "", value));
    }
    return node;
}

// Stands for a class that is registered and can be created, but whose objects are no nodes.
Object* makePlainObject(ConfigValue&) {
    return new Object();
}

class GameNodeDefinitionTest : public testing::Test {
protected:
    void SetUp() override {
        // The registry has to exist before creators can be added to it. TearDown releases it, so
        // each test registers into a new one.
        ClassRegistry::create();
        registerCoreClasses();
        ClassRegistry::get()->registerCreator("PlainObject", &makePlainObject);
    }
    void TearDown() override { ClassRegistry::releaseInstance(); }

    static Holder<GameNode> build(ConfigNode* definition) {
        // Takes ownership of the definition, which is freed when this function returns. The node
        // is therefore checked after its definition is gone.
        Holder<ConfigNode> held{definition};
        Object* made = ClassRegistry::get()->createFromNode(definition);
        EXPECT_TRUE(isKindOf<GameNode>(made));
        // A creator must hand its object over unowned, so that the Holder below takes the first
        // reference. If nothing was made, -1 fails the check without reading through a null
        // pointer.
        EXPECT_EQ(made ? made->refCount() : -1, 0);
        return Holder<GameNode>{static_cast<GameNode*>(made)};
    }
};

TEST_F(GameNodeDefinitionTest, ReadsNameAndPositionWithHexadecimalNumbers) {
    Holder<GameNode> node =
        build(definition("GameNode", {{"name", "BUTTON_OK"}, {"x", "#10"}, {"y", "-7"}}));
    // A leading # marks base 16, so "#10" is 1 * 16 + 0 = 16. Without it the number is decimal and
    // may carry a sign.
    EXPECT_EQ(node->getName(), "BUTTON_OK");
    EXPECT_EQ(node->getX(), 16);
    EXPECT_EQ(node->getY(), -7);
}

struct FlagCase {
    const char* what;
    std::optional<std::string> visible; // absent when empty
    std::optional<std::string> suspended;
    bool expectVisible;
    bool expectSuspended;
};

class GameNodeFlagTest : public GameNodeDefinitionTest,
                         public testing::WithParamInterface<FlagCase> {};

TEST_P(GameNodeFlagTest, FlagsAreTrueUnlessEmptyOrFalse) {
    std::vector<std::pair<std::string, std::string>> attributes;
    // An absent flag adds no attribute at all, so the node's default applies: visible, not
    // suspended. That differs from a flag given with empty text, which reads as false.
    if (GetParam().visible) {
        attributes.emplace_back("visible", *GetParam().visible);
    }
    if (GetParam().suspended) {
        attributes.emplace_back("suspended", *GetParam().suspended);
    }
    Holder<GameNode> node = build(definition("GameNode", attributes));
    EXPECT_EQ(node->isVisible(), GetParam().expectVisible);
    EXPECT_EQ(node->isSuspended(), GetParam().expectSuspended);
}

// The comparison is exact: "0" and "False" are neither empty nor "false", so both count as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameNodeFlagTest,
    testing::Values(FlagCase{"neither given", std::nullopt, std::nullopt, true, false},
                    FlagCase{"false and yes", "false", "yes", false, true},
                    FlagCase{"both empty", "", "", false, false},
                    FlagCase{"zero and false", "0", "false", true, false},
                    FlagCase{"capital False and zero", "False", "0", true, true},
                    FlagCase{"true alone", "true", std::nullopt, true, false}),
    NamedBy<&FlagCase::what>());

TEST_F(GameNodeDefinitionTest, ChildrenAreMadeInVectorOrderAndStrangersSkipped) {
    ConfigNode* root = definition("GameNode", {{"name", "root"}});
    auto* children = new ConfigVector("CHILDREN");
    root->addChild(children);
    children->append(definition("GameNode", {{"name", "a"}}));
    children->append(new ConfigLeaf("", "String", "not a definition"));
    children->append(definition("NoSuchClass", {{"name", "ghost"}}));
    children->append(definition("PlainObject")); // made, but no node: dropped again
    ConfigNode* b = definition("GameNode", {{"name", "b"}, {"x", "3"}});
    // The vector now holds b, and the pointer stays usable for giving it children of its own
    // below.
    children->append(b);
    auto* grandchildren = new ConfigVector("CHILDREN");
    b->addChild(grandchildren);
    grandchildren->append(definition("GameNode", {{"name", "c"}}));

    Holder<GameNode> node = build(root);
    // Of the five entries only a and b become children. The text leaf, the unknown class and the
    // plain object are passed over without ending the loop, so b is still reached.
    EXPECT_EQ(childNames(*node), "ab");
    GameNode* madeB = node->getLastChild();
    EXPECT_EQ(madeB->getX(), 3);
    EXPECT_EQ(childNames(*madeB), "c");
    for (GameNode* child : {node->getFirstChild(), madeB, madeB->getFirstChild()}) {
        // Creation leaves a count of 0 and linking adds one. A 2 would mean that a reference was
        // left over from building.
        EXPECT_EQ(child->refCount(), 1) << child->getName();
    }
}

} // namespace
