#pragma once

// A resource manager holding made-up resources, so widget definitions that name a picture or
// a font by resource and section find them without reading files.

#include "framework/core/objects/Holder.h"
#include "framework/core/resources/Resource.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/resources/ResourceSection.h"

#include <string>

namespace widgettest {

// A resource whose object, once loaded, is the one it was given.
class GivenResource : public Resource {
public:
    GivenResource(const std::string& file, Object* object)
        : Resource(file)
        , object_(object) {}

    void load() override { loadFinished(); }
    Object* getObject() const override { return isLoaded() ? object_.get() : nullptr; }

private:
    Holder<Object> object_;
};

// Starts a resource manager for the test and shuts it down after.
class ResourceScope {
public:
    ResourceScope() { ResourceManager::create(); }
    ~ResourceScope() { ResourceManager::shutdown(); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

    // Adds `object` as resource `name` of section `section`, loaded unless asked otherwise.
    void add(const std::string& name, const std::string& section, Object* object,
             bool loaded = true) {
        ResourceManager& manager = *ResourceManager::get();
        ResourceSection* held = manager.findSection(section);
        if (!held) {
            held = new ResourceSection(section, false);
            manager.addSection(held);
        }
        held->addResource(new GivenResource(section + "/" + name, object), name);
        if (loaded) {
            load(name, section);
        }
    }
    void load(const std::string& name, const std::string& section) {
        ResourceManager::get()->loadResource(name, section);
    }
};

} // namespace widgettest
