#pragma once

#include "fenro/geometry/Cell.h"

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <optional>

namespace fenro {

// The rules of the grid a layout's cells are chosen on: where each cell is drawn in a picker of
// a given size, which cell a point falls in, and how clicks and drags choose a rectangle of
// cells. Only the rectangle changes; the grid's columns and rows stay as they are.
struct CellPick {
    // A cell by column and row, both counted from 0.
    struct Corner {
        int column = 0;
        int row = 0;
        friend bool operator==(const Corner&, const Corner&) = default;
    };

    // The grid is the picker's rectangle inset this much on every side.
    static constexpr double inset = 6;
    // Neighbouring cells are this far apart.
    static constexpr double gap = 3;
    // A press becomes a drag once the pointer has moved this far.
    static constexpr double dragDistance = 4;

    // The grid area of a picker `width` × `height`.
    static wendrix::Rect area(double width, double height);
    // Where cell (column, row) of `grid` is drawn: each side at least 1 point.
    static wendrix::Rect cellRect(const Cell& grid, Corner cell, double width, double height);
    // Whether the cell lies in the chosen rectangle.
    static bool chosen(const Cell& cell, Corner at);

    // The cell a drag point counts in: points left of or above the area give the first column or
    // row, points past it the last. None when the area has no width or height, or the point is
    // not a finite number.
    static std::optional<Corner> dragCell(const Cell& grid, wendrix::Point point, double width, double height);
    // The cell whose drawn face holds the point; none between cells and outside the grid.
    static std::optional<Corner> cellAt(const Cell& grid, wendrix::Point point, double width, double height);

    // The rectangle from one corner cell to the other, both included.
    static Cell between(const Cell& grid, Corner a, Corner b);

    // What a click on `at` does to the rectangle and the waiting first corner: with none waiting
    // the cell alone is chosen and waits; with another waiting the cells between are chosen; with
    // the same one waiting it stops waiting.
    struct Click {
        Cell cell;
        std::optional<Corner> anchor;
        friend bool operator==(const Click&, const Click&) = default;
    };
    static Click click(const Cell& cell, std::optional<Corner> anchor, Corner at);
};

} // namespace fenro
