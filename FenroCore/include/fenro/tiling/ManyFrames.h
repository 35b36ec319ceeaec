#pragma once

#include "fenro/geometry/Desk.h"
#include "fenro/commands/Many.h"
#include "fenro/layouts/Options.h"
#include "fenro/tiling/TilingFrames.h"
#include "fenro/commands/TilingShape.h"

#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace fenro {

// The frames of a many-window command for the windows the controller collected on one display.
struct ManyFrames {
    // One frame per window, in the caller's order.
    std::vector<wendrix::Rect> frames;
    // Tiles would have been smaller than the smallest tile, so the windows were cascaded.
    bool cascaded = false;

    // Tile, cascade or mirror `windows` (front window first) on display `index` of the desk.
    // `shape` overrides a tile command's own arrangement (a tile command pressed again).
    static ManyFrames compute(const Many& many, const std::vector<wendrix::Rect>& windows, std::size_t index,
                              const Desk& desk, const Options& options, std::optional<Tiling::Shape> shape = std::nullopt,
                              wendrix::Size smallestTile = {Tiling::smallestTileWidth, Tiling::smallestTileHeight});
};

} // namespace fenro
