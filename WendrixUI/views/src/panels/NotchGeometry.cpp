/*
 * Finds the notch from the first display with a top inset, or makes one up at the top centre of
 * the first display in the list. notchRect and panelFrame then share its centre and the screen's
 * top edge.
 */
#include "wendrix/views/panels/NotchGeometry.h"

#include <vector>

namespace wendrix {

NotchGeometry NotchGeometry::measure(std::span<const Display> displays) {
    for (const Display& d : displays) {
        if (d.topInset <= 0) continue;
        if (!d.leftArea || !d.rightArea) break;
        // A frame 1500 wide with side areas of 650 each gives a width of 200, centred 750 from the
        // left.
        const double width = d.frame.width - *d.leftArea - *d.rightArea;
        return {d.frame, d.frame.minX() + *d.leftArea + width / 2, Size{width, d.topInset}, true};
    }
    NotchGeometry g;
    if (displays.empty()) return g;
    const Display& primary = displays.front();
    g.screen = primary.frame;
    g.centerX = primary.frame.midX();
    // As high as the top panel, where there is one.
    const double bar = primary.visibleFrame.minY() - primary.frame.minY();
    g.notch = Size{fallbackWidth, bar > 0 ? bar : fallbackHeight};
    return g;
}

NotchGeometry NotchGeometry::measure(std::span<const platform::Screen> screens) {
    std::vector<Display> displays;
    displays.reserve(screens.size());
    // Screens carry no side areas here, so this overload ends in the made-up notch.
    for (const platform::Screen& s : screens) displays.push_back({s.frame, s.visibleFrame, s.topInset, {}, {}});
    return measure(std::span<const Display>(displays));
}

Rect NotchGeometry::notchRect() const {
    return Rect(centerX - notch.width / 2, screen.minY(), notch.width, notch.height);
}

Rect NotchGeometry::panelFrame(Size size) const {
    return Rect(centerX - size.width / 2, screen.minY(), size.width, size.height);
}

} // namespace wendrix
