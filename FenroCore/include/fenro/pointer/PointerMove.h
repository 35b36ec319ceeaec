#pragma once

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

// Frames of the move and resize gestures. Pointer movement is rounded to whole points with
// halves away from zero.
namespace fenro::PointerMove {

// y grows downwards: top is the smaller y.
enum class Corner { topLeft, topRight, bottomLeft, bottomRight };

// The corner whose quadrant of `frame` holds the point (a point on a middle line counts as
// bottom or right).
Corner corner(wendrix::Point point, const wendrix::Rect& frame);

// The frame moved by the pointer's travel from `start` to `current`.
wendrix::Rect movedFrame(const wendrix::Rect& frame, wendrix::Point start, wendrix::Point current);

// The frame with the two edges of `corner` moved by the pointer's travel, the other two edges
// fixed, never smaller than `minimum`.
wendrix::Rect resizedFrame(Corner corner, const wendrix::Rect& frame, wendrix::Point start, wendrix::Point current,
                           wendrix::Size minimum);

} // namespace fenro::PointerMove
