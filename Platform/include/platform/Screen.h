#pragma once

#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>

namespace platform {

// One screen, in the global top-left space whose origin is the first screen's top-left corner.
struct Screen {
    wendrix::Rect frame;
    wendrix::Rect visibleFrame;           // the frame without docks and panels
    double topInset = 0;                  // room a camera housing takes at the top (0: none)
    std::optional<std::string> identifier; // stable id of the display; absent when the platform has none
    std::string name;                      // the name shown to people

    friend bool operator==(const Screen&, const Screen&) = default;
};

} // namespace platform
