#pragma once

#include <cmath>

namespace wendrix {

// A point in the global display space: origin at the main display's top-left, y grows downwards.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }

    double length() const { return std::hypot(x, y); }
    double distance(const Point& o) const { return (*this - o).length(); }
};

} // namespace wendrix
