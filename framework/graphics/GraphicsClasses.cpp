#include "framework/graphics/GraphicsClasses.h"

#include "framework/core/ClassRegistry.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Sound.h"
#include "framework/graphics/Xmlfile.h"

void registerGraphicsClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("Image", &createFromDefinition<Image>);
    registry.registerCreator("Sound", &createFromDefinition<Sound>);
    registry.registerCreator("Font", &createFromDefinition<Font>);
    registry.registerCreator("Xmlfile", &createFromDefinition<Xmlfile>);
}
