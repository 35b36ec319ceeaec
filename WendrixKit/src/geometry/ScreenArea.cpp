/*
 * Turns drag points into rectangles, converts them between top-left and bottom-left origins, clips
 * them to screens and writes their size as text.
 */
#include "wendrix/geometry/ScreenArea.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wendrix::ScreenArea {

Rect span(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// With a reference height of 100, y 10 and height 20 give y 70; flipping again gives 10.
Rect flip(const Rect& r, double referenceHeight) {
    const Rect s = r.standardized();
    return {s.minX(), referenceHeight - s.maxY(), s.width, s.height};
}

// The bounding box of the visible parts, so it can include a gap between screens. None when no
// screen is touched.
std::optional<Rect> visible(const Rect& r, std::span<const Rect> screens) {
    std::optional<Rect> result;
    for (const Rect& screen : screens) {
        const auto part = r.intersection(screen);
        if (!part || part->isEmpty()) continue;
        result = result ? result->unionWith(*part) : *part;
    }
    return result;
}

bool isUsable(const Rect& r) { return r.width >= 4 && r.height >= 4; }

namespace {

// Rounded half away from zero; sizes beyond 64 bits (never drawn on a screen) stop at the bound
// instead of overflowing.
std::int64_t whole(double v) {
    if (std::isnan(v)) return 0;
    const double r = roundHalfAway(v);
    // The bound lies just below 2^63, so the cast that follows stays in range.
    if (r >= 9.2e18) return INT64_MAX;
    if (r <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

} // namespace

std::string sizeText(const Rect& r) { return std::to_string(whole(r.width)) + " \u00D7 " + std::to_string(whole(r.height)); }

} // namespace wendrix::ScreenArea
