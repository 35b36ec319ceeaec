#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <string_view>

namespace fenro {

// The three pointer gestures: throw the window toward a target, move it, resize it from its
// nearest corner.
enum class PointerGestureKind { throwing, move, resize };

} // namespace fenro

template <>
struct wendrix::RawNames<fenro::PointerGestureKind> {
    static constexpr std::array<std::string_view, 3> names{"throwing", "move", "resize"};
};
