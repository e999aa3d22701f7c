#pragma once

#include <vector>

// Where sorting lays out the loose single pieces of the classic table: one band for each colour
// region of the picture that such pieces come from, side by side along the bottom of the
// table, each as wide as its share of the pieces, a cell and 10 pixels apart.

struct SortBand {
    int x = 0;
    int width = 0;

    bool operator==(const SortBand&) const = default;
};

// The bands of regions holding `counts` loose single pieces each (every count at least 1), on a
// screen `screenWidth` wide, for pieces whose cells show `cellWidth` wide.
std::vector<SortBand> layOutSortBands(const std::vector<int>& counts, int screenWidth,
                                      int cellWidth);

// The top of the bands' strip on a screen `screenHeight` high; pieces land up to 100 pixels
// below it.
inline constexpr int kSortStripHeight = 270;
inline constexpr int kSortStripDepth = 100;
// Groups of this many pieces or more go up to the top of the table instead.
inline constexpr int kSortLargeGroup = 5;
inline constexpr int kSortLargeGroupY = 10;
inline constexpr int kSortMoveMs = 250;
