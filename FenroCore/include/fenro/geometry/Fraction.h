#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro {

using wendrix::allCases;
using wendrix::fromRaw;
using wendrix::rawValue;

// A size as a share of the usable area, stored by raw value.
WENDRIX_RAW_ENUM(Fraction, quarter, third, half, twoThirds, threeQuarters);

constexpr double value(Fraction f) {
    switch (f) {
    case Fraction::quarter: return 0.25;
    case Fraction::third: return 1.0 / 3.0;
    case Fraction::half: return 0.5;
    case Fraction::twoThirds: return 2.0 / 3.0;
    case Fraction::threeQuarters: return 0.75;
    }
    return 0.5;
}

} // namespace fenro
