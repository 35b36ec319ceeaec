#pragma once

#include "wendrix/Rect.h"

#include <cstddef>
#include <vector>

namespace fenro::Tiling {

// The smallest tile accepted before many-window tiling cascades instead.
inline constexpr double smallestTileWidth = 300;
inline constexpr double smallestTileHeight = 200;

// `count` windows of one size, each `step` points down and right of the one after it, in runs
// that restart at the area's top-left corner; the last window sits at the corner.
std::vector<wendrix::Rect> cascadeFrames(std::size_t count, const wendrix::Rect& area, double step);

// Each frame moved to sit as far from the area's right edge as it sat from the left; top and
// size unchanged.
std::vector<wendrix::Rect> mirrorFrames(const std::vector<wendrix::Rect>& frames, const wendrix::Rect& area);

} // namespace fenro::Tiling
