/*
 * Checks that one registration call fills the class registry and that the registered names work.
 * Each name is given a probe definition and sent through createFromNode(): property kinds must add
 * an entry to the property store and return null, while other classes must return an object. The
 * registry and the store are shared by the process, so the test empties both at its end.
 */
#include "game/shell/ShellClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Sums the tables of all property kinds, so the test can see that a property was filed without
// knowing which table took it.
std::size_t filedProperties() {
    const PropertyTables& tables = PropertyStore::tables();
    return tables.integers.size() + tables.doubles.size() + tables.booleans.size() +
           tables.strings.size() + tables.texts.size() + tables.vectors.size() +
           tables.nodes.size();
}

// One start-up call registers every layer: a name of each layer must be there, the shell's
// own too, and every registered name must make its object from a definition through the
// registry (the property kinds file theirs in the property store instead).
TEST(ShellClasses, OneCallRegistersEveryLayerAndEveryNameMakesItsObject) {
    ClassRegistry::create();
    registerAllClasses();
    const std::vector<std::string> names = ClassRegistry::get()->registeredNames();
    // The set serves the lookups by name; the vector is kept for the loop over all names.
    const std::set<std::string> registered(names.begin(), names.end());
    for (const char* name : {"Integer",
                             "GameNode",
                             "Image",
                             "Sprite",
                             "ToolTip",
                             "Challenge",
                             "VantryPlayer",
                             "DialogVantry",
                             "DialogYesNo",
                             "DialogContinue",
                             "DialogFinishCategory",
                             "DialogStartupSettings",
                             "DialogSettings",
                             "DialogHelp",
                             "DialogNewPlayer",
                             "DialogPlayers",
                             "TitleScreen",
                             "SpecialButton",
                             "ImageSlider",
                             "DialogPuzzleSelect",
                             "DialogPuzzleSelectCollection",
                             "PuzzleConfigDialog"}) {
        EXPECT_TRUE(registered.count(name)) << name;
    }

    const std::set<std::string> propertyKinds{"Integer", "Double", "Boolean", "String",
                                              "Text",    "Vector", "Node"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The name is part of the probe's own, as in PROBE_Integer, so the probes do not collide
        // in the store.
        Holder<ConfigNode> definition(new ConfigNode("PROBE_" + name, name));
        // Taken anew for each name, so the comparison covers this one creation and not the
        // properties filed earlier in the loop.
        const std::size_t filedBefore = filedProperties();
        Holder<Object> made(ClassRegistry::get()->createFromNode(definition.get()));
        if (propertyKinds.count(name)) {
            EXPECT_EQ(made.get(), nullptr);
            EXPECT_EQ(filedProperties(), filedBefore + 1);
        } else {
            EXPECT_NE(made.get(), nullptr);
        }
    }
    // The probes filed above would otherwise stay in the store for later tests in the same
    // process.
    PropertyStore::tables().clear();
    ClassRegistry::releaseInstance();
}

} // namespace
