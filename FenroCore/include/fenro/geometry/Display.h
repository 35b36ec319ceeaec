#pragma once

#include "wendrix/geometry/Rect.h"

#include <span>
#include <utility>
#include <vector>

namespace fenro {

// One screen in the global top-left space: its whole frame, the part left by the menu bar and the
// dock, and whether a camera housing cuts into its top edge.
struct Display {
    wendrix::Rect frame;
    wendrix::Rect visible;
    bool notch = false;

    // Portrait when the visible frame is strictly taller than wide.
    bool isPortrait() const { return visible.height > visible.width; }

    friend bool operator==(const Display&, const Display&) = default;

    // A screen as the windowing system reports it: (frame, visible frame), bottom-left origin.
    using Screen = std::pair<wendrix::Rect, wendrix::Rect>;

    // Displays from the screens in the windowing system's order (the first is the main display),
    // flipped against the first screen's maxY. A missing notch flag counts as false.
    static std::vector<Display> fromScreens(std::span<const Screen> screens, std::span<const bool> notches = {});
};

} // namespace fenro
