/*
 * Checks a drag band that is stretched between a fixed start corner and the moving pointer, then
 * drawn as a tint. Its box must keep a positive size whichever way the drag goes, and drawing must
 * hand the painter back with its own alpha and colour.
 */
#include "game/jigsaw/widgets/SelectionRect.h"

#include "framework/graphics/painters/Painter.h"
#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

namespace {

using pixeltest::hex;

TEST(SelectionRect, TheBandRunsFromTheStartCornerToThePointerInEveryQuadrant) {
    struct Case {
        int x, y;
        Rect band;
    };
    const Case cases[] = {
        {150, 130, {100, 100, 50, 30}}, // right and below
        {60, 130, {60, 100, 40, 30}},   // left and below
        {60, 70, {60, 70, 40, 30}},     // left and above
        {150, 70, {100, 70, 50, 30}},   // right and above
        {100, 100, {100, 100, 0, 0}},   // back on the corner
    };
    // One band serves all the cases, so each span must be measured from the start corner and not
    // from the band before. For the pointer at (60, 130), x is the smaller of 100 and 60, and the
    // width is 100 - 60 = 40.
    SelectionRect band;
    band.startAt(100, 100);
    for (const Case& c : cases) {
        band.spanTo(c.x, c.y);
        const Rect got{band.getX(), band.getY(), band.getWidth(), band.getHeight()};
        EXPECT_EQ(got, c.band) << c.x << ", " << c.y;
    }
    band.collapse();
    EXPECT_EQ((Rect{band.getX(), band.getY(), band.getWidth(), band.getHeight()}), (Rect{}));
    EXPECT_EQ(band.getAnchorX(), 100) << "the start corner stays for the next drag";
}

TEST(SelectionRect, ItTintsItsBoxFaintlyRedAndLeavesThePainterAsItWas) {
    Holder<MemoryBuffer32> target(pixeltest::filledImage(20, 20, 0xFF000000u));
    Holder<Painter> painter(target->createPainter());
    // Values unlike the band's own, so a change left behind by drawing would show at the end.
    painter->setAlpha(200);
    painter->setColor(Color(0x00FF00));

    SelectionRect band;
    band.startAt(6, 8);
    // Dragging from (6, 8) to (2, 3) covers x 2 to 5 and y 3 to 7. The right and bottom edges are
    // exclusive, so column 6 and row 8 stay black.
    band.spanTo(2, 3);
    band.draw(*painter);
    // Black under red at 40: floor(255 x 40 / 256) = 39.
    EXPECT_EQ(hex(target->pixel(2, 3)), hex(0xFF270000u));
    EXPECT_EQ(hex(target->pixel(5, 7)), hex(0xFF270000u));
    EXPECT_EQ(hex(target->pixel(6, 7)), hex(0xFF000000u));
    EXPECT_EQ(hex(target->pixel(2, 8)), hex(0xFF000000u));
    EXPECT_EQ(hex(target->pixel(1, 3)), hex(0xFF000000u));
    EXPECT_EQ(painter->getAlpha(), 200);
    EXPECT_EQ(painter->getColor().value, 0x00FF00u);
}

} // namespace
