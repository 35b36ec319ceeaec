#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro {

// One of the twelve places along the edges of a display that a dragged window can be dropped on.
// The raw value (the case name) is also the key of the zone maps in the settings.
WENDRIX_RAW_ENUM(Zone,
    left,
    right,
    top,
    bottom,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
    leftUpper,  // the part of the left edge reaching down from the top-left corner
    leftLower,  // the part of the left edge reaching up from the bottom-left corner
    rightUpper,
    rightLower,
);

constexpr bool isEdge(Zone z) { return z == Zone::left || z == Zone::right || z == Zone::top || z == Zone::bottom; }
constexpr bool isCorner(Zone z) {
    return z == Zone::topLeft || z == Zone::topRight || z == Zone::bottomLeft || z == Zone::bottomRight;
}

inline constexpr auto allZones = wendrix::allCases<Zone>();
} // namespace fenro
