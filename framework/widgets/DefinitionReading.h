#pragma once

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"

// What every widget reads from its definition: attributes that are text values, and child
// definitions of the parts it is built from (a button's label, a slider's knob).

// The attribute `id` when the definition has it as a text value, else null: an absent attribute
// keeps the widget's default, which reading the shared empty value would not.
inline const ConfigLeaf* findAttribute(const ConfigNode& definition, const char* id) {
    const ConfigValue* value = definition.findChild(id);
    return value && value->isLeaf() ? static_cast<const ConfigLeaf*>(value) : nullptr;
}

// The child definition `id` when it is a node, else null.
inline ConfigNode* findDefinition(const ConfigNode& definition, const char* id) {
    ConfigValue* value = definition.findChild(id);
    return value && value->isNode() ? value->asNode() : nullptr;
}

// The object the class registry makes from `definition` by its class name, when it is a T.
// Anything else it makes is released at once; null for a null definition or an unregistered
// class.
template <typename T>
Holder<T> makePart(ConfigNode* definition) {
    if (!definition) {
        return {};
    }
    Holder<Object> made(ClassRegistry::get()->createFromNode(definition));
    return Holder<T>(isKindOf<T>(made.get()) ? static_cast<T*>(made.get()) : nullptr);
}
