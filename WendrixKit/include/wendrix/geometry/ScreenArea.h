#pragma once

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <span>
#include <string>

// Rectangle rules shared by the screen-area selector and the window geometry. Two coordinate
// spaces meet here: the global space (origin at the main display's top-left, y downwards) and the
// platform's window space (origin at the bottom-left, y upwards).
namespace wendrix::ScreenArea {

// The rectangle with the two points at opposite corners, in whichever order they come.
Rect span(Point a, Point b);

// The same rectangle in the other coordinate space; `referenceHeight` is the main display's
// height (the first screen's maxY). Flipping twice with the same height gives the rectangle back.
Rect flip(const Rect& r, double referenceHeight);

// The part of `r` that lies on the screens: the union of its non-empty intersections with the
// screen frames, or nothing when it touches none of them.
std::optional<Rect> visible(const Rect& r, std::span<const Rect> screens);

// Big enough to use: at least 4 points each way.
bool isUsable(const Rect& r);

// "640 × 480": width and height rounded half away from zero.
std::string sizeText(const Rect& r);

} // namespace wendrix::ScreenArea
