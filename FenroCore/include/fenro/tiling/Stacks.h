#pragma once

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fenro {

// Windows sitting on the same place form a stack; the stack commands bring another of them to
// the front, and the stack list shows their names at the stack's top-left corner.
namespace Stacks {

// Two frames are on the same place when every edge lies within this many points.
inline constexpr double edgeTolerance = 2;
// With same size only, widths and heights must differ by less than this.
inline constexpr double sizeTolerance = 0.5;

// The indices of the windows in window `index`'s stack, in frame order (front to back). Empty
// when the index is outside the list or the window is alone on its place.
std::vector<std::size_t> members(std::size_t index, const std::vector<wendrix::Rect>& frames, bool sameSizeOnly);

// The windows to raise, in order, given a stack front to back. Forward brings the back-most
// window to the front; backward raises every window but the front one from the back, so the
// front window ends at the back. Repeated presses cycle through the whole stack either way.
template <class W>
std::vector<W> nextOrder(const std::vector<W>& frontToBack, bool forward) {
    if (frontToBack.size() < 2) return {};
    if (forward) return {frontToBack.back()};
    return std::vector<W>(frontToBack.rbegin(), frontToBack.rend() - 1);
}

// Whether `point` lies in the square of side `side` at the frame's top-left corner (left and top
// edges in, right and bottom edges out).
bool cornerHit(wendrix::Point point, const wendrix::Rect& frame, double side);

// Labels for a stack list: a name that occurs once is its own label; repeated names get " " and
// their running count (from 1, in list order) appended.
std::vector<std::string> labels(const std::vector<std::string>& names);

} // namespace Stacks
} // namespace fenro
