/*
 * Works out how much of a window's top counts as its title bar and tests points against that area.
 * A known frameTop wins over the height derived from the zoom button.
 */
#include "fenro/triggers/TitleBar.h"

#include <algorithm>

namespace fenro {

using wendrix::Point;
using wendrix::Rect;

double TitleBar::barHeight(std::optional<Rect> zoomButton, const Rect& window) {
    if (!zoomButton) return 28;
    // The button is taken to sit in the middle of the bar: 20 below the top gives 40, while 8
    // gives 16 and is raised to 22.
    const double h = 2 * (zoomButton->midY() - window.minY());
    return std::clamp(h, 22.0, 60.0);
}

double TitleBar::strip(std::optional<double> frameTop, std::optional<Rect> zoomButton, const Rect& window) {
    if (frameTop) return std::max(0.0, *frameTop);
    return barHeight(zoomButton, window);
}

bool TitleBar::inBar(Point p, const Rect& window, double barHeight) {
    return Rect{window.x, window.y, window.width, barHeight}.contains(p);
}

bool TitleBar::inTop(Point p, const Rect& window) { return inBar(p, window, 60); }

bool TitleBar::inButtons(Point p, const Rect& window) { return Rect{window.x, window.y, 100, 44}.contains(p); }

bool TitleBar::greenButtonActs(wendrix::Shortcut::Modifiers modifiers) { return modifiers == wendrix::Shortcut::Modifiers{}; }

Command TitleBar::commandOrRestore(Command command, bool restoring) {
    return restoring ? Command(Command::restore) : command;
}

} // namespace fenro
