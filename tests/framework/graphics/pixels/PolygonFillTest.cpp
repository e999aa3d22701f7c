/*
 * Checks two ways of filling a polygon into a byte mask: fillPolygonPlain, whose expected tables
 * hold just 0 and 255, and fillPolygonCoverage, which also shades pixels along the edges. The
 * tests build outlines with makePolygon, fill masks from dirtyMask and compare the bytes with
 * values listed row by row from the top. Because a mask starts full of 7, a matching table also
 * proves that the pixels outside the outline were cleared. Some masks are filled twice in a row,
 * so a fill must not depend on what the mask held before.
 */
#include "framework/graphics/pixels/PolygonFill.h"

#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using pixeltest::maskMatches;

// The bounds are refreshed once, after the last point is set and before a fill sees the polygon.
// An empty list gives a polygon of zero points, which the degenerate cases rely on.
Holder<Polygon> makePolygon(const std::vector<PointF>& points) {
    Holder<Polygon> polygon(new Polygon(static_cast<int>(points.size())));
    for (std::size_t i = 0; i < points.size(); ++i) {
        polygon->setPoint(static_cast<int>(i), points[i].x, points[i].y);
    }
    polygon->updateBounds();
    return polygon;
}

// A mask full of a value no fill produces, so a missed clear shows.
Holder<ByteMask> dirtyMask(int width, int height) {
    Holder<ByteMask> mask(createByteMask(width, height));
    // Sets width * height bytes in one run, so it counts on the rows lying back to back without
    // padding.
    std::memset(mask->bytes(), 7, static_cast<std::size_t>(width * height));
    return mask;
}

std::vector<int> mask(std::initializer_list<int> rows) {
    return rows;
}

TEST(PolygonFill, PlainSquareCoversThePixelsWhoseCentresAreInside) {
    // Pixel centres lie at half coordinates: 1.5, 2.5 and 3.5 fall between 1 and 4 while 0.5 and
    // 4.5 do not, which gives three full pixels in each of three rows.
    Holder<Polygon> square = makePolygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}});
    Holder<ByteMask> coverage = dirtyMask(5, 5);
    fillPolygonPlain(*square, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, mask({0, 0,   0,   0,   0, //
                                             0, 255, 255, 255, 0, //
                                             0, 255, 255, 255, 0, //
                                             0, 255, 255, 255, 0, //
                                             0, 0,   0,   0,   0})));
}

TEST(PolygonFill, ConcaveOutlineFillsBetweenEdgePairs) {
    // A U shape: the middle rows cross four edges, filled first-to-second and third-to-fourth.
    Holder<Polygon> cup =
        makePolygon({{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 3}, {0, 3}});
    // The last row has its centre at y = 2.5, below the notch floor at y = 2, so it meets just the
    // outer edges at x = 0 and x = 6 and fills without a gap.
    Holder<ByteMask> coverage = dirtyMask(6, 3);
    fillPolygonPlain(*cup, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, mask({255, 255, 0, 0, 255, 255, //
                                             255, 255, 0, 0, 255, 255, //
                                             255, 255, 255, 255, 255, 255})));
}

TEST(PolygonFill, ShallowTriangleRampsAlongItsLongEdges) {
    // Edges flatter than one row per column shade a run of pixels that ramps by 255 / (run + 1);
    // a ramp pixel is written only where the neighbouring row is empty.
    Holder<Polygon> triangle = makePolygon({{0.5f, 0.5f}, {9.5f, 2.5f}, {0.5f, 3.5f}});
    Holder<ByteMask> coverage = dirtyMask(10, 4);
    // Row 1 is sampled at y = 1.5, where the upper edge is at x = 0.5 + 9 / 2 = 5, so five centres
    // are inside. The top corner at y = 0.5 still fills one pixel, but the bottom corner at y =
    // 3.5 fills none.
    fillPolygonPlain(*triangle, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, mask({255, 0,   0,   0,   0,   0,   0,   0,   0,   0,   //
                                             255, 255, 255, 255, 255, 0,   0,   0,   0,   0,   //
                                             255, 255, 255, 255, 255, 255, 255, 255, 255, 255, //
                                             0,   0,   0,   0,   0,   0,   0,   0,   0,   0})));
    // Reuses the mask with the plain result still in it. The ramp under the upper edge steps by
    // 42, which is 255 / 6 without its fraction, and the one along the lower edge by 25, from 255
    // / 10. The left edge at x = 0.5 halves its pixels, hence 127.
    fillPolygonCoverage(*triangle, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, mask({84,  42,  0,   0,   0,   0,   0,   0,   0,  0,  //
                                             127, 255, 255, 126, 84,  42,  0,   0,   0,  0,  //
                                             127, 255, 225, 200, 175, 150, 125, 100, 75, 50, //
                                             0,   0,   0,   0,   0,   0,   0,   0,   0,  0})));
}

TEST(PolygonFill, SteepTriangleShadesOnePixelPerEdgeAndRow) {
    // Edges steeper than one column per row shade the pixel they pass through by the part
    // of it they cover.
    Holder<Polygon> triangle = makePolygon({{1, 0}, {4, 7.5f}, {0.5f, 7.5f}});
    Holder<ByteMask> coverage = dirtyMask(5, 8);
    // The right edge moves 3 / 7.5 = 0.4 columns per row, worth about 102 of 255, so column 1 goes
    // from 101 to 204 before it is full. The left edge moves 1 / 15 of a column, about 17 per row.
    // Row 7 stays empty because its centre lies on the bottom edge.
    fillPolygonCoverage(*triangle, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, mask({0,   101, 0,   0,   0, //
                                             16,  204, 0,   0,   0, //
                                             33,  255, 0,   0,   0, //
                                             50,  255, 152, 0,   0, //
                                             67,  255, 254, 0,   0, //
                                             84,  255, 255, 101, 0, //
                                             101, 255, 255, 203, 0, //
                                             0,   0,   0,   0,   0})));
}

TEST(PolygonFill, OutlinesPastTheMaskStayInsideIt) {
    // Each outline crosses one or more sides of a 6 x 4 mask; the sanitizers catch any
    // access outside it, and the covered part must still be right.
    struct Case {
        const char* name;
        std::vector<PointF> points;
    };
    // The checks after the loop pick entries 0 and 3 by index, so reordering this table changes
    // what they test. The huge case goes past the largest 32-bit int, about 2.1e9, so its
    // coordinates cannot simply be converted to int.
    const std::vector<Case> cases{
        {"past the right edge", {{3, 1}, {9, 1}, {9, 3}, {3, 3}}},
        {"past the bottom", {{1, 2}, {5, 2}, {5, 9}, {1, 9}}},
        {"past the top left", {{-5, -5}, {2, -5}, {2, 2}, {-5, 2}}},
        {"around everything", {{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}},
        {"shallow edge out to the right", {{0, 0.5f}, {40, 3.5f}, {0, 3.5f}}},
        {"shallow edge in from the left", {{-40, 0.5f}, {5.5f, 3.5f}, {-40, 3.5f}}},
        {"steep edge leaving at the bottom", {{5.9f, 0}, {5.5f, 30}, {0, 30}}},
        {"far away", {{1e8f, 1e8f}, {2e8f, 1e8f}, {2e8f, 3e8f}}},
        {"huge", {{-3e9f, -3e9f}, {3e9f, -3e9f}, {0, 3e9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder<Polygon> polygon = makePolygon(c.points);
        for (bool antialias : {false, true}) {
            Holder<ByteMask> coverage = dirtyMask(6, 4);
            (antialias ? fillPolygonCoverage : fillPolygonPlain)(*polygon, *coverage);
            // A 7 left anywhere means the fill skipped that pixel, even where the outline misses
            // the mask entirely.
            for (int value : pixeltest::bytesOf(*coverage)) {
                ASSERT_NE(value, 7);
            }
        }
    }

    // Past the right edge the span runs to the last column and does not wrap into the next row.
    Holder<Polygon> wide = makePolygon(cases[0].points);
    Holder<ByteMask> coverage = dirtyMask(6, 4);
    fillPolygonPlain(*wide, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, mask({0, 0, 0, 0,   0,   0,   //
                                             0, 0, 0, 255, 255, 255, //
                                             0, 0, 0, 255, 255, 255, //
                                             0, 0, 0, 0,   0,   0})));
    fillPolygonCoverage(*wide, *coverage);
    // Columns 6 to 8 of the square lie outside the mask; written without a limit, they would land
    // at the start of the following row.
    EXPECT_EQ(coverage->at(0, 2), 0);
    EXPECT_EQ(coverage->at(0, 3), 0);

    // Covering the whole mask fills every pixel.
    Holder<Polygon> around = makePolygon(cases[3].points);
    fillPolygonCoverage(*around, *coverage);
    EXPECT_TRUE(maskMatches(*coverage, std::vector<int>(24, 255)));
}

TEST(PolygonFill, DegenerateOutlinesFillNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<PointF>> cases{
        {},
        {{1, 1}},
        {{0, 0}, {4, 4}},
        {{0, 0}, {4, 0}, {4, nan}},
        {{0, 0}, {inf, 0}, {4, 4}},
        {{0, 2}, {4, 2}, {2, 2}}, // no area
    };
    // Too few points, a coordinate that is not finite and a flat outline must all still clear the
    // mask: the expected result is 16 zeros, not the 7s it started with.
    for (const auto& points : cases) {
        Holder<Polygon> polygon = makePolygon(points);
        for (bool antialias : {false, true}) {
            Holder<ByteMask> coverage = dirtyMask(4, 4);
            (antialias ? fillPolygonCoverage : fillPolygonPlain)(*polygon, *coverage);
            EXPECT_TRUE(maskMatches(*coverage, std::vector<int>(16, 0)))
                << points.size() << " points";
        }
    }
}

TEST(PolygonFill, ClosingPointChangesNothing) {
    Holder<Polygon> open = makePolygon({{0.5f, 0.25f}, {5.5f, 1.5f}, {2, 4.75f}});
    // Repeating the first point adds a closing edge of zero length, which must add neither a
    // crossing nor any shading.
    Holder<Polygon> closed = makePolygon({{0.5f, 0.25f}, {5.5f, 1.5f}, {2, 4.75f}, {0.5f, 0.25f}});
    Holder<ByteMask> first = dirtyMask(6, 5);
    Holder<ByteMask> second = dirtyMask(6, 5);
    fillPolygonCoverage(*open, *first);
    fillPolygonCoverage(*closed, *second);
    EXPECT_TRUE(maskMatches(*second, pixeltest::bytesOf(*first)));
}

} // namespace
