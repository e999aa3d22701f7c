/*
 * Rectangle arithmetic on integer edges, and an outline of float points that can be grown, moved,
 * closed and smoothed into a curve. The point array, its count and the integer bounds are the
 * outline's shared state, and resizing or closing leaves the bounds as they were. After points are
 * edited the bounds must be updated before a move, because a move measures its offset from them.
 * Smoothing gathers its curve samples in a separate list, then resizes, copies and updates the
 * bounds itself.
 */
#include "framework/graphics/pixels/Geometry.h"

#include "framework/core/objects/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

JIGSAW_DEFINE_CLASS_INFO(Polygon, Object)

// --- Rect ---

void Rect::unite(const Rect& other) {
    // All four edges are read before the assignment, since right() and bottom() depend on x and y.
    // An empty rectangle still counts: {0, 0, 0, 0} united with {10, 10, 5, 5} gives {0, 0, 15,
    // 15}.
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int farRight = std::max(right(), other.right());
    const int farBottom = std::max(bottom(), other.bottom());
    *this = {left, top, farRight - left, farBottom - top};
}

bool Rect::intersects(const Rect& other) const {
    if (isEmpty() || other.isEmpty()) {
        return false;
    }
    // Strict comparisons, so rectangles that only touch don't intersect: one ending at x = 10 and
    // one starting there share no pixel.
    return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
}

void Rect::intersect(const Rect& other, Rect& out) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int nearRight = std::min(right(), other.right());
    const int nearBottom = std::min(bottom(), other.bottom());
    // Written last, so out may be either input. Spans 0..10 and 15..20 give left 15 and width -5.
    out = {left, top, nearRight - left, nearBottom - top};
}

// --- Polygon ---

Polygon::Polygon(int count) {
    resize(count);
}

Polygon::~Polygon() {
    std::free(points_);
}

bool Polygon::isClosed() const {
    if (count_ == 0) {
        return false;
    }
    const PointF& first = points_[0];
    const PointF& last = points_[count_ - 1];
    // A single point is its own first and last, so it counts as closed.
    return std::fabs(first.x - last.x) <= 0.001f && std::fabs(first.y - last.y) <= 0.001f;
}

bool Polygon::resize(int count) {
    if (count <= 0) {
        std::free(points_);
        points_ = nullptr;
        count_ = 0;
        return true;
    }
    // The result is held apart from points_ so that a failed realloc leaves the old block owned
    // and usable.
    void* grown = std::realloc(points_, static_cast<std::size_t>(count) * sizeof(PointF));
    if (!grown) {
        return false;
    }
    points_ = static_cast<PointF*>(grown);
    // realloc leaves the added tail uninitialised, so new points are set to (0, 0).
    if (count > count_) {
        std::fill(points_ + count_, points_ + count, PointF{});
    }
    count_ = count;
    return true;
}

void Polygon::moveTo(int x, int y) {
    const float dx = static_cast<float>(x - bounds_.x);
    const float dy = static_cast<float>(y - bounds_.y);
    for (int i = 0; i < count_; ++i) {
        points_[i].x += dx;
        points_[i].y += dy;
    }
    bounds_.x = x;
    bounds_.y = y;
}

bool Polygon::close() {
    if (count_ == 0 || isClosed()) {
        return true;
    }
    if (!resize(count_ + 1)) {
        return false;
    }
    // resize has already raised count_ and may have moved the array, so both are read afresh here.
    points_[count_ - 1] = points_[0];
    return true;
}

void Polygon::updateBounds() {
    if (count_ == 0) {
        bounds_ = {};
        return;
    }
    float minX = points_[0].x;
    float maxX = minX;
    float minY = points_[0].y;
    float maxY = minY;
    for (int i = 1; i < count_; ++i) {
        minX = std::min(minX, points_[i].x);
        maxX = std::max(maxX, points_[i].x);
        minY = std::min(minY, points_[i].y);
        maxY = std::max(maxY, points_[i].y);
    }
    const int left = roundToInt(minX);
    const int top = roundToInt(minY);
    // The sides are differences of rounded edges, not rounded lengths: x from 1.4 to 3.6 gives
    // left 1 and width 4 - 1 = 3.
    bounds_ = {left, top, roundToInt(maxX) - left, roundToInt(maxY) - top};
}

void Polygon::hermiteSegment(std::vector<double>& samples, double p0, double p1, double t0,
                             double t1, int n) {
    samples.clear();
    if (n < 1) {
        return;
    }
    // Coefficients of a*r^3 + b*r^2 + t0*r + p0, which yields p0 at r = 0 and p1 at r = 1.
    const double a = 2 * p0 - 2 * p1 + t0 + t1;
    const double b = 3 * p1 - 3 * p0 - 2 * t0 - t1;
    const double step = 1.0 / n;
    // r is accumulated rather than computed as k / n: the rounding of the sum decides whether
    // the end of the segment is sampled, and the piece outlines depend on that.
    for (double r = 0; r <= 1; r += step) {
        samples.insert(samples.begin(), ((a * r + b) * r + t0) * r + p0);
    }
}

void Polygon::smooth(const Polygon& source, int first, int last, int n, bool flatEnds) {
    const int count = source.count_;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    n = std::max(n, 1);
    std::vector<PointF> result;
    if (first <= last) {
        // Across the start of a closed outline the repeated closing point is stepped over.
        const bool closed = source.isClosed() && count >= 2;
        // With 5 points, the last repeating the first, before(0) is 3 and after(4) is 1; an open
        // outline wraps between its two ends instead.
        auto before = [&](int i) { return i > 0 ? i - 1 : (closed ? count - 2 : count - 1); };
        auto after = [&](int i) {
            if (closed && i == count - 2) {
                return 0;
            }
            if (i == count - 1) {
                return closed ? std::min(1, count - 1) : 0;
            }
            return i + 1;
        };
        const PointF* p = source.points_;
        result.reserve(static_cast<std::size_t>(last - first) * n + 1);
        result.push_back(p[first]);
        std::vector<double> xs;
        std::vector<double> ys;
        for (int e = first; e < last; ++e) {
            const int m = e + 1;
            const bool flatStart = flatEnds && e == first;
            const bool flatEnd = flatEnds && m == last;
            // A tangent is the full difference between a point's two neighbours. The end tangent
            // here equals the next segment's start tangent, which keeps the joint smooth.
            const double t0x = flatStart ? 0.0 : double(p[m].x) - double(p[before(e)].x);
            const double t0y = flatStart ? 0.0 : double(p[m].y) - double(p[before(e)].y);
            const double t1x = flatEnd ? 0.0 : double(p[after(m)].x) - double(p[e].x);
            const double t1y = flatEnd ? 0.0 : double(p[after(m)].y) - double(p[e].y);
            hermiteSegment(xs, p[e].x, p[m].x, t0x, t1x, n);
            hermiteSegment(ys, p[e].y, p[m].y, t0y, t1y, n);
            // The samples before the segment's last one, oldest first; the last one is
            // replaced by the exact next point.
            const int between = std::min<int>(n - 1, static_cast<int>(xs.size()) - 1);
            // For n = 4 the samples are r = 1, 0.75, 0.5, 0.25, 0, so k runs from 3 to 1 and adds
            // 0.25, 0.5, 0.75.
            for (int k = between; k >= 1; --k) {
                result.push_back({static_cast<float>(xs[k]), static_cast<float>(ys[k])});
            }
            result.push_back(p[m]);
        }
    }
    // source may be this polygon, so its points are replaced only now that reading is done. An
    // empty range frees the points and zeroes the bounds.
    if (!resize(static_cast<int>(result.size()))) {
        return;
    }
    std::copy(result.begin(), result.end(), points_);
    updateBounds();
}
