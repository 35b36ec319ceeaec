#pragma once

#include "fenro/geometry/Edge.h"

namespace fenro {

// How a resize command changes a window:
//  - step: grow or shrink by the resize step in the chosen dimensions;
//  - double_: double the width (left/right) or height (up/down), growing towards the edge;
//  - halve: halve the width or height, keeping the named edge where it is.
struct Resize {
    enum class Kind { step, double_, halve };

    Kind kind = Kind::step;
    bool grow = false;    // step only
    bool width = false;   // step only
    bool height = false;  // step only
    Edge edge = Edge::left;  // double_ and halve only

    static constexpr Resize step(bool grow, bool width, bool height) {
        return {Kind::step, grow, width, height, Edge::left};
    }
    static constexpr Resize double_(Edge e) { return {Kind::double_, false, false, false, e}; }
    static constexpr Resize halve(Edge e) { return {Kind::halve, false, false, false, e}; }

    friend constexpr bool operator==(const Resize&, const Resize&) = default;
};

} // namespace fenro
