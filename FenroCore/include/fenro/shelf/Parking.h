#pragma once

#include "fenro/geometry/Display.h"

#include <wendrix/geometry/Point.h>
#include <wendrix/geometry/Size.h>

#include <optional>
#include <vector>

namespace fenro {

// Where windows that are scrolled out of view wait: a free corner of their display, with a strip
// one point wide of the window left on the display and the rest outside every other display.
struct Parking {
    // The origin for a window of `size` parked on display `index`; none when every corner would
    // cover another display (or the index names no display).
    static std::optional<wendrix::Point> corner(int index, const std::vector<Display>& displays, wendrix::Size size);
};

} // namespace fenro
