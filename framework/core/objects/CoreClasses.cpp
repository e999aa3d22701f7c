/*
 * Fills the shared class registry, property kinds first, then the plain node.
 */
#include "framework/core/objects/CoreClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/nodes/GameNode.h"

void registerCoreClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registerPropertyKinds(registry);
    // Definitions must use this exact string.
    registry.registerCreator("GameNode", &createFromDefinition<GameNode>);
}
