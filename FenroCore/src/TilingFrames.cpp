/*
 * Computes window frames inside an area as plain values: a diagonal cascade, and the left-right
 * mirror image of given frames.
 */
#include "fenro/TilingFrames.h"

#include <algorithm>
#include <cmath>

namespace fenro::Tiling {

std::vector<wendrix::Rect> cascadeFrames(std::size_t count, const wendrix::Rect& area, double step) {
    if (count < 1) return {};
    const double n = static_cast<double>(count);
    double run = 1;
    if (step > 0) {
        // The offsets may use 40% of the shorter side: 800 high with step 40 gives 320 / 40 + 1 =
        // 9 places before the cascade starts over.
        run = std::floor(std::min(area.width, area.height) * 0.4 / step) + 1;
        // Also catches a NaN run from a broken area.
        run = std::isfinite(run) ? std::clamp(run, 1.0, n) : 1.0;
    }
    const double shrink = step > 0 ? step * (run - 1) : 0;
    const double width = area.width - shrink;
    const double height = area.height - shrink;
    const auto r = static_cast<std::size_t>(run);
    std::vector<wendrix::Rect> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Counts down, so the last frame sits at the area's corner: three frames with step 40 get
        // offsets 80, 40, 0.
        const double d = step > 0 ? step * static_cast<double>((count - 1 - i) % r) : 0;
        out.push_back({area.minX() + d, area.minY() + d, width, height});
    }
    return out;
}

std::vector<wendrix::Rect> mirrorFrames(const std::vector<wendrix::Rect>& frames, const wendrix::Rect& area) {
    std::vector<wendrix::Rect> out;
    out.reserve(frames.size());
    for (const auto& f : frames) out.push_back({area.minX() + area.maxX() - f.maxX(), f.y, f.width, f.height});
    return out;
}

} // namespace fenro::Tiling
