#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/text/Label.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

// A font whose side paddings alone (2 x 10) are wider than the labels below: even the empty
// text does not fit, so word wrap must still end with whatever is left.
Holder<GlyphSet> widePaddedFont() {
    return fonttest::makeGlyphSet(R"(sidepad="10" spacewidth="4" lineheight="12")",
                                  {{"A", 0, 0, 4, 12, 4}, {"B", 0, 0, 4, 12, 4}});
}

struct NarrowCase {
    const char* name;
    std::u16string text;
    Lines lines;
};

void PrintTo(const NarrowCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LabelNarrowerThanItsPadding : public testing::TestWithParam<NarrowCase> {};

TEST_P(LabelNarrowerThanItsPadding, WrapsWithoutRunningOutOfText) {
    Holder<GlyphSet> font = widePaddedFont();
    Holder<Label> label(new Label(font.get(), 0, 0, 5, 100, Label::kTextWordWrapped));
    label->setAutoFitSize(false);
    label->setText(GetParam().text);
    EXPECT_EQ(label->getLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelNarrowerThanItsPadding,
    testing::Values(
        // Breaking before the trailing space drops it and leaves an empty rest.
        NarrowCase{"TrailingSpace", u"A ", {u"A", u""}},
        NarrowCase{"OnlySpaces", u"  ", {u" ", u""}},
        NarrowCase{"SpaceBetweenWords", u"AB B", {u"A", u"B", u"B"}},
        // An empty piece after a line break is too wide from the start.
        NarrowCase{"EmptyLastPiece", u"B\n", {u"B", u""}}),
    [](const testing::TestParamInfo<NarrowCase>& info) { return info.param.name; });

// A damaged font's glyph, within the bounds of a font's numbers, lays a short text out larger
// than any screen: the label renders it into an image no larger than its largest canvas,
// clipped, whether it fits itself to the text or keeps a size as large.
TEST(LabelHostileFont, RendersNoLargerThanItsLargestCanvas) {
    Holder<GlyphSet> font =
        fonttest::makeGlyphSet(R"(lineheight="2600")", {{"A", 0, 0, 4, 12, 5000}});
    for (bool autoFit : {true, false}) {
        Holder<Label> label(new Label(font.get(), 0, 0, 6000, 6000, Label::kTextUnwrapped));
        label->setAutoFitSize(autoFit);
        label->setText(u"A\nA");
        EXPECT_EQ(label->getLines(), (Lines{u"A", u"A"})) << autoFit;
        const PixelBuffer* image = label->getImage();
        ASSERT_NE(image, nullptr) << autoFit;
        EXPECT_EQ(image->getWidth(), Label::kMaxCanvasSide) << autoFit;
        EXPECT_EQ(image->getHeight(), Label::kMaxCanvasSide) << autoFit;
    }
}

} // namespace

namespace {

// A tooltip label made from a definition of any size and padding draws its box without any
// sum overflowing.
TEST(ToolTipLabelHostileDefinition, BoxesOfAnySizeAreDrawnWithinRange) {
    for (const char* padding : {"99999999999", "-99999999999", "3"}) {
        Holder<ConfigNode> definition(new ConfigNode("TIP", "ToolTipLabel"));
        definition->addChild(new ConfigLeaf("width", "", "2147483647"));
        definition->addChild(new ConfigLeaf("height", "", "2147483647"));
        definition->addChild(new ConfigLeaf("padding", "", padding));
        Holder<ToolTipLabel> tip(new ToolTipLabel(*definition));
        EXPECT_LE(std::abs(tip->getPadding()), 4096) << padding;

        Holder<MemoryBuffer32> canvas(createBuffer32(16, 16));
        Holder<Painter> painter(canvas->createPainter());
        tip->draw(*painter);
    }
}

} // namespace
