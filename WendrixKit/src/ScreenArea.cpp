/*
 * Rectangle arithmetic for areas on one or more screens: building, flipping, clipping, and
 * describing them.
 */
#include "wendrix/ScreenArea.h"

#include "wendrix/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wendrix::ScreenArea {

Rect span(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

Rect flip(const Rect& r, double referenceHeight) {
    const Rect s = r.standardized();
    // The old bottom edge becomes the new top: at reference height 100, y 10 with height 20 gives
    // 100 - 30 = 70.
    return {s.minX(), referenceHeight - s.maxY(), s.width, s.height};
}

std::optional<Rect> visible(const Rect& r, std::span<const Rect> screens) {
    std::optional<Rect> result;
    for (const Rect& screen : screens) {
        const auto part = r.intersection(screen);
        if (!part || part->isEmpty()) continue;
        // The union is a bounding box, so it can also cover a gap between two screens.
        result = result ? result->unionWith(*part) : *part;
    }
    return result;
}

bool isUsable(const Rect& r) { return r.width >= 4 && r.height >= 4; }

std::string sizeText(const Rect& r) {
    const auto w = static_cast<std::int64_t>(roundHalfAway(r.width));
    const auto h = static_cast<std::int64_t>(roundHalfAway(r.height));
    return std::to_string(w) + " \u00D7 " + std::to_string(h);
}

} // namespace wendrix::ScreenArea
