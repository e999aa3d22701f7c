#include "framework/graphics/GraphicsClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/graphics/DialogPainter.h"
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
    registry.registerCreator("DialogPainter", &createFromDefinition<DialogPainter>);
}
