/*
 * Feeds font definitions, mostly with extreme numbers, through the real font reader and checks
 * that the results stay bounded. Stored numbers must lie between -kMax and kMax and text widths
 * within int, and drawing must cope with pens that start near either end of int. makeGlyphSet
 * writes the given attributes and glyphs as XML and reads them back, so the values are parsed
 * before the getters or drawText use them.
 */
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/text/GlyphSet.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using fonttest::makeGlyphSet;

constexpr int kMax = GlyphSet::kMaxFontNumber;

struct SpacingCase {
    const char* name;
    const char* info;
    int sidePadding;
    int charSpacing;
    int spaceWidth;
    int lineHeight;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const SpacingCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class GlyphSetFontNumbers : public testing::TestWithParam<SpacingCase> {};

// Numbers a damaged or hand-made font file holds are kept within what a font can mean.
TEST_P(GlyphSetFontNumbers, AreHeldToTheLargestImageSide) {
    Holder<GlyphSet> font = makeGlyphSet(GetParam().info, {});
    EXPECT_EQ(font->getSidePadding(), GetParam().sidePadding);
    EXPECT_EQ(font->getCharSpacing(), GetParam().charSpacing);
    EXPECT_EQ(font->getSpaceWidth(), GetParam().spaceWidth);
    EXPECT_EQ(font->getLineHeight(), GetParam().lineHeight);
    // 2LL makes the sum long long. In the ordinary case it is 2 * 2 + 1 + 5 = 10.
    const long long expected =
        2LL * GetParam().sidePadding + GetParam().charSpacing + GetParam().spaceWidth;
    EXPECT_EQ(font->textWidth(u" "), expected);
}

// Hex is read as a 32-bit pattern, so #ffffffff is -1 and stays, while #10000 (65536) comes back
// as kMax.
INSTANTIATE_TEST_SUITE_P(
    Files, GlyphSetFontNumbers,
    testing::Values(
        SpacingCase{"Ordinary", R"(sidepad="2" charspacing="1" spacewidth="5")", 2, 1, 5, 0},
        SpacingCase{"BeyondInt", R"(sidepad="4444444444" lineheight="99999999")", kMax, 0, 0, kMax},
        SpacingCase{"FarNegative",
                    R"(sidepad="-4444444444" charspacing="-70000" spacewidth="#ffffffff")", -kMax,
                    -kMax, -1, 0},
        SpacingCase{"HexBeyondTheLimit", R"(spacewidth="#7fffffff" lineheight="#10000")", 0, 0,
                    kMax, kMax}),
    [](const testing::TestParamInfo<SpacingCase>& info) { return info.param.name; });

TEST(GlyphSetHostileFont, GlyphNumbersAreHeldToTheLargestImageSide) {
    Holder<GlyphSet> font =
        makeGlyphSet("", {{"A", INT_MIN, INT_MAX, INT_MAX, -5, INT_MAX, INT_MIN}});
    const Glyph& glyph = font->glyphFor(u'A');
    EXPECT_EQ(glyph.rect.x, -kMax);
    EXPECT_EQ(glyph.rect.y, kMax);
    EXPECT_EQ(glyph.rect.w, kMax);
    // A negative side within the limit is kept, not raised to zero.
    EXPECT_EQ(glyph.rect.h, -5);
    EXPECT_EQ(glyph.advance, kMax);
    EXPECT_EQ(glyph.offsetX, -kMax);
}

// Even within those bounds a long enough text measures beyond int: it stops at the limit.
TEST(GlyphSetHostileFont, WidthsBeyondIntAreCutToIt) {
    Holder<GlyphSet> wide =
        makeGlyphSet(R"(sidepad="99999999" charspacing="99999999")", {{"A", 0, 0, 1, 1, 99999999}});
    const std::u16string text(70000, u'A');
    EXPECT_EQ(wide->textWidth(text), INT_MAX);

    // Without glyphs a character adds only its spacing, one -kMax instead of two numbers, so the
    // text is doubled to 140000 characters.
    Holder<GlyphSet> narrow = makeGlyphSet(R"(charspacing="-99999999")", {});
    EXPECT_EQ(narrow->textWidth(text + text), INT_MIN);
}

// Drawing a text whose pen walks past the range of int draws what lies inside and stops
// there, without any sum overflowing.
TEST(GlyphSetHostileFont, DrawingFarOffTextStaysWithinRange) {
    Holder<MemoryBuffer32> image(createBuffer32(4, 4));
    Holder<MemoryBuffer32> canvas(createBuffer32(8, 8));
    Holder<GlyphSet> font = makeGlyphSet(R"(sidepad="99999999" toppad="-99999999")",
                                         {{"A", 0, 0, 4, 4, 99999999, 99999999}}, image.get());
    Holder<Painter> painter(canvas->createPainter());
    // The pen starts 10 short of INT_MAX, so the side padding alone would carry it past; the
    // second call starts near INT_MIN and walks up.
    font->drawText(*painter, std::u16string(70000, u'A'), INT_MAX - 10, INT_MIN + 10);
    font->drawText(*painter, std::u16string(70000, u'A'), INT_MIN + 10, 0);
}

} // namespace
