#pragma once

#include "fenro/commands/TilingShape.h"

namespace fenro {

// A command that arranges many windows at once: tile them in a shape, cascade them, or reverse
// their order. `appOnly` limits tiling and cascading to the front application's windows.
struct Many {
    enum class Kind { tile, cascade, reverse };

    Kind kind = Kind::tile;
    Tiling::Shape shape = Tiling::Shape::grid;  // tile only
    bool appOnly = false;                       // tile and cascade only

    static constexpr Many tile(Tiling::Shape s, bool appOnly) { return {Kind::tile, s, appOnly}; }
    static constexpr Many cascade(bool appOnly) { return {Kind::cascade, Tiling::Shape::grid, appOnly}; }
    static constexpr Many reverse() { return {Kind::reverse, Tiling::Shape::grid, false}; }

    friend constexpr bool operator==(const Many&, const Many&) = default;
};

} // namespace fenro
