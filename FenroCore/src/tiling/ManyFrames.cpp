/*
 * Works out frames for a group of windows arranged together on one display, as tiles, as a cascade
 * or mirrored. The result pairs the frames with a flag that is true only when tiling gave way to a
 * cascade. Frames are returned in the order of the windows passed in.
 */
#include "fenro/tiling/ManyFrames.h"

#include "fenro/layouts/Layout.h"
#include "fenro/tiling/TilingFrames.h"

#include <algorithm>

namespace fenro {

ManyFrames ManyFrames::compute(const Many& many, const std::vector<wendrix::Rect>& windows, std::size_t index,
                               const Desk& desk, const Options& options, std::optional<Tiling::Shape> shape,
                               wendrix::Size smallestTile) {
    // With no display at this index the windows keep their frames.
    if (index >= desk.displays.size()) return {windows, false};
    const wendrix::Rect area = Layout::usableArea(index, desk, options, true);
    const auto gap = static_cast<double>(options.gap);
    const auto step = static_cast<double>(options.cascadeStep);
    // The cascade function takes no gap, so the area is inset beforehand. As a lambda it is
    // computed only where it is needed.
    auto cascade = [&] { return Tiling::cascadeFrames(windows.size(), area.insetBy(gap, gap), step); };

    switch (many.kind) {
    case Many::Kind::tile: {
        auto tiles = Tiling::tileFrames(windows.size(), shape.value_or(many.shape), static_cast<int>(options.tilePerLine),
                                        desk.displays[index].isPortrait(), area, gap);
        const bool tooSmall = std::any_of(tiles.begin(), tiles.end(), [&](const wendrix::Rect& t) {
            return t.width < smallestTile.width || t.height < smallestTile.height;
        });
        // One tile below the smallest width or height is enough to switch the whole group to a
        // cascade.
        if (tooSmall) return {cascade(), true};
        return {std::move(tiles), false};
    }
    case Many::Kind::cascade:
        return {cascade(), false};
    case Many::Kind::reverse: {
        std::vector<wendrix::Rect> out;
        out.reserve(windows.size());
        for (const auto& w : windows) {
            // Windows that belong to another display keep their frame but stay in the list, so
            // positions still match the input.
            const bool here = Layout::bestDisplay(desk.displays, w) == index;
            out.push_back(here ? Tiling::mirrorFrames({w}, area).front() : w);
        }
        return {std::move(out), false};
    }
    }
    return {windows, false};
}

} // namespace fenro
