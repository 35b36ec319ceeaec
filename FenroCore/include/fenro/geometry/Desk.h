#pragma once

#include "fenro/geometry/Display.h"

#include "wendrix/geometry/Point.h"

#include <optional>
#include <vector>

namespace fenro {

// The snapshot of the screens that every placement works on.
struct Desk {
    // Index 0 is the main display; the rest follow the windowing system's screen order.
    std::vector<Display> displays;
    // The stage strip of recent applications is shown.
    bool stageStrip = false;
    // The pointer position, when known.
    std::optional<wendrix::Point> pointer;

    friend bool operator==(const Desk&, const Desk&) = default;
};

} // namespace fenro
