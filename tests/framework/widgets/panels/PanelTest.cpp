#include "framework/widgets/panels/Panel.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/WidgetClasses.h"
#include "tests/framework/widgets/WidgetDefinitions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Panels made from definition text through the class registry, as dialogs make them.
class PanelTest : public testing::Test {
protected:
    Holder<Panel> make(const std::string& body) {
        return widgettest::makeFromText<Panel>("<Panel id=\"p\">" + body + "</Panel>", "p");
    }

    widgettest::WidgetRegistry registry;
};

// A panel "outer" holding: a sprite "a", a panel "inner" (holding "deep" and a second "a"),
// a removed panel "gone" (holding "hidden"), and a removed sprite "removed".
const char* const kNested = R"(<Vector id="components">
      <Sprite id="1" name="a"/>
      <Panel id="2" name="inner"><Vector id="components">
          <Sprite id="3" name="deep"/><Sprite id="4" name="b"/></Vector></Panel>
      <Panel id="5" name="gone"><Vector id="components"><Sprite id="6" name="hidden"/></Vector>
      </Panel>
      <Sprite id="7" name="removed"/>
      <Sprite id="8" name="b"/>
    </Vector>)";

TEST_F(PanelTest, ComponentsAreMadeInOrderBelowTheContainer) {
    Holder<Panel> panel = make(R"(<Vector id="components">
          <Sprite id="x" name="first"/><Unregistered id="y" name="skipped"/>
          <String value="not a definition"/><Panel id="z" name="second"/></Vector>)");
    GameNode* container = panel->getContainer();
    ASSERT_NE(container, nullptr);
    // The container is the panel's own (last) child; the components live below it.
    EXPECT_EQ(panel->getLastChild(), container);
    ASSERT_EQ(container->childCount(), 2u);
    EXPECT_EQ(container->getFirstChild()->getName(), "first");
    EXPECT_EQ(container->getLastChild()->getName(), "second");
    EXPECT_TRUE(isKindOf<Panel>(container->getLastChild()));
}

TEST_F(PanelTest, FindComponentSearchesNestedPanelsDepthFirst) {
    Holder<Panel> panel = make(kNested);
    auto* gone = static_cast<Panel*>(panel->findComponent("gone"));
    ASSERT_NE(gone, nullptr);
    gone->setRemoved(true);
    panel->findComponent("removed")->setRemoved(true);

    struct Case {
        const char* name;
        const char* parentName; // name of the node whose container holds the match
    };
    const Case cases[] = {
        {"a", "outer"},
        {"deep", "inner"},
        // The inner panel is searched before the later sibling of the same name.
        {"b", "inner"},
        // A removed component is still found by its own name...
        {"removed", "outer"},
        {"gone", "outer"},
    };
    panel->setName("outer");
    for (const Case& test : cases) {
        GameNode* found = panel->findComponent(test.name);
        ASSERT_NE(found, nullptr) << test.name;
        EXPECT_EQ(found->getParent()->getParent()->getName(), test.parentName) << test.name;
    }
    // ...but a removed panel is not searched, and names match exactly.
    EXPECT_EQ(panel->findComponent("hidden"), nullptr);
    EXPECT_EQ(panel->findComponent("A"), nullptr);
    EXPECT_EQ(panel->findComponent(""), nullptr);
}

TEST_F(PanelTest, AddLinksBelowTheContainerAndRemoveOnlyFlags) {
    Holder<MemoryBuffer32> screen(createBuffer32(4, 4));
    Holder<Painter> painter(screen->createPainter());
    Holder<Panel> panel(new Panel());
    Holder<Panel> other(new Panel());
    Holder<Sprite> sprite(new Sprite(1, 2, 3, 4));
    other->add(sprite.get());
    const RefCount linked = sprite->refCount();

    panel->draw(*painter);
    ASSERT_FALSE(panel->isDirty());
    EXPECT_TRUE(panel->add(sprite.get()));
    EXPECT_EQ(sprite->getParent(), panel->getContainer());
    EXPECT_EQ(other->getContainer()->childCount(), 0u);
    EXPECT_EQ(sprite->refCount(), linked) << "moving keeps the tree's one reference";
    EXPECT_TRUE(panel->isDirty());

    panel->draw(*painter);
    panel->remove(sprite.get());
    EXPECT_TRUE(sprite->isRemoved());
    EXPECT_EQ(sprite->getParent(), panel->getContainer()) << "unlinked only by the cleanup";
    EXPECT_TRUE(panel->isDirty());
}

TEST_F(PanelTest, ApplyClipReachesEverySpriteAtEveryDepth) {
    Holder<Panel> panel = make(kNested);
    panel->findComponent("deep")->setVisible(false);
    panel->applyClip();
    EXPECT_FALSE(static_cast<Sprite*>(panel->findComponent("deep"))->getClipRect())
        << "a panel without clip gives none";

    panel->setClipRect(5, 6, 70, 80);
    panel->applyClip();
    for (const char* name : {"a", "inner", "deep", "b", "gone", "removed"}) {
        auto* sprite = static_cast<Sprite*>(panel->findComponent(name));
        ASSERT_TRUE(sprite->getClipRect()) << name;
        EXPECT_EQ(*sprite->getClipRect(), (Rect{5, 6, 70, 80})) << name;
    }
}

} // namespace
