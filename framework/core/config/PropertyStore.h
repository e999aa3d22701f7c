#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"

#include <string>
#include <unordered_map>

class ClassRegistry;

// The named settings and localised texts of the definition files, one table per value kind,
// keyed by definition id. Top-level definitions of the kinds Integer, Double, Boolean, String,
// Text, Vector and Node fill them when a document's definitions are instantiated; screens and
// widgets look their texts up here by identifier, and stored nodes serve as "setup"
// templates of the definition reader.
struct PropertyTables {
    std::unordered_map<std::string, int> integers;
    std::unordered_map<std::string, double> doubles;
    std::unordered_map<std::string, bool> booleans;
    std::unordered_map<std::string, std::string> strings;
    std::unordered_map<std::string, std::u16string> texts;
    std::unordered_map<std::string, Holder<ConfigVector>> vectors;
    std::unordered_map<std::string, Holder<ConfigNode>> nodes;

    void clear();
};

// The service that owns the tables: releasing it empties all of them. The tables themselves
// exist for the whole run, so definitions may be filed before the service is created.
// Main thread only, apart from template lookups during background loading (the node table is
// complete by then).
class PropertyStore : public Object, public Singleton<PropertyStore> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static PropertyStore* create();
    ~PropertyStore() override;

    // The text under `id`. An unknown id is entered with an empty text, which is returned;
    // later calls return that same entry.
    static std::u16string& getText(const std::string& id);
    // The narrow string under `id`, entered empty when unknown in the same way.
    static std::string& getString(const std::string& id);
    // The node stored under `name`, or null; adds nothing for an unknown name.
    static ConfigNode* findNode(const std::string& name);

    static PropertyTables& tables();

private:
    PropertyStore() = default;
};

// Registers the creators of the seven property kinds. Each files its definition under the
// definition's id, replacing an entry of that id, and makes no object.
void registerPropertyKinds(ClassRegistry& registry);
