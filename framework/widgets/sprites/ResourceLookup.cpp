/*
 * Looks up a loaded resource by name and section and hands it out under its concrete class, with
 * one template doing the work for images, fonts and sounds.
 */
#include "framework/widgets/sprites/ResourceLookup.h"

#include "framework/core/audio/SoundSample.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/graphics/text/GlyphSet.h"

namespace {

template <typename T>
T* findLoaded(const std::string& name, const std::string& section) {
    ResourceManager* manager = ResourceManager::get();
    Object* object = manager ? manager->getResource(name, section) : nullptr;
    // The kind is tested before the cast, so a sound asked for as an image gives null rather than
    // a mistyped pointer.
    return isKindOf<T>(object) ? static_cast<T*>(object) : nullptr;
}

} // namespace

PixelBuffer* findImageResource(const std::string& name, const std::string& section) {
    return findLoaded<PixelBuffer>(name, section);
}

GlyphSet* findFontResource(const std::string& name, const std::string& section) {
    return findLoaded<GlyphSet>(name, section);
}

SoundSample* findSoundResource(const std::string& name, const std::string& section) {
    return findLoaded<SoundSample>(name, section);
}
