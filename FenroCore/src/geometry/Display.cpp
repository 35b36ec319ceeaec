/*
 * Builds displays from pairs of screen rectangles, flipping both against the bottom or top line
 * given by the first screen's maxY, so the order of the screens matters. Screens past the end of
 * `notches` have none.
 */
#include "fenro/geometry/Display.h"

#include "wendrix/geometry/ScreenArea.h"

namespace fenro {

std::vector<Display> Display::fromScreens(std::span<const Screen> screens, std::span<const bool> notches) {
    std::vector<Display> out;
    if (screens.empty()) return out;
    const double h = screens.front().first.maxY();
    out.reserve(screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        out.push_back({wendrix::ScreenArea::flip(screens[i].first, h), wendrix::ScreenArea::flip(screens[i].second, h),
                       i < notches.size() && notches[i]});
    }
    return out;
}

} // namespace fenro
