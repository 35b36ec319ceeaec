#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <string_view>

namespace fenro {

// How an edge zone is divided along its length.
enum class Along {
    thirds,           // three thirds
    thirdsTwoThirds,  // thirds and two-thirds: five places
    sixths,           // cells of the three-by-two grid
    eighths,          // cells of the four-by-two grid
};

// The divisions taken from a grid of two rows.
constexpr bool isTwoRows(Along a) { return a == Along::sixths || a == Along::eighths; }

} // namespace fenro

template <>
struct wendrix::RawNames<fenro::Along> {
    static constexpr std::array<std::string_view, 4> names{"thirds", "thirdsTwoThirds", "sixths", "eighths"};
};

namespace fenro {
inline constexpr auto allAlongs = wendrix::allCases<Along>();
} // namespace fenro
