/*
 * Works out the frame of a panel hung from a status item, below it or above it when the item lies
 * in the lower half of its screen. place stores the direction and the edge facing the item; refit
 * relies on both, so a panel that changes its height keeps that edge still.
 */
#include "wendrix/views/panels/MenuBarPlacement.h"

#include <algorithm>

namespace wendrix {

MenuBarPlacement MenuBarPlacement::place(const Rect& item, Size size, std::optional<Rect> screen, std::optional<Rect> visible) {
    MenuBarPlacement p;
    double x = item.midX() - size.width / 2;
    if (visible) {
        x = std::max(x, visible->minX() + margin);
        x = std::min(x, visible->maxX() - size.width - margin);
    }
    p.upwards = screen && item.midY() > screen->midY();
    double y = p.upwards ? item.minY() - gap - size.height : item.maxY() + gap;
    if (visible) {
        // Held inside vertically too; where it cannot fit, the top limit wins.
        y = std::min(y, visible->maxY() - size.height - margin);
        y = std::max(y, visible->minY() + margin);
    }
    p.frame = Rect(x, y, size.width, size.height);
    p.edge = p.upwards ? p.frame.maxY() : p.frame.minY();
    return p;
}

Rect MenuBarPlacement::refit(Size size) const {
    return Rect(frame.x, upwards ? edge - size.height : edge, size.width, size.height);
}

} // namespace wendrix
