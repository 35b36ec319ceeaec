#pragma once

#include "wendrix/tokens/DynamicColor.h"

namespace wendrix {

// A shadow under a shape: its colour (the token's opacity times `opacity`), blur radius and
// offset in design points.
struct Shadow {
    DynamicColor color;
    double opacity = 1;
    double radius = 0;
    double x = 0;
    double y = 0;

    Color colorIn(Appearance appearance) const { return color.in(appearance).withOpacity(opacity); }

    static Shadow tinted(const DynamicColor& color, double opacity, double radius, double y) {
        return Shadow{color, opacity, radius, 0, y};
    }
    // The soft shadow of an accent-filled control.
    static Shadow accentShadow(const DynamicColor& color) { return tinted(color, 0.35, 8, 2); }
    // The glow around a lit accent piece.
    static Shadow accentGlow(const DynamicColor& color) { return tinted(color, 0.75, 16, 0); }

    friend bool operator==(const Shadow&, const Shadow&) = default;
};

} // namespace wendrix
