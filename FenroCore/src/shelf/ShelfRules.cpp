/*
 * Compares windows' minimum sizes with the room they would get, allowing one unit of slack.
 */
#include "fenro/shelf/ShelfRules.h"

#include <climits>
#include <cmath>

namespace fenro {

std::pair<bool, int> ShelfRules::tooNarrow(std::optional<double> minimum, double width) {
    if (!minimum || !std::isfinite(*minimum) || !(*minimum > width + 1)) return {false, 0};
    const double up = std::ceil(*minimum);
    // Rounding up turns a minimum of 500.2 into 501. Values at or past INT_MAX are capped, since
    // casting them to int would be undefined.
    return {true, up >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(up)};
}

bool ShelfRules::fitsEqually(const std::vector<std::optional<double>>& minimums, double length, double gap) {
    if (minimums.empty()) return true;
    // Two windows in a length of 1000 with a gap of 10 get 1010 / 2 - 10 = 495 each, plus one of
    // slack.
    const double each = (length + gap) / static_cast<double>(minimums.size()) - gap + 1;
    for (const auto& m : minimums) {
        if (m ? !(*m <= each) : each < 0) return false;
    }
    return true;
}

} // namespace fenro
