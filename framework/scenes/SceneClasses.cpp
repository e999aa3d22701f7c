/*
 * Binds the name "ToolTip" to a creator that builds one from its definition.
 */
#include "framework/scenes/SceneClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/scenes/ToolTip.h"

void registerSceneClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("ToolTip", &createFromDefinition<ToolTip>);
}
