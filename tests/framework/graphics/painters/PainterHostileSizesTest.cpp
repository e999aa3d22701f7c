#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// A box of any size is outlined without its edge sums overflowing: a button or label made
// from a damaged definition can be that large.
TEST(PainterHostileSizes, OutlinesOfAnySizeStayWithinRange) {
    Holder<MemoryBuffer32> canvas(createBuffer32(8, 8));
    for (int y = 0; y < 8; ++y) {
        std::fill(canvas->row(y), canvas->row(y) + 8, 0u);
    }
    Holder<Painter> painter(canvas->createPainter());
    painter->setColor(Color(0xFFFFFF));
    painter->drawRectAt(1, 1, INT_MAX, INT_MAX);
    painter->drawRectAt(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    painter->drawRectAt(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    // The part inside the canvas is drawn as for any box reaching past it.
    EXPECT_EQ(canvas->pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas->pixel(7, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas->pixel(1, 7) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas->pixel(4, 4) & 0xFFFFFF, 0u);
}

} // namespace
