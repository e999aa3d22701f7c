/*
 * Pins down how a text label turns a string into lines, places them, sizes itself and renders
 * them, by comparing the result with numbers worked out by hand. The layout tests use a font of
 * round widths and mostly read back lines, positions and bounds, while the rendering tests use a
 * one-glyph or two-glyph font and compare pixels. Text set on a label with a font is cut at its
 * breaks, then wrapped or truncated at the label's width, placed by the alignments and drawn into
 * an image. Order matters in the setup: fitting, alignment, colour and size are set before the
 * text whose layout they are to affect. The last part builds labels and tooltip labels from
 * definitions, with fonts looked up by resource name.
 */
#include "framework/widgets/text/Label.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/WidgetClasses.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fonttest::makeGlyphSet;
using fonttest::TestGlyph;
using Lines = std::vector<std::u16string>;

// The measuring font: every letter and the space 10 wide, the full stop 2, a side padding of
// 1, so a text of n letters is 2 + 10 n wide and "..." is 8. Lines are 12 high, with 2 more
// below a block.
Holder<GlyphSet> measuringFont() {
    // The last number of a glyph is the width it takes up in a line, here 10 for a letter drawn 8
    // wide; it is the one the expected text widths are built on.
    std::vector<TestGlyph> glyphs;
    for (char c = 'A'; c <= 'Z'; ++c) {
        glyphs.push_back({std::string(1, c), 0, 0, 8, 12, 10});
        glyphs.push_back({std::string(1, static_cast<char>(c - 'A' + 'a')), 0, 0, 8, 12, 10});
    }
    // Narrower than a letter, so that an ellipsis costs less than one: 3 x 2 plus the two side
    // paddings of 1 makes the 8 used in the truncation tests.
    glyphs.push_back({".", 0, 0, 2, 12, 2});
    return makeGlyphSet(R"(sidepad="1" spacewidth="10" lineheight="12" bottompad="2")", glyphs);
}

// A label of fixed size (no fitting) in the measuring font.
Holder<Label> fixedLabel(int width, int height, int wrap) {
    // This holder lets go of the font when the function returns, so the tests rely on the label
    // keeping its own hold on it.
    Holder<GlyphSet> font = measuringFont();
    Holder<Label> label(new Label(font.get(), 0, 0, width, height, wrap));
    // Must come before any text is set: a fitting label would take the size of its text and lose
    // the width that the wrapping and truncating tests depend on.
    label->setAutoFitSize(false);
    return label;
}

// Counts layouts by overriding the virtual layout() and passing the call on, so the label still
// behaves as usual. A call made while the Label base is being constructed would not reach this
// override and so is not counted.
class CountingLabel : public Label {
public:
    using Label::Label;
    void layout() override {
        ++layouts;
        Label::layout();
    }
    int layouts = 0;
};

// The text passed in holds a backslash and the letter n as two characters. The conversion happens
// when the text is set, so getText() gives back the real line break and not the string that was
// passed.
TEST(Label, BackslashNBecomesALineBreak) {
    Holder<Label> label = fixedLabel(200, 100, Label::kTextUnwrapped);
    label->setText(u"A\\nB");
    EXPECT_EQ(label->getText(), u"A\nB");
    EXPECT_EQ(label->getLines(), (Lines{u"A", u"B"}));
}

// The name becomes part of the test's name, so it has to be unique in its suite and made of
// letters and digits. The same holds for the other case structs.
struct SplitCase {
    const char* name;
    std::u16string text;
    Lines lines;
};

class LabelSplit : public testing::TestWithParam<SplitCase> {};

// No wrapping is set, so the line breaks in the text alone decide the lines.
TEST_P(LabelSplit, CutsAtEveryLineBreakKeepingEmptyLines) {
    Holder<Label> label = fixedLabel(200, 100, Label::kTextUnwrapped);
    label->setText(u"x"); // so that an empty text is a change
    label->setText(GetParam().text);
    EXPECT_EQ(label->getLines(), GetParam().lines);
    const int count = static_cast<int>(GetParam().lines.size());
    // The bottom padding is added once for the block and not per line: four lines give 4 x 12 + 2
    // = 50, and the empty text, which still counts as one line, gives 14.
    EXPECT_EQ(label->getTextBounds().h, 12 * count + 2);
}

// A text with n breaks gives n + 1 lines: the three breaks of "\nA\n\nB" make four, two of them
// empty. A break at the end therefore opens one more empty line.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelSplit,
    testing::Values(SplitCase{"OneLine", u"AB C", {u"AB C"}},
                    SplitCase{"TrailingBreak", u"AB\n", {u"AB", u""}},
                    SplitCase{"LeadingAndDoubleBreaks", u"\nA\n\nB", {u"", u"A", u"", u"B"}},
                    SplitCase{"Empty", u"", {u""}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// The label first shows "AB" so that there is an image to lose; clearing the text has to drop it,
// or the old letters would stay visible.
TEST(Label, EmptyTextHasPaddingWideBoundsAndNoImage) {
    Holder<GlyphSet> font = measuringFont();
    Holder<Label> label(new Label(font.get(), 0, 0, 50, 50, Label::kTextUnwrapped));
    label->setText(u"AB");
    ASSERT_NE(label->getImage(), nullptr);
    label->setText(u"");
    // The two side paddings of 1 make the width of 2, and one empty line with the bottom padding
    // makes 12 + 2 = 14. The fitted label is one wider than these bounds, hence 3, but exactly as
    // high.
    EXPECT_EQ(label->getTextBounds(), (Rect{0, 0, 2, 14}));
    EXPECT_EQ(label->getImage(), nullptr);
    // Fitted to the empty text.
    EXPECT_EQ(label->getWidth(), 3);
    EXPECT_EQ(label->getHeight(), 14);
}

// The counterpart of the fitted case: with fitting off, clearing the text must not shrink the box
// to 3 x 14, because the box is also the wrapping width of whatever text comes next.
TEST(Label, FixedSizeLabelKeepsItsBoxWhenItsTextIsCleared) {
    Holder<Label> label = fixedLabel(52, 40, Label::kTextWordWrapped);
    label->setText(u"AB");
    label->setText(u"");
    EXPECT_EQ(label->getImage(), nullptr);
    EXPECT_EQ(label->getWidth(), 52);
    EXPECT_EQ(label->getHeight(), 40);
    // So the next text still wraps at the label's width.
    label->setText(u"AB CD EF");
    // "AB CD" is 2 + 50 = 52 wide and just fits; the space after it is dropped at the break.
    EXPECT_EQ(label->getLines(), (Lines{u"AB CD", u"EF"}));
}

// Shared by the truncating and the word wrapping suites; width is the label's width in pixels, and
// the height is 100 in both.
struct WrapCase {
    const char* name;
    int width;
    std::u16string text;
    Lines lines;
};

class LabelTruncate : public testing::TestWithParam<WrapCase> {};

TEST_P(LabelTruncate, EndsOverlongLinesInAnEllipsisInsideTheLabel) {
    Holder<Label> label = fixedLabel(GetParam().width, 100, Label::kTextTruncated);
    label->setText(GetParam().text);
    EXPECT_EQ(label->getLines(), GetParam().lines);
    // Whatever is kept before the ellipsis fits with it inside the label.
    for (const std::u16string& line : label->getLines()) {
        // A bare "..." is left out of the check, since it is shown even in a label too narrow for
        // it, as in the case of width 5.
        if (line.size() > 3 && line.ends_with(u"...")) {
            const std::u16string kept = line.substr(0, line.size() - 3);
            // The comparison is strict: the kept text and the ellipsis must stay below the width,
            // not just reach it. Both widths include the side paddings, so these count twice:
            // "AB..." is 22 + 8 = 30.
            EXPECT_LT(label->getFont()->textWidth(kept) + 8, GetParam().width)
                << "line " << kept.size();
        }
    }
}

// A whole line may be exactly as wide as the label, but a cut one must be narrower. At 51, "ABCDE"
// (52) is too wide and "ABCD" with the ellipsis takes 42 + 8 = 50, so four letters stay. In the
// last case "AB" (22) is left alone, while "ABCD" (42) exceeds 40 and is cut.
INSTANTIATE_TEST_SUITE_P(
    Widths, LabelTruncate,
    testing::Values(
        // "ABCDE" is 52 wide.
        WrapCase{"FitsExactly", 52, u"ABCDE", {u"ABCDE"}},
        WrapCase{"OnePixelShort", 51, u"ABCDE", {u"ABCD..."}},
        // 3 letters and the ellipsis reach 40 (2 + 30 + 8): two are kept.
        WrapCase{"KeepsOneFewerThanReachTheWidth", 40, u"ABCDE", {u"AB..."}},
        // Already the empty text (2) and the ellipsis (8) reach 10.
        WrapCase{"EllipsisAlone", 10, u"ABCDE", {u"..."}},
        WrapCase{"NarrowerThanTheEllipsis", 5, u"ABCDE", {u"..."}},
        WrapCase{"EachLineOnItsOwn", 40, u"ABCDE\nAB\nABCD", {u"AB...", u"AB", u"AB..."}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

class LabelWordWrap : public testing::TestWithParam<WrapCase> {};

// The space at which a line is broken belongs to neither line. Without a space to break at, the
// line is cut between characters, and it keeps at least one character even when that is too wide,
// so wrapping still moves forward at width 0.
TEST_P(LabelWordWrap, BreaksAtTheLastSpaceThatFits) {
    Holder<Label> label = fixedLabel(GetParam().width, 100, Label::kTextWordWrapped);
    label->setText(GetParam().text);
    EXPECT_EQ(label->getLines(), GetParam().lines);
}

// Traced for "ABC DEFGHIJ KL" at 52: "ABC D" fits but splits a word, so the break goes back to the
// space and leaves "ABC". The rest has no space within its first five characters, so it is cut
// after "DEFGH", and "IJ KL" (52) fits as the last line.
INSTANTIATE_TEST_SUITE_P(
    Widths, LabelWordWrap,
    testing::Values(
        // Five characters (52) fit on a line.
        WrapCase{"Fits", 52, u"AB CD", {u"AB CD"}},
        WrapCase{"TwoLines", 52, u"AB CD EFGH", {u"AB CD", u"EFGH"}},
        // Each later line is measured on what remains.
        WrapCase{"LineByLine", 52, u"A BC DE F GHI J", {u"A BC", u"DE F", u"GHI J"}},
        WrapCase{
            "EachPieceOnItsOwn", 52, u"AB CD EF\nGH IJ KL", {u"AB CD", u"EF", u"GH IJ", u"KL"}},
        // A word wider than the label is broken where it stops fitting.
        WrapCase{"LongWordIsBroken", 52, u"ABC DEFGHIJ KL", {u"ABC", u"DEFGH", u"IJ KL"}},
        WrapCase{"NoSpaceAtAll", 32, u"ABCDEFG", {u"ABC", u"DEF", u"G"}},
        WrapCase{"CharactersWiderThanTheLabel", 5, u"AB C", {u"A", u"B", u"C"}},
        WrapCase{"NoWidth", 0, u"AB", {u"A", u"B"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// Placing: lines of "ABCD" (42 wide) and "ABCDEFGHIJ" (102 wide) in a 120 x 100 label.
struct PlaceCase {
    const char* name;
    bool autoFit;
    // 0, 1 and 2 stand for top, middle and bottom here, and for left, centre and right in alignH.
    int alignV;
    int alignH;
    // Where each line starts inside the label, in line order; the bounds below enclose the whole
    // block, including the bottom padding.
    std::vector<PointF> positions;
    Rect bounds;
};

class LabelPlacing : public testing::TestWithParam<PlaceCase> {};

TEST_P(LabelPlacing, AlignsLinesInTheLabelOrToEachOther) {
    Holder<GlyphSet> font = measuringFont();
    Holder<Label> label(new Label(font.get(), 0, 0, 120, 100, Label::kTextUnwrapped));
    label->setAutoFitSize(GetParam().autoFit);
    label->setAlignV(GetParam().alignV);
    label->setAlignH(GetParam().alignH);
    // Setting an alignment can refit a fitting label, so the size is put back before the text is
    // laid out. FittedBottom needs the height of 100 to arrive at 76.
    label->setSize(120, 100);
    label->setText(u"ABCD\nABCDEFGHIJ");
    EXPECT_EQ(label->getLinePositions(), GetParam().positions);
    EXPECT_EQ(label->getTextBounds(), GetParam().bounds);
}

// Vertically the two lines count as 24, without the bottom padding: the bottom case starts at 100
// - 24 = 76, the middle one at 76 / 2 = 38. Horizontally the right case gives 120 - 42 = 78 and
// 120 - 102 = 18, the centre one half of each. When fitted, the widest line replaces the label's
// width: (102 - 42) / 2 = 30. The bounds then lie around x = 0, half to its left (-51) when
// centred and wholly to its left (-102) when right-aligned.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelPlacing,
    testing::Values(PlaceCase{"TopLeft", false, 0, 0, {{0, 0}, {0, 12}}, {0, 0, 102, 26}},
                    PlaceCase{"BottomRight", false, 2, 2, {{78, 76}, {18, 88}}, {18, 76, 102, 26}},
                    PlaceCase{"Middle", false, 1, 1, {{39, 38}, {9, 50}}, {9, 38, 102, 26}},
                    // Fitted lines align to each other: the widest starts at 0.
                    PlaceCase{"FittedCentre", true, 0, 1, {{30, 0}, {0, 12}}, {-51, 0, 102, 26}},
                    PlaceCase{"FittedRight", true, 0, 2, {{60, 0}, {0, 12}}, {-102, 0, 102, 26}},
                    // A fitted label still places its lines in its height.
                    PlaceCase{"FittedBottom", true, 2, 0, {{0, 76}, {0, 88}}, {0, 76, 102, 26}},
                    PlaceCase{"FittedMiddle", true, 1, 1, {{30, 38}, {0, 50}}, {-51, 38, 102, 26}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// The odd height makes the kind of rounding visible, as rounding down would give -7. The start is
// negative because the text is higher than the label and sticks out at the top and the bottom.
TEST(Label, MiddleOfALabelLowerThanItsTextRoundsTowardZero) {
    Holder<Label> label = fixedLabel(120, 11, Label::kTextUnwrapped);
    label->setAlignV(Label::kAlignMiddle);
    label->setText(u"A\nB");
    // (11 - 24) / 2 is -6.5, cut to -6.
    EXPECT_EQ(label->getLinePositions().front().y, -6.0f);
}

TEST(Label, FitsItsSizeToTheText) {
    Holder<GlyphSet> font = measuringFont();
    Holder<Label> label(new Label(font.get(), 0, 0, 0, 0, Label::kTextUnwrapped));
    label->setText(u"AB\nABCD");
    // The label is one pixel wider than its text, but the image below is not: it has the 42 of
    // "ABCD". The height is 2 x 12 + 2 = 26 for both.
    EXPECT_EQ(label->getWidth(), 42 + 1);
    EXPECT_EQ(label->getHeight(), 26);
    ASSERT_NE(label->getImage(), nullptr);
    EXPECT_EQ(label->getImage()->getWidth(), 42);
    EXPECT_EQ(label->getImage()->getHeight(), 26);
}

// Each alignment leaves alone the side along which it places the text, since that side gives the
// room to align in, and fits the other one to the text.
TEST(Label, VerticalAlignmentRefitsTheWidthAndHorizontalTheHeight) {
    Holder<GlyphSet> font = measuringFont();
    Holder<Label> label(new Label(font.get(), 0, 0, 0, 0, Label::kTextUnwrapped));
    label->setText(u"ABCD");
    label->setSize(500, 500);
    label->setAlignV(Label::kAlignBottom);
    EXPECT_EQ(label->getWidth(), 43);
    EXPECT_EQ(label->getHeight(), 500);
    // The width was just refitted to 43, so the size is set again to show which side the
    // horizontal alignment changes.
    label->setSize(500, 500);
    label->setAlignH(Label::kAlignCenter);
    EXPECT_EQ(label->getWidth(), 500);
    EXPECT_EQ(label->getHeight(), 14);
}

// Setting an equal text must not lay out again, so two calls with "AB" count as one.
TEST(Label, LaysOutOnlyWhenSomethingChanges) {
    Holder<GlyphSet> font = measuringFont();
    Holder<CountingLabel> label(new CountingLabel(font.get(), 0, 0, 0, 0, 0));
    label->setText(u"AB");
    label->setText(u"AB");
    EXPECT_EQ(label->layouts, 1);
    // A new font is used from the next layout on.
    Holder<GlyphSet> other = measuringFont();
    label->setFont(other.get());
    EXPECT_EQ(label->layouts, 1);
    label->setTextWrapStyle(Label::kTextTruncated);
    EXPECT_EQ(label->layouts, 2);
    // With fitting off, the alignment and wrap style setters run no layout of their own, so the
    // count stays at 2. Code that wants them to affect a fixed-size label sets them before the
    // text.
    label->setAutoFitSize(false);
    label->setAlignH(Label::kAlignRight);
    label->setTextWrapStyle(Label::kTextUnwrapped);
    EXPECT_EQ(label->layouts, 2);
}

// Without a font there are no lines at all, not even the single empty line that an empty text has
// with one.
TEST(Label, WithoutFontShowsNothingAndDoesNotFail) {
    Holder<Label> label(new Label(nullptr, 0, 0, 40, 20, Label::kTextWordWrapped));
    label->setText(u"AB CD EF");
    EXPECT_TRUE(label->getLines().empty());
    EXPECT_EQ(label->getImage(), nullptr);
    Holder<MemoryBuffer32> screen = pixeltest::filledImage(4, 4, 0xFF000000);
    Holder<Painter> painter(screen->createPainter());
    label->draw(*painter);
    // Drawing must leave all 16 pixels of the black canvas as they were.
    EXPECT_EQ(pixeltest::pixelsOf(*screen), std::vector<std::uint32_t>(16, 0xFF000000));
}

// Rendering: the 'I' glyph is one opaque white column 2 high, 2 wide with its spacing.
Holder<MemoryBuffer32> whiteColumn() {
    return pixeltest::filledImage(1, 2, 0xFFFFFFFF);
}

TEST(LabelRendering, DrawsTheTextOntoAClearCanvasOfTheFontsColour) {
    Holder<MemoryBuffer32> glyphs = whiteColumn();
    Holder<GlyphSet> font = makeGlyphSet("", {{"I", 0, 0, 1, 2, 2}}, glyphs.get(), false, 0x123456);
    Holder<Label> label(new Label(font.get(), 0, 0, 0, 0, Label::kTextUnwrapped));
    // Set to a colour unlike the font's, so that any red in the result would show that the label's
    // colour was used by mistake.
    label->setColor(0xFF0000); // a plain font keeps its own colour
    label->setText(u"II");
    ASSERT_TRUE(isKindOf<MemoryBuffer32>(label->getImage()));
    const auto& image = *static_cast<MemoryBuffer32*>(label->getImage());
    // White blended in at 254 lands on 253; the rest stays transparent.
    const std::uint32_t ink = 0xFFFDFDFD;
    // Transparent pixels still carry the font's colour with an alpha of 0, so comparing alpha
    // alone would miss a canvas cleared to another colour. The image is 4 x 2: two letters, each
    // an ink column followed by a clear one.
    const std::uint32_t clear = 0x00123456;
    EXPECT_TRUE(pixeltest::pixelsMatch(image, {ink, clear, ink, clear, ink, clear, ink, clear}));
    EXPECT_TRUE(image.isChanged());
    EXPECT_TRUE(label->isDirty());
}

// The flag set to true in makeGlyphSet makes the font a masked one. The label's red then replaces
// the font's colour in both places, in the ink and in the transparent pixels around it.
TEST(LabelRendering, MaskedFontDrawsInTheLabelsColour) {
    Holder<MemoryBuffer32> glyphs = whiteColumn();
    Holder<GlyphSet> font = makeGlyphSet("", {{"I", 0, 0, 1, 2, 2}}, glyphs.get(), true, 0x123456);
    Holder<Label> label(new Label(font.get(), 0, 0, 0, 0, Label::kTextUnwrapped));
    label->setColor(0xFF0000);
    label->setText(u"I");
    const auto& image = *static_cast<MemoryBuffer32*>(label->getImage());
    EXPECT_TRUE(pixeltest::pixelsMatch(image, {0xFFFF0000, 0x00FF0000, 0xFFFF0000, 0x00FF0000}));
}

TEST(LabelRendering, ReusesItsImageWhileTheSizeStays) {
    Holder<MemoryBuffer32> glyphs = whiteColumn();
    // J is the top half of I; the lines are I's height, the last glyph read.
    Holder<GlyphSet> font =
        makeGlyphSet("", {{"J", 0, 0, 1, 1, 2}, {"I", 0, 0, 1, 2, 2}}, glyphs.get());
    Holder<Label> label(new Label(font.get(), 0, 0, 0, 0, Label::kTextUnwrapped));
    label->setText(u"II");
    // Kept as a bare pointer to compare identities: "II" and "JI" are both 2 + 2 = 4 wide and 2
    // high, so the second text can go into the same image.
    PixelBuffer* first = label->getImage();
    Holder<Painter> painter(pixeltest::filledImage(4, 4, 0)->createPainter());
    // Drawing clears the dirty flag, so that finding it set afterwards can be put down to the new
    // text.
    label->draw(*painter);
    ASSERT_FALSE(label->isDirty());
    label->setText(u"JI");
    EXPECT_EQ(label->getImage(), first);
    // Same image, other pixels: the label still tells its owner to repaint.
    EXPECT_TRUE(label->isDirty());
    // Cleared before the new text: J leaves the lower pixel of its column transparent.
    EXPECT_EQ(static_cast<MemoryBuffer32*>(first)->pixel(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(static_cast<MemoryBuffer32*>(first)->pixel(0, 1) >> 24, 0u);
    EXPECT_EQ(static_cast<MemoryBuffer32*>(first)->pixel(2, 1) >> 24, 0xFFu);
}

// The label stands at (5, 5), but the image has its own coordinates from (0, 0), so the position
// must not shift the glyph.
TEST(LabelRendering, FixedSizeLabelRendersIntoItsWholeBox) {
    Holder<MemoryBuffer32> glyphs = whiteColumn();
    Holder<GlyphSet> font = makeGlyphSet("", {{"I", 0, 0, 1, 2, 2}}, glyphs.get());
    Holder<Label> label(new Label(font.get(), 5, 5, 6, 4, Label::kTextUnwrapped));
    label->setAutoFitSize(false);
    label->setAlignH(Label::kAlignRight);
    label->setAlignV(Label::kAlignBottom);
    label->setText(u"I");
    const auto& image = *static_cast<MemoryBuffer32*>(label->getImage());
    // These stop the test on a wrong size, before the loop reads pixels that would not be there.
    ASSERT_EQ(image.getWidth(), 6);
    ASSERT_EQ(image.getHeight(), 4);
    // The glyph sits at the bottom right: column 4 of rows 2 and 3.
    for (int y = 0; y < 4; ++y) {
        // Right alignment counts the glyph's spacing: it takes up 2, so it starts at 6 - 2 = 4 and
        // leaves column 5 clear. Downwards it starts at 4 - 2 = 2.
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(image.pixel(x, y) >> 24, (x == 4 && y >= 2) ? 0xFFu : 0u) << x << ", " << y;
        }
    }
}

// Labels made from definitions, their fonts named by resource.
class LabelDefinition : public testing::Test {
protected:
    // Runs before each test of the fixture, so definitions can name the font as "small" in section
    // "fonts".
    void SetUp() override {
        font = measuringFont();
        resources.add("small", "fonts", font.get());
    }

    // Builds the widget from the definition text and returns it by its id, so every element passed
    // in has to carry id="l".
    template <typename T = Label>
    Holder<T> make(const std::string& element) {
        return widgettest::makeFromText<T>(element, "l");
    }

    // Not used by name in the tests; it is held for as long as the fixture lives, and as the first
    // member it is destroyed last.
    widgettest::WidgetRegistry registry;

    widgettest::ResourceScope resources;
    Holder<GlyphSet> font;
};

// In the raw string the break is again a backslash and an n, so definitions get the same
// conversion as setText(). With no wrap style given the label fits itself: 2 + 20 for "AB" plus 1
// is 23.
TEST_F(LabelDefinition, ReadsFontAlignmentAndText) {
    Holder<Label> label = make(R"(<Label id="l" font="small" section="fonts" alignv="bottom"
        alignh="right" buffer="false" text="AB\nC"/>)");
    EXPECT_EQ(label->getFont(), font.get());
    EXPECT_EQ(label->getAlignV(), Label::kAlignBottom);
    EXPECT_EQ(label->getAlignH(), Label::kAlignRight);
    EXPECT_EQ(label->getText(), u"AB\nC");
    EXPECT_TRUE(label->isAutoFitSize());
    EXPECT_EQ(label->getWidth(), 23);
}

// Wrapping needs a width that stays put, so naming a wrap style turns fitting off by itself; an
// explicit autofitsize still wins. The fitted label ends up as wide as its truncated text plus 1,
// not at the 52 it was given.
TEST_F(LabelDefinition, WrappingTurnsFittingOffUnlessAskedFor) {
    Holder<Label> wrapped =
        make(R"(<Label id="l" font="small" section="fonts" width="52" wrapstyle="wordwrap"
            text="AB CD EF"/>)");
    EXPECT_FALSE(wrapped->isAutoFitSize());
    EXPECT_EQ(wrapped->getTextWrapStyle(), Label::kTextWordWrapped);
    EXPECT_EQ(wrapped->getLines(), (Lines{u"AB CD", u"EF"}));
    EXPECT_EQ(wrapped->getWidth(), 52);

    Holder<Label> fitted =
        make(R"(<Label id="l" font="small" section="fonts" width="52" wrapstyle="truncate"
            autofitsize="true" text="ABCDEFG"/>)");
    EXPECT_TRUE(fitted->isAutoFitSize());
    EXPECT_EQ(fitted->getTextWrapStyle(), Label::kTextTruncated);
    EXPECT_EQ(fitted->getWidth(), fitted->getTextBounds().w + 1);
    EXPECT_EQ(fitted->getHeight(), fitted->getTextBounds().h);
}

// The words must match exactly, including upper and lower case. A wrap style that is not
// recognised also leaves fitting on, as if none had been given.
TEST_F(LabelDefinition, UnknownWordsChangeNothing) {
    Holder<Label> label = make(R"(<Label id="l" wrapstyle="Wordwrap" alignv="middle"
        alignh="centre"/>)");
    EXPECT_EQ(label->getTextWrapStyle(), Label::kTextUnwrapped);
    EXPECT_TRUE(label->isAutoFitSize());
    EXPECT_EQ(label->getAlignV(), Label::kAlignTop);
    EXPECT_EQ(label->getAlignH(), Label::kAlignLeft);
}

struct TextSourceCase {
    const char* name;
    const char* element;
    std::u16string text;
};

// The base fixture is already a test class, so the parameter comes in through the bare interface;
// TestWithParam would add a second testing::Test base.
class LabelTextSource : public LabelDefinition,
                        public testing::WithParamInterface<TextSourceCase> {};

TEST_P(LabelTextSource, TextThenValueThenTextId) {
    // Has to be stored before the label is made, because the text id is looked up while the
    // definition is read.
    PropertyStore::getText("HELLO") = u"Hello";
    EXPECT_EQ(make(GetParam().element)->getText(), GetParam().text);
}

// The first source present wins, and the body of an element also goes before a text id. A text id
// that is not known gives an empty text rather than the id itself.
INSTANTIATE_TEST_SUITE_P(
    Sources, LabelTextSource,
    testing::Values(
        TextSourceCase{"Text", R"(<Label id="l" text="A" value="B" textid="HELLO"/>)", u"A"},
        TextSourceCase{"Value", R"(<Label id="l" value="B" textid="HELLO"/>)", u"B"},
        TextSourceCase{"ElementText", R"(<Label id="l" textid="HELLO">Body</Label>)", u"Body"},
        TextSourceCase{"TextId", R"(<Label id="l" textid="HELLO"/>)", u"Hello"},
        TextSourceCase{"UnknownTextId", R"(<Label id="l" textid="NO_SUCH"/>)", u""}),
    [](const testing::TestParamInfo<TextSourceCase>& info) { return info.param.name; });

TEST_F(LabelDefinition, FontStillLoadingIsPickedUpWhenItIsThere) {
    Holder<GlyphSet> later = measuringFont();
    // The last argument registers the font as known but not loaded yet; load() below makes it
    // available.
    resources.add("late", "fonts", later.get(), false);
    Holder<Label> label = make(R"(<Label id="l" font="late" section="fonts" text="ABC"/>)");
    EXPECT_EQ(label->getFont(), nullptr);
    EXPECT_EQ(label->getText(), u"ABC");
    Holder<Painter> painter(pixeltest::filledImage(4, 4, 0)->createPainter());
    // Drawing before the font is there must do no harm and leave the text in place for later.
    label->draw(*painter);
    EXPECT_EQ(label->getImage(), nullptr);

    resources.load("late", "fonts");
    // Drawing itself looks for the font again and lays out the waiting text, with no setter
    // called: "ABC" gives 2 + 30 + 1 = 33.
    label->draw(*painter);
    EXPECT_EQ(label->getFont(), later.get());
    EXPECT_EQ(label->getLines(), (Lines{u"ABC"}));
    EXPECT_EQ(label->getWidth(), 33);
    EXPECT_NE(label->getImage(), nullptr);
}

// Colours are read both as "#" with hexadecimal digits and as plain decimal numbers. The tooltip
// given to this label becomes its text, and it reports no tooltip of its own.
TEST_F(LabelDefinition, ToolTipLabelReadsItsBoxAndShowsItsTooltip) {
    Holder<ToolTipLabel> tip = make<ToolTipLabel>(
        R"(<ToolTipLabel id="l" font="small" section="fonts" backgroundcolor="#00ff00"
            bordercolor="255" padding="2"/>)");
    EXPECT_EQ(tip->getBackgroundColor(), 0x00FF00);
    EXPECT_EQ(tip->getBorderColor(), 0xFF);
    EXPECT_EQ(tip->getPadding(), 2);
    tip->setTooltip(u"AB");
    EXPECT_EQ(tip->getText(), u"AB");
    EXPECT_EQ(tip->getTooltip(), nullptr);

    // With nothing but an id, the defaults apply.
    Holder<ToolTipLabel> plain = make<ToolTipLabel>(R"(<ToolTipLabel id="l"/>)");
    EXPECT_EQ(plain->getBackgroundColor(), 0xFFFFE1);
    EXPECT_EQ(plain->getBorderColor(), 0);
    EXPECT_EQ(plain->getPadding(), 3);
}

TEST_F(LabelDefinition, ToolTipBoxSurroundsTheLabelAtThePaintersOrigin) {
    Holder<ToolTipLabel> tip = make<ToolTipLabel>(
        R"(<ToolTipLabel id="l" bordercolor="#0000ff" backgroundcolor="#00ff00" padding="2"/>)");
    // No font is named, so the box alone is drawn and the pixels depend on just the size, the
    // padding and the origin.
    tip->setSize(3, 1);
    Holder<MemoryBuffer32> screen = pixeltest::filledImage(9, 7, 0xFF000000);
    Holder<Painter> painter(screen->createPainter());
    // The origin is the label's own corner, and the box starts a padding before it: (2 - 2, 3 - 2)
    // = (0, 1). The outline lies within the padding, so of the 2 pixels one is border and one
    // background.
    painter->setOrigin(2, 3);
    painter->setColor(Color(0x123456));
    tip->draw(*painter);
    const std::uint32_t k = 0xFF000000, b = 0xFF0000FF, g = 0xFF00FF00;
    // A 7 x 5 outline from (0, 1), filled inside: the 3 x 1 label with 2 pixels all round.
    EXPECT_TRUE(pixeltest::pixelsMatch(*screen, {k, k, k, k, k, k, k, k, k, //
                                                 b, b, b, b, b, b, b, k, k, //
                                                 b, g, g, g, g, g, b, k, k, //
                                                 b, g, g, g, g, g, b, k, k, //
                                                 b, g, g, g, g, g, b, k, k, //
                                                 b, b, b, b, b, b, b, k, k, //
                                                 k, k, k, k, k, k, k, k, k}));
    // The colour set before drawing must be back afterwards, although the box was drawn in two
    // others.
    EXPECT_EQ(painter->getColor().value, 0x123456u);
}

TEST_F(LabelDefinition, ToolTipBoxIsDrawnAtTheLabelsAlpha) {
    Holder<ToolTipLabel> tip = make<ToolTipLabel>(
        R"(<ToolTipLabel id="l" bordercolor="#0000ff" backgroundcolor="#00ff00" padding="1"/>)");
    tip->setSize(1, 1);
    tip->setAlpha(128);
    Holder<MemoryBuffer32> screen = pixeltest::filledImage(3, 3, 0xFF000000);
    Holder<Painter> painter(screen->createPainter());
    // With a padding of 1 the box starts at (0, 0) and covers the whole 3 x 3 canvas, leaving one
    // pixel of background in the middle.
    painter->setOrigin(1, 1);
    tip->draw(*painter);
    // Half way from black: 0 + floor(255 * 128 / 256) = 127.
    const std::uint32_t b = 0xFF00007F, g = 0xFF007F00;
    // The border pixels hold no green, so the background is not painted beneath the outline; at
    // half alpha it would show through.
    EXPECT_TRUE(pixeltest::pixelsMatch(*screen, {b, b, b, //
                                                 b, g, b, //
                                                 b, b, b}));
    EXPECT_EQ(painter->getAlpha(), 255) << "the painter's own alpha is given back";
}

} // namespace
