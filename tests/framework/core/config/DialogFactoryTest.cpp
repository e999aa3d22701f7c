/*
 * Checks that dialogs are built on request from definitions in an XML file. Each test writes
 * "dialogs.xml" into a scratch folder, creates the factory on it and asks for dialogs by id. Only
 * nodes directly inside the "dialogs" node whose class is registered yield an object, and other
 * requests give null. The class registry, property store and file system are singletons that have
 * to exist before the factory is created.
 */
#include "framework/core/config/DialogFactory.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/CoreClasses.h"
#include "platform/files/Paths.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Holds one definition that works and one example each of an unregistered class, a plain value and
// a node outside "dialogs". The y value "#10" is hex, so the built node must report 16.
const char* const kDialogsXml = R"(<root>
  <Node id="dialogs">
    <GameNode id="PANEL_A" name="first" x="12" y="#10" visible="false"/>
    <Unregistered id="UNKNOWN_CLASS" x="1"/>
    <Integer id="A_NUMBER" value="5"/>
  </Node>
  <GameNode id="TOP_LEVEL" x="3"/>
</root>)";

// A data folder of its own holding "dialogs.xml", read through a plain-file file system.
class DialogFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        PropertyStore::create();
        FileSystem::create("", kModePlainFile);
    }
    // Releases in the reverse order of creation, so the factory goes before the singletons it was
    // created on top of.
    void TearDown() override {
        DialogFactory::releaseInstance();
        FileSystem::releaseInstance();
        PropertyStore::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    // The file has to be written before the factory is created on it. Calling this again
    // overwrites the same file and creates the factory anew, so take the returned reference afresh
    // each time.
    DialogFactory& createFactory(const std::string& xml) {
        writeWholeFile(scratch / "dialogs.xml", xml);
        return *DialogFactory::create("dialogs.xml");
    }

    ScratchFolder scratch;

private:
    // Declared after scratch because members are initialised in declaration order and this one
    // needs the scratch path. It is also destroyed first, while the folder object still exists.
    DataFolderHere dataFolder{scratch.path()};
};

TEST_F(DialogFactoryTest, EveryCallMakesANewObjectFromTheSameDefinition) {
    DialogFactory& factory = createFactory(kDialogsXml);
    Holder<Object> first(factory.createDialog("PANEL_A"));
    Holder<Object> second(factory.createDialog("PANEL_A"));
    // An ASSERT, since the lines below dereference both holders.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Each came unowned: the holder's is the only reference.
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(second->refCount(), 1);

    // The node constructor read every attribute of the definition.
    ASSERT_TRUE(isKindOf<GameNode>(first.get()));
    auto* node = static_cast<GameNode*>(first.get());
    EXPECT_EQ(node->getName(), "first");
    EXPECT_EQ(node->getX(), 12);
    EXPECT_EQ(node->getY(), 16);
    EXPECT_FALSE(node->isVisible());
}

// The same file can make PANEL_A, so a null here comes from the name asked for and not from a file
// that failed to load.
TEST_F(DialogFactoryTest, NamesThatMakeNothingGiveNull) {
    DialogFactory& factory = createFactory(kDialogsXml);
    const char* const names[] = {
        "",              // no name at all
        "NOT_THERE",     // not defined
        "UNKNOWN_CLASS", // a class nobody registered
        "A_NUMBER",      // a leaf, not a definition node
        "TOP_LEVEL",     // defined, but outside "dialogs"
    };
    for (const char* name : names) {
        EXPECT_EQ(factory.createDialog(name), nullptr) << name;
    }
}

TEST_F(DialogFactoryTest, FilesWithoutDialogsMakeNothing) {
    const char* const files[] = {
        "<root><GameNode id=\"PANEL_A\"/></root>",       // no "dialogs" node
        "<root><Node id=\"dialogs\"><GameNode id=\"PAN", // cut off in the middle
        "",                                              // empty
    };
    for (const char* xml : files) {
        DialogFactory& factory = createFactory(xml);
        EXPECT_EQ(factory.createDialog("PANEL_A"), nullptr) << xml;
    }
    // A missing file still leaves a factory in place. Its document is empty but usable, so callers
    // get null for a dialog instead of having no factory to ask.
    DialogFactory::create("missing.xml");
    EXPECT_EQ(DialogFactory::get()->createDialog("PANEL_A"), nullptr);
    EXPECT_EQ(DialogFactory::get()->document().childCount(), 0u);
}

TEST_F(DialogFactoryTest, ReloadReadsTheFileAfresh) {
    DialogFactory& factory = createFactory(kDialogsXml);
    writeWholeFile(scratch / "dialogs.xml",
                   R"(<root><Node id="dialogs"><GameNode id="OTHER"/></Node></root>)");
    // The factory reference stays usable across a reload.
    factory.reload();
    EXPECT_EQ(factory.createDialog("PANEL_A"), nullptr);
    Holder<Object> other(factory.createDialog("OTHER"));
    EXPECT_TRUE(other);
    // The old tree is dropped, not merged with the new one, so even nodes outside "dialogs" are
    // gone. The file list likewise still has one entry after two reads.
    EXPECT_EQ(factory.document().findChild("TOP_LEVEL"), nullptr);
    EXPECT_EQ(factory.document().files().size(), 1u);
}

} // namespace
