/*
 * Shares the free width of the strip among the regions by piece count and returns one band per
 * count, in the same order, or none when there are no pieces.
 */
#include "game/jigsaw/play/classic/SortLayout.h"

#include <numeric>

namespace {

// The strip leaves this much of the screen's width free besides the gaps.
constexpr int kStripMargin = 50;
constexpr int kBandGap = 10;

} // namespace

std::vector<SortBand> layOutSortBands(const std::vector<int>& counts, int screenWidth,
                                      int cellWidth) {
    std::vector<SortBand> bands;
    const int pieces = std::accumulate(counts.begin(), counts.end(), 0);
    if (pieces <= 0) {
        return bands;
    }
    const int regions = static_cast<int>(counts.size());
    // Counts of 3 and 1 on a 1000 wide screen with cells of 75 leave 800: bands 600 and 200 wide,
    // at 0 and 685.
    const float room = static_cast<float>(screenWidth - kStripMargin - regions * cellWidth);
    int x = 0;
    for (const int count : counts) {
        const float share = static_cast<float>(count) / static_cast<float>(pieces);
        const SortBand band{x, static_cast<int>(share * room)};
        bands.push_back(band);
        x += band.width + cellWidth + kBandGap;
    }
    return bands;
}
