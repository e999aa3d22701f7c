/*
 * Fills the shared class registry with the property kinds and a creator that builds GameNode from
 * a definition.
 */
#include "framework/core/CoreClasses.h"

#include "framework/core/ClassRegistry.h"
#include "framework/core/GameNode.h"
#include "framework/core/PropertyStore.h"

void registerCoreClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registerPropertyKinds(registry);
    registry.registerCreator("GameNode", &createFromDefinition<GameNode>);
}
