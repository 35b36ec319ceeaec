#pragma once

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Size.h"

#include <iosfwd>
#include <optional>

namespace wendrix {

// A rectangle in points. The origin is the top-left corner; width and height are never
// negative for rectangles built by `standardized()`.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Rect() = default;
    constexpr Rect(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Point origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    friend bool operator==(const Rect&, const Rect&) = default;

    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    Point center() const { return {midX(), midY()}; }
    double area() const { return width * height; }

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Every coordinate is a finite number.
    bool isFinite() const;

    // Half-open containment, as the window server counts it: the max edges are outside.
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    bool contains(const Rect& r) const { return r.x >= x && r.y >= y && r.maxX() <= maxX() && r.maxY() <= maxY(); }
    bool intersects(const Rect& r) const;
    // The overlap of two rectangles, or nothing when they do not overlap with a positive area.
    std::optional<Rect> intersection(const Rect& r) const;
    // Area shared with `r` (0 when apart).
    double overlapArea(const Rect& r) const;

    Rect standardized() const;
    Rect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    Rect withOrigin(Point p) const { return {p.x, p.y, width, height}; }
    Rect withSize(Size s) const { return {x, y, s.width, s.height}; }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& r) const;
};

std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Size& s);

} // namespace wendrix
