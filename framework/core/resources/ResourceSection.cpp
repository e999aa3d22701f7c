/*
 * Builds a section from a definition node or from a plain name, and keeps its resources in a map
 * ordered by name. Definition children pass through the class registry, and those that turn out to
 * be resources reach the map through addResource.
 */
#include "framework/core/resources/ResourceSection.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"

JIGSAW_DEFINE_CLASS_INFO(ResourceSection, Object)

ResourceSection::ResourceSection(std::string name, bool autoLoad)
    : name_(std::move(name))
    , auto_(autoLoad) {}

ResourceSection::ResourceSection(ConfigNode& definition)
    : name_(definition.getLeaf("name")->narrowValue()) {
    // Without an "auto" entry the flag keeps its default, false.
    if (definition.findChild("auto")) {
        auto_ = definition.getLeaf("auto")->toBool();
    }
    ClassRegistry* registry = ClassRegistry::get();
    for (const auto& [id, child] : definition.children()) {
        // Plain values such as "name" and "auto" are leaves, not resources.
        if (!child->isNode()) {
            continue;
        }
        // The registry hands the object back unowned; the holder frees anything made that is
        // not a resource.
        Holder<Object> made(registry->createFromNode(child.get()));
        if (isKindOf<Resource>(made.get())) {
            addResource(static_cast<Resource*>(made.get()), id);
        }
    }
}

void ResourceSection::addResource(Resource* resource, const std::string& name) {
    // Null is turned away so that the map never holds it; describe and the manager dereference
    // entries without a test.
    if (resource) {
        resources_[name] = resource;
    }
}

Resource* ResourceSection::findResource(const std::string& name) const {
    const auto found = resources_.find(name);
    return found == resources_.end() ? nullptr : found->second.get();
}

std::string ResourceSection::describe() const {
    std::string text = Object::describe() + "Auto Load: " + (auto_ ? "yes" : "no") +
                       "; Has Started: " + (started_ ? "yes" : "no") + "; Name: " + name_ +
                       ";\n\tObjects:";
    for (const auto& [name, resource] : resources_) {
        text += "\n\t\t" + resource->describe();
    }
    return text;
}
