#pragma once

// Corner radii in design points.
namespace wendrix::Radius {
inline constexpr double window = 24;
inline constexpr double card = 14;
inline constexpr double panel = 18;
inline constexpr double control = 8;
inline constexpr double small = 4;
} // namespace wendrix::Radius
