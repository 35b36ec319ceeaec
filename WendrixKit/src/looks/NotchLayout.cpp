/*
 * Derives the sizes of the notch's closed, open and list forms from its own dimensions plus fixed
 * margins.
 */
#include "wendrix/looks/NotchLayout.h"

#include <algorithm>
#include <cmath>

namespace wendrix {

Size NotchLayout::closedSize(double wing) const {
    return {notch.width + 2 * wing, notch.height};
}

Size NotchLayout::openSize(bool wide) const {
    return {notch.width + (wide ? 220.0 : 156.0), notch.height + 30};
}

Size NotchLayout::listSize(std::int64_t rows) const {
    const double rowCount = static_cast<double>(std::max<std::int64_t>(rows, 0));
    // Three rows add 24 + 60 + 44 = 128 to the notch height; a negative count adds no rows.
    return {std::max(notch.width + 200, 380.0), notch.height + 24 + 20 * rowCount + 44};
}

double NotchLayout::barHeight(double height) {
    constexpr double lo = 40, hi = 48;
    if (std::isnan(height)) return lo;
    // A height of 30.2 becomes ceil(44.2) = 45.
    return std::clamp(std::ceil(height + 14), lo, hi);
}

} // namespace wendrix
