#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

#include <map>
#include <string>
#include <vector>

class ConfigLeaf;
class ConfigNode;
class ConfigVector;

// A value of the tree that every definition, player and usage-data file becomes in memory:
// a text leaf, a node with named children, or an ordered vector.
//
// Lookups never hand a reader null: a missing value, or one of another kind, is answered with
// a shared empty value of the kind asked for ("DUMMY_VALUE", "DUMMY_NODE", "DUMMY_VECTOR"),
// which reads as "", 0, 0.0 or false and ignores anything added to it. Every attribute of a
// definition is therefore optional.
class ConfigValue : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum class Kind { Abstract = 0, Leaf = 1, Node = 2, Vector = 3 };

    ConfigValue(std::string id, std::string typeWord);

    Kind kind() const { return kind_; }
    bool isLeaf() const { return kind_ == Kind::Leaf; }
    bool isNode() const { return kind_ == Kind::Node; }
    bool isVector() const { return kind_ == Kind::Vector; }

    // The name inside the parent; empty when the value has none.
    const std::string& id() const { return id_; }
    // A node's element (class) name, a leaf's "Integer", "Double", "Boolean", "String" or
    // "Text" (empty for a leaf that came from an attribute), or "Vector".
    const std::string& typeWord() const { return typeWord_; }
    // Ignored on the shared empty values.
    void setTypeWord(std::string typeWord);

    // This value when it is a node, else the shared empty node.
    ConfigNode* asNode();

    // True for the shared empty values, which never change.
    bool isSharedEmpty() const;

    // The shared value of no kind; no lookup returns it.
    static ConfigValue* emptyAbstract();

protected:
    ConfigValue(Kind kind, std::string id, std::string typeWord);

private:
    Kind kind_;
    std::string id_;
    std::string typeWord_;
};

// A text value. Numbers and flags are kept as text and converted on every read.
class ConfigLeaf : public ConfigValue {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    ConfigLeaf(std::string id, std::string typeWord, int value);
    ConfigLeaf(std::string id, std::string typeWord, const std::string& narrowValue);
    ConfigLeaf(std::string id, std::string typeWord, const char* narrowValue);
    ConfigLeaf(std::string id, std::string typeWord, std::u16string wideValue);

    // "#" followed by hex digits reads as hexadecimal ("#ff" is 255), anything else as a
    // leading decimal number (" -7" is -7, "12abc" is 12); 0 when no digit comes.
    int toInt() const;
    // A leading floating-point number, 0.0 when there is none.
    double toDouble() const;
    // False only for the empty text and exactly "false"; "0", "no" and "False" are true.
    bool toBool() const;

    const std::u16string& wideValue() const { return value_; }
    // The value as narrow text, each character cut to its low byte.
    std::string narrowValue() const;
    std::string describe() const override { return narrowValue(); }

    // Ignored on the shared empty leaf.
    void setValue(std::u16string value);

    // "DUMMY_VALUE": the empty leaf every failed leaf lookup returns.
    static ConfigLeaf* empty();

private:
    std::u16string value_;
};

// A value with named children, one child per id. Children are kept ordered by id, so walking
// them is the same on every run; the order of the file is not kept (vectors keep it).
class ConfigNode : public ConfigValue {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    using Children = std::map<std::string, Holder<ConfigValue>>;

    ConfigNode(std::string id, std::string typeWord);

    // The child with that id, of any kind, or null.
    ConfigValue* findChild(const std::string& id) const;
    // The child with that id when it has the kind asked for, else the shared empty value of
    // that kind. Never null.
    ConfigLeaf* getLeaf(const std::string& id) const;
    ConfigNode* getNode(const std::string& id) const;
    ConfigVector* getVector(const std::string& id) const;

    // Stores `value` under its id, keeping one reference, and releases a child it replaces.
    // Returns `value`. Nothing is stored in the shared empty node, nor a null value.
    ConfigValue* addChild(ConfigValue* value);
    // Drops the child with that id, releasing it; nothing happens when there is none.
    void removeChild(const std::string& id);
    void removeAllChildren();

    const Children& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }

    // Makes an object of every child through the class registry, by the child's type word,
    // and files each object made under the child's id as a named object. A child whose type
    // word names no registered class is skipped.
    void instantiateChildren();

    // "DUMMY_NODE": the empty node every failed node lookup returns.
    static ConfigNode* empty();

private:
    Children children_;
};

// An ordered list of values; the order of a definition file is kept.
class ConfigVector : public ConfigValue {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit ConfigVector(std::string id);

    int size() const { return static_cast<int>(elements_.size()); }

    // The element at `index`, or null when the index is negative or not below size.
    ConfigValue* elementAt(int index) const;
    // The element when it has the kind asked for, else the shared empty value of that kind.
    ConfigLeaf* leafAt(int index) const;
    ConfigNode* nodeAt(int index) const;
    ConfigVector* vectorAt(int index) const;

    // Adds `value` at the end, keeping one reference, and returns it. The shared empty
    // vector and null values are left out.
    ConfigValue* append(ConfigValue* value);

    const std::vector<Holder<ConfigValue>>& elements() const { return elements_; }

    // "DUMMY_VECTOR": the empty vector every failed vector lookup returns.
    static ConfigVector* empty();

private:
    std::vector<Holder<ConfigValue>> elements_;
};
