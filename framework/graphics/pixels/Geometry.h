#pragma once

#include "framework/core/objects/Object.h"

#include <vector>

// An integer rectangle. One with w <= 0 or h <= 0 is empty: it intersects nothing. intersect
// may produce such a rectangle, and unite does not treat it specially.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool isEmpty() const { return w <= 0 || h <= 0; }

    // Halves round toward zero.
    int centerX() const { return x + w / 2; }
    int centerY() const { return y + h / 2; }

    // This becomes the bounding rectangle of both.
    void unite(const Rect& other);
    bool intersects(const Rect& other) const;
    // out = the overlap, which is empty (possibly with negative sides) when there is none.
    void intersect(const Rect& other, Rect& out) const;

    bool operator==(const Rect&) const = default;
};

// A point of a piece outline or a float line end.
struct PointF {
    float x = 0;
    float y = 0;

    bool operator==(const PointF&) const = default;
};

// An outline of float points with its integer bounding box. A closed polygon repeats its first
// point as its last.
class Polygon : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Room for count points, their values unset; the bounds stay 0 until updateBounds.
    explicit Polygon(int count = 0);
    ~Polygon() override;
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;

    int count() const { return count_; }
    const PointF* points() const { return points_; }
    PointF* points() { return points_; }
    const PointF& point(int index) const { return points_[index]; }
    void setPoint(int index, float x, float y) { points_[index] = {x, y}; }
    const Rect& bounds() const { return bounds_; }

    // The first and last points agree within 0.001 on both axes.
    bool isClosed() const;
    // Keeps the leading points; 0 frees them. False, with the points unchanged, when the
    // memory cannot be had.
    bool resize(int count);
    // Moves every point so the bounds start at (x, y).
    void moveTo(int x, int y);
    // Repeats the first point at the end unless the polygon is already closed. False only when
    // growing fails.
    bool close();
    // The bounds of every point, each side rounded to the nearest integer, halves to even.
    void updateBounds();

    // Samples the cubic Hermite curve from p0 to p1 with end tangents t0 and t1 at r = 0, 1/n,
    // 2/n, ... while r <= 1, r accumulated by repeated addition. Each sample is put in front of
    // the earlier ones, so the newest comes first.
    static void hermiteSegment(std::vector<double>& samples, double p0, double p1, double t0,
                               double t1, int n);

    // Rebuilds this polygon from source's points first..last with n - 1 curve samples between
    // each pair of neighbours. With flatEnds the tangents at the two ends are zero. source may
    // be this polygon.
    void smooth(const Polygon& source, int first, int last, int n, bool flatEnds);

private:
    PointF* points_ = nullptr;
    int count_ = 0;
    Rect bounds_;
};
