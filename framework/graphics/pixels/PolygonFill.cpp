/*
 * Turns a polygon into an 8-bit mask by scanning down its rows. fill builds an int grid, plainPass
 * writes 255 into the spans between paired edges, and edgePass, when asked for, overwrites pixels
 * near the span ends before the grid is clamped into the mask. Both passes share one EdgeWalk,
 * which needs a restart per pass and then consecutive rows: enterRow, use of the active edges,
 * stepRow. edgePass comes second because its ramps test neighbours the plain pass filled.
 */
#include "framework/graphics/pixels/PolygonFill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

// Conversions from coordinates that may lie far outside the mask: clamped first, so a
// polygon far off the target cannot overflow an int.
constexpr double kFar = 1.0e9;

int truncated(double value) {
    return static_cast<int>(std::clamp(value, -kFar, kFar));
}
int ceiling(double value) {
    return truncated(std::ceil(std::clamp(value, -kFar, kFar)));
}
int flooring(double value) {
    return truncated(std::floor(std::clamp(value, -kFar, kFar)));
}

struct ActiveEdge {
    double x;     // the edge's x at the current row's centre
    double slope; // dx / dy
    int index;    // the edge joins vertex `index` and the vertex after it
};

// Walks a polygon's edges down the rows, keeping the edges that cross each row's centre.
class EdgeWalk {
public:
    explicit EdgeWalk(const Polygon& polygon)
        : count_(polygon.count())
        , order_(static_cast<std::size_t>(count_)) {
        points_.reserve(order_.size());
        for (int i = 0; i < count_; ++i) {
            points_.push_back({polygon.point(i).x, polygon.point(i).y});
        }
        std::iota(order_.begin(), order_.end(), 0);
        std::sort(order_.begin(), order_.end(),
                  [this](int a, int b) { return points_[a].y < points_[b].y; });
        active_.reserve(order_.size());
    }

    double minY() const { return points_[order_.front()].y; }
    double maxY() const { return points_[order_.back()].y; }

    void restart() {
        taken_ = 0;
        active_.clear();
    }

    // Takes in every vertex at or above row's centre, updating the active edges, and sorts
    // them by x.
    void enterRow(int row) {
        const double centre = row + 0.5;
        // When the first row walked lies below the polygon's top, this loop catches up on all the
        // vertices above it at once.
        while (taken_ < count_ && points_[order_[taken_]].y <= centre) {
            const int v = order_[taken_++];
            const int previous = v > 0 ? v - 1 : count_ - 1;
            const int next = v < count_ - 1 ? v + 1 : 0;
            updateEdge(previous, previous, row);
            updateEdge(v, next, row);
        }
        std::sort(active_.begin(), active_.end(),
                  [](const ActiveEdge& a, const ActiveEdge& b) { return a.x < b.x; });
    }

    void stepRow() {
        for (ActiveEdge& edge : active_) {
            edge.x += edge.slope;
        }
    }

    const std::vector<ActiveEdge>& active() const { return active_; }

private:
    struct Point {
        double x;
        double y;
    };

    // `other` is the edge's far end from the vertex just taken.
    void updateEdge(int edge, int other, int row) {
        const double farY = points_[other].y;
        // A far end at or above the previous centre means the edge ends at the vertex just taken.
        // A far end below that but not below this row's centre matches neither test: the edge has
        // no span to bound.
        if (farY <= row - 0.5) {
            remove(edge);
        } else if (farY > row + 0.5) {
            insert(edge, row);
        }
    }

    void insert(int edge, int row) {
        const Point& a = points_[edge];
        const Point& b = points_[edge < count_ - 1 ? edge + 1 : 0];
        const Point& upper = a.y < b.y ? a : b;
        const Point& lower = a.y < b.y ? b : a;
        // The taken vertex is at or above the centre and the far one below it, so the divisor
        // cannot be 0; horizontal edges never get here.
        const double slope = (lower.x - upper.x) / (lower.y - upper.y);
        active_.push_back({upper.x + (row + 0.5 - upper.y) * slope, slope, edge});
    }

    void remove(int edge) {
        auto found = std::find_if(active_.begin(), active_.end(),
                                  [edge](const ActiveEdge& e) { return e.index == edge; });
        if (found != active_.end()) {
            active_.erase(found);
        }
    }

    // Declared before order_, whose size is initialised from it.
    int count_;
    std::vector<Point> points_;
    std::vector<int> order_;
    std::vector<ActiveEdge> active_;
    int taken_ = 0;
};

// The coverage being built, one int per pixel. Edge shading can compute values below 0,
// which count as outside but are not 0 for the neighbour tests of the ramps.
class Coverage {
public:
    Coverage(int width, int height)
        : width_(width)
        , height_(height)
        , values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Reads outside the mask see an empty pixel; writes outside it are dropped.
    int get(int x, int y) const { return inside(x, y) ? values_[offset(x, y)] : 0; }
    void put(int x, int y, int value) {
        if (inside(x, y)) {
            values_[offset(x, y)] = value;
        }
    }
    void fillSpan(int y, int first, int last) {
        std::fill(values_.begin() + offset(first, y), values_.begin() + offset(last, y) + 1, 255);
    }

    void copyTo(ByteMask& mask) const {
        std::uint8_t* bytes = mask.bytes();
        // The grid and the mask share size and row layout, so one index serves both. Without the
        // clamp a stored -102 would wrap to 154.
        for (std::size_t i = 0; i < values_.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(std::clamp(values_[i], 0, 255));
        }
    }

private:
    bool inside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<int> values_;
};

// Must pass before an EdgeWalk is used: a NaN would break the ordering std::sort needs, and minY
// reads the first vertex without checking that there is one.
bool fillable(const Polygon& polygon) {
    if (polygon.count() < 3) {
        return false;
    }
    for (int i = 0; i < polygon.count(); ++i) {
        if (!std::isfinite(polygon.point(i).x) || !std::isfinite(polygon.point(i).y)) {
            return false;
        }
    }
    return true;
}

void plainPass(EdgeWalk& walk, Coverage& coverage) {
    const int lastColumn = coverage.width() - 1;
    const int firstRow = std::max(0, ceiling(walk.minY() - 0.5));
    const int lastRow = std::min(coverage.height() - 1, flooring(walk.maxY() - 0.5));
    walk.restart();
    for (int row = firstRow; row <= lastRow; ++row) {
        walk.enterRow(row);
        const std::vector<ActiveEdge>& edges = walk.active();
        // A closed outline crosses a row's centre an even number of times, so the sorted edges
        // pair up as entry and exit. Where the outline overlaps itself, an area covered twice
        // stays empty.
        for (std::size_t k = 0; k + 1 < edges.size(); k += 2) {
            // A pixel belongs to the span when its centre does: edges at 1.2 and 4.5 give first =
            // ceil(0.7) = 1 and last = floor(4.0) = 4.
            const int first = std::max(0, ceiling(edges[k].x - 0.5));
            const int last = std::min(lastColumn, flooring(edges[k + 1].x - 0.5));
            if (first <= last) {
                coverage.fillSpan(row, first, last);
            }
        }
        walk.stepRow();
    }
}

// Steep edges cover a run of pixels per row; the run ramps up in equal steps.
struct Ramp {
    double length;
    int step;
};

Ramp rampFor(double slope) {
    const double length = std::min(std::fabs(slope), kFar);
    // The extra 1 keeps the ramp's last pixel below 255: slope 3 gives 255 / 4 = 63, and the
    // pixels get 63, 126 and 189.
    return {length, static_cast<int>(255 / (static_cast<long long>(std::ceil(length)) + 1))};
}

void shadeLeftEdge(Coverage& coverage, int row, int col, int col2, double x, double slope) {
    const double steepness = std::fabs(slope);
    if (steepness <= 1) {
        // With x = 3.25, col = 3 and slope 0.5 the share is 1 - 0.25 - 0.25 = 0.5, stored as 127.
        // It can fall below 0, and it passes 1 when col was clamped to 0 and x lies further left,
        // hence the cap.
        const double covered = 1 - (x - col) - steepness * 0.5;
        coverage.put(col, row, std::min(255, truncated(covered * 255)));
        return;
    }
    const Ramp ramp = rampFor(slope);
    int sum = 0;
    for (int k = 0; col + k <= col2 && k < ramp.length; ++k) {
        sum += ramp.step;
        // A left edge that leans right going down has the outside below it, otherwise above. Rows
        // are shaded downwards, so row + 1 still holds plain values while row - 1 may already hold
        // shaded ones.
        const bool open = slope >= 0 ? coverage.get(col + k, row + 1) == 0
                                     : coverage.get(col + k + 1, row - 1) == 0;
        if (open) {
            coverage.put(col + k, row, sum);
        }
    }
}

void shadeRightEdge(Coverage& coverage, int row, int col, int col2, double x, double slope) {
    const double steepness = std::fabs(slope);
    if (steepness <= 1) {
        if (col2 != coverage.width()) {
            const double covered = x - col2 + steepness * 0.5;
            coverage.put(col2, row, std::min(255, truncated(covered * 255)));
        }
        return;
    }
    // The ramp runs leftwards from the first pixel outside the span.
    const Ramp ramp = rampFor(slope);
    int sum = 0;
    for (int k = 0; col2 - k + 1 >= col && k < ramp.length; ++k) {
        sum += ramp.step;
        const int column = col2 - k + 1;
        // The sides swap for a right edge: the outside is below when it leans left going down,
        // otherwise above.
        const bool open =
            slope < 0 ? coverage.get(column, row + 1) == 0 : coverage.get(col2 - k, row - 1) == 0;
        if (open) {
            coverage.put(column, row, sum);
        }
    }
}

void edgePass(EdgeWalk& walk, Coverage& coverage) {
    // Truncating can start a row earlier than plainPass: a top at 3.2 gives row 2 instead of 3. No
    // vertex is taken there, so no edge is active and nothing is shaded.
    const int firstRow = std::max(0, truncated(walk.minY() - 0.5));
    const int lastRow = std::min(coverage.height() - 1, truncated(walk.maxY() - 0.5));
    walk.restart();
    for (int row = firstRow; row <= lastRow; ++row) {
        walk.enterRow(row);
        const std::vector<ActiveEdge>& edges = walk.active();
        for (std::size_t k = 0; k + 1 < edges.size(); k += 2) {
            const ActiveEdge& left = edges[k];
            const ActiveEdge& right = edges[k + 1];
            const int col = std::max(0, truncated(left.x));
            // The small offset keeps an edge exactly on a pixel boundary in the pixel to its left:
            // 7.0 gives column 6, fully covered if the edge is vertical, rather than column 7 with
            // nothing.
            const int col2 = std::min(coverage.width(), truncated(right.x - 0.000001));
            if (col2 >= col) {
                shadeLeftEdge(coverage, row, col, col2, left.x, left.slope);
                shadeRightEdge(coverage, row, col, col2, right.x, right.slope);
            }
        }
        walk.stepRow();
    }
}

void fill(const Polygon& polygon, ByteMask& mask, bool shadeEdges) {
    Coverage coverage(mask.width(), mask.height());
    if (fillable(polygon) && mask.width() > 0 && mask.height() > 0) {
        EdgeWalk walk(polygon);
        plainPass(walk, coverage);
        if (shadeEdges) {
            edgePass(walk, coverage);
        }
    }
    // Runs for polygons that cannot be filled too, which is what clears the mask.
    coverage.copyTo(mask);
}

} // namespace

void fillPolygonPlain(const Polygon& polygon, ByteMask& mask) {
    fill(polygon, mask, false);
}

void fillPolygonCoverage(const Polygon& polygon, ByteMask& mask) {
    fill(polygon, mask, true);
}
