/*
 * Finds an origin that leaves a window of the given size almost entirely outside its display
 * without overlapping another display. The corners are tried in order and the first free one wins;
 * a bad index or four blocked corners give nullopt.
 */
#include "fenro/shelf/Parking.h"

#include <wendrix/geometry/Rect.h>

namespace fenro {

std::optional<wendrix::Point> Parking::corner(int index, const std::vector<Display>& displays, wendrix::Size size) {
    if (index < 0 || index >= static_cast<int>(displays.size())) return std::nullopt;
    const wendrix::Rect f = displays[static_cast<size_t>(index)].frame;
    const wendrix::Rect v = displays[static_cast<size_t>(index)].visible;
    // One unit of width stays on the display: with minX 0 and width 400 the left corners start at
    // -399 and end at 1.
    const wendrix::Point candidates[] = {
        {f.maxX() - 1, f.maxY() - 1},              // bottom right
        {f.minX() - size.width + 1, f.maxY() - 1}, // bottom left
        {f.maxX() - 1, v.minY()},                  // top right
        {f.minX() - size.width + 1, v.minY()},     // top left
    };
    for (const wendrix::Point& p : candidates) {
        const wendrix::Rect r{p, size};
        bool free = true;
        for (size_t i = 0; i < displays.size() && free; ++i) {
            if (static_cast<int>(i) == index) continue;
            // Touching along an edge is not an overlap.
            if (r.intersection(displays[i].frame)) free = false;
        }
        if (free) return p;
    }
    return std::nullopt;
}

} // namespace fenro
