/*
 * Centres a box of the given size on a frame, then clamps it to the visible area of the screen
 * that frame overlaps most; with no screens there is no position.
 */
#include "fenro/app/overlays/ToastPlacement.h"

#include <algorithm>
#include <cmath>

namespace fenro::ToastPlacement {

std::optional<wendrix::Point> origin(double width, double height, const wendrix::Rect& frame,
                                     const std::vector<platform::Screen>& screens) {
    const wendrix::Point centred{std::round(frame.midX() - width * 0.5), std::round(frame.midY() - height * 0.5)};
    return keepInside(centred, width, height, frame, screens);
}

std::optional<wendrix::Point> keepInside(wendrix::Point at, double width, double height, const wendrix::Rect& frame,
                                         const std::vector<platform::Screen>& screens) {
    if (screens.empty()) return std::nullopt;
    double x = at.x;
    double y = at.y;
    const platform::Screen* best = &screens.front();
    double bestArea = 0;
    for (const auto& screen : screens) {
        const double area = screen.frame.overlapArea(frame);
        // Strictly greater, so a tie keeps the earlier screen and a frame that overlaps none falls
        // back to the first.
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    const wendrix::Rect& vis = best->visibleFrame;
    x = std::min(std::max(x, vis.minX()), vis.maxX() - width);
    // A box taller than the visible area keeps its top at minY, since that bound is applied last.
    y = std::max(std::min(y, vis.maxY() - height), vis.minY());
    return wendrix::Point{x, y};
}

} // namespace fenro::ToastPlacement
