// The game's own "dialogs.xml", read as start-up reads it: through the file system from the data
// folder, made by the dialog factory with every layer's classes registered, and held to what the
// code declares it asks of it.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/widgets/DefinitionCheck.h"
#include "game/shell/ShellClasses.h"
#include "platform/files/Paths.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Faults = std::vector<std::string>;

// The tests run with the data folder set to the source tree's data/.
class ShippedDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        FileSystem::create("", kModePlainFile);
        ClassRegistry::create();
        registerAllClasses();
    }
    void TearDown() override {
        DialogFactory::releaseInstance();
        ClassRegistry::releaseInstance();
        FileSystem::releaseInstance();
        PropertyStore::tables().clear();
    }

    static Faults checkFile(const std::string& name) {
        return checkDefinitionNeeds(definitionNeeds(), *DialogFactory::create(name));
    }

    // Every component name the code declares it looks up.
    static std::vector<std::string> neededComponents() {
        std::vector<std::string> names;
        for (const auto* table : {&definitionNeeds().definitions(), &definitionNeeds().kinds()}) {
            for (const DefinitionNeed& need : *table) {
                for (const ComponentNeed& component : need.components) {
                    names.push_back(component.name);
                }
            }
        }
        return names;
    }
};

TEST_F(ShippedDialogsTest, EveryDefinitionAndComponentTheCodeAsksForIsThere) {
    ASSERT_FALSE(definitionNeeds().empty());
    EXPECT_EQ(checkFile("dialogs.xml"), Faults{});
    EXPECT_GT(DialogFactory::get()->document().getNode(DialogFactory::kDialogsNodeId)->childCount(),
              0u)
        << "the file was read";
}

// The check is only as good as its reach into the file: a copy with any one needed component
// renamed must fail it.
TEST_F(ShippedDialogsTest, ACopyWithANeededComponentRenamedFailsTheCheck) {
    const std::string shipped = readWholeFile(platform::dataFolder() / "dialogs.xml");
    ASSERT_FALSE(shipped.empty());
    ScratchFolder scratch;
    DataFolderHere copyFolder(scratch.path());
    for (const std::string& name : neededComponents()) {
        SCOPED_TRACE(name);
        std::string copy = shipped;
        const std::string from = "name=\"" + name + "\"";
        int renamed = 0;
        for (std::size_t at = copy.find(from); at != std::string::npos; at = copy.find(from, at)) {
            copy.replace(at, from.size(), "name=\"" + name + "_RENAMED\"");
            ++renamed;
        }
        ASSERT_GT(renamed, 0) << "no shipped definition holds it, so nothing checks it";
        writeWholeFile(scratch / "dialogs.xml", copy);
        const Faults faults = checkFile("dialogs.xml");
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.front().find("no component " + name), std::string::npos) << faults.front();
    }
}

// The frames name their pictures by resource and section; a name the resource list lacks
// leaves a hole in every dialog framed by it.
TEST_F(ShippedDialogsTest, EveryPictureAShippedFrameNamesIsAGameResource) {
    ResourceManager::create();
    ResourceManager::get()->addDefinitionFile("resources.xml");
    ResourceManager::get()->loadDefinitions();
    int frames = 0;
    for (const auto& [id, definition] :
         DialogFactory::create("dialogs.xml")->document().children()) {
        Holder<Object> made(definition->isNode()
                                ? ClassRegistry::get()->createFromNode(definition.get())
                                : nullptr);
        if (!isKindOf<DialogPainterBase>(made.get())) {
            continue;
        }
        ++frames;
        const auto& painter = static_cast<const DialogPainterBase&>(*made);
        for (const std::string& image : painter.imageNames()) {
            EXPECT_NE(ResourceManager::get()->findResource(image, painter.section()), nullptr)
                << id << ": " << image << " of section " << painter.section();
        }
    }
    EXPECT_GT(frames, 0);
    ResourceManager::shutdown();
}

} // namespace
