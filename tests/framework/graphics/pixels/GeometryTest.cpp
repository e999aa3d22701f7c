#include "framework/graphics/pixels/Geometry.h"

#include "framework/core/objects/Holder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Holder<Polygon> makePolygon(const std::vector<PointF>& points) {
    Holder<Polygon> polygon(new Polygon(static_cast<int>(points.size())));
    for (std::size_t i = 0; i < points.size(); ++i) {
        polygon->setPoint(static_cast<int>(i), points[i].x, points[i].y);
    }
    polygon->updateBounds();
    return polygon;
}

std::vector<PointF> pointsOf(const Polygon& polygon) {
    return {polygon.points(), polygon.points() + polygon.count()};
}

TEST(Rect, IntersectsNeedsAnOverlapOfPositiveArea) {
    struct Case {
        Rect a;
        Rect b;
        bool overlap;
    };
    const std::vector<Case> cases{
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true}, {{0, 0, 10, 10}, {2, 2, 1, 1}, true},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false}, // touching edges
        {{0, 0, 10, 10}, {0, 10, 5, 5}, false}, {{0, 0, 0, 5}, {-5, -5, 20, 20}, false}, // empty
        {{0, 0, 10, 10}, {1, 1, 5, -1}, false}, {{-5, -5, 6, 6}, {0, 0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.overlap)
            << c.a.x << "," << c.a.y << "," << c.a.w << "," << c.a.h << " / " << c.b.x << ","
            << c.b.y << "," << c.b.w << "," << c.b.h;
        EXPECT_EQ(c.b.intersects(c.a), c.overlap);
    }
}

TEST(Rect, IntersectKeepsNegativeSidesWhenApart) {
    Rect out;
    Rect{0, 0, 10, 10}.intersect({20, 20, 5, 5}, out);
    EXPECT_EQ(out, (Rect{20, 20, -10, -10}));
    Rect{0, 0, 10, 10}.intersect({-3, 4, 5, 20}, out);
    EXPECT_EQ(out, (Rect{0, 4, 2, 6}));
}

TEST(Rect, CentreRoundsTowardZeroAndUniteSpansBoth) {
    EXPECT_EQ((Rect{-3, 0, 7, 1}).centerX(), 0);
    EXPECT_EQ((Rect{0, -3, 1, -3}).centerY(), -4);
    EXPECT_EQ((Rect{10, 10, 5, 5}).centerY(), 12);

    Rect united{0, 0, 2, 2};
    united.unite({5, -1, 1, 1});
    EXPECT_EQ(united, (Rect{0, -1, 6, 3}));
    // Empty rectangles are not special: their corner still counts.
    united.unite({-4, 0, 0, 0});
    EXPECT_EQ(united, (Rect{-4, -1, 10, 3}));
}

TEST(Polygon, ClosedWhenTheEndsAgreeWithinAThousandth) {
    struct Case {
        PointF last;
        bool closed;
    };
    const std::vector<Case> cases{
        {{1.0005f, 1}, true}, {{1, 0.9995f}, true}, {{1.002f, 1}, false}, {{1, 1.002f}, false}};
    for (const Case& c : cases) {
        Holder<Polygon> polygon = makePolygon({{1, 1}, {5, 1}, {5, 5}, c.last});
        EXPECT_EQ(polygon->isClosed(), c.closed) << c.last.x << ", " << c.last.y;
        ASSERT_TRUE(polygon->close());
        EXPECT_EQ(polygon->count(), c.closed ? 4 : 5);
        const PointF expectedLast = c.closed ? c.last : PointF{1, 1};
        EXPECT_EQ(polygon->point(polygon->count() - 1), expectedLast);
    }
}

TEST(Polygon, ResizeKeepsTheLeadingPoints) {
    Holder<Polygon> polygon = makePolygon({{1, 2}, {3, 4}, {5, 6}});
    ASSERT_TRUE(polygon->resize(5));
    EXPECT_EQ(polygon->count(), 5);
    EXPECT_EQ(polygon->point(2), (PointF{5, 6}));
    ASSERT_TRUE(polygon->resize(1));
    EXPECT_EQ(pointsOf(*polygon), (std::vector<PointF>{{1, 2}}));
    ASSERT_TRUE(polygon->resize(0));
    EXPECT_EQ(polygon->count(), 0);
    EXPECT_EQ(polygon->points(), nullptr);
}

TEST(Polygon, BoundsRoundEachSideHalvesToEven) {
    Holder<Polygon> polygon = makePolygon({{0.5f, 2.5f}, {3.5f, 1.5f}, {2.0f, 4.49f}});
    // Left 0.5 -> 0, right 3.5 -> 4, top 1.5 -> 2, bottom 4.49 -> 4.
    EXPECT_EQ(polygon->bounds(), (Rect{0, 2, 4, 2}));
}

TEST(Polygon, MoveToShiftsPointsByTheBoundsOffset) {
    Holder<Polygon> polygon = makePolygon({{1.25f, 2}, {4, 6}});
    polygon->moveTo(11, -8);
    EXPECT_EQ(polygon->bounds().x, 11);
    EXPECT_EQ(polygon->bounds().y, -8);
    EXPECT_EQ(pointsOf(*polygon), (std::vector<PointF>{{11.25f, -8}, {14, -4}}));
}

TEST(Hermite, SamplesTheCurveNewestFirst) {
    std::vector<double> samples;
    // With zero tangents the curve from 0 to 1 is 3r^2 - 2r^3.
    Polygon::hermiteSegment(samples, 0, 1, 0, 0, 4);
    EXPECT_EQ(samples, (std::vector<double>{1.0, 0.84375, 0.5, 0.15625, 0.0}));

    // End tangents steer the curve: a tangent of 3 at both ends is the straight line.
    Polygon::hermiteSegment(samples, 2, 5, 3, 3, 2);
    EXPECT_EQ(samples, (std::vector<double>{5.0, 3.5, 2.0}));
}

TEST(Hermite, StepIsAccumulatedSoSomeCountsStopShortOfTheEnd) {
    // Nine additions of 1/9 overshoot 1, so the end of the segment is never sampled.
    std::vector<double> samples;
    Polygon::hermiteSegment(samples, 0, 1, 0, 0, 9);
    ASSERT_EQ(samples.size(), 9u);
    EXPECT_LT(samples.front(), 1.0);
    EXPECT_EQ(samples.back(), 0.0);
    Polygon::hermiteSegment(samples, 0, 1, 0, 0, 10);
    EXPECT_EQ(samples.size(), 11u);
}

TEST(PolygonSmooth, OneStepKeepsTheSourcePoints) {
    const std::vector<PointF> square{{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
    Holder<Polygon> polygon = makePolygon(square);
    polygon->smooth(*polygon, 0, polygon->count() - 1, 1, true);
    EXPECT_EQ(pointsOf(*polygon), square);
}

TEST(PolygonSmooth, PutsCurveSamplesBetweenNeighbours) {
    const std::vector<PointF> square{{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
    Holder<Polygon> polygon = makePolygon(square);
    polygon->smooth(*polygon, 0, polygon->count() - 1, 4, true);
    ASSERT_EQ(polygon->count(), 17);
    const std::vector<PointF> points = pointsOf(*polygon);
    for (std::size_t corner = 0; corner < square.size(); ++corner) {
        EXPECT_EQ(points[corner * 4], square[corner]) << "corner " << corner;
    }
    // First segment: flat start at (0, 0); at (8, 0) the tangent is (8, 8) - (0, 0).
    // x = 8 (3r^2 - 2r^3) + 8 (r^3 - r^2), y = 8 (r^3 - r^2).
    EXPECT_FLOAT_EQ(points[2].x, 8 * 0.5f + 8 * (0.125f - 0.25f));
    EXPECT_FLOAT_EQ(points[2].y, 8 * (0.125f - 0.25f));
    // Second segment, from (8, 0) with tangent (8, 8) - (0, 0) to (8, 8) with tangent
    // (0, 8) - (8, 0): y = 8 (3r^2 - 2r^3) + 8 (r^3 - 2r^2 + r) + 8 (r^3 - r^2).
    EXPECT_FLOAT_EQ(points[6].y, 8 * 0.5f + 8 * 0.125f + 8 * -0.125f);
    EXPECT_FLOAT_EQ(points[6].x, 8 + 8 * 0.125f - 8 * -0.125f);
    // Last segment ends flat at the closing point, which stays.
    EXPECT_EQ(points.back(), (PointF{0, 0}));
    // The curves bulge to -1.125 and 10 on both axes.
    EXPECT_EQ(polygon->bounds(), (Rect{-1, -1, 11, 11}));
}

TEST(PolygonSmooth, AClosedOutlineWrapsPastItsClosingPoint) {
    // Without flat ends the tangent at point 0 comes from the point before the closing one.
    Holder<Polygon> polygon = makePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    polygon->smooth(*polygon, 0, polygon->count() - 1, 2, false);
    ASSERT_EQ(polygon->count(), 9);
    // Segment 0 -> 1: t0 = (4, 0) - (0, 4) = (4, -4), t1 = (4, 4) - (0, 0) = (4, 4).
    // At r = 1/2: p0/2 + p1/2 + (t0 - t1)/8.
    EXPECT_FLOAT_EQ(polygon->point(1).x, 2.0f);
    EXPECT_FLOAT_EQ(polygon->point(1).y, -1.0f);
    // Segment 3 -> 4 (back to the start): t1 = point 1 - point 3 = (4, -4).
    // t0 = (0, 0) - (4, 4) = (-4, -4). At r = 1/2: (0, 2) + ((-4, -4) - (4, -4)) / 8.
    EXPECT_FLOAT_EQ(polygon->point(7).x, -1.0f);
    EXPECT_FLOAT_EQ(polygon->point(7).y, 2.0f);
}

TEST(PolygonSmooth, CountsThatStopShortRepeatTheSegmentStart) {
    // With nine steps per segment the sampling never reaches r = 1, so the samples kept
    // between neighbours run from r = 0 (the segment's start again) to 7/9.
    Holder<Polygon> polygon = makePolygon({{0, 0}, {9, 0}});
    polygon->smooth(*polygon, 0, 1, 9, true);
    ASSERT_EQ(polygon->count(), 10);
    EXPECT_EQ(polygon->point(0), (PointF{0, 0}));
    EXPECT_EQ(polygon->point(1), (PointF{0, 0}));
    EXPECT_EQ(polygon->point(9), (PointF{9, 0}));
    EXPECT_NEAR(polygon->point(8).x, 9 * (3 * 49.0 / 81 - 2 * 343.0 / 729), 1e-4);
}

TEST(PolygonSmooth, TinyPolygonsAreSafe) {
    Holder<Polygon> empty(new Polygon(0));
    empty->smooth(*empty, 0, -1, 4, true);
    EXPECT_EQ(empty->count(), 0);
    Holder<Polygon> single = makePolygon({{3, 4}});
    single->smooth(*single, 0, 0, 4, true);
    EXPECT_EQ(pointsOf(*single), (std::vector<PointF>{{3, 4}}));
    Holder<Polygon> line = makePolygon({{0, 0}, {4, 0}});
    line->smooth(*line, 0, 1, 0, false);
    EXPECT_EQ(line->count(), 2);
}

} // namespace
