/*
 * Checks how config values are filed in the property store's typed tables. Tests build a document
 * in memory and call instantiateChildren, which files each child under its id in the table chosen
 * by its type word. Numbers, booleans and strings are stored converted, while vectors and nodes
 * are shared with the document by reference count. The static getters then read the tables, so a
 * store has to exist from before the filing until after the last read.
 */
#include "framework/core/config/PropertyStore.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/objects/Holder.h"

#include <gtest/gtest.h>

namespace {

class PropertyStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        PropertyStore::create();
        document = new ConfigNode("", "root");
    }
    // The document lets go of its values before the store and the registry are released.
    void TearDown() override {
        document.reset();
        PropertyStore::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    // Takes the kind before the id, the reverse of the ConfigLeaf constructor. The value only
    // joins the document here and reaches no table until instantiateChildren runs. Defining the
    // same id twice in one document keeps only the later value.
    void define(const std::string& kind, const std::string& id, const char* value) {
        document->addChild(new ConfigLeaf(id, kind, value));
    }

    Holder<ConfigNode> document;
};

TEST_F(PropertyStoreTest, LeafKindsAreFiledConverted) {
    define("Integer", "HEX", "#10");
    define("Integer", "WORD", "abc");
    define("Integer", "PLAIN", "-42");
    define("Double", "SCALE", "2.5");
    define("Double", "BAD", "x");
    define("Boolean", "ZERO", "0");
    define("Boolean", "OFF", "false");
    define("String", "GAME_NAME", "Jigsaw");
    // The hex escape ends at the l, which is not a hex digit. The byte 0xE9 is sign-extended on
    // the way in, so the stored text holds 0xFFE9.
    define("Text", "TEXT_HELLO", "H\xE9llo");
    document->instantiateChildren();

    const PropertyTables& tables = PropertyStore::tables();
    // at() throws for a missing key, so the zeros below prove that an entry was filed, not merely
    // that nothing was found.
    EXPECT_EQ(tables.integers.at("HEX"), 16);
    EXPECT_EQ(tables.integers.at("WORD"), 0);
    EXPECT_EQ(tables.integers.at("PLAIN"), -42);
    EXPECT_DOUBLE_EQ(tables.doubles.at("SCALE"), 2.5);
    EXPECT_DOUBLE_EQ(tables.doubles.at("BAD"), 0.0);
    // Booleans follow the leaf's toBool rule: only empty text and exact "false" are false, so "0"
    // is true.
    EXPECT_TRUE(tables.booleans.at("ZERO"));
    EXPECT_FALSE(tables.booleans.at("OFF"));
    EXPECT_EQ(PropertyStore::getString("GAME_NAME"), "Jigsaw");
    EXPECT_EQ(PropertyStore::getText("TEXT_HELLO"),
              (std::u16string{u'H', 0xFFE9, u'l', u'l', u'o'}));
    // Property kinds make no objects, so nothing reaches the named table.
    EXPECT_EQ(ClassRegistry::get()->namedObjectCount(), 0u);
}

// The type word picks the table even when the value itself is of another kind. The id still gets
// an entry, holding 0, empty text or the shared empty vector, so later readers find a usable
// value.
TEST_F(PropertyStoreTest, WrongKindsFileNeutralValues) {
    document->addChild(new ConfigNode("NOT_A_LEAF", "Integer"));
    document->addChild(new ConfigNode("NOT_TEXT", "Text"));
    document->addChild(new ConfigLeaf("NOT_A_VECTOR", "Vector", "1"));
    document->instantiateChildren();

    const PropertyTables& tables = PropertyStore::tables();
    EXPECT_EQ(tables.integers.at("NOT_A_LEAF"), 0);
    EXPECT_TRUE(tables.texts.at("NOT_TEXT").empty());
    EXPECT_EQ(tables.vectors.at("NOT_A_VECTOR").get(), ConfigVector::empty());
}

TEST_F(PropertyStoreTest, LaterDefinitionReplacesEarlierAndReleasesIt) {
    define("Text", "TITLE", "old");
    // This raw pointer is valid only while the document or the store holds the node. It must not
    // be used once the later definition has been filed.
    auto* firstTemplate = new ConfigNode("TEMPLATE", "Node");
    document->addChild(firstTemplate);
    document->instantiateChildren();
    EXPECT_EQ(PropertyStore::findNode("TEMPLATE"), firstTemplate);
    EXPECT_EQ(firstTemplate->refCount(), 2); // the document and the store

    Holder<ConfigNode> later(new ConfigNode("", "root"));
    later->addChild(new ConfigLeaf("TITLE", "Text", "new"));
    later->addChild(new ConfigNode("TEMPLATE", "Node"));
    document.reset(); // only the store holds the first template now
    later->instantiateChildren();

    EXPECT_EQ(PropertyStore::getText("TITLE"), u"new");
    EXPECT_NE(PropertyStore::findNode("TEMPLATE"), nullptr);
    // The two references are the later document and the store. The old template is not compared by
    // address, because it is already destroyed and its memory could be reused.
    EXPECT_EQ(PropertyStore::findNode("TEMPLATE")->refCount(), 2);
    EXPECT_EQ(PropertyStore::findNode("UNKNOWN"), nullptr);
}

// getText returns a reference into the table, so an unknown id has to be entered before there is
// anything to refer to. The second call finds that entry: same address, same table size.
TEST_F(PropertyStoreTest, UnknownTextIsEnteredEmptyOnce) {
    std::u16string& first = PropertyStore::getText("NO_SUCH_TEXT");
    EXPECT_TRUE(first.empty());
    // Counted after the first lookup, which has already added its entry.
    const std::size_t count = PropertyStore::tables().texts.size();
    std::u16string& second = PropertyStore::getText("NO_SUCH_TEXT");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(PropertyStore::tables().texts.size(), count);
    EXPECT_TRUE(PropertyStore::getString("NO_SUCH_STRING").empty());
}

TEST_F(PropertyStoreTest, ReleasingTheStoreEmptiesEveryTable) {
    define("Integer", "I", "1");
    define("Double", "D", "1");
    define("Boolean", "B", "1");
    define("String", "S", "1");
    define("Text", "T", "1");
    auto* vector = new ConfigVector("V");
    document->addChild(vector);
    document->addChild(new ConfigNode("N", "Node"));
    document->instantiateChildren();
    // One reference belongs to the document and one to the store.
    EXPECT_EQ(vector->refCount(), 2);

    // The tables are read through a new store, which must not inherit anything from the released
    // one.
    PropertyStore::releaseInstance();
    PropertyStore::create();

    const PropertyTables& tables = PropertyStore::tables();
    EXPECT_TRUE(tables.integers.empty());
    EXPECT_TRUE(tables.doubles.empty());
    EXPECT_TRUE(tables.booleans.empty());
    EXPECT_TRUE(tables.strings.empty());
    EXPECT_TRUE(tables.texts.empty());
    EXPECT_TRUE(tables.vectors.empty());
    EXPECT_TRUE(tables.nodes.empty());
    // Back from 2 to 1: the store gave up its reference, and the document still keeps the vector
    // alive for this check.
    EXPECT_EQ(vector->refCount(), 1);
}

} // namespace
