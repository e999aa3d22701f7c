#include "framework/graphics/text/GlyphSet.h"

#include "framework/graphics/painters/Painter.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using fonttest::makeGlyphSet;
using fonttest::TestGlyph;
using pixeltest::makeImage;
using pixeltest::pixelsMatch;

// Pixels written as rows of letters. In the font image: 'R' opaque red, 'G' opaque green, 'B'
// half-transparent blue. On a clear canvas after drawing (the painter blends an opaque pixel
// at weight 254, so it lands at 253): 'r', 'g' and 'b' for those glyph pixels; '.' clear.
// Anything else comes from `extra`.
std::vector<std::uint32_t> picture(const std::vector<std::string>& rows,
                                   const std::map<char, std::uint32_t>& extra = {}) {
    std::map<char, std::uint32_t> legend{{'.', 0x00000000}, {'R', 0xFFFF0000}, {'G', 0xFF00FF00},
                                         {'B', 0x800000FF}, {'r', 0xFFFD0000}, {'g', 0xFF00FD00},
                                         {'b', 0x8000007E}};
    for (const auto& [letter, value] : extra) {
        legend[letter] = value;
    }
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows) {
        for (char c : row) {
            pixels.push_back(legend.at(c));
        }
    }
    return pixels;
}

// The font image of the drawing tests, 8 x 2: a red A (3 wide), a green B (2 wide), and a
// half-transparent blue C that the font file places partly outside the image.
Holder<MemoryBuffer32> fontImage() {
    return makeImage(8, 2, picture({"RRRGGBBB", "RRRGGBBB"}));
}

// A clear canvas with its painter.
struct Canvas {
    explicit Canvas(int width, int height)
        : target(makeImage(width, height, std::vector<std::uint32_t>(width * height, 0)))
        , painter(target->createPainter()) {}

    Holder<MemoryBuffer32> target;
    Holder<Painter> painter;
};

// Measuring: sidepad 2, charspacing 1, spacewidth 5, A 7 wide, B 8 wide.
struct WidthCase {
    const char* name;
    std::u16string text;
    int width;
};

class GlyphSetWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(GlyphSetWidth, SumsAdvancesSpacingAndBothPaddings) {
    Holder<GlyphSet> font = makeGlyphSet(R"(sidepad="2" charspacing="1" spacewidth="5")",
                                         {{"A", 0, 0, 7, 9, 7}, {"B", 0, 0, 8, 9, 8}});
    EXPECT_EQ(font->textWidth(GetParam().text), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GlyphSetWidth,
    testing::Values(WidthCase{"LettersAndSpace", u"A B", 2 * 2 + (1 + 7) + (1 + 5) + (1 + 8)},
                    WidthCase{"Empty", u"", 4}, WidthCase{"TwoSpaces", u"  ", 4 + 2 * (1 + 5)},
                    // A character the font does not give takes the spacing only.
                    WidthCase{"UnknownCharacter", u"AzB", 4 + 8 + 1 + 9},
                    // Only the low 8 bits count: U+0141 is 'A', U+FF42 is 'B'.
                    WidthCase{"WideCodes", u"\u0141\uFF42", 4 + 8 + 9}),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST(GlyphSet, MeasuresNothingBeforeItsDefinitionIsRead) {
    Holder<GlyphSet> font(new GlyphSet);
    EXPECT_FALSE(font->isLoaded());
    EXPECT_EQ(font->textWidth(u"A B"), 0);
    EXPECT_EQ(font->getMode(), GlyphSet::kModeDefault);
}

TEST(GlyphSet, ReadsSpacingInDecimalOrHex) {
    Holder<GlyphSet> font = makeGlyphSet(
        R"(sidepad="#3" toppad="4" bottompad="5" charspacing="#a" spacewidth="7" lineheight="9")",
        {{"A", 0, 0, 1, 20, 1}});
    EXPECT_TRUE(font->isLoaded());
    EXPECT_EQ(font->getSidePadding(), 3);
    EXPECT_EQ(font->getTopPadding(), 4);
    EXPECT_EQ(font->getBottomPadding(), 5);
    EXPECT_EQ(font->getCharSpacing(), 10);
    EXPECT_EQ(font->getSpaceWidth(), 7);
    // A line height given by the file wins over the glyphs' heights.
    EXPECT_EQ(font->getLineHeight(), 9);
}

TEST(GlyphSet, WithoutLineHeightTakesTheLastGlyphsHeight) {
    Holder<GlyphSet> font =
        makeGlyphSet("", {{"A", 0, 0, 1, 30, 1}, {"B", 0, 0, 1, 12, 1}, {"C", 0, 0, 1, 20, 1}});
    EXPECT_EQ(font->getLineHeight(), 20);
}

TEST(GlyphSet, ReadsGlyphsByTheFirstByteOfTheirId) {
    Holder<GlyphSet> font = makeGlyphSet("", {
                                                 {"Abc", 1, 2, 3, 4, 5, 6},
                                                 {"B", 0, 0, 1, 1, 1},
                                                 {"B", 7, 8, 9, 10, 11, -1},
                                             });
    const Glyph& a = font->glyphFor(u'A');
    EXPECT_TRUE(a.defined);
    EXPECT_EQ(a.rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(a.advance, 5);
    EXPECT_EQ(a.offsetX, 6);
    // A later glyph of the same character replaces the earlier one.
    EXPECT_EQ(font->glyphFor(u'B').rect, (Rect{7, 8, 9, 10}));
    EXPECT_EQ(font->glyphFor(u'B').offsetX, -1);
    EXPECT_FALSE(font->glyphFor(u'b').defined);
}

TEST(GlyphSet, SecondDoubleQuoteDefinesTheApostrophe) {
    Holder<GlyphSet> font =
        makeGlyphSet("", {{"\"", 1, 0, 4, 5, 4}, {"\"", 6, 0, 2, 5, 2}, {"\"", 9, 0, 3, 5, 3}});
    EXPECT_EQ(font->glyphFor(u'"').rect, (Rect{1, 0, 4, 5}));
    // Every later double quote lands on the apostrophe, the last one winning.
    EXPECT_TRUE(font->glyphFor(u'\'').defined);
    EXPECT_EQ(font->glyphFor(u'\'').rect, (Rect{9, 0, 3, 5}));
}

TEST(GlyphSet, SkipsValuesOfTheCharsetThatAreNoGlyphs) {
    Holder<GlyphSet> font(new GlyphSet);
    Holder<ConfigDocument> document(new ConfigDocument);
    document->loadFromText(R"(<root><Vector id="charset">
        <Integer value="3"/><Glyph id="A" w="2" h="3" width="2"/></Vector></root>)");
    font->readDefinitions(*document);
    EXPECT_TRUE(font->glyphFor(u'A').defined);
    EXPECT_FALSE(font->glyphFor(0).defined);
    EXPECT_EQ(font->getLineHeight(), 3);
}

TEST(GlyphSet, InitReadsTheFontFileAndAMissingFileGivesAnEmptySet) {
    ScratchFolder folder;
    writeWholeFile(folder / "font.xml",
                   fonttest::fontFileText(R"(spacewidth="4")", {{"A", 0, 0, 3, 2, 3}}));
    Holder<MemoryBuffer32> image = fontImage();

    Holder<GlyphSet> font(new GlyphSet);
    font->init((folder / "font.xml").string(), false, 0x123456, image.get());
    EXPECT_TRUE(font->isLoaded());
    EXPECT_EQ(font->getImage(), image.get());
    EXPECT_EQ(font->textWidth(u"A A"), 3 + 4 + 3);

    Holder<GlyphSet> missing(new GlyphSet);
    missing->init((folder / "absent.xml").string(), false, 0, image.get());
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_EQ(missing->textWidth(u"A A"), 0);
    Canvas canvas(4, 2);
    missing->drawText(*canvas.painter, u"AA", 0, 0);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({"....", "...."})));
}

TEST(GlyphSet, ColourIsTheFontsOwnUnlessItDrawsThroughItsMask) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> plain = makeGlyphSet("", {}, image.get(), false, 0x112233);
    Holder<GlyphSet> masked = makeGlyphSet("", {}, image.get(), true, 0x112233);
    EXPECT_EQ(plain->getColor(Color(0xABCDEF)).value, 0x112233u);
    EXPECT_EQ(masked->getColor(Color(0xABCDEF)).value, 0xABCDEFu);
    EXPECT_EQ(plain->getMask(), nullptr);
    ASSERT_NE(masked->getMask(), nullptr);
    EXPECT_EQ(masked->getMask()->at(5, 0), 0x80);
}

// sidepad 1, toppad 1, charspacing 1, spacewidth 2; B is drawn one pixel right of the pen.
Holder<GlyphSet> drawingFont(MemoryBuffer32* image, bool useMask = false) {
    return makeGlyphSet(R"(sidepad="1" toppad="1" charspacing="1" spacewidth="2")",
                        {{"A", 0, 0, 3, 2, 3}, {"B", 3, 0, 2, 2, 2, 1}, {"C", 5, 0, 5, 2, 5}},
                        image, useMask);
}

TEST(GlyphSetDrawing, PlacesGlyphsAlongThePenAboveTheBaseY) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font = drawingFont(image.get());
    Canvas canvas(12, 3);
    // Pen at 0 + sidepad; A, then 1 spacing, a space of 2 + 1, B offset by 1; all one row up.
    font->drawText(*canvas.painter, u"A B", 0, 1);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({".rrr.....gg.", // glyphs start at y 0
                                                     ".rrr.....gg.", "............"})));
}

TEST(GlyphSetDrawing, CharactersWithoutGlyphAdvanceBySpacingOnly) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font = drawingFont(image.get());
    Canvas canvas(10, 2);
    font->drawText(*canvas.painter, u"AzA", 0, 1);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({".rrr..rrr.", ".rrr..rrr."})));
}

TEST(GlyphSetDrawing, TargetKeepsTheLargerAlpha) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font = drawingFont(image.get());
    // A half-transparent glyph pixel blends half its colour in and lifts the alpha to its own;
    // a more opaque target pixel keeps its alpha.
    Canvas canvas(3, 1);
    canvas.target->pixel(2, 0) = 0xF0000000;
    font->drawText(*canvas.painter, u"C", 0, 1);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({".be"}, {{'e', 0xF000007E}})));
}

TEST(GlyphSetDrawing, GlyphRectangleOutsideTheImageDrawsOnlyWhatIsInside) {
    // C claims 5 columns from x 5 of an 8-wide image: only 3 exist, and nothing past them is
    // read or drawn (the sanitizers watch the reads).
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font =
        makeGlyphSet("", {{"C", 5, 0, 5, 4, 5}, {"L", -2, 1, 3, 1, 3}}, image.get());
    Canvas canvas(8, 3);
    font->drawText(*canvas.painter, u"C", 0, 0);
    // L starts two columns left of the image: its one column inside lands two pixels right.
    font->drawText(*canvas.painter, u"L", 5, 2);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({"bbb.....", "bbb.....", ".......r"})));
}

TEST(GlyphSetDrawing, MaskedFontPaintsInThePaintersColour) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font = drawingFont(image.get(), true);
    Canvas canvas(6, 2);
    canvas.painter->setColor(Color(0x00FF00));
    font->drawText(*canvas.painter, u"AC", -1, 1);
    // A's opaque mask gives green; C's half mask half as much green, at half alpha.
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({"ggg.hh", "ggg.hh"}, {{'h', 0x80007E00}})));
}

TEST(GlyphSetDrawing, SpacesDrawNothingEvenWhenTheFontGivesASpaceGlyph) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font = makeGlyphSet(R"(spacewidth="1")", {{" ", 0, 0, 3, 2, 3}}, image.get());
    Canvas canvas(4, 2);
    font->drawText(*canvas.painter, u"  ", 0, 0);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({"....", "...."})));
    EXPECT_EQ(font->textWidth(u"  "), 2);
}

TEST(GlyphSet, DefaultCharacterSetIsLatin1SpaceFirst) {
    EXPECT_EQ(kDefaultCharacterSet.size(), 150u);
    EXPECT_EQ(kDefaultCharacterSet.front(), u' ');
    EXPECT_EQ(kDefaultCharacterSet.back(), char16_t{0xFF});
    EXPECT_NE(kDefaultCharacterSet.find(u'\''), std::u16string_view::npos);
    EXPECT_EQ(kDefaultCharacterSet.find(u'"'), std::u16string_view::npos);
}

} // namespace

namespace {

TEST(PainterText, DrawsInItsFontAndNothingWithoutOne) {
    Holder<MemoryBuffer32> image = fontImage();
    Holder<GlyphSet> font = drawingFont(image.get());
    Canvas canvas(10, 2);
    canvas.painter->drawText(u"AA", 0, 1); // no font yet
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({"..........", ".........."})));

    canvas.painter->setFont(font.get());
    EXPECT_EQ(font->refCount(), 2); // the painter keeps its font
    EXPECT_EQ(canvas.painter->getFont(), font.get());
    canvas.painter->drawText(u"AzA", 0, 1);
    EXPECT_TRUE(pixelsMatch(*canvas.target, picture({".rrr..rrr.", ".rrr..rrr."})));

    canvas.painter->setFont(font.get()); // the same font again keeps one reference
    EXPECT_EQ(font->refCount(), 2);
    canvas.painter->setFont(nullptr);
    EXPECT_EQ(font->refCount(), 1);
}

} // namespace
