#pragma once

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/DynamicColor.h"

#include <string>

namespace wendrix {

// The gradient from `top` at the top edge to `bottom` at the bottom edge of what it fills.
struct VerticalGradient {
    DynamicColor top;
    DynamicColor bottom;
};

// An application's accent colours in both looks. Two accents are the same accent when their
// names are equal; the colours are not compared.
struct Accent {
    DynamicColor top;
    DynamicColor bottom;
    DynamicColor ink;
    std::string name;

    // The neutral accent.
    Accent();
    explicit Accent(const AccentPair& pair);

    VerticalGradient gradient() const { return {top, bottom}; }

    friend bool operator==(const Accent& a, const Accent& b) { return a.name == b.name; }
};

} // namespace wendrix
