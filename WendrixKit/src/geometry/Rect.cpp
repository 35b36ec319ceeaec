/*
 * Computes overlap, union and normal form of rectangles held as an origin and a size, and prints
 * the geometry types. The overlap tests rest on intersection(), so they agree on what counts as
 * overlapping.
 */
#include "wendrix/geometry/Rect.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace wendrix {

bool Rect::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height);
}

bool Rect::intersects(const Rect& r) const { return intersection(r).has_value(); }

std::optional<Rect> Rect::intersection(const Rect& r) const {
    const double left = std::max(x, r.x);
    const double top = std::max(y, r.y);
    const double right = std::min(maxX(), r.maxX());
    const double bottom = std::min(maxY(), r.maxY());
    // Touching edges do not overlap: x from 0 to 10 against x from 10 to 15 gives left = right =
    // 10, hence none.
    if (right <= left || bottom <= top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

double Rect::overlapArea(const Rect& r) const {
    const auto i = intersection(r);
    return i ? i->area() : 0.0;
}

// Moves the origin so that sizes are not negative: {10, 10, -4, -6} becomes {6, 4, 4, 6}.
Rect Rect::standardized() const {
    Rect r = *this;
    if (r.width < 0) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0) { r.y += r.height; r.height = -r.height; }
    return r;
}

Rect Rect::unionWith(const Rect& r) const {
    const double left = std::min(x, r.x);
    const double top = std::min(y, r.y);
    return {left, top, std::max(maxX(), r.maxX()) - left, std::max(maxY(), r.maxY()) - top};
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.width << "x" << s.height; }

} // namespace wendrix
