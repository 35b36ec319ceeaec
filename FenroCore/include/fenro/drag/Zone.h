#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <string_view>

namespace fenro {

// One of the twelve places along the edges of a display that a dragged window can be dropped on.
// The raw value (the case name) is also the key of the zone maps in the settings.
enum class Zone {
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
};

constexpr bool isEdge(Zone z) { return z == Zone::left || z == Zone::right || z == Zone::top || z == Zone::bottom; }
constexpr bool isCorner(Zone z) {
    return z == Zone::topLeft || z == Zone::topRight || z == Zone::bottomLeft || z == Zone::bottomRight;
}

} // namespace fenro

template <>
struct wendrix::RawNames<fenro::Zone> {
    static constexpr std::array<std::string_view, 12> names{
        "left",       "right",       "top",       "bottom",    "topLeft",    "topRight",
        "bottomLeft", "bottomRight", "leftUpper", "leftLower", "rightUpper", "rightLower",
    };
};

namespace fenro {
inline constexpr auto allZones = wendrix::allCases<Zone>();
} // namespace fenro
