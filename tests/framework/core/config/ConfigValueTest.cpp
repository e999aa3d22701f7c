/*
 * Pins how config values convert their stored text, how nodes and vectors own their children, and
 * what a failed lookup returns. Leaves are built directly or hung under a node or vector, then
 * read back through the typed getters. Those getters answer a miss with a shared empty value
 * instead of null, so most checks compare pointers against that value. Ownership is counted by
 * reference: a Holder or a parent keeps a value alive, and the tests watch the count or the
 * destructor.
 */
#include "framework/core/config/ConfigValue.h"

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/TextConversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// A leaf that counts its destructions, so releases can be watched.
class TrackedLeaf : public ConfigLeaf {
public:
    // The counter is kept by reference, so it must outlive the leaf. Tests declare it before any
    // Holder, because locals are destroyed in reverse order.
    TrackedLeaf(std::string id, int& destroyed)
        : ConfigLeaf(std::move(id), "", u"tracked")
        , destroyed_(destroyed) {}
    ~TrackedLeaf() override { ++destroyed_; }

private:
    int& destroyed_;
};

ConfigLeaf leafOf(const char16_t* text) {
    return ConfigLeaf("x", "String", std::u16string(text));
}

struct IntCase {
    const char16_t* text;
    int expected;
};

// A leading # switches to hex: FF8800 is 255 * 65536 + 136 * 256 = 16746496. Eight F digits fill
// all 32 bits and read as -1. Decimal text stops at the first character that does not fit and
// clamps to the int range, while a sign must touch its digits, so "- 3" gives 0.
TEST(ConfigLeafConversions, ToIntReadsDecimalAndHash) {
    const IntCase cases[] = {
        {u"#ff", 255},
        {u"#FF8800", 16746496},
        {u"#", 0},
        {u"#xyz", 0},
        {u"#FFFFFFFF", -1},
        {u"#1FFFFFFFF", -1}, // beyond 32 bits stays at all ones
        {u"12abc", 12},
        {u"", 0},
        {u" -7", -7},
        {u"+5", 5},
        {u"1e3", 1},
        {u"abc", 0},
        {u"- 3", 0},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
        {u"-2147483648", INT_MIN},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(leafOf(c.text).toInt(), c.expected) << wideToNarrow(c.text);
    }
}

// The decimal separator is a point whatever the locale, so "1,5" stops at the comma and gives 1.0.
// Trailing text is ignored, and a value too small for a double, such as 1e-400, becomes 0.
TEST(ConfigLeafConversions, ToDoubleReadsInTheCLocale) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {
        {u"1.5", 1.5}, {u" -2.25e1", -22.5}, {u"3", 3.0},    {u"1.5x", 1.5},   {u"1,5", 1.0},
        {u"abc", 0.0}, {u"", 0.0},           {u".25", 0.25}, {u"1e-400", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(leafOf(c.text).toDouble(), c.expected) << wideToNarrow(c.text);
    }
    // Overflow gives infinity, unlike toInt, which clamps.
    EXPECT_TRUE(std::isinf(leafOf(u"1e400").toDouble()));
    // A wide character whose low byte is a digit is not a digit.
    EXPECT_EQ(leafOf(u"\u0131").toDouble(), 0.0);
}

// The comparison is case-sensitive and trims nothing, so "False" and " false" are both true. Even
// "0" is true, because the text is never read as a number.
TEST(ConfigLeafConversions, ToBoolIsFalseOnlyForEmptyAndExactFalse) {
    struct Case {
        const char16_t* text;
        bool expected;
    };
    const Case cases[] = {
        {u"", false},  {u"false", false}, {u"true", true},   {u"0", true},
        {u"no", true}, {u"False", true},  {u" false", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leafOf(c.text).toBool(), c.expected) << wideToNarrow(c.text);
    }
}

TEST(ConfigLeafConversions, IntConstructorStoresDecimalText) {
    EXPECT_EQ(ConfigLeaf("n", "Integer", -12).wideValue(), u"-12");
    // INT_MIN is the edge case here, since its magnitude has no positive int counterpart.
    EXPECT_EQ(ConfigLeaf("n", "Integer", INT_MIN).toInt(), INT_MIN);
    EXPECT_EQ(ConfigLeaf("n", "", "caf\xE9").describe(), "caf\xE9");
}

// A byte of 0x80 or more is treated as negative: 0xE9 becomes 0xFFE9, not the Latin-1 letter
// 0x00E9. Code that compares wide text with such letters has to expect the 0xFF high byte.
TEST(TextConversion, NarrowToWideSignExtendsEveryByte) {
    EXPECT_EQ(narrowToWide("\xE9")[0], char16_t{0xFFE9});
    EXPECT_EQ(narrowToWide("A")[0], u'A');
    EXPECT_EQ(narrowToWide("\x7F\x80"), std::u16string({char16_t{0x7F}, char16_t{0xFF80}}));

    // The string includes a zero byte, so the round trip also shows that the length is carried
    // along and text is not cut at the first null.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(wideToNarrow(narrowToWide(everyByte)), everyByte);
}

// The high byte is dropped without any check, so U+0141 turns into 0x41, the letter A. Only text
// that came from narrowToWide is sure to survive the trip.
TEST(TextConversion, WideToNarrowKeepsTheLowByte) {
    EXPECT_EQ(wideToNarrow(u"\u0141"), "A");
    EXPECT_EQ(wideToNarrow(u"\u00E9"), "\xE9");
}

TEST(ConfigNodeLookups, WrongKindOrMissingGivesSharedEmptyValues) {
    Holder<ConfigNode> node(new ConfigNode("n", "Sprite"));
    node->addChild(new ConfigLeaf("leaf", "", "5"));
    node->addChild(new ConfigNode("child", "Node"));
    node->addChild(new ConfigVector("list"));

    EXPECT_EQ(node->getNode("leaf"), ConfigNode::empty());
    // A lookup on the shared empty node gives the shared empty leaf, so callers can chain getters
    // without testing for null.
    EXPECT_EQ(node->getNode("leaf")->getLeaf("anything"), ConfigLeaf::empty());
    EXPECT_EQ(node->getLeaf("child"), ConfigLeaf::empty());
    EXPECT_EQ(node->getVector("leaf"), ConfigVector::empty());
    EXPECT_EQ(node->getLeaf("missing")->toInt(), 0);
    EXPECT_EQ(node->getLeaf("leaf")->toInt(), 5);
    // findChild is the exception among these lookups: it returns null for a missing id, so its
    // result must be tested before use.
    EXPECT_EQ(node->findChild("missing"), nullptr);
    EXPECT_EQ(node->findChild("child")->typeWord(), "Node");
    EXPECT_EQ(node->getLeaf("leaf")->asNode(), ConfigNode::empty());
    EXPECT_EQ(node->asNode(), node.get());

    EXPECT_EQ(ConfigLeaf::empty()->id(), "DUMMY_VALUE");
    EXPECT_EQ(ConfigNode::empty()->id(), "DUMMY_NODE");
    EXPECT_EQ(ConfigVector::empty()->id(), "DUMMY_VECTOR");
    EXPECT_EQ(ConfigVector::empty()->typeWord(), "Vector");
    EXPECT_EQ(ConfigValue::emptyAbstract()->kind(), ConfigValue::Kind::Abstract);
}

// The empty values are shared by all failed lookups, so anything stored in one would show up in
// unrelated ones. Writes to them are therefore dropped.
TEST(ConfigNodeLookups, SharedEmptyValuesStayEmpty) {
    ConfigNode* node = ConfigNode::empty();
    Holder<ConfigLeaf> leaf(new ConfigLeaf("x", "", "1"));
    // The argument comes back as if it had been added, but nothing is stored and no reference is
    // taken, which is why the count below is still 1.
    EXPECT_EQ(node->addChild(leaf.get()), leaf.get());
    EXPECT_EQ(node->childCount(), 0u);
    EXPECT_EQ(leaf->refCount(), 1);

    Holder<ConfigNode> parent(new ConfigNode("p", "Node"));
    ConfigVector* missing = parent->getVector("missing");
    EXPECT_EQ(missing->append(leaf.get()), leaf.get());
    EXPECT_EQ(missing->size(), 0);
    EXPECT_EQ(ConfigVector::empty()->size(), 0);

    ConfigLeaf::empty()->setValue(u"changed");
    EXPECT_TRUE(ConfigLeaf::empty()->wideValue().empty());

    // A reader that holds a shared value and lets go must not destroy it.
    { Holder<ConfigNode> held(ConfigNode::empty()); }
    { Holder<ConfigLeaf> held(ConfigLeaf::empty()); }
    EXPECT_EQ(ConfigNode::empty()->getLeaf("a"), ConfigLeaf::empty());
    EXPECT_TRUE(ConfigNode::empty()->isSharedEmpty());
    EXPECT_FALSE(parent->isSharedEmpty());
}

// Children are keyed by id, so a second "x" takes the place of the first. The node held the only
// reference to the old leaf, so replacing it destroys it at once.
TEST(ConfigNodeChildren, ReplacingAChildReleasesTheOldOne) {
    int destroyed = 0;
    Holder<ConfigNode> node(new ConfigNode("n", "Node"));
    node->addChild(new TrackedLeaf("x", destroyed));
    auto* second = new ConfigLeaf("x", "", "second");
    EXPECT_EQ(node->addChild(second), second);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(node->childCount(), 1u);
    EXPECT_EQ(node->getLeaf("x")->narrowValue(), "second");
}

// Old and new child are the same object here. Releasing the old one before taking the new
// reference would drop the count from 1 to 0 and destroy the leaf being added.
TEST(ConfigNodeChildren, AddingTheSameChildAgainKeepsItAlive) {
    int destroyed = 0;
    Holder<ConfigNode> node(new ConfigNode("n", "Node"));
    auto* leaf = new TrackedLeaf("x", destroyed);
    node->addChild(leaf);
    node->addChild(leaf);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(leaf->refCount(), 1);
    EXPECT_EQ(node->getLeaf("x"), leaf);
}

TEST(ConfigNodeChildren, RemovingAndDestroyingReleaseChildren) {
    int destroyed = 0;
    Holder<ConfigLeaf> shared(new TrackedLeaf("shared", destroyed));
    {
        // The inner scope destroys the node before the final checks, so they see what its
        // destructor released.
        Holder<ConfigNode> node(new ConfigNode("n", "Node"));
        node->addChild(new TrackedLeaf("a", destroyed));
        node->addChild(new TrackedLeaf("b", destroyed));
        node->addChild(shared.get());
        node->removeChild("a");
        EXPECT_EQ(destroyed, 1);
        node->removeChild("missing");
        EXPECT_EQ(node->childCount(), 2u);
    }
    // "b" went with its parent; "shared" is still held by the test.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(shared->refCount(), 1);
}

TEST(ConfigVectorElements, KeepOrderAndBoundsGiveNullOrEmpty) {
    Holder<ConfigVector> vector(new ConfigVector("v"));
    // Two of the elements share an empty id and both stay, since a vector keeps elements by
    // position and not by id.
    vector->append(new ConfigLeaf("", "String", "first"));
    vector->append(new ConfigNode("", "Sprite"));
    vector->append(new ConfigLeaf("", "String", "third"));

    ASSERT_EQ(vector->size(), 3);
    EXPECT_EQ(vector->leafAt(0)->narrowValue(), "first");
    EXPECT_EQ(vector->nodeAt(1)->typeWord(), "Sprite");
    EXPECT_EQ(vector->leafAt(2)->narrowValue(), "third");
    // elementAt gives null outside 0 to size - 1. The typed accessors give the shared empty value
    // instead, both for a bad index and for an element of another kind.
    EXPECT_EQ(vector->elementAt(-1), nullptr);
    EXPECT_EQ(vector->elementAt(3), nullptr);
    EXPECT_EQ(vector->nodeAt(3), ConfigNode::empty());
    EXPECT_EQ(vector->leafAt(1), ConfigLeaf::empty());
    EXPECT_EQ(vector->vectorAt(0), ConfigVector::empty());
    EXPECT_EQ(vector->append(nullptr), nullptr);
    EXPECT_EQ(vector->size(), 3);
}

TEST(ConfigValueKinds, DescriptorsChainToConfigValue) {
    Holder<ConfigNode> node(new ConfigNode("n", "Node"));
    EXPECT_TRUE(isKindOf<ConfigValue>(node.get()));
    EXPECT_FALSE(isKindOf<ConfigLeaf>(node.get()));
    // The descriptor chain ends at ConfigValue, so a config value does not count as an Object in
    // kind checks.
    EXPECT_FALSE(isKindOf<Object>(node.get()));
}

} // namespace
