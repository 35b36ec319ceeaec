#pragma once

#include <cstdint>

namespace wendrix {

// Colour arithmetic on sRGB colours 0xRRGGBB: relative luminance and contrast ratio as defined for
// text legibility, and the blend of two colours.
struct Contrast {
    static double luminance(std::uint32_t colour);
    // (lighter + 0.05) / (darker + 0.05): 21 for black on white, 1 for a colour on itself.
    static double ratio(std::uint32_t first, std::uint32_t second);
    // weight × first + (1 − weight) × second per channel, rounded half away from zero. Weights
    // outside 0…1 are brought to the nearest bound.
    static std::uint32_t blend(std::uint32_t first, std::uint32_t second, double weight);
};

} // namespace wendrix
