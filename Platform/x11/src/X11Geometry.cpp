/*
 * Plain arithmetic on window sizes and frames: one part fits a wanted size to a client's size
 * hints, the rest converts between client and outer rectangles and tests for a half-width side
 * tile.
 */
#include "platform/x11/X11Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform::x11 {

wendrix::Size SizeHints::constrain(wendrix::Size wanted) const {
    double w = wanted.width, h = wanted.height;
    if (min) {
        w = std::max(w, min->width);
        h = std::max(h, min->height);
    }
    if (max) {
        // Applied after the minimum, so the maximum wins where the two conflict; a zero or
        // negative side sets no limit.
        if (max->width > 0) w = std::min(w, max->width);
        if (max->height > 0) h = std::min(h, max->height);
    }
    if (increment) {
        // Whole steps above the base size (the minimum stands in for a missing base).
        const wendrix::Size from = base ? *base : min ? *min : wendrix::Size{0, 0};
        // Rounds down: base 10, step 8 and wanted 45 give 10 + 4 * 8 = 42. A width at or below the
        // base is left alone.
        if (increment->width > 1 && w > from.width)
            w = from.width + std::floor((w - from.width) / increment->width) * increment->width;
        if (increment->height > 1 && h > from.height)
            h = from.height + std::floor((h - from.height) / increment->height) * increment->height;
    }
    return {std::max(1.0, w), std::max(1.0, h)};
}

wendrix::Rect outerFrame(const wendrix::Rect& client, const FrameExtents& d, const FrameExtents& s) {
    return {client.x - d.left + s.left, client.y - d.top + s.top,
            client.width + d.left + d.right - s.left - s.right, client.height + d.top + d.bottom - s.top - s.bottom};
}

// Inverse of outerFrame for the size: what is added there is subtracted here, so both must change
// together.
wendrix::Size clientSize(wendrix::Size outer, const FrameExtents& d, const FrameExtents& s) {
    return {outer.width - d.left - d.right + s.left + s.right, outer.height - d.top - d.bottom + s.top + s.bottom};
}

// Undoes only the s shift of outerFrame, leaving client.x - d.left and client.y - d.top.
wendrix::Point managerFrameOrigin(wendrix::Point outer, const FrameExtents& s) { return {outer.x - s.left, outer.y - s.top}; }

bool fillsSideTile(const wendrix::Rect& f, const wendrix::Rect& u) {
    auto near = [](double a, double b) { return std::abs(a - b) <= 1; };
    // Rounded down, so a width of 1367 gives 683; the tolerance of 1 also accepts a 684 wide half.
    const double half = std::floor(u.width / 2);
    return f.minY() <= u.minY() + 1 && f.maxY() >= u.maxY() - 1 && near(f.width, half) && (near(f.x, u.x) || near(f.x, u.x + half));
}

} // namespace platform::x11
