#pragma once

#include "platform/Screen.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <vector>

namespace fenro::ToastPlacement {

// Where a toast of `width` × `height` goes for a window `frame` (global top-left space): centred
// on the window, rounded to whole points, then pulled inside the visible frame of the screen
// holding the larger part of the window (the first screen when none holds any of it; the earlier
// one on a tie). A toast larger than that visible frame keeps its right and top edges on the
// frame's. Nothing without a screen.
std::optional<wendrix::Point> origin(double width, double height, const wendrix::Rect& frame,
                                     const std::vector<platform::Screen>& screens);

// `at` pulled inside the visible frame of that same screen by the same rule. Nothing without a
// screen.
std::optional<wendrix::Point> keepInside(wendrix::Point at, double width, double height, const wendrix::Rect& frame,
                                         const std::vector<platform::Screen>& screens);

} // namespace fenro::ToastPlacement
