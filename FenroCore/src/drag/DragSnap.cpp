/*
 * Turns a zone and its command into the frame a window would take on a display, and gives a
 * smaller rectangle for the preview. A display out of range or a command with no frame gives
 * nothing, and a top-zone target can be stretched up to the visible edge.
 */
#include "fenro/drag/DragSnap.h"

#include "fenro/layouts/Layout.h"

#include <algorithm>
#include <cmath>

namespace fenro {

using wendrix::Point;
using wendrix::Rect;

std::optional<Rect> DragSnap::target(Command command, Zone zone, int display, const Desk& desk,
                                     const Options& options, const DragSettings& settings, const Rect& window) {
    if (display < 0 || static_cast<std::size_t>(display) >= desk.displays.size()) return std::nullopt;
    auto target = Layout::frameOnDisplay(command, static_cast<std::size_t>(display), desk.displays, desk.stageStrip, options, window);
    if (!target) return std::nullopt;
    if (zone == Zone::top && settings.topNoGap) return liftedToTop(*target, display, desk, options);
    return target;
}

Rect DragSnap::liftedToTop(const Rect& target, int display, const Desk& desk, const Options& options) {
    const Rect area = Layout::usableArea(static_cast<std::size_t>(display), desk, options, true);
    if (target.minY() > area.minY() + static_cast<double>(options.gap) + 1) return target;  // not at the top: a lower third, a bottom half
    const Rect& visible = desk.displays[static_cast<std::size_t>(display)].visible;
    // The bottom edge stays put and the height grows: top 35, bottom 435 and a visible top of 25
    // give height 410.
    return Rect{target.minX(), visible.minY(), target.width, target.maxY() - visible.minY()};
}

Rect DragSnap::previewRect(const Rect& frame) {
    // A 20 by 12 frame gives min(5, 3, 8) = 3; large frames get 8.
    const double k = std::min({std::floor(frame.width * 0.25), std::floor(frame.height * 0.25), 8.0});
    return frame.insetBy(k, k);
}

} // namespace fenro
