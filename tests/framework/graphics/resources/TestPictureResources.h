#pragma once

// Pictures held by the resource manager without any file: a resource kind that hands out the
// image it was made with, and a section of them loaded in one call.

#include "framework/core/objects/Holder.h"
#include "framework/core/resources/Resource.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/resources/ResourceSection.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <string>
#include <utility>
#include <vector>

namespace picturetest {

class BufferResource : public Resource {
public:
    BufferResource(const std::string& section, const std::string& name, PixelBuffer* image)
        : Resource("memory/" + section + "/" + name)
        , image_(image) {}

    void load() override { loadFinished(); }
    Object* getObject() const override { return isLoaded() ? image_.get() : nullptr; }

private:
    Holder<PixelBuffer> image_;
};

// Adds the section `section` holding `pictures` by name and loads every one of them. The
// resource manager must exist.
inline void addPictures(const std::string& section,
                        const std::vector<std::pair<std::string, PixelBuffer*>>& pictures) {
    auto* resources = new ResourceSection(section, false);
    for (const auto& [name, image] : pictures) {
        resources->addResource(new BufferResource(section, name, image), name);
    }
    ResourceManager::get()->addSection(resources);
    for (const auto& [name, image] : pictures) {
        ResourceManager::get()->loadResource(name, section);
    }
}

} // namespace picturetest
