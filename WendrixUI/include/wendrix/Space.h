#pragma once

// Spacings in design points.
namespace wendrix::Space {
inline constexpr double tight = 8;
inline constexpr double snug = 12;
inline constexpr double regular = 16;
inline constexpr double roomy = 18;
inline constexpr double loose = 24;
} // namespace wendrix::Space
