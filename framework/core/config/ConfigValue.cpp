#include "framework/core/config/ConfigValue.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/objects/TextConversion.h"

#include <utility>

// The value tree's descriptor chain ends at ConfigValue: its values are not of kind Object.
constinit const ClassInfo ConfigValue::kClassInfo{nullptr};
JIGSAW_DEFINE_CLASS_INFO(ConfigLeaf, ConfigValue)
JIGSAW_DEFINE_CLASS_INFO(ConfigNode, ConfigValue)
JIGSAW_DEFINE_CLASS_INFO(ConfigVector, ConfigValue)

namespace {

// The shared empty values live for the whole run and carry one reference of their own, so a
// reader that holds one for a while and lets go can never destroy it. They are never freed:
// holders in other static tables may release them during exit.
template <typename T>
T* keepForever(T* value) {
    value->addRef();
    return value;
}

} // namespace

// ---- ConfigValue

void ConfigValue::setTypeWord(std::string typeWord) {
    if (!isSharedEmpty()) {
        typeWord_ = std::move(typeWord);
    }
}

ConfigValue::ConfigValue(std::string id, std::string typeWord)
    : ConfigValue(Kind::Abstract, std::move(id), std::move(typeWord)) {}

ConfigValue::ConfigValue(Kind kind, std::string id, std::string typeWord)
    : kind_(kind)
    , id_(std::move(id))
    , typeWord_(std::move(typeWord)) {}

ConfigNode* ConfigValue::asNode() {
    return isNode() ? static_cast<ConfigNode*>(this) : ConfigNode::empty();
}

bool ConfigValue::isSharedEmpty() const {
    return this == ConfigLeaf::empty() || this == ConfigNode::empty() ||
           this == ConfigVector::empty() || this == emptyAbstract();
}

ConfigValue* ConfigValue::emptyAbstract() {
    static ConfigValue* const value = keepForever(new ConfigValue("DUMMY_ABSTRACT", ""));
    return value;
}

// ---- ConfigLeaf

ConfigLeaf::ConfigLeaf(std::string id, std::string typeWord, int value)
    : ConfigLeaf(std::move(id), std::move(typeWord), intToWide(value)) {}

ConfigLeaf::ConfigLeaf(std::string id, std::string typeWord, const std::string& narrowValue)
    : ConfigLeaf(std::move(id), std::move(typeWord), narrowToWide(narrowValue)) {}

ConfigLeaf::ConfigLeaf(std::string id, std::string typeWord, const char* narrowValue)
    : ConfigLeaf(std::move(id), std::move(typeWord), narrowToWide(narrowValue ? narrowValue : "")) {
}

ConfigLeaf::ConfigLeaf(std::string id, std::string typeWord, std::u16string wideValue)
    : ConfigValue(Kind::Leaf, std::move(id), std::move(typeWord))
    , value_(std::move(wideValue)) {}

int ConfigLeaf::toInt() const {
    if (!value_.empty() && value_.front() == u'#') {
        return parseHexInt(std::u16string_view(value_).substr(1));
    }
    return parseDecimalInt(value_);
}

double ConfigLeaf::toDouble() const {
    return parseDouble(value_);
}

bool ConfigLeaf::toBool() const {
    return !value_.empty() && value_ != u"false";
}

std::string ConfigLeaf::narrowValue() const {
    return wideToNarrow(value_);
}

void ConfigLeaf::setValue(std::u16string value) {
    if (this != empty()) {
        value_ = std::move(value);
    }
}

ConfigLeaf* ConfigLeaf::empty() {
    static ConfigLeaf* const leaf = keepForever(new ConfigLeaf("DUMMY_VALUE", "", u""));
    return leaf;
}

// ---- ConfigNode

ConfigNode::ConfigNode(std::string id, std::string typeWord)
    : ConfigValue(Kind::Node, std::move(id), std::move(typeWord)) {}

ConfigValue* ConfigNode::findChild(const std::string& id) const {
    const auto found = children_.find(id);
    return found == children_.end() ? nullptr : found->second.get();
}

ConfigLeaf* ConfigNode::getLeaf(const std::string& id) const {
    ConfigValue* child = findChild(id);
    return child && child->isLeaf() ? static_cast<ConfigLeaf*>(child) : ConfigLeaf::empty();
}

ConfigNode* ConfigNode::getNode(const std::string& id) const {
    ConfigValue* child = findChild(id);
    return child && child->isNode() ? static_cast<ConfigNode*>(child) : ConfigNode::empty();
}

ConfigVector* ConfigNode::getVector(const std::string& id) const {
    ConfigValue* child = findChild(id);
    return child && child->isVector() ? static_cast<ConfigVector*>(child) : ConfigVector::empty();
}

ConfigValue* ConfigNode::addChild(ConfigValue* value) {
    if (value && this != empty()) {
        // Assigning to the holder takes the new value before releasing the old one, so adding
        // a child that is already there keeps it alive.
        children_[value->id()] = value;
    }
    return value;
}

void ConfigNode::removeChild(const std::string& id) {
    const auto found = children_.find(id);
    if (found != children_.end()) {
        // Keep the child alive until it is out of the map, in case its release reaches back.
        const Holder<ConfigValue> removed = std::move(found->second);
        children_.erase(found);
    }
}

void ConfigNode::removeAllChildren() {
    Children removed;
    removed.swap(children_);
}

void ConfigNode::instantiateChildren() {
    ClassRegistry* registry = ClassRegistry::get();
    // A creator may file definitions elsewhere or even change this node; walk a snapshot.
    std::vector<Holder<ConfigValue>> definitions;
    definitions.reserve(children_.size());
    for (const auto& [id, child] : children_) {
        definitions.push_back(child);
    }
    for (const Holder<ConfigValue>& definition : definitions) {
        if (Object* object = registry->createFromNode(definition.get())) {
            registry->registerNamedObject(object, definition->id());
        }
    }
}

ConfigNode* ConfigNode::empty() {
    static ConfigNode* const node = keepForever(new ConfigNode("DUMMY_NODE", ""));
    return node;
}

// ---- ConfigVector

ConfigVector::ConfigVector(std::string id)
    : ConfigValue(Kind::Vector, std::move(id), "Vector") {}

ConfigValue* ConfigVector::elementAt(int index) const {
    if (index < 0 || index >= size()) {
        return nullptr;
    }
    return elements_[static_cast<std::size_t>(index)].get();
}

ConfigLeaf* ConfigVector::leafAt(int index) const {
    ConfigValue* element = elementAt(index);
    return element && element->isLeaf() ? static_cast<ConfigLeaf*>(element) : ConfigLeaf::empty();
}

ConfigNode* ConfigVector::nodeAt(int index) const {
    ConfigValue* element = elementAt(index);
    return element && element->isNode() ? static_cast<ConfigNode*>(element) : ConfigNode::empty();
}

ConfigVector* ConfigVector::vectorAt(int index) const {
    ConfigValue* element = elementAt(index);
    return element && element->isVector() ? static_cast<ConfigVector*>(element)
                                          : ConfigVector::empty();
}

ConfigValue* ConfigVector::append(ConfigValue* value) {
    if (value && this != empty()) {
        elements_.emplace_back(value);
    }
    return value;
}

ConfigVector* ConfigVector::empty() {
    static ConfigVector* const vector = keepForever(new ConfigVector("DUMMY_VECTOR"));
    return vector;
}
