#include "game/jigsaw/dialogs/DialogPainterVantry.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/panels/Dialog.h"
#include "game/jigsaw/JigsawClasses.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;

// The parts in "images" order: corners 4 x 4, top and bottom 3 x 4, sides 4 x 3, centre 3 x 3,
// the top ornament 5 x 6 and the second ornament 4 x 2. Each part has a red value of its own
// (the ornaments are green and white) and is opaque, except the top-left corner's outer pixel
// (alpha 0x40, a rounded corner) and the second ornament (alpha 0x80 throughout).
struct PartImage {
    const char* name;
    int width;
    int height;
    std::uint32_t colour;
};
const PartImage kParts[] = {
    {"tl", 4, 4, 0xFF110000}, {"t", 3, 4, 0xFF220000},  {"tr", 4, 4, 0xFF330000},
    {"l", 4, 3, 0xFF440000},  {"c", 3, 3, 0xFF550000},  {"r", 4, 3, 0xFF660000},
    {"bl", 4, 4, 0xFF770000}, {"b", 3, 4, 0xFF880000},  {"br", 4, 4, 0xFF990000},
    {"o1", 5, 6, 0xFF00AA00}, {"o2", 4, 2, 0x80FFFFFF},
};

// A canvas of an odd size, 21 x 110, so the tiles do not fit: the top edge's fifth tile and the
// centre's last column run on under the right-hand parts, the last rows under the bottom.
constexpr int kWidth = 21;
constexpr int kHeight = 110;

class DialogPainterVantryTest : public testing::Test {
protected:
    void SetUp() override {
        registerJigsawClasses();
        for (const PartImage& part : kParts) {
            Holder<MemoryBuffer32> image = filledImage(part.width, part.height, part.colour);
            if (std::string(part.name) == "tl") {
                image->pixel(0, 0) = 0x40110000;
            }
            resources.add(part.name, "frame", image.get());
        }
    }

    // The painter of section "frame" with the first `count` part names.
    static std::string definition(int count) {
        std::string images;
        for (int i = 0; i < count; ++i) {
            images += std::string("<String value=\"") + kParts[i].name + "\"/>";
        }
        return "<DialogPainterVantry id=\"painter\" section=\"frame\"><Vector id=\"images\">" +
               images + "</Vector></DialogPainterVantry>";
    }

    Holder<MemoryBuffer32> paint(int count) {
        Holder<DialogPainterVantry> painter =
            widgettest::makeFromText<DialogPainterVantry>(definition(count), "painter");
        Holder<MemoryBuffer32> canvas = filledImage(kWidth, kHeight, 0xFFABCDEF);
        Holder<Painter> onCanvas(canvas->createPainter());
        painter->setChanged(true);
        painter->paint(*onCanvas);
        EXPECT_FALSE(painter->isChanged());
        return canvas;
    }

    // Which part shows at (x, y), by its red value; -1 for none of them.
    static int partAt(const MemoryBuffer32& canvas, int x, int y) {
        const int red = static_cast<int>((canvas.pixel(x, y) >> 16) & 0xFF);
        for (int part = 0; part < 9; ++part) {
            if (std::abs(red - static_cast<int>((kParts[part].colour >> 16) & 0xFF)) <= 2) {
                return part;
            }
        }
        return -1;
    }

    widgettest::WidgetRegistry registry;
    widgettest::ResourceScope resources;
};

TEST_F(DialogPainterVantryTest, TheFrameStartsBelowTheTopAndItsLastTilesRunUnderTheEdges) {
    Holder<MemoryBuffer32> canvas = paint(11);
    struct Probe {
        int x, y, part;
    };
    const Probe probes[] = {
        {1, 26, 0},   {4, 26, 1},   {16, 26, 1}, {17, 26, 2},  {20, 28, 2},  // top row
        {1, 29, 3},   {1, 105, 3},  {4, 29, 4},  {16, 50, 4},  {17, 50, 5},  // sides, centre
        {10, 105, 4}, {10, 106, 7}, {1, 106, 6}, {16, 109, 7}, {17, 109, 8}, // bottom row
        {20, 106, 8}, {20, 105, 5},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(partAt(*canvas, p.x, p.y), p.part) << p.x << ", " << p.y;
    }
}

TEST_F(DialogPainterVantryTest, ThePartsAlphaReplacesTheCanvasAndTheSecondOrnamentOnlyBlends) {
    Holder<MemoryBuffer32> canvas = paint(11);
    EXPECT_EQ(canvas->pixel(0, 25) >> 24, 0x40u) << "the rounded corner stays see-through";
    EXPECT_EQ(canvas->pixel(1, 25) >> 24, 0xFFu);
    // The second ornament, 4 wide, at (21 / 2 - 4 / 2 - 5, 100) = (3, 100), over the left side
    // and the centre: lighter there, and as opaque as what it lies on.
    for (int x = 3; x < 7; ++x) {
        EXPECT_EQ(canvas->pixel(x, 100) >> 24, 0xFFu) << x;
        EXPECT_GT(canvas->pixel(x, 100) & 0xFF, 0x60u) << x;
        EXPECT_GT(canvas->pixel(x, 101) & 0xFF, 0x60u) << x;
    }
    EXPECT_EQ(canvas->pixel(2, 100) & 0xFF, 0u);
    EXPECT_EQ(canvas->pixel(7, 100) & 0xFF, 0u);
    EXPECT_EQ(canvas->pixel(3, 102) & 0xFF, 0u);
}

TEST_F(DialogPainterVantryTest, TheTopRowsHoldOnlyTheCentredOrnament) {
    for (int count : {9, 11}) {
        SCOPED_TRACE(std::to_string(count) + " parts");
        Holder<MemoryBuffer32> canvas = paint(count);
        for (int y = 0; y < DialogPainterVantry::kFrameTop; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The ornament, 5 x 6, at ((21 - 5) / 2, 0); elsewhere fully transparent.
                const std::uint32_t pixel = canvas->pixel(x, y);
                if (count == 11 && x >= 8 && x < 13 && y < 6) {
                    ASSERT_EQ(pixel >> 24, 0xFFu) << x << ", " << y;
                    ASSERT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0xAA, 2) << x << ", " << y;
                } else {
                    ASSERT_EQ(hex(pixel), hex(0)) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(DialogPainterVantryTest, MissingPartsAreSkippedAndCountAsNothing) {
    // Only the corners, the sides and the centre: no top or bottom edge.
    Holder<DialogPainterVantry> painter = widgettest::makeFromText<DialogPainterVantry>(
        "<DialogPainterVantry id=\"painter\" section=\"frame\"><Vector id=\"images\">"
        "<String value=\"tl\"/><String value=\"\"/><String value=\"tr\"/><String value=\"l\"/>"
        "<String value=\"c\"/><String value=\"r\"/><String value=\"bl\"/><String value=\"none\"/>"
        "<String value=\"br\"/></Vector></DialogPainterVantry>",
        "painter");
    Holder<MemoryBuffer32> canvas = filledImage(kWidth, kHeight, 0xFFABCDEF);
    Holder<Painter> onCanvas(canvas->createPainter());
    painter->paint(*onCanvas);
    EXPECT_EQ(partAt(*canvas, 10, 25), 4) << "the centre starts at the frame's top";
    EXPECT_EQ(partAt(*canvas, 1, 29), 3) << "the sides below the corners";
    EXPECT_EQ(partAt(*canvas, 10, 109), 4) << "and runs to the bottom";
}

TEST_F(DialogPainterVantryTest, ADialogFramedByItKeepsTheSizeItAsksFor) {
    Holder<Dialog> dialog = widgettest::makeFromText<Dialog>(
        R"(<Dialog id="d" minwidth="123" minheight="77">)" + definition(11) + "</Dialog>", "d");
    ASSERT_NE(dialog->getPainter(), nullptr);
    EXPECT_EQ(dialog->getWidth(), 123);
    EXPECT_EQ(dialog->getHeight(), 77);
}

} // namespace
