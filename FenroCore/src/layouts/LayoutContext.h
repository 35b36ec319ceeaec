#pragma once

#include "fenro/layouts/Layout.h"

namespace fenro::Layout {

// What every placement on one display needs, computed once: the usable area with gaps, the
// same inset by the gap, and the display's split. Lets a caller try many commands on one
// display without recomputing the area each time.
struct DisplayContext {
    DisplayContext(std::span<const Display> displays, std::size_t index, bool stageStrip, const Options& options);

    std::span<const Display> displays;
    std::size_t index;
    bool stageStrip;
    const Options& options;
    const Display& display;
    wendrix::Rect area;
    wendrix::Rect inset;
    bool portrait;
    Options::Split split;

    // The frame `command` gives the window on this display.
    std::optional<wendrix::Rect> frame(Command command, const wendrix::Rect& window) const;
    // The rectangle of a grid cell in the area, with the split for two-by-two grids and the gap.
    wendrix::Rect cellFrame(const Cell& cell) const;
    // The area without edge insets (for full and full height without gaps).
    wendrix::Rect areaWithoutInsets() const;
};

// The frame a command gives the window on display `current` of a desk that is already the one
// commands work on (see `effectiveDesk`).
std::optional<wendrix::Rect> frameOnDesk(Command command, const Desk& desk, std::size_t current,
                                         const Options& options, const wendrix::Rect& window);

} // namespace fenro::Layout
