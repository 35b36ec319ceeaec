#pragma once

#include <functional>
#include <iosfwd>

namespace fenro {

// A region of a grid laid over the usable area, top-left origin. The region runs from
// column / columns to (column + columnSpan) / columns across and from row / rows to
// (row + rowSpan) / rows down.
struct Cell {
    int columns = 1;
    int rows = 1;
    int column = 0;
    int row = 0;
    int columnSpan = 1;
    int rowSpan = 1;

    friend constexpr bool operator==(const Cell&, const Cell&) = default;

    // Columns and rows swap roles (for a display taller than wide).
    constexpr Cell transposed() const { return {rows, columns, row, column, rowSpan, columnSpan}; }
    // Mirrored left to right.
    constexpr Cell flippedHorizontally() const {
        return {columns, rows, columns - column - columnSpan, row, columnSpan, rowSpan};
    }
    // Mirrored top to bottom.
    constexpr Cell flippedVertically() const {
        return {columns, rows, column, rows - row - rowSpan, columnSpan, rowSpan};
    }
};

std::ostream& operator<<(std::ostream& os, const Cell& c);

} // namespace fenro

template <>
struct std::hash<fenro::Cell> {
    std::size_t operator()(const fenro::Cell& c) const noexcept {
        std::size_t h = 0;
        for (int v : {c.columns, c.rows, c.column, c.row, c.columnSpan, c.rowSpan}) {
            h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        return h;
    }
};
