/*
 * Reserves a strip of the first display for a side app and keeps other windows out of it. areas()
 * splits the usable area, stripFrame() turns the strip part into a window frame with gaps, and
 * refit() moves windows that reach into a given strip. With the side app off or no display there
 * is no split, and so no frame.
 */
#include "fenro/tiling/SideAppStrip.h"

#include "fenro/layouts/Layout.h"

#include <algorithm>

namespace fenro::SideAppStrip {

std::optional<SideApp::Split> areas(const Desk& desk, const Options& options) {
    if (!options.sideApp || !options.sideApp->on || desk.displays.empty()) return std::nullopt;
    // The area the strip is cut from is the usable area before the strip takes its share.
    Options without = options;
    without.sideApp.reset();
    return options.sideApp->split(Layout::usableArea(0, desk, without, true));
}

std::optional<wendrix::Rect> stripFrame(const Desk& desk, const Options& options) {
    const auto split = areas(desk, options);
    if (!split) return std::nullopt;
    const wendrix::Rect& strip = split->strip;
    const auto g = static_cast<double>(options.gap);
    // Sideways, the gap is taken only at the outer edge: a strip 300 wide with a gap of 10 gives a
    // frame 290 wide. Above and below, it is taken on both sides.
    const wendrix::Rect frame{options.sideApp->right ? strip.x : strip.x + g, strip.y + g, strip.width - g,
                              strip.height - 2 * g};
    if (frame.width < 1 || frame.height < 1) return std::nullopt;
    return frame;
}

std::vector<std::optional<wendrix::Rect>> refit(const std::vector<wendrix::Rect>& windows, const wendrix::Rect& strip,
                                                const wendrix::Rect& rest) {
    std::vector<std::optional<wendrix::Rect>> out;
    out.reserve(windows.size());
    for (const auto& w : windows) {
        const auto overlap = w.intersection(strip);
        // An overlap of up to half a unit in width is ignored, and the empty entry keeps the
        // result in step with the input.
        if (!overlap || overlap->width <= 0.5) {
            out.emplace_back();
            continue;
        }
        const double width = std::min(w.width, rest.width);
        // The window moves only as far as needed. With the rest from 300 to 1000, a window from
        // 200 to 700 keeps its width of 500 and starts at min(300, 500) = 300.
        const double left = std::min(std::max(w.minX(), rest.minX()), rest.maxX() - width);
        out.push_back(wendrix::Rect{left, w.y, width, w.height});
    }
    return out;
}

} // namespace fenro::SideAppStrip
