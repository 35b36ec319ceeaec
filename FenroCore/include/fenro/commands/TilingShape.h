#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro::Tiling {

// How many windows are tiled, stored by raw value:
//  - grid: about as many rows as columns;
//  - columns: side by side, further rows when a row is full;
//  - rows: stacked, further columns when a column is full.
WENDRIX_RAW_ENUM(Shape, grid, columns, rows);

} // namespace fenro::Tiling
