/*
 * Checks how layOutSortBands shares a strip of the screen among regions in proportion to their
 * counts. Each table entry runs as a test of its own and compares the whole list of bands, so
 * their number, order, starts and widths must all match.
 */
#include "game/jigsaw/play/classic/SortLayout.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BandCase {
    std::string what;
    std::vector<int> counts;
    int cellWidth;
    // For counts {3, 1} and a cell of 40, 750 - 80 leaves 670; three quarters is 502.5, cut to
    // 502, and the next band starts at 502 + 40 + 10 = 552. With twenty regions, -50 / 20 is cut
    // to -2, so a width can be negative.
    std::vector<SortBand> bands;
};

std::ostream& operator<<(std::ostream& out, const SortBand& band) {
    return out << "{" << band.x << ", " << band.width << "}";
}

class SortBands : public testing::TestWithParam<BandCase> {};

TEST_P(SortBands, EachRegionGetsItsShareOfTheStripOnAn800PixelScreen) {
    EXPECT_EQ(layOutSortBands(GetParam().counts, 800, GetParam().cellWidth), GetParam().bands);
}

// The strip is 800 - 50 pixels less a cell per region; shares are cut toward zero, and each
// band starts a cell and 10 pixels after the one before.
INSTANTIATE_TEST_SUITE_P(
    Table, SortBands,
    testing::Values(
        BandCase{"one region takes the whole strip", {7}, 40, {{0, 710}}},
        BandCase{"three quarters and a quarter", {3, 1}, 40, {{0, 502}, {552, 167}}},
        BandCase{"three regions alike", {2, 2, 2}, 55, {{0, 195}, {260, 195}, {520, 195}}},
        BandCase{"more regions than the strip holds",
                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                 40,
                 {{0, -2},   {48, -2},  {96, -2},  {144, -2}, {192, -2}, {240, -2}, {288, -2},
                  {336, -2}, {384, -2}, {432, -2}, {480, -2}, {528, -2}, {576, -2}, {624, -2},
                  {672, -2}, {720, -2}, {768, -2}, {816, -2}, {864, -2}, {912, -2}}},
        BandCase{"no loose pieces", {}, 40, {}}),
    NamedBy<&BandCase::what>());

} // namespace
