#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro {

using wendrix::allCases;
using wendrix::fromRaw;
using wendrix::rawValue;

// What a second press of the same command does, stored by raw value:
//  - nothing: the command's own frame again;
//  - cycleSizes: the layout's own size, then each of the cycle sizes;
//  - nextDisplay: a side layout moves to the neighbouring display, into the mirrored side;
//  - sizesThenDisplay: the sizes, then the neighbouring display;
//  - sameLayoutNextDisplay: the same layout on the next display in display order;
//  - walkGrid: quarters and corner two-thirds walk in reading order, others step through sizes;
//  - flipSides: the mirrored layout.
WENDRIX_RAW_ENUM(PressAgain, nothing, cycleSizes, nextDisplay, sizesThenDisplay, sameLayoutNextDisplay, walkGrid, flipSides);

// The modes that step through the cycle sizes (the settings show the size list for these).
constexpr bool usesCycleSizes(PressAgain p) {
    return p == PressAgain::cycleSizes || p == PressAgain::sizesThenDisplay || p == PressAgain::walkGrid;
}

} // namespace fenro
