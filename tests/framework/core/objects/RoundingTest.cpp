/*
 * Checks that roundToInt gives the nearest integer and sends exact halves to the even neighbour:
 * 1.5 and 2.5 both become 2.
 */
#include "framework/core/objects/Rounding.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(RoundToInt, RoundsHalvesToEven) {
    const std::vector<std::pair<float, int>> table{
        {0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {-0.5f, 0},   {-1.5f, -2},
        {-2.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {99.999f, 100}};
    for (const auto& [value, expected] : table) {
        EXPECT_EQ(roundToInt(value), expected) << value;
    }
}

} // namespace
