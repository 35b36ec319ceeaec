#pragma once

#include "fenro/geometry/Display.h"
#include "platform/Screen.h"
#include "platform/ScreenSource.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace fenro {

// The desktop as placement sees it: displays and pointer in the global top-left space. Nothing
// is cached; every call reads the screens afresh. Main thread.
struct Screens {
    // The pointer; absent when there is no screen or the pointer cannot be read.
    static std::optional<wendrix::Point> pointer(platform::ScreenSource& source);
    // One display per screen, in the platform's screen order; a screen with a top inset has a notch.
    static std::vector<Display> displays(platform::ScreenSource& source);

    // A stable identifier per screen, index-aligned with `displays`.
    static std::vector<std::string> displayIdentifiers(platform::ScreenSource& source);
    // The platform's identifier of the display; without one, its size in whole points as
    // "<width>x<height>", fractions dropped.
    static std::string displayIdentifier(const platform::Screen& screen);

    // Between a bottom-left space and the top-left one, against the first screen's maxY `h`.
    static wendrix::Point flip(wendrix::Point p, double h) { return {p.x, h - p.y}; }
    static wendrix::Rect flip(const wendrix::Rect& r, double h) { return {r.x, h - r.maxY(), r.width, r.height}; }
};

} // namespace fenro
