/*
 * Ties class names to creator functions in the class registry, so that definitions can make
 * graphics objects by name; each string is the lookup key and must match the name the definitions
 * use.
 */
#include "framework/graphics/GraphicsClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/graphics/frames/DialogPainter.h"
#include "framework/graphics/images/Image.h"
#include "framework/graphics/resources/Sound.h"
#include "framework/graphics/resources/Xmlfile.h"
#include "framework/graphics/text/Font.h"

void registerGraphicsClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("Image", &createFromDefinition<Image>);
    registry.registerCreator("Sound", &createFromDefinition<Sound>);
    registry.registerCreator("Font", &createFromDefinition<Font>);
    registry.registerCreator("Xmlfile", &createFromDefinition<Xmlfile>);
    // Registered along with the four resource kinds, though it is a painter.
    registry.registerCreator("DialogPainter", &createFromDefinition<DialogPainter>);
}
