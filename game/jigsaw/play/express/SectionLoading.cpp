/*
 * Loads resources on the calling thread through the shared resource manager, either a whole
 * section or one picture whose kind is checked before it is handed back.
 */
#include "game/jigsaw/play/express/SectionLoading.h"

#include "framework/core/objects/Holder.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <vector>

void loadSectionNow(const std::string& name) {
    ResourceManager* manager = ResourceManager::get();
    Holder<ResourceSection> section(manager ? manager->findSection(name) : nullptr);
    if (!section) {
        return;
    }
    // The names are copied first, so no iterator into the section's own collection is open while
    // loadResource runs.
    std::vector<std::string> resourceNames;
    for (const auto& entry : section->resources()) {
        resourceNames.push_back(entry.first);
    }
    for (const std::string& resourceName : resourceNames) {
        manager->loadResource(resourceName, name);
    }
}

PixelBuffer* loadImageNow(const std::string& name, const std::string& section) {
    ResourceManager* manager = ResourceManager::get();
    Object* loaded = manager ? manager->loadResource(name, section) : nullptr;
    // A resource of another kind gives null instead of a wrong cast.
    return isKindOf<PixelBuffer>(loaded) ? static_cast<PixelBuffer*>(loaded) : nullptr;
}
