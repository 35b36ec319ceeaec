#pragma once

#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <limits>

namespace platform {

// One of this application's own top-level windows.
struct OwnWindow {
    std::uint64_t id = 0;     // identity for as long as the window lives
    std::int64_t number = 0;  // its number in the window server's list
    wendrix::Rect frame;      // outer frame, global top-left space
    bool ignoresMouse = false; // clicks pass through it
    bool visible = true;
    // An ordinary window at the normal level (a settings or log window), not a tool window,
    // popup or overlay.
    bool normal = true;
    // The outer sizes the window keeps within (its title bar and borders included); a window of
    // one size only has both at that size.
    wendrix::Size minSize{0, 0};
    wendrix::Size maxSize{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

    // The size the window keeps when asked for `size`.
    wendrix::Size keptSize(wendrix::Size size) const {
        auto clamp = [](double v, double low, double high) { return v < low ? low : v > high ? high : v; };
        return {clamp(size.width, minSize.width, maxSize.width), clamp(size.height, minSize.height, maxSize.height)};
    }

    friend bool operator==(const OwnWindow&, const OwnWindow&) = default;
};

} // namespace platform
