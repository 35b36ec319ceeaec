/*
 * Turns pointer positions over a drawn grid into cells, and clicks into a chosen block. The grid
 * fills the given size less an inset on every side. dragCell limits a point to the nearest column
 * and row; cellAt builds on it but refuses points outside that cell's drawn face.
 */
#include "fenro/geometry/CellPick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fenro {

namespace {

// The whole part of `offset / size`, limited to 0 ... count − 1; none when it cannot be told.
std::optional<int> index(double offset, double size, int count) {
    // `!(size > 0)` also catches NaN, so no NaN reaches the cast below. With size 20 and count 6,
    // offset 130 gives 6, limited to 5, and offset -5 gives 0.
    if (count < 1 || !(size > 0) || !std::isfinite(size) || !std::isfinite(offset)) return std::nullopt;
    const double raw = std::floor(offset / size);
    return int(std::clamp(raw, 0.0, double(count - 1)));
}

} // namespace

wendrix::Rect CellPick::area(double width, double height) {
    return {inset, inset, std::max(0.0, width - 2 * inset), std::max(0.0, height - 2 * inset)};
}

wendrix::Rect CellPick::cellRect(const Cell& grid, Corner cell, double width, double height) {
    const wendrix::Rect a = area(width, height);
    const double cellWidth = a.width / std::max(1, grid.columns);
    const double cellHeight = a.height / std::max(1, grid.rows);
    // Half a gap on each side leaves one whole gap between neighbours.
    return {a.x + cellWidth * cell.column + gap / 2, a.y + cellHeight * cell.row + gap / 2, std::max(1.0, cellWidth - gap),
            std::max(1.0, cellHeight - gap)};
}

bool CellPick::chosen(const Cell& cell, Corner at) {
    return at.column >= cell.column && at.column < cell.column + cell.columnSpan && at.row >= cell.row &&
           at.row < cell.row + cell.rowSpan;
}

std::optional<CellPick::Corner> CellPick::dragCell(const Cell& grid, wendrix::Point point, double width, double height) {
    const wendrix::Rect a = area(width, height);
    const auto column = index(point.x - a.x, a.width / std::max(1, grid.columns), grid.columns);
    const auto row = index(point.y - a.y, a.height / std::max(1, grid.rows), grid.rows);
    if (!column || !row) return std::nullopt;
    return Corner{*column, *row};
}

std::optional<CellPick::Corner> CellPick::cellAt(const Cell& grid, wendrix::Point point, double width, double height) {
    const auto near = dragCell(grid, point, width, height);
    if (!near) return std::nullopt;
    const wendrix::Rect face = cellRect(grid, *near, width, height);
    if (point.x < face.minX() || point.x > face.maxX() || point.y < face.minY() || point.y > face.maxY()) return std::nullopt;
    return near;
}

// The corners may come in either order and both ends count: columns 4 and 2 give column 2 with
// span 3.
Cell CellPick::between(const Cell& grid, Corner a, Corner b) {
    return Cell{grid.columns,
                grid.rows,
                std::min(a.column, b.column),
                std::min(a.row, b.row),
                std::abs(a.column - b.column) + 1,
                std::abs(a.row - b.row) + 1};
}

// The first click chooses one cell and returns it as the anchor, which the caller hands back with
// the next click. A second click on the anchor keeps the block as it is; elsewhere it spans both
// corners. Either way the anchor is dropped.
CellPick::Click CellPick::click(const Cell& cell, std::optional<Corner> anchor, Corner at) {
    if (!anchor) return {between(cell, at, at), at};
    if (*anchor == at) return {cell, std::nullopt};
    return {between(cell, *anchor, at), std::nullopt};
}

} // namespace fenro
