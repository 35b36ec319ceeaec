#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <string_view>

namespace fenro {

using wendrix::allCases;
using wendrix::fromRaw;
using wendrix::rawValue;

// A side of the usable area: where a window moves, which edge a resize keeps or grows towards,
// which side the side application takes.
enum class Edge { left, right, up, down };

} // namespace fenro

template <>
struct wendrix::RawNames<fenro::Edge> {
    static constexpr std::array<std::string_view, 4> names{"left", "right", "up", "down"};
};
