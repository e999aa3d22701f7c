#pragma once

#include <ostream>

namespace jigsawtest {

// A point or a place on the screen, as the tests compare them.
struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << "(" << point.x << ", " << point.y << ")";
}

} // namespace jigsawtest
