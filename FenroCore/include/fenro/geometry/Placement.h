#pragma once

#include "fenro/geometry/Cell.h"

#include <iosfwd>
#include <optional>

namespace fenro {

// What a `place` command means on one display.
//  - cell: a grid region, never turned on a portrait display;
//  - across / down: a region of a single row / single column; on a display taller than wide the
//    layout engine swaps its axes, so a third stays a third of the longer side;
//  - full: the whole usable area; almostFull, large, size: centred areas whose percentages and
//    sizes come from the layout options.
struct Placement {
    enum class Kind { cell, across, down, full, almostFull, large, size };

    Kind kind = Kind::full;
    Cell payload;  // cell, across and down only

    static constexpr Placement cell(Cell c) { return {Kind::cell, c}; }
    static constexpr Placement across(Cell c) { return {Kind::across, c}; }
    static constexpr Placement down(Cell c) { return {Kind::down, c}; }
    static constexpr Placement full() { return {Kind::full, {}}; }
    static constexpr Placement almostFull() { return {Kind::almostFull, {}}; }
    static constexpr Placement large() { return {Kind::large, {}}; }
    static constexpr Placement size() { return {Kind::size, {}}; }

    friend constexpr bool operator==(const Placement&, const Placement&) = default;

    // The grid region this placement stands for on a display: `across` and `down` are
    // transposed when the display is portrait, `full` is the single whole cell, and the centred
    // placements have none.
    constexpr std::optional<Cell> cell(bool portrait) const {
        switch (kind) {
        case Kind::cell: return payload;
        case Kind::across:
        case Kind::down: return portrait ? payload.transposed() : payload;
        case Kind::full: return Cell{1, 1, 0, 0, 1, 1};
        case Kind::almostFull:
        case Kind::large:
        case Kind::size: return std::nullopt;
        }
        return std::nullopt;
    }
};

std::ostream& operator<<(std::ostream& os, const Placement& p);

} // namespace fenro
