/*
 * Works out how neighbouring windows follow when one window is resized, so that the gap between
 * them stays the same. Each neighbour is tested against the moved edges in a fixed order, and the
 * first that fits decides; its facing edge moves while its far edge stays. The results line up
 * with the input, and an empty entry means the window needs no change.
 */
#include "fenro/tiling/SharedEdge.h"

#include <algorithm>
#include <cmath>

namespace fenro::SharedEdge {

namespace {

// Changes of up to half a unit do not count as a move, so rounding alone does not set neighbours
// in motion.
bool moved(double a, double b) { return std::abs(a - b) > 0.5; }
bool near(double a, double b) { return std::abs(a - b) <= edgeTolerance; }

// The result is zero or less when the windows share no stretch of the edge, so one that only
// touches at a corner does not follow.
double verticalOverlap(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
}
double horizontalOverlap(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
}

std::optional<wendrix::Rect> followOne(const wendrix::Rect& w, const wendrix::Rect& o, const wendrix::Rect& n,
                                       double g, double m) {
    if (moved(o.maxX(), n.maxX()) && near(w.minX(), o.maxX() + g) && verticalOverlap(w, o) > 0) {
        // The right side of w stays fixed. If the edge moves from 500 to 600 with a gap of 10, a
        // window from 510 to 1000 with a minimum of 200 gets min(800, 610) = 610 and a width of
        // 390.
        const double left = std::min(w.maxX() - m, n.maxX() + g);
        return wendrix::Rect{left, w.y, w.maxX() - left, w.height};
    }
    if (moved(o.minX(), n.minX()) && near(w.maxX(), o.minX() - g) && verticalOverlap(w, o) > 0) {
        // Here the left side is the fixed one, so the minimum can be applied to the width
        // directly.
        return wendrix::Rect{w.x, w.y, std::max(m, n.minX() - g - w.minX()), w.height};
    }
    if (moved(o.maxY(), n.maxY()) && near(w.minY(), o.maxY() + g) && horizontalOverlap(w, o) > 0) {
        const double top = std::min(w.maxY() - m, n.maxY() + g);
        return wendrix::Rect{w.x, top, w.width, w.maxY() - top};
    }
    if (moved(o.minY(), n.minY()) && near(w.maxY(), o.minY() - g) && horizontalOverlap(w, o) > 0) {
        return wendrix::Rect{w.x, w.y, w.width, std::max(m, n.minY() - g - w.minY())};
    }
    return std::nullopt;
}

} // namespace

std::vector<std::optional<wendrix::Rect>> follow(const std::vector<wendrix::Rect>& others, const wendrix::Rect& oldFrame,
                                                 const wendrix::Rect& newFrame, double gap, double minimum) {
    std::vector<std::optional<wendrix::Rect>> out;
    out.reserve(others.size());
    for (const auto& w : others) {
        auto f = followOne(w, oldFrame, newFrame, gap, minimum);
        if (f && *f == w) f.reset();
        out.push_back(f);
    }
    return out;
}

} // namespace fenro::SharedEdge
