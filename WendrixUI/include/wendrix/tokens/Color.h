#pragma once

#include <cstdint>

namespace wendrix {

// An sRGB colour with channels and opacity from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // The colour of a 0xRRGGBB value (top byte ignored), each channel divided by 255, at `opacity`.
    static constexpr Color fromHex(std::uint32_t hex, double opacity) {
        return Color{static_cast<double>((hex >> 16) & 0xFF) / 255.0, static_cast<double>((hex >> 8) & 0xFF) / 255.0,
                     static_cast<double>(hex & 0xFF) / 255.0, opacity};
    }

    // The same colour with its opacity multiplied by `factor`.
    constexpr Color withOpacity(double factor) const { return Color{red, green, blue, alpha * factor}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace wendrix
