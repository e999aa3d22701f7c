/*
 * Checks how a push button with a text caption sizes itself, colours its caption and draws its box
 * or picture. The fixture registers a one-glyph font, and the tests build their buttons from
 * definition text that names resources by id and section, so a resource has to be registered
 * before the button that uses it. State then reaches the button either through setters or through
 * pointer events. Results are read back from the label's colour and rendered pixel, or from a
 * small in-memory screen that the button is drawn on.
 */
#include "framework/widgets/controls/TextButton.h"

#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/text/Label.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pixeltest::filledImage;

// Text buttons labelled "I" in a font drawn through its mask, so the label's pixels take the
// label's colour.
class TextButtonTest : public testing::Test {
protected:
    TextButtonTest() {
        // The glyph fills its whole 1 x 2 image with solid white, so the pixel at (0, 0) that
        // inkOf reads is ink and not background.
        Holder<MemoryBuffer32> glyphs = filledImage(1, 2, 0xFFFFFFFF);
        resources.add("font", "fonts",
                      fonttest::makeGlyphSet("", {{"I", 0, 0, 1, 2, 2}}, glyphs.get(), true).get());
    }

    // The button covers x 1 to 6 and y 1 to 5. Pointer positions and expected pixels in the tests
    // depend on that, so changing the geometry here means changing them too. Without the label the
    // definition has no child, and getLabel() gives null.
    Holder<TextButton> make(const std::string& attributes, bool withLabel = true) {
        const std::string label =
            withLabel ? R"(<Label id="label" font="font" section="fonts" text="I"/>)" : "";
        return widgettest::makeFromText<TextButton>(
            R"(<TextButton id="t" x="1" y="1" width="6" height="5" )" + attributes + ">" + label +
                "</TextButton>",
            "t");
    }

    // The colour the label's text is drawn in now.
    static int inkOf(const Label& label) {
        // The cast is unchecked: the label must already have an image, and that image must be a
        // MemoryBuffer32. Masking off the alpha byte lets the result be compared directly with
        // 0xRRGGBB values.
        const auto* image = static_cast<const MemoryBuffer32*>(label.getImage());
        return static_cast<int>(image->pixel(0, 0) & 0xFFFFFF);
    }

    // Members are destroyed in reverse order, so the registry goes before the resources. Buttons
    // held by a test body are gone before either.
    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
};

TEST_F(TextButtonTest, TheLabelIsCentredOnAOneFrameButton) {
    Holder<TextButton> button = make(R"(textcolor="#123456")");
    EXPECT_EQ(button->getWidth(), 6);
    EXPECT_EQ(button->getHeight(), 5);
    EXPECT_EQ(button->getFrameCount(), 1);
    Label* label = button->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), button.get());
    EXPECT_EQ(label->getAnchorType(), Sprite::kCenter);
    // Half of 6 x 5 in whole pixels: 6 / 2 = 3 and 5 / 2 = 2, relative to the button and not to
    // its position at (1, 1).
    EXPECT_EQ(label->getX(), 3);
    EXPECT_EQ(label->getY(), 2);
    EXPECT_EQ(label->getAlignH(), Label::kAlignCenter);
    EXPECT_EQ(label->getAlignV(), Label::kAlignMiddle);
    EXPECT_EQ(inkOf(*label), 0x123456);
}

struct ColourCase {
    int textColour;
    int state;
    bool enabled;
    int labelColour;
};

TEST_F(TextButtonTest, TheLabelIsTintedByState) {
    const ColourCase cases[] = {
        // Bright text colours get light tints, dark ones dark tints.
        {0xFFFFFF, Button::kNormal, true, 0xFFFFFF},
        {0xFFFFFF, Button::kOver, true, 0x88FFFF},
        {0xFFFFFF, Button::kPressed, true, 0x44AAAA},
        {0x000080, Button::kNormal, true, 0x000080},
        {0x000080, Button::kOver, true, 0x008888},
        {0x000080, Button::kPressed, true, 0x004444},
        // 0x80 + 0x80 + 0x80 = 384 is not yet bright; 0x81 more is.
        {0x808080, Button::kOver, true, 0x008888},
        {0x808081, Button::kOver, true, 0x88FFFF},
        {0xFFFFFF, Button::kNormal, false, 0x888888},
        {0xFFFFFF, Button::kPressed, false, 0x888888},
    };
    for (const ColourCase& test : cases) {
        // A new button for each case keeps the state and enabled flag of one row from leaking into
        // the next.
        Holder<TextButton> button = make("");
        button->setTextColor(test.textColour);
        button->setState(test.state);
        // Disabling comes after the state is set, so the last two rows show that the disabled grey
        // wins over both the normal and the pressed tint.
        button->setButtonEnabled(test.enabled);
        Label& label = *button->getLabel();
        EXPECT_EQ(label.getColor(), test.labelColour) << std::hex << test.textColour;
        EXPECT_EQ(inkOf(label), test.labelColour) << "the text is drawn again in the new colour";
    }
}

TEST_F(TextButtonTest, ThePointerTintsTheLabel) {
    Holder<TextButton> button = make(R"(textcolor="#FFFFFF")");
    button->mouseMove(2, 2, 0);
    EXPECT_EQ(button->getLabel()->getColor(), 0x88FFFF);
    button->leftDown(2, 2, 1, false);
    EXPECT_EQ(button->getLabel()->getColor(), 0x44AAAA);
    button->leftUp(2, 2, 0);
    // The pointer is still at (2, 2), yet the release leads back to the untinted colour, not to
    // the over tint 0x88FFFF.
    EXPECT_EQ(button->getLabel()->getColor(), 0xFFFFFF);
}

TEST_F(TextButtonTest, TheBoxIsTwoLinesThatContrast) {
    constexpr std::uint32_t kScreen = 0xFF102030;
    const struct {
        const char* colour;
        std::uint32_t outer;
        std::uint32_t inner;
    } cases[] = {{"#FFFFFF", 0xFFFFFFFF, 0xFF000000}, {"0", 0xFF000000, 0xFFFFFFFF}};
    for (const auto& test : cases) {
        Holder<TextButton> button = make(std::string("color=\"") + test.colour + "\"");
        // One pixel larger than the button on every side, so a line drawn outside its bounds would
        // show up as a changed border pixel.
        Holder<MemoryBuffer32> screen = filledImage(8, 7, kScreen);
        Holder<Painter> painter(screen->createPainter());
        // Differs from both line colours, so a colour left behind by the box drawing can't pass
        // for the restored one.
        painter->setColor(Color(0x00ABCDEF));
        button->draw(*painter);
        const std::uint32_t o = test.outer;
        const std::uint32_t i = test.inner;
        const std::uint32_t s = kScreen;
        // The two pixels in the middle keep the screen's colour: the box is outlined, not filled,
        // and drawing the button alone doesn't draw its label's text.
        EXPECT_TRUE(pixeltest::pixelsMatch(*screen,
                                           {
                                               s, s, s, s, s, s, s, s, //
                                               s, o, o, o, o, o, o, s, //
                                               s, o, i, i, i, i, o, s, //
                                               s, o, i, s, s, i, o, s, //
                                               s, o, i, i, i, i, o, s, //
                                               s, o, o, o, o, o, o, s, //
                                               s, s, s, s, s, s, s, s, //
                                           }))
            << test.colour;
        EXPECT_EQ(painter->getColor().value, 0x00ABCDEFu) << "the painter's colour is put back";
        EXPECT_FALSE(button->isDirty());
    }

    Holder<TextButton> plain = make(R"(drawbox="false")");
    Holder<MemoryBuffer32> screen = filledImage(8, 7, kScreen);
    Holder<Painter> painter(screen->createPainter());
    plain->draw(*painter);
    // 56 is the full 8 x 7 screen: with the box off and no picture, nothing at all is drawn.
    EXPECT_TRUE(pixeltest::pixelsMatch(*screen, std::vector<std::uint32_t>(56, kScreen)));
}

// A blank button picture of four frames, each its own colour, under the caption.
TEST_F(TextButtonTest, APictureWithNoHeightShowsTheFrameOfTheStateUnderTheText) {
    constexpr std::uint32_t kFrames[] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    std::vector<std::uint32_t> strip;
    for (std::uint32_t frame : kFrames) {
        // Each frame is 4 x 2 pixels of one colour, and the four are stacked into a strip 4 wide
        // and 8 high.
        strip.insert(strip.end(), 4 * 2, frame);
    }
    resources.add("blank", "pictures", pixeltest::makeImage(4, 8, strip).get());
    Holder<TextButton> button = widgettest::makeFromText<TextButton>(
        R"(<TextButton id="t" image="blank" section="pictures" drawbox="false">)"
        R"(<Label id="label" font="font" section="fonts" text="I"/></TextButton>)",
        "t");
    EXPECT_TRUE(button->drawsPicture());
    EXPECT_EQ(button->getWidth(), 4);
    // A quarter of the strip, 8 / 4 = 2. Centring on the whole strip would instead put the caption
    // at y = 4.
    EXPECT_EQ(button->getHeight(), 2);
    EXPECT_EQ(button->getLabel()->getX(), 2) << "the caption is centred on one frame";
    EXPECT_EQ(button->getLabel()->getY(), 1);

    const struct {
        int state;
        bool enabled;
        std::uint32_t shown;
    } cases[] = {{Button::kNormal, true, kFrames[0]},
                 {Button::kOver, true, kFrames[1]},
                 {Button::kPressed, true, kFrames[2]},
                 {Button::kNormal, false, kFrames[3]}};
    for (const auto& test : cases) {
        // The same button serves all rows, so each one sets both the flag and the state. The last
        // row returns to normal but disabled, and must show the fourth frame rather than the
        // first.
        button->setButtonEnabled(test.enabled);
        button->setState(test.state);
        Holder<MemoryBuffer32> screen = filledImage(4, 2, 0xFF102030);
        Holder<Painter> painter(screen->createPainter());
        button->draw(*painter);
        EXPECT_TRUE(pixeltest::pixelsMatch(*screen, std::vector<std::uint32_t>(8, test.shown)))
            << "state " << test.state << (test.enabled ? "" : ", disabled");
    }

    // A height asked for keeps the picture out of sight, as for any text button.
    Holder<TextButton> sized = widgettest::makeFromText<TextButton>(
        R"(<TextButton id="t" image="blank" section="pictures" height="2" drawbox="false"/>)", "t");
    EXPECT_FALSE(sized->drawsPicture());
    Holder<MemoryBuffer32> screen = filledImage(4, 2, 0xFF102030);
    Holder<Painter> painter(screen->createPainter());
    sized->draw(*painter);
    EXPECT_TRUE(pixeltest::pixelsMatch(*screen, std::vector<std::uint32_t>(8, 0xFF102030)));
}

TEST_F(TextButtonTest, WithoutALabelTheColoursChangeNothing) {
    Holder<TextButton> button = make(R"(textcolor="#FFFFFF")", false);
    EXPECT_EQ(button->getLabel(), nullptr);
    // Each setter has to cope with a null label, while the button's own colour and frame still
    // change. The disabled frame is expected even though the state was set to over just before.
    button->setTextColor(0x000080);
    button->setState(Button::kOver);
    button->setButtonEnabled(false);
    EXPECT_EQ(button->getCurrentFrame(), Button::kDisabledFrame);
    EXPECT_EQ(button->getTextColor(), 0x000080);
}

} // namespace
