#pragma once

#include "fenro/geometry/Display.h"
#include "wendrix/geometry/Point.h"

#include <optional>
#include <vector>

namespace fenro {

// Keeps a dragged window's pointer off the top edge of a display with nothing above it.
struct TopEdgeGuard {
    // The point one below the top edge when the pointer is within a point of an open top edge.
    static std::optional<wendrix::Point> nudged(const std::vector<Display>& displays, wendrix::Point pointer);

    // A stretch of a line the pointer must not cross upwards.
    struct Line {
        wendrix::Point from;
        wendrix::Point to;
        friend bool operator==(const Line&, const Line&) = default;
    };
    // One point below the top edge of each display, along the stretches with no display above
    // (those where `nudged` holds the pointer back), left to right per display.
    static std::vector<Line> lines(const std::vector<Display>& displays);
};

} // namespace fenro
