// The dialog factory over any dialog definitions, with every class registered by any layer:
// each definition of "dialogs" is made by name, and each class is also made from the
// definitions' attributes; whatever is made runs a frame and is drawn. A name the file does
// not define makes nothing.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/resources/ResourceSection.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/sprites/Sprite.h"
#include "fuzz/support/FuzzSupport.h"

#include <set>

using namespace fuzzsupport;

namespace {

// Classes that file what they read into the game's shared tables instead of making an object:
// made from fuzzed attributes they would change what the next input sees.
const std::set<std::string> kPropertyKinds = {"Integer", "Double", "Boolean", "String",
                                              "Text",    "Vector", "Node"};
// How many definitions of one input are made, and how many of them each class is made from.
// Making and drawing a dialog paints its whole frame and every label in it: a file of forty
// dialogs would spend the engine's time on drawing what it has drawn before.
constexpr std::size_t kMostDialogs = 8;
constexpr std::size_t kDefinitionsPerClass = 1;

Holder<MemoryBuffer32> canvas;

void runAndDraw(Object* made) {
    if (isKindOf<GameNode>(made)) {
        static_cast<GameNode*>(made)->update(16);
    }
    if (isKindOf<Sprite>(made)) {
        Holder<Painter> painter(canvas->createPainter());
        static_cast<Sprite*>(made)->draw(*painter);
    }
}

// The shipped fonts and pictures the dialogs name, loaded once.
void loadShippedResources() {
    ResourceManager* resources = ResourceManager::create();
    resources->addDefinitionFile("resources.xml");
    resources->loadDefinitions();
    for (const char* section : {"preloading", "dialogs"}) {
        if (ResourceSection* held = resources->findSection(section)) {
            for (const auto& [name, resource] : held->resources()) {
                resources->loadResource(name, section);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    FileSystem::create("", kModePlainFile);
    PropertyStore::create();
    registerEveryClass();
    Holder<ConfigDocument> defaults(new ConfigDocument("default.xml"));
    defaults->loadAll();
    defaults->instantiateChildren();
    storeSetupTemplates();
    loadShippedResources();
    DialogFactory::create("dialogs.xml");
    canvas = createBuffer32(256, 192);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DialogFactory& factory = *DialogFactory::get();
    ConfigDocument& document = factory.document();
    document.removeAllChildren();
    document.loadFromText(asText(data, size));

    const ConfigNode& dialogs = *document.getNode(DialogFactory::kDialogsNodeId);
    std::vector<Holder<ConfigNode>> definitions;
    std::size_t madeDialogs = 0;
    for (const auto& [id, definition] : dialogs.children()) {
        if (++madeDialogs > kMostDialogs) {
            break;
        }
        Holder<Object> made(factory.createDialog(id));
        FUZZ_CHECK(!made || definition->isNode(), "made from a definition that is no node");
        runAndDraw(made.get());
        if (definition->isNode() && definitions.size() < kDefinitionsPerClass) {
            definitions.emplace_back(static_cast<ConfigNode*>(definition.get()));
        }
    }
    FUZZ_CHECK(factory.createDialog("no such dialog, ever") == nullptr,
               "an undefined name made something");

    for (const std::string& name : ClassRegistry::get()->registeredNames()) {
        if (kPropertyKinds.count(name)) {
            continue;
        }
        for (const Holder<ConfigNode>& definition : definitions) {
            Holder<ConfigNode> retyped(new ConfigNode(definition->id(), name));
            for (const auto& [id, child] : definition->children()) {
                retyped->addChild(child.get());
            }
            Holder<Object> made(ClassRegistry::get()->createFromNode(retyped.get()));
            runAndDraw(made.get());
        }
    }
    return 0;
}
