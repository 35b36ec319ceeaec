#pragma once

#include "wendrix/geometry/Size.h"

#include <cstdint>

namespace wendrix {

// Sizes of the notch panel, in points, worked out from the size of the display's notch.
struct NotchLayout {
    Size notch;

    // At rest: the notch with a wing of `wing` points on each side.
    Size closedSize(double wing) const;
    // Opened to show content; wider when `wide`.
    Size openSize(bool wide) const;
    // Opened to show a list of `rows` rows (a negative count counts as none).
    Size listSize(std::int64_t rows) const;
    // The height of a bar beside a notch of `height` points: that height plus 14, rounded up to a
    // whole point, kept between 40 and 48.
    static double barHeight(double height);

    friend bool operator==(const NotchLayout&, const NotchLayout&) = default;
};

// Rules of the notch panel.
namespace NotchRule {
// The panel may show only when both conditions hold.
constexpr bool allows(bool first, bool second) { return first && second; }
} // namespace NotchRule

} // namespace wendrix
