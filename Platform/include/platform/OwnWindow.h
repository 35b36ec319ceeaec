#pragma once

#include "wendrix/Rect.h"

#include <cstdint>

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

    friend bool operator==(const OwnWindow&, const OwnWindow&) = default;
};

} // namespace platform
