#pragma once

#include "fenro/Display.h"
#include "wendrix/Point.h"

#include <optional>
#include <vector>

namespace fenro {

// Keeps a dragged window's pointer off the top edge of a display with nothing above it.
struct MissionGuard {
    // The point one below the top edge when the pointer is within a point of an open top edge.
    static std::optional<wendrix::Point> nudged(const std::vector<Display>& displays, wendrix::Point pointer);
};

} // namespace fenro
