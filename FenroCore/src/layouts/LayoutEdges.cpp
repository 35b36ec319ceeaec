// Moves to an edge and stepwise resizing of a window's current frame.
#include "fenro/layouts/Layout.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace fenro::Layout {

using wendrix::layoutRound;
using wendrix::Rect;

namespace {

// Slack, in the same units as the rects: an edge 2 or less from the area's edge counts as lying on
// it. growSpan and shrinkSpan use this to pick which end stays put.
constexpr double touching = 2;

bool near(double a, double b) { return std::abs(a - b) <= touching; }
// The lower limit is applied last, so it wins if lo ever exceeds hi.
double keepEdgeInside(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

} // namespace

// The size is cut to b before the position is worked out, so a window larger than b ends up
// filling that axis instead of sticking out.
Rect moveToEdge(Edge edge, bool moveCentres, const Rect& window, const Rect& b) {
    const double w = std::min(window.width, b.width);
    const double h = std::min(window.height, b.height);
    const bool horizontal = edge == Edge::left || edge == Edge::right;
    double x, y;
    if (horizontal) {
        x = edge == Edge::left ? b.minX() : b.maxX() - w;
        // Without centring, the window keeps its place on the other axis, pulled in just enough to
        // fit: with b from 0 to 1000, a window at 900 that is 300 high moves to 700.
        y = moveCentres ? layoutRound(b.midY() - h / 2) : std::min(b.maxY() - h, std::max(window.minY(), b.minY()));
    } else {
        y = edge == Edge::up ? b.minY() : b.maxY() - h;
        x = moveCentres ? layoutRound(b.midX() - w / 2) : std::min(b.maxX() - w, std::max(window.minX(), b.minX()));
    }
    return {x, y, w, h};
}

// Adds the step to the length, capped at the room available, and spreads it over both ends unless
// one touches. 100 to 500 in 0 to 1000 with step 30 gives a length of 430, starting at 85 and
// ending at 515.
std::pair<double, double> growSpan(double lo, double hi, double low, double high, double step) {
    const double length = hi - lo;
    const double n = std::min(high - low, length + step);
    const bool atLow = near(lo, low), atHigh = near(hi, high);
    if (atLow && atHigh) return {lo, hi};
    if (atLow) {
        const double l = keepEdgeInside(lo, low, high - n);
        return {l, l + n};
    }
    double l = atHigh ? hi - n : lo - layoutRound((n - length) / 2);
    // Growth that would cross one end is shifted to the other, so the length n is kept.
    l = keepEdgeInside(l, low, high - n);
    return {l, l + n};
}

std::pair<double, double> shrinkSpan(double lo, double hi, double smallest, double low, double high, double step) {
    const double length = hi - lo;
    // A span already at or below the smallest length is left alone, so shrinking can't enlarge it.
    if (smallest >= length) return {lo, hi};
    const double n = std::max(smallest, length - step);
    const bool atLow = near(lo, low), atHigh = near(hi, high);
    // Touching both ends or neither shrinks around the middle; touching just one keeps the window
    // attached there and moves the opposite end.
    if (atLow == atHigh) {
        const double l = lo + layoutRound((length - n) / 2);
        return {l, l + n};
    }
    if (atLow) return {lo, lo + n};
    return {hi - n, hi};
}

Rect resize(const Resize& r, const Options& o, const Rect& window, const Rect& b) {
    const double pct = static_cast<double>(o.smallestPercent) / 100.0;
    const double smallestW = layoutRound(b.width * pct);
    const double smallestH = layoutRound(b.height * pct);
    double minX = window.minX(), maxX = window.maxX(), minY = window.minY(), maxY = window.maxY();
    const double width = window.width, height = window.height;
    switch (r.kind) {
    // Doubling pushes the named edge out by the current length and stops at the area's edge, so
    // the result may be less than double.
    case Resize::Kind::double_:
        switch (r.edge) {
        case Edge::left: minX = std::max(b.minX(), minX - width); break;
        case Edge::right: maxX = std::min(b.maxX(), maxX + width); break;
        case Edge::up: minY = std::max(b.minY(), minY - height); break;
        case Edge::down: maxY = std::min(b.maxY(), maxY + height); break;
        }
        break;
    case Resize::Kind::halve:
        if (r.edge == Edge::left || r.edge == Edge::right) {
            if (smallestW < width) {
                // Here the named edge is the one that stays. In an area 1000 wide with a 30
                // percent minimum, a width of 500 becomes 300, not 250.
                const double n = std::max(smallestW, layoutRound(width / 2));
                if (r.edge == Edge::left) {
                    maxX = minX + n;
                } else {
                    minX = maxX - n;
                }
            }
        } else if (smallestH < height) {
            const double n = std::max(smallestH, layoutRound(height / 2));
            if (r.edge == Edge::up) {
                maxY = minY + n;
            } else {
                minY = maxY - n;
            }
        }
        break;
    case Resize::Kind::step: {
        const double step = static_cast<double>(o.step);
        if (r.width) {
            std::tie(minX, maxX) = r.grow ? growSpan(minX, maxX, b.minX(), b.maxX(), step)
                                          : shrinkSpan(minX, maxX, smallestW, b.minX(), b.maxX(), step);
        }
        if (r.height) {
            std::tie(minY, maxY) = r.grow ? growSpan(minY, maxY, b.minY(), b.maxY(), step)
                                          : shrinkSpan(minY, maxY, smallestH, b.minY(), b.maxY(), step);
        }
        break;
    }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace fenro::Layout
