#pragma once

#include "fenro/commands/TilingShape.h"

#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <vector>

namespace fenro::Tiling {

// The smallest tile accepted before many-window tiling cascades instead.
inline constexpr double smallestTileWidth = 300;
inline constexpr double smallestTileHeight = 200;

// The arrangement a tile command pressed again moves on to: grid, columns, rows, grid.
constexpr Shape next(Shape s) {
    switch (s) {
    case Shape::grid: return Shape::columns;
    case Shape::columns: return Shape::rows;
    case Shape::rows: return Shape::grid;
    }
    return Shape::grid;
}

// Tiles for `count` windows in the area, line by line: at most `perLine` windows a line
// (ceil(sqrt(count)) for a grid), windows spread evenly over the lines with the first lines
// taking one more. Lines are rows for `columns` and for a grid on a landscape display, columns
// for `rows` and for a grid on a portrait display. The first tile (top left) is the first window.
std::vector<wendrix::Rect> tileFrames(std::size_t count, Shape shape, int perLine, bool portrait,
                                      const wendrix::Rect& area, double gap);

// `count` windows of one size, each `step` points down and right of the one after it, in runs
// that restart at the area's top-left corner; the last window sits at the corner.
std::vector<wendrix::Rect> cascadeFrames(std::size_t count, const wendrix::Rect& area, double step);

// Each frame moved to sit as far from the area's right edge as it sat from the left; top and
// size unchanged.
std::vector<wendrix::Rect> mirrorFrames(const std::vector<wendrix::Rect>& frames, const wendrix::Rect& area);

} // namespace fenro::Tiling
