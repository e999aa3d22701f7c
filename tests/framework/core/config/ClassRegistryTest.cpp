/*
 * Checks the registry that turns configuration nodes into objects: a node's type word picks a
 * creator function, and the creator builds the object from the node. The registry also keeps
 * objects by name and holds a reference to them, which is how instantiated definitions are found
 * later. The tests follow ownership through reference counts and through a static count of
 * destroyed widgets. The registry is a singleton, so the fixture creates it and registers two
 * creators before each test, and releases it afterwards.
 */
#include "framework/core/config/ClassRegistry.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"

#include <gtest/gtest.h>

namespace {

// A class built from definitions the way every registered class is: a node constructor that
// reads its attributes, then the initFromNode hook. Counts its destructions.
class Widget : public Object {
public:
    // The "size" leaf is used without a null check, so a node passed here must have one;
    // definition() below adds it in every case.
    explicit Widget(ConfigNode& node)
        : size(node.getLeaf("size")->toInt()) {}
    // The count is static and so outlives a single test, which is why SetUp sets it back to zero.
    ~Widget() override { ++destroyed; }
    void initFromNode(ConfigNode&) { initialised = true; }

    int size;
    bool initialised = false;
    static inline int destroyed = 0;
};

class OtherWidget : public Widget {
public:
    using Widget::Widget;
};

// A creator that is registered but yields no object, to tell that case apart from an unknown type
// word.
Object* makeNothing(ConfigValue&) {
    return nullptr;
}

class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Widget::destroyed = 0;
        registry = ClassRegistry::create();
        registry->registerCreator("Widget", &createFromDefinition<Widget>);
        registry->registerCreator("Nothing", &makeNothing);
    }
    void TearDown() override { ClassRegistry::releaseInstance(); }

    // Returns a bare pointer that nobody holds yet: the caller puts it in a Holder or hands it to
    // a parent with addChild.
    static ConfigNode* definition(const std::string& id, const std::string& type, int size = 0) {
        auto* node = new ConfigNode(id, type);
        node->addChild(new ConfigLeaf("size", "", size));
        return node;
    }

    ClassRegistry* registry = nullptr;
};

TEST_F(ClassRegistryTest, CreatesByTypeWordWithCountZeroAndHookRun) {
    Holder<ConfigNode> node(definition("w", "Widget", 7));
    Object* object = registry->createFromNode(node.get());
    ASSERT_NE(object, nullptr);
    auto* widget = static_cast<Widget*>(object);
    EXPECT_EQ(widget->refCount(), 0);
    EXPECT_EQ(widget->size, 7);
    EXPECT_TRUE(widget->initialised);
    // With a count of zero no one owns the object, so the test deletes it by hand.
    delete widget;
}

TEST_F(ClassRegistryTest, UnknownNamesAndNullCreateNothing) {
    Holder<ConfigNode> unknown(definition("u", "Unknown"));
    // Differs from the registered "Widget" only in its first letter, so type words are matched
    // with regard to case.
    Holder<ConfigNode> wrongCase(definition("w", "widget"));
    EXPECT_EQ(registry->createFromNode(unknown.get()), nullptr);
    EXPECT_EQ(registry->createFromNode(wrongCase.get()), nullptr);
    EXPECT_EQ(registry->createFromNode(nullptr), nullptr);
    EXPECT_FALSE(registry->isRegistered("Unknown"));
    EXPECT_TRUE(registry->isRegistered("Widget"));
}

TEST_F(ClassRegistryTest, SecondRegistrationReplacesTheFirst) {
    registry->registerCreator("Widget", &makeNothing);
    Holder<ConfigNode> node(definition("w", "Widget"));
    EXPECT_EQ(registry->findCreator("Widget"), &makeNothing);
    EXPECT_EQ(registry->createFromNode(node.get()), nullptr);
}

TEST_F(ClassRegistryTest, InstantiatingSkipsUnknownClassesAndNamesTheRest) {
    Holder<ConfigNode> document(new ConfigNode("", "root"));
    document->addChild(definition("first", "Widget", 1));
    document->addChild(definition("skipped", "NoSuchClass"));
    document->addChild(definition("empty", "Nothing"));
    document->addChild(definition("second", "Widget", 2));

    // Creates an object for each child through the registry and stores it under the child's id.
    // The two children that give no object sit between the widgets, so "second" is reached only if
    // they do not end the loop.
    document->instantiateChildren();

    EXPECT_EQ(registry->namedObjectCount(), 2u);
    auto* first = static_cast<Widget*>(registry->findNamedObject("first"));
    auto* second = static_cast<Widget*>(registry->findNamedObject("second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->size, 1);
    EXPECT_EQ(second->size, 2);
    // The single reference is the registry's own, taken when the object was stored under its name.
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(registry->findNamedObject("skipped"), nullptr);
    EXPECT_EQ(registry->findNamedObject("empty"), nullptr);
}

TEST_F(ClassRegistryTest, LaterNamedObjectReplacesAndReleasesTheEarlier) {
    Holder<ConfigNode> node(definition("w", "Widget"));
    Object* earlier = registry->createFromNode(node.get());
    Object* later = registry->createFromNode(node.get());
    registry->registerNamedObject(earlier, "challenge");
    registry->registerNamedObject(later, "challenge");
    // The registry held the only reference to the earlier widget, so replacing it takes its count
    // from 1 to 0 and destroys it.
    EXPECT_EQ(Widget::destroyed, 1);
    EXPECT_EQ(registry->findNamedObject("challenge"), later);

    // Storing the same object again under its own name keeps it.
    registry->registerNamedObject(later, "challenge");
    // Releasing the stored object before taking the new reference would drop its count from 1 to 0
    // and destroy it, though it is the very object being stored.
    EXPECT_EQ(Widget::destroyed, 1);
    EXPECT_EQ(later->refCount(), 1);
}

TEST_F(ClassRegistryTest, ReleasingTheRegistryReleasesNamedObjects) {
    Holder<ConfigNode> node(definition("w", "Widget"));
    registry->registerNamedObject(registry->createFromNode(node.get()), "a");
    registry->registerNamedObject(registry->createFromNode(node.get()), "b");
    ClassRegistry::releaseInstance();
    EXPECT_EQ(Widget::destroyed, 2);
    // Singleton::get only looks and may answer null, unlike ClassRegistry::get below, which
    // creates. Using the latter here would hide whether the registry was released.
    EXPECT_EQ(ClassRegistry::Singleton::get(), nullptr);

    // get makes a fresh, empty registry when there is none.
    ClassRegistry* fresh = ClassRegistry::get();
    ASSERT_NE(fresh, nullptr);
    // Creators go with the old registry as well as named objects, so they have to be registered
    // again after a release. TearDown then releases this new instance.
    EXPECT_FALSE(fresh->isRegistered("Widget"));
    EXPECT_EQ(fresh->findNamedObject("a"), nullptr);
}

} // namespace
