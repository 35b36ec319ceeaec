#pragma once

#include <wendrix/basics/RawValue.h>

#include <array>
#include <string_view>

namespace fenro {

// The side at which a pinned column stays in view while the others scroll.
enum class ShelfPin { left, right };

} // namespace fenro

template <>
struct wendrix::RawNames<fenro::ShelfPin> {
    static constexpr std::array<std::string_view, 2> names{"left", "right"};
};
