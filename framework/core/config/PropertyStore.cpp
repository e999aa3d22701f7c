/*
 * Files top-level definitions into one shared set of tables and answers lookups from them. The
 * class registry calls the creator registered for a definition's kind, which converts the value
 * and stores it under the definition's id. Lookups are static and go straight to the tables, so
 * they work without an installed store, but destroying a store empties what they read.
 */
#include "framework/core/config/PropertyStore.h"

#include "framework/core/config/ClassRegistry.h"

JIGSAW_DEFINE_CLASS_INFO(PropertyStore, Object)

void PropertyTables::clear() {
    integers.clear();
    doubles.clear();
    booleans.clear();
    strings.clear();
    texts.clear();
    vectors.clear();
    nodes.clear();
}

PropertyStore* PropertyStore::create() {
    return install(new PropertyStore());
}

PropertyStore::~PropertyStore() {
    tables().clear();
}

PropertyTables& PropertyStore::tables() {
    // Never freed: stored values may still be released by other tables during exit.
    static PropertyTables* const theTables = new PropertyTables();
    return *theTables;
}

std::u16string& PropertyStore::getText(const std::string& id) {
    // The index operator inserts a missing id. References to map entries survive later insertions,
    // so the returned one stays valid until the entry is erased or the tables are cleared.
    return tables().texts[id];
}

std::string& PropertyStore::getString(const std::string& id) {
    return tables().strings[id];
}

ConfigNode* PropertyStore::findNode(const std::string& name) {
    const auto& nodes = tables().nodes;
    // Uses find, not the index operator, so a lookup never changes the table. The pointer is
    // borrowed from the table's holder.
    const auto found = nodes.find(name);
    return found == nodes.end() ? nullptr : found->second.get();
}

namespace {

// A definition of the wrong kind files the neutral value of the table.
ConfigLeaf* leafOf(ConfigValue& definition) {
    // For example, an Integer definition written as a node files whatever the empty leaf converts
    // to, so the id still gets an entry.
    return definition.isLeaf() ? static_cast<ConfigLeaf*>(&definition) : ConfigLeaf::empty();
}

Object* fileInteger(ConfigValue& definition) {
    PropertyStore::tables().integers[definition.id()] = leafOf(definition)->toInt();
    // Null tells the caller that no object was made; the table entry is the whole result.
    return nullptr;
}

Object* fileDouble(ConfigValue& definition) {
    PropertyStore::tables().doubles[definition.id()] = leafOf(definition)->toDouble();
    return nullptr;
}

Object* fileBoolean(ConfigValue& definition) {
    PropertyStore::tables().booleans[definition.id()] = leafOf(definition)->toBool();
    return nullptr;
}

Object* fileString(ConfigValue& definition) {
    PropertyStore::tables().strings[definition.id()] = leafOf(definition)->narrowValue();
    return nullptr;
}

Object* fileText(ConfigValue& definition) {
    PropertyStore::tables().texts[definition.id()] = leafOf(definition)->wideValue();
    return nullptr;
}

Object* fileVector(ConfigValue& definition) {
    ConfigVector* vector =
        definition.isVector() ? static_cast<ConfigVector*>(&definition) : ConfigVector::empty();
    // The holder shares this very vector with the document instead of copying its contents.
    PropertyStore::tables().vectors[definition.id()] = vector;
    return nullptr;
}

Object* fileNode(ConfigValue& definition) {
    // If asNode gives null, the entry exists but findNode answers as for an unknown name.
    PropertyStore::tables().nodes[definition.id()] = definition.asNode();
    return nullptr;
}

} // namespace

void registerPropertyKinds(ClassRegistry& registry) {
    registry.registerCreator("Integer", &fileInteger);
    registry.registerCreator("Double", &fileDouble);
    registry.registerCreator("Boolean", &fileBoolean);
    registry.registerCreator("String", &fileString);
    registry.registerCreator("Text", &fileText);
    registry.registerCreator("Vector", &fileVector);
    registry.registerCreator("Node", &fileNode);
}
