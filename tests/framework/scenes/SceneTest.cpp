/*
 * Checks how a scene builds its defined components, makes dialogs and panels on demand, and shows,
 * hides or forgets them. A component passes through separate stages: making it stores it under a
 * key, adding it links it into the tree and the input groups, removing it undoes only the adding,
 * and discarding it also frees the key. The fixture writes a definitions file into a scratch
 * folder for the dialog factory to read. Most tests work on a scene directly; the last one runs it
 * through the manager, because closing a dialog from its own action depends on the current scene
 * and the end of the frame.
 */
#include "framework/scenes/Scene.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/files/FileSystem.h"
#include "framework/scenes/ToolTip.h"
#include "platform/files/Paths.h"
#include "tests/framework/scenes/SceneTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using scenetest::Log;
using scenetest::LoggingListener;
using scenetest::LoggingSprite;

// Unregistered is a class name without a creator, so BROKEN is defined but cannot be built.
const char* const kDialogsXml = R"(<root><Node id="dialogs">
    <Dialog id="OPTIONS" width="30" height="20"/>
    <Panel id="SIDEBAR"/>
    <Unregistered id="BROKEN"/>
  </Node></root>)";

// Scenes with a dialog definitions file to make their components from.
class SceneTest : public scenetest::SceneManagerFixture {
protected:
    // The order matters: the base sets up the class registry and the manager, and the file has to
    // exist below the data folder before the factory is created from it.
    void SetUp() override {
        SceneManagerFixture::SetUp();
        FileSystem::create("", kModePlainFile);
        writeWholeFile(scratch / "dialogs.xml", kDialogsXml);
        DialogFactory::create("dialogs.xml");
    }
    // Undoes SetUp in reverse, so the factory goes before the file system and the class registry.
    void TearDown() override {
        DialogFactory::releaseInstance();
        FileSystem::releaseInstance();
        SceneManagerFixture::TearDown();
    }

    // A scene made from `<Scene id="s">body</Scene>`.
    Holder<Scene> makeScene(const std::string& body) {
        // This Holder ends with the function, while the components are built only at the first
        // entry, so the scene cannot rely on the caller to keep the document.
        Holder<ConfigDocument> document(new ConfigDocument);
        document->loadFromText("<root><Scene id=\"s\">" + body + "</Scene></root>");
        return Holder<Scene>(new Scene(*document->getNode("s")));
    }

    // Declared before dataFolder, which is initialised from its path.
    ScratchFolder scratch;

private:
    DataFolderHere dataFolder{scratch.path()};
};

TEST_F(SceneTest, ComponentsAreBuiltOnceOnTheFirstEntry) {
    Holder<Scene> scene = makeScene(R"(<Vector id="scenecomponents">
        <Sprite id="1" name="logo"/><Unregistered id="2"/><Panel id="3" name="bar"/></Vector>)");
    EXPECT_EQ(scene->getState(), Scene::kNeverBuilt);
    // Looking up a component does not trigger the build; only entering does.
    EXPECT_EQ(scene->findComponent("logo"), nullptr);
    scene->enter();
    EXPECT_EQ(scene->getState(), Scene::kBuilt);
    ASSERT_NE(scene->findComponent("logo"), nullptr);
    ASSERT_NE(scene->findComponent("bar"), nullptr);
    EXPECT_EQ(scene->getContainer()->getParent(), scene->getRootNode())
        << "the scene's components are shown below its root";
    const std::size_t built = scene->getContainer()->childCount();
    // Three are defined and two are built: the one whose class is unregistered is skipped and does
    // not stop the one after it.
    EXPECT_EQ(built, 2u);

    scene->leave();
    scene->enter();
    EXPECT_EQ(scene->getContainer()->childCount(), built);
    EXPECT_EQ(scene->getContainer()->getParent(), scene->getRootNode());
}

TEST_F(SceneTest, EnteringListensForInputAndLeavingStops) {
    Holder<Scene> scene(new Scene());
    EXPECT_EQ(scene->getInputHandler()->groups().front(),
              static_cast<InputListenerGroup*>(scene.get()));
    scene->enter();
    EXPECT_TRUE(scene->isActive());
    EXPECT_TRUE(messages->contains(scene->getInputHandler()));
    scene->leave();
    EXPECT_FALSE(scene->isActive());
    EXPECT_FALSE(messages->contains(scene->getInputHandler()));

    // A scene that goes while it listens takes its handler out of the list.
    scene->enter();
    // Used only as a value to look up after the scene is gone, never dereferenced.
    SceneInputHandler* handler = scene->getInputHandler();
    scene.reset();
    EXPECT_FALSE(messages->contains(handler));
}

TEST_F(SceneTest, ComponentsAreMadeOnceUnderTheirKey) {
    Holder<Scene> scene(new Scene());
    GameNode* options = scene->getOrCreateComponent("OPTIONS", true);
    ASSERT_TRUE(isKindOf<Dialog>(options));
    EXPECT_EQ(options->getName(), "OPTIONS");
    EXPECT_TRUE(static_cast<Dialog*>(options)->isModal());
    // The key is already taken, so the existing dialog is returned and the modal argument is
    // ignored.
    EXPECT_EQ(scene->getOrCreateComponent("OPTIONS", false), options) << "modal stays as made";
    EXPECT_TRUE(static_cast<Dialog*>(options)->isModal());

    // The third argument is the key and the name; without it the definition's id serves as both.
    // One definition can thus give several independent dialogs.
    GameNode* second = scene->getOrCreateComponent("OPTIONS", false, "OPTIONS_2");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, options);
    EXPECT_EQ(second->getName(), "OPTIONS_2");
    EXPECT_FALSE(static_cast<Dialog*>(second)->isModal());
    // Modality means something for dialogs only, so asking for a modal panel still gives a plain
    // panel.
    EXPECT_TRUE(isKindOf<Panel>(scene->getOrCreateComponent("SIDEBAR", true)));

    EXPECT_EQ(scene->getOrCreateComponent("BROKEN", false), nullptr);
    EXPECT_EQ(scene->getOrCreateComponent("NOT_DEFINED", false), nullptr);
    // OPTIONS, OPTIONS_2 and SIDEBAR; the two failed requests left no entry behind.
    EXPECT_EQ(scene->components().size(), 3u);
    EXPECT_FALSE(scene->isComponentAdded("OPTIONS")) << "made, not shown";
}

TEST_F(SceneTest, TheNewestComponentDrawsOnTopAndHearsInputFirst) {
    Holder<Scene> scene(new Scene());
    scene->enter();
    auto* first = static_cast<Dialog*>(scene->getOrCreateComponent("OPTIONS", false, "A"));
    auto* second = static_cast<Dialog*>(scene->getOrCreateComponent("OPTIONS", false, "B"));
    LoggingSprite* firstSprite = new LoggingSprite("a", &log);
    LoggingSprite* secondSprite = new LoggingSprite("b", &log);
    first->add(firstSprite);
    second->add(secondSprite);
    LoggingListener firstListener("a", &log);
    LoggingListener secondListener("b", &log);
    first->addListener(&firstListener, true);
    second->addListener(&secondListener, true);

    scene->addComponentByName("A");
    scene->addComponentByName("B");
    EXPECT_TRUE(first->isActive()) << "adding enters";
    EXPECT_TRUE(scene->isComponentAdded("A"));
    // The list of shown components runs from newest to oldest, the reverse of the drawing order.
    EXPECT_EQ(scene->addedComponents().front().get(), second);

    drawNodeTree(*screenPainter, scene->getRootNode());
    // A press beside both dialogs is theirs to pass on: the newer one hears it first.
    scene->getInputHandler()->leftDown(100, 100, 0, false);
    EXPECT_EQ(log, (Log{"draw a", "draw b", "press b", "press a"}));
    // On them, the newer one takes it.
    log.clear();
    // Both dialogs are 30 by 20 and lie at the origin, so (1, 1) is inside both, and the older one
    // is not asked.
    scene->getInputHandler()->leftDown(1, 1, 0, false);
    EXPECT_EQ(log, (Log{"press b"}));

    // Adding a shown component again brings it to the front without a second entry.
    scene->addComponent(first);
    // The scene's own group and one for each dialog: the repeated add moved A's group and did not
    // insert a second one.
    EXPECT_EQ(scene->getInputHandler()->groups().size(), 3u);
    EXPECT_EQ(scene->getInputHandler()->groups().front(), static_cast<InputListenerGroup*>(first));
    EXPECT_EQ(scene->addedComponents().size(), 2u);
    EXPECT_EQ(scene->getRootNode()->getLastChild(), first);
}

TEST_F(SceneTest, RemovedComponentsStayMadeAndDiscardedOnesAreForgotten) {
    Holder<Scene> scene(new Scene());
    scene->enter();
    GameNode* options = scene->getOrCreateComponent("OPTIONS", false);
    // Keeps the first dialog alive after it is discarded. Otherwise the new one could be given the
    // same address, and comparing the pointers would prove nothing.
    Holder<GameNode> watch(options);
    scene->addComponent(options);
    scene->removeComponentByName("OPTIONS");
    EXPECT_FALSE(static_cast<Dialog*>(options)->isActive()) << "left";
    // Removal only marks the node; it stays linked to its parent until the cleanup handler runs
    // below.
    EXPECT_TRUE(options->isRemoved());
    EXPECT_FALSE(scene->isComponentAdded("OPTIONS"));
    EXPECT_EQ(scene->getInputHandler()->groups().size(), 1u);
    EXPECT_EQ(scene->getComponent("OPTIONS"), options);
    scene->getCleanupHandler()->update(16);
    EXPECT_EQ(options->getParent(), nullptr);

    // Shown again, it is the same dialog.
    scene->addComponentByName("OPTIONS");
    EXPECT_FALSE(options->isRemoved());
    // Discarded while it is shown, without a removal first.
    scene->discardComponent("OPTIONS");
    EXPECT_EQ(scene->getComponent("OPTIONS"), nullptr);
    GameNode* fresh = scene->getOrCreateComponent("OPTIONS", false);
    EXPECT_NE(fresh, options);

    // Unknown keys do nothing.
    scene->removeComponentByName("NONE");
    scene->discardComponent("NONE");
    scene->addComponentByName("NONE");
    EXPECT_FALSE(scene->isComponentAdded("NONE"));
}

// A dialog that closes itself from one of its own actions, and notes when it is destroyed.
bool selfClosingDestroyed = false;

class SelfClosingDialog : public Dialog {
public:
    ~SelfClosingDialog() override { selfClosingDestroyed = true; }

    static Object* create(ConfigValue&) { return new SelfClosingDialog(); }
    // Works through the current scene, so the test has to register its scene and switch to it
    // first.
    static void close(void*, GameNode* self) { removeFromCurrentScene(self); }
    static void afterClose(void* ran, GameNode*) { *static_cast<bool*>(ran) = true; }
};

TEST_F(SceneTest, ADialogThatClosesItselfLastsUntilTheEndOfTheFrame) {
    ClassRegistry::get()->registerCreator("SelfClosingDialog", &SelfClosingDialog::create);
    writeWholeFile(scratch / "dialogs.xml",
                   R"(<root><Node id="dialogs"><SelfClosingDialog id="CLOSER"/></Node></root>)");
    // The factory read the earlier file in SetUp and has to load the replaced one.
    DialogFactory::get()->reload();
    Scene* scene = new Scene();
    manager->registerScene("SCREEN", scene);
    manager->setNextScene(scene);
    frames(1);

    // Only the scene holds it, as it holds every dialog it made.
    selfClosingDestroyed = false;
    // A raw pointer on purpose: a Holder would keep the dialog alive and its destruction could not
    // be seen.
    GameNode* dialog = scene->getOrCreateComponent("CLOSER", false);
    ASSERT_NE(dialog, nullptr);
    scene->addComponentByName("CLOSER");
    bool ranAfterClose = false;
    dialog->runAction(new CallbackAction(nullptr, &SelfClosingDialog::close));
    // Queued behind the closing action, so it runs on a dialog the scene has already given up.
    // This works only if something keeps the dialog alive until its step is over.
    dialog->runAction(new CallbackAction(&ranAfterClose, &SelfClosingDialog::afterClose));
    frames(1);
    EXPECT_TRUE(ranAfterClose) << "its queue ran to the end";
    EXPECT_TRUE(selfClosingDestroyed) << "it is gone after the frame";
    // Closing from inside also forgets the key, unlike removeComponentByName, which keeps the
    // component for another showing.
    EXPECT_EQ(scene->getComponent("CLOSER"), nullptr);
    EXPECT_EQ(scene->getRootNode()->getLastChild(), nullptr);
}

} // namespace
