#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro {

// How an edge zone is divided along its length.
WENDRIX_RAW_ENUM(Along,
    thirds,           // three thirds
    thirdsTwoThirds,  // thirds and two-thirds: five places
    sixths,           // cells of the three-by-two grid
    eighths,          // cells of the four-by-two grid
);

// The divisions taken from a grid of two rows.
constexpr bool isTwoRows(Along a) { return a == Along::sixths || a == Along::eighths; }

inline constexpr auto allAlongs = wendrix::allCases<Along>();
} // namespace fenro
