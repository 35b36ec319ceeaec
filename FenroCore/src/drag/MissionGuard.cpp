/*
 * Moves a pointer in the top unit of a display down to one unit below the edge, unless another
 * display lies just above; a pointer off every display gives nothing.
 */
#include "fenro/drag/MissionGuard.h"

#include <algorithm>

namespace fenro {

using wendrix::Point;

std::optional<Point> MissionGuard::nudged(const std::vector<Display>& displays, Point pointer) {
    auto it = std::find_if(displays.begin(), displays.end(), [&](const Display& d) { return d.frame.contains(pointer); });
    if (it == displays.end()) return std::nullopt;
    const double top = it->frame.minY();
    if (pointer.y >= top + 1) return std::nullopt;
    const Point above{pointer.x, top - 0.5};
    if (std::any_of(displays.begin(), displays.end(), [&](const Display& d) { return d.frame.contains(above); }))
        return std::nullopt;
    // With top 0, y 0.4 becomes 1.
    return Point{pointer.x, top + 1};
}

} // namespace fenro
