/*
 * Keeps the pointer off the open parts of display top edges: nudged gives the corrected point for
 * one position, and lines lists the stretches where that applies, drawn one unit below the edge.
 * lines asks nudged about each stretch's midpoint, so a change to the rule in nudged carries over
 * to it.
 */
#include "fenro/drag/TopEdgeGuard.h"

#include <algorithm>

namespace fenro {

using wendrix::Point;

std::optional<Point> TopEdgeGuard::nudged(const std::vector<Display>& displays, Point pointer) {
    auto it = std::find_if(displays.begin(), displays.end(), [&](const Display& d) { return d.frame.contains(pointer); });
    if (it == displays.end()) return std::nullopt;
    const double top = it->frame.minY();
    if (pointer.y >= top + 1) return std::nullopt;
    // Half a unit above the edge is enough to tell whether another display continues there.
    const Point above{pointer.x, top - 0.5};
    if (std::any_of(displays.begin(), displays.end(), [&](const Display& d) { return d.frame.contains(above); }))
        return std::nullopt;
    return Point{pointer.x, top + 1};
}

std::vector<TopEdgeGuard::Line> TopEdgeGuard::lines(const std::vector<Display>& displays) {
    std::vector<Line> out;
    for (const Display& d : displays) {
        const double top = d.frame.minY();
        // The stretches of the top edge under other displays, then the rest of it.
        std::vector<std::pair<double, double>> covered;
        for (const Display& o : displays) {
            if (o.frame.minY() < top && o.frame.maxY() >= top && o.frame.maxX() > d.frame.minX() &&
                o.frame.minX() < d.frame.maxX())
                covered.emplace_back(std::max(o.frame.minX(), d.frame.minX()), std::min(o.frame.maxX(), d.frame.maxX()));
        }
        std::sort(covered.begin(), covered.end());
        double x = d.frame.minX();
        auto open = [&](double from, double to) {
            if (to - from < 1) return;
            const Point mid{(from + to) / 2, top};
            if (nudged(displays, mid)) out.push_back({{from, top + 1}, {to, top + 1}});
        };
        // Sweeps left to right over the sorted stretches: a display from 0 to 1000 covered from
        // 200 to 500 leaves 0 to 200 and 500 to 1000. The max keeps overlapping stretches from
        // moving x back.
        for (const auto& [from, to] : covered) {
            open(x, from);
            x = std::max(x, to);
        }
        open(x, d.frame.maxX());
    }
    return out;
}

} // namespace fenro
