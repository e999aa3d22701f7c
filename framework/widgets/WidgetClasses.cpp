#include "framework/widgets/WidgetClasses.h"

#include "framework/core/ClassRegistry.h"
#include "framework/widgets/Label.h"
#include "framework/widgets/Sprite.h"

void registerWidgetClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("Sprite", &createFromDefinition<Sprite>);
    registry.registerCreator("Label", &createFromDefinition<Label>);
    registry.registerCreator("ToolTipLabel", &createFromDefinition<ToolTipLabel>);
}
