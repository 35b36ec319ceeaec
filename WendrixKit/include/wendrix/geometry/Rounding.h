#pragma once

#include <cmath>

namespace wendrix {

// The layout engine's rounding: floor(v + 0.5), so halves go up (-2.5 gives -2).
inline double layoutRound(double v) { return std::floor(v + 0.5); }

// Nearest whole number with halves away from zero (-2.5 gives -3).
inline double roundHalfAway(double v) { return std::round(v); }

} // namespace wendrix
