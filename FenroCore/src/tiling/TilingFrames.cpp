/*
 * Calculates window frames inside an area: tiles that fill it, a cascade of equal frames shifted
 * by a fixed step, and a left-to-right mirror image. The functions keep no state, and the frames
 * come back in index order. Tiles are first laid out as fractions of the area, and the gap is
 * applied afterwards.
 */
#include "fenro/tiling/TilingFrames.h"

#include "fenro/layouts/Layout.h"

#include <algorithm>
#include <cmath>

namespace fenro::Tiling {

std::vector<wendrix::Rect> tileFrames(std::size_t count, Shape shape, int perLine, bool portrait,
                                      const wendrix::Rect& area, double gap) {
    if (count < 1) return {};
    // A grid of 5 takes 3 per line, as the square root of 5 is rounded up. For the other shapes
    // the lower bound of 1 prevents a division by zero below.
    const std::size_t p = shape == Shape::grid
                              ? static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))))
                              : static_cast<std::size_t>(std::max(1, perLine));
    const std::size_t lines = (count + p - 1) / p;
    const bool linesAreRows = shape == Shape::columns || (shape == Shape::grid && !portrait);

    std::vector<wendrix::Rect> out;
    out.reserve(count);
    for (std::size_t k = 0; k < lines; ++k) {
        // The first lines take the remainder: 7 windows in 3 lines become 3, 2 and 2. Each line is
        // divided by its own count, so a shorter line has larger tiles and no hole.
        const std::size_t m = count / lines + (k < count % lines ? 1 : 0);
        const double l0 = static_cast<double>(k) / static_cast<double>(lines);
        const double l1 = static_cast<double>(k + 1) / static_cast<double>(lines);
        for (std::size_t j = 0; j < m; ++j) {
            const double a0 = static_cast<double>(j) / static_cast<double>(m);
            const double a1 = static_cast<double>(j + 1) / static_cast<double>(m);
            // Swapping the two pairs turns rows into columns, which is how a portrait grid differs
            // from a landscape one.
            const Layout::Span span = linesAreRows ? Layout::Span{a0, a1, l0, l1} : Layout::Span{l0, l1, a0, a1};
            out.push_back(Layout::applyGap(Layout::cellRect(span, area), area, gap));
        }
    }
    return out;
}

std::vector<wendrix::Rect> cascadeFrames(std::size_t count, const wendrix::Rect& area, double step) {
    if (count < 1) return {};
    const double n = static_cast<double>(count);
    double run = 1;
    if (step > 0) {
        // The shifts may use 40 percent of the shorter side. For an area of 1000 by 800 and a step
        // of 30, that is 320 / 30, rounded down to 10, plus 1, so 11 positions.
        run = std::floor(std::min(area.width, area.height) * 0.4 / step) + 1;
        // Also catches a NaN run from a broken area.
        run = std::isfinite(run) ? std::clamp(run, 1.0, n) : 1.0;
    }
    // All frames shrink by the largest shift, so the one shifted furthest still ends at the edge
    // of the area.
    const double shrink = step > 0 ? step * (run - 1) : 0;
    const double width = area.width - shrink;
    const double height = area.height - shrink;
    const auto r = static_cast<std::size_t>(run);
    std::vector<wendrix::Rect> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The last frame sits at the origin of the area and earlier ones are shifted further:
        // three frames get 2, 1 and 0 steps. Beyond the run length the shifts start again.
        const double d = step > 0 ? step * static_cast<double>((count - 1 - i) % r) : 0;
        out.push_back({area.minX() + d, area.minY() + d, width, height});
    }
    return out;
}

std::vector<wendrix::Rect> mirrorFrames(const std::vector<wendrix::Rect>& frames, const wendrix::Rect& area) {
    std::vector<wendrix::Rect> out;
    out.reserve(frames.size());
    // In an area from 0 to 1000, a frame from 100 to 400 moves to 0 + 1000 - 400 = 600. Mirroring
    // twice gives back the first position, apart from rounding.
    for (const auto& f : frames) out.push_back({area.minX() + area.maxX() - f.maxX(), f.y, f.width, f.height});
    return out;
}

} // namespace fenro::Tiling
