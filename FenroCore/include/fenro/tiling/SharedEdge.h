#pragma once

#include "wendrix/geometry/Rect.h"

#include <optional>
#include <vector>

namespace fenro {

// When a window grows on a press again, a neighbour sharing the moving edge gives up the room,
// and takes it back when the window shrinks again.
namespace SharedEdge {

// How far (points) a neighbour's edge may sit from where the gap puts it and still count as shared.
inline constexpr double edgeTolerance = 2;

// For each of the other windows, its new frame, or nothing when it stays. `oldFrame` and
// `newFrame` are the resized window's frames; `gap` is the layout gap and `minimum` the size a
// neighbour never shrinks below.
std::vector<std::optional<wendrix::Rect>> follow(const std::vector<wendrix::Rect>& others, const wendrix::Rect& oldFrame,
                                                 const wendrix::Rect& newFrame, double gap, double minimum);

} // namespace SharedEdge
} // namespace fenro
