/*
 * Checks how an 800x600 screen is fitted into a window and how window points map back to screen
 * points. Each case builds one mapping from the window size and compares both its destination
 * rectangle and one converted point.
 */
#include "platform/display/ScreenMapping.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
using platform::ScreenMapping;

struct MappingCase {
    int width;
    int height;
    Rect destination;
    Point windowPoint;
    Point screenPoint;
};

class ScreenMappingFit : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ScreenMappingFit, ScalesTheScreenToFitCentred) {
    const MappingCase& c = GetParam();
    const ScreenMapping mapping(c.width, c.height, 800, 600);
    EXPECT_EQ(mapping.destination(), c.destination);
    EXPECT_EQ(mapping.toLogical(c.windowPoint.x, c.windowPoint.y), c.screenPoint);
}

// For 1920x1080 the smaller scale wins: 1080 / 600 = 1.8, so the picture is 1440 wide with bars of
// (1920 - 1440) / 2 = 240. Window x 239 gives -1 / 1.8, rounded down to -1 rather than to 0, which
// would count as on the picture. A 0x0 window falls back to the unscaled screen.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenMappingFit,
    ::testing::Values(MappingCase{800, 600, {0, 0, 800, 600}, {799, 599}, {799, 599}},
                      MappingCase{800, 600, {0, 0, 800, 600}, {-1, -7}, {-1, -7}},
                      MappingCase{1024, 768, {0, 0, 1024, 768}, {1023, 767}, {799, 599}},
                      MappingCase{1600, 1200, {0, 0, 1600, 1200}, {3, 1}, {1, 0}},
                      MappingCase{1920, 1080, {240, 0, 1440, 1080}, {239, 0}, {-1, 0}},
                      MappingCase{1920, 1080, {240, 0, 1440, 1080}, {1680, 1080}, {800, 600}},
                      MappingCase{1280, 1024, {0, 32, 1280, 960}, {640, 32}, {400, 0}},
                      MappingCase{0, 0, {0, 0, 800, 600}, {5, 5}, {5, 5}}),
    [](const auto& info) {
        const MappingCase& c = info.param;
        return caseName("window " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                        " point " + std::to_string(c.windowPoint.x) + "x" +
                        std::to_string(c.windowPoint.y));
    });

} // namespace
