#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/CoreClasses.h"
#include "tests/support/ConfigTrees.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string nested(int depth, const std::string& inner = "") {
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<n>";
    }
    xml += inner;
    for (int i = 0; i < depth; ++i) {
        xml += "</n>";
    }
    return xml;
}

class ConfigDocumentHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        PropertyStore::create();
    }
    void TearDown() override {
        PropertyStore::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    static Holder<ConfigDocument> read(const std::string& xml) {
        Holder<ConfigDocument> document(new ConfigDocument());
        document->loadFromText(xml);
        return document;
    }
};

// A player's damaged disk or a crafted file nested some tens of thousands of levels deep
// once overflowed the stack inside the parser at every start.
TEST_F(ConfigDocumentHostileTest, FilesNestedBeyondTheBoundAreRefusedWhole) {
    Holder<ConfigDocument> deep =
        read("<root><Integer id=\"before\" value=\"1\"/>" + nested(50000) + "</root>");
    EXPECT_EQ(deep->childCount(), 0u);
    EXPECT_FALSE(deep->loadedCleanly());

    // One level (root) plus the deepest nesting allowed still reads.
    const int allowed = ConfigDocument::kMaxNestingDepth - 1;
    Holder<ConfigDocument> deepest = read("<root>" + nested(allowed, "<Integer/>") + "</root>");
    EXPECT_TRUE(deepest->loadedCleanly());
    EXPECT_EQ(deepest->childCount(), 1u);
    Holder<ConfigDocument> beyond = read("<root>" + nested(allowed + 1, "<Integer/>") + "</root>");
    EXPECT_EQ(beyond->childCount(), 0u);
}

// A declaration whose quoted value hides a '>' once let deep nesting pass for a comment.
TEST_F(ConfigDocumentHostileTest, NestingHiddenFromTheScanIsRefusedToo) {
    Holder<ConfigDocument> hidden =
        read(R"(<?xml version="0?><!-- "?><root>)" + nested(100000) + "</root><!-- -->");
    EXPECT_EQ(hidden->childCount(), 0u);
    EXPECT_FALSE(hidden->loadedCleanly());
}

TEST_F(ConfigDocumentHostileTest, MalformedTextIsNotReadCleanly) {
    EXPECT_TRUE(read("<root><Integer id=\"a\" value=\"1\"/></root>")->loadedCleanly());
    Holder<ConfigDocument> cut = read("<root><Integer id=\"a\" value=\"1\"/><Integer id=\"b\" va");
    EXPECT_FALSE(cut->loadedCleanly());
    EXPECT_EQ(cut->getLeaf("a")->toInt(), 1);
}

struct DepthCase {
    const char* name;
    std::string xml;
    int depth;
};

void PrintTo(const DepthCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class XmlNestingDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(XmlNestingDepth, CountsOnlyElements) {
    EXPECT_EQ(xmlNestingDepth(GetParam().xml, 1000), GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlNestingDepth,
    testing::Values(DepthCase{"Plain", "<a><b><c/></b><b></b></a>", 2},
                    DepthCase{"EmptyElementsAddNone", "<a/><b x='1'/><c/>", 0},
                    DepthCase{"Comments", "<a><!-- <b><b><b> --></a>", 1},
                    DepthCase{"Cdata", "<a><![CDATA[<b><b>]]></a>", 1},
                    DepthCase{"Declarations", "<?xml version='1.0'?><!DOCTYPE a><a></a>", 1},
                    // The parser reads a declaration's quoted values whole, '>' and all.
                    DepthCase{"QuotedDeclaration",
                              "<?XML version=\"1?><!-- \" encoding='x'?><a><b><c></c></b></a>"
                              "<!-- -->",
                              3},
                    DepthCase{"QuotedMarks", "<a x=\"<b>\" y='/>'><b/></a>", 1},
                    DepthCase{"UnfinishedTagCounts", "<a><b><c x=\"", 3},
                    DepthCase{"StrayClosings", "</a></a><a><b></b></a>", 2}),
    [](const testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

// A template holding a node that names the same template: every save and reload once added a
// level, because the writer printed the shared children as well as the attribute.
TEST_F(ConfigDocumentHostileTest, NodesMadeFromTemplatesReadBackAsTheSameTree) {
    const std::string templates =
        R"(<root><Node id="LOOK" font="SMALL"><Node id="inner" setup="LOOK" x="1"/></Node></root>)";
    // Read twice, as a reload does: the second reading finds the first one's template.
    for (int i = 0; i < 2; ++i) {
        read(templates)->instantiateChildren();
    }
    Holder<ConfigDocument> original =
        read(R"(<root><Button id="OK" setup="LOOK" font="BIG"/>)" + templates.substr(6));

    std::string printed = original->printToText();
    for (int round = 0; round < 3; ++round) {
        Holder<ConfigDocument> reread = read(printed);
        EXPECT_EQ(treeDifference(*original, *reread), "") << "round " << round;
        EXPECT_EQ(reread->printToText(), printed) << "round " << round;
        printed = reread->printToText();
    }
    // The inherited children are left to the attribute; the node's own are printed.
    EXPECT_NE(printed.find(R"(<Button id="OK" font="BIG" setup="LOOK" />)"), std::string::npos)
        << printed;
}

} // namespace
