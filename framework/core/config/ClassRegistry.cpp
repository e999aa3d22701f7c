/*
 * Turns configuration definitions into objects: createFromNode looks up a creator by type word and
 * runs it, and ConfigNode::instantiateChildren then hands each object made to registerNamedObject,
 * whose table holds the reference that keeps it alive.
 */
#include "framework/core/config/ClassRegistry.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(ClassRegistry, Object)

ClassRegistry* ClassRegistry::create() {
    return install(new ClassRegistry());
}

ClassRegistry* ClassRegistry::get() {
    if (ClassRegistry* registry = Singleton<ClassRegistry>::get()) {
        return registry;
    }
    return create();
}

void ClassRegistry::registerCreator(const std::string& name, ClassCreator creator) {
    creators_[name] = creator;
}

ClassCreator ClassRegistry::findCreator(const std::string& name) const {
    const auto found = creators_.find(name);
    return found == creators_.end() ? nullptr : found->second;
}

std::vector<std::string> ClassRegistry::registeredNames() const {
    std::vector<std::string> names;
    names.reserve(creators_.size());
    for (const auto& [name, creator] : creators_) {
        names.push_back(name);
    }
    // The hash map is walked in no particular order, so the sort is what makes the list
    // alphabetical.
    std::sort(names.begin(), names.end());
    return names;
}

Object* ClassRegistry::createFromNode(ConfigValue* definition) const {
    if (!definition) {
        return nullptr;
    }
    const ClassCreator creator = findCreator(definition->typeWord());
    return creator ? creator(*definition) : nullptr;
}

void ClassRegistry::registerNamedObject(Object* object, const std::string& name) {
    if (!object) {
        return;
    }
    // The holder takes the new object before it lets go of the old one.
    namedObjects_[name] = object;
}

Object* ClassRegistry::findNamedObject(const std::string& name) const {
    const auto found = namedObjects_.find(name);
    // The pointer is borrowed: registering another object under this name releases the table's
    // reference, which may be the last one, so a caller that keeps it needs its own.
    return found == namedObjects_.end() ? nullptr : found->second.get();
}
