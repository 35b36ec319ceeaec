#pragma once

#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <optional>

namespace wendrix {

// Where a menu-bar panel hangs from its status item, in the toolkit's coordinates: the item, the
// screen and the panel all in Qt's own pixels (as QScreen and QSystemTrayIcon give them), so the
// gap and the margin are drawn at the screen's scale (12 and 16 of the desktop's pixels at a scale
// of 2). An item read in the desktop's pixels (from the X server) is turned into Qt's first
// (platform::qt::DesktopPixels). Centred on the item and held 8 inside the visible frame; 6 below
// an item in the screen's upper half, or 6 above an item in its lower half (a panel at the bottom
// of the screen), growing away from the item.
struct MenuBarPlacement {
    Rect frame;
    // The panel opens upwards: its bottom edge is the one kept while the content changes size.
    bool upwards = false;
    // The y of the kept edge: the top edge, or the bottom edge when `upwards`.
    double edge = 0;

    static constexpr double gap = 6;
    static constexpr double margin = 8;

    // `screen` and `visible` are the frame and visible frame of the item's screen; without a
    // screen the panel is only centred under the item.
    static MenuBarPlacement place(const Rect& item, Size size, std::optional<Rect> screen, std::optional<Rect> visible);
    // The frame for content of `size` with the kept edge in place and the left edge unchanged.
    Rect refit(Size size) const;

    friend bool operator==(const MenuBarPlacement&, const MenuBarPlacement&) = default;
};

} // namespace wendrix
