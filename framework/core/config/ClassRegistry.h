#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Makes one object from its definition and returns it with reference count 0, or null.
// Creators of the property kinds file the definition in the property store and make nothing.
using ClassCreator = Object* (*)(ConfigValue& definition);

// The table of classes that definition files create by element name, and the table of named
// objects made from the top-level definitions of loaded files (the game data lives there).
//
// Creators are registered by an explicit call per layer at start-up (registerCoreClasses and
// the layers above), never by static initialisers, so a static link keeps every class.
class ClassRegistry : public Object, public Singleton<ClassRegistry> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Makes the registry with both tables empty, replacing one that exists.
    static ClassRegistry* create();
    // The registry, made first when there is none yet: registrations may be its first users.
    static ClassRegistry* get();

    // Names match exactly, case included. A second registration of a name replaces the first.
    void registerCreator(const std::string& name, ClassCreator creator);
    ClassCreator findCreator(const std::string& name) const;
    bool isRegistered(const std::string& name) const { return findCreator(name) != nullptr; }
    // Every name a creator is registered under, in alphabetical order.
    std::vector<std::string> registeredNames() const;

    // The object the creator registered under the definition's type word makes from it; null
    // for a null definition, an unregistered type word, or a creator that makes nothing.
    Object* createFromNode(ConfigValue* definition) const;

    // Keeps a reference to `object` under `name`, then releases an object stored there before.
    // A null object is not stored.
    void registerNamedObject(Object* object, const std::string& name);
    // The object stored under `name`, without a reference for the caller, or null.
    Object* findNamedObject(const std::string& name) const;
    std::size_t namedObjectCount() const { return namedObjects_.size(); }

private:
    ClassRegistry() = default;

    std::unordered_map<std::string, ClassCreator> creators_;
    std::map<std::string, Holder<Object>> namedObjects_;
};

// The creator of every class built from a definition node: construct the object from the node
// (the constructor reads the attributes it knows, each with its default), run its
// initFromNode hook, and hand it back unowned.
template <typename T>
Object* createFromDefinition(ConfigValue& definition) {
    ConfigNode& node = *definition.asNode();
    T* object = new T(node);
    object->initFromNode(node);
    return object;
}
