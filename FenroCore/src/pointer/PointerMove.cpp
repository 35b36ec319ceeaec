/*
 * Works out window frames for a pointer drag, with y growing downwards. corner picks the corner to
 * drag at the start, and the other two compute each frame from the starting one.
 */
#include "fenro/pointer/PointerMove.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>

namespace fenro::PointerMove {

Corner corner(wendrix::Point point, const wendrix::Rect& frame) {
    // A point exactly on a middle line counts as bottom or right.
    const bool top = point.y < frame.midY();
    const bool left = point.x < frame.midX();
    if (top) return left ? Corner::topLeft : Corner::topRight;
    return left ? Corner::bottomLeft : Corner::bottomRight;
}

wendrix::Rect movedFrame(const wendrix::Rect& frame, wendrix::Point start, wendrix::Point current) {
    return frame.offsetBy(wendrix::roundHalfAway(current.x - start.x), wendrix::roundHalfAway(current.y - start.y));
}

wendrix::Rect resizedFrame(Corner corner, const wendrix::Rect& frame, wendrix::Point start, wendrix::Point current,
                           wendrix::Size minimum) {
    const double dx = wendrix::roundHalfAway(current.x - start.x);
    const double dy = wendrix::roundHalfAway(current.y - start.y);
    double left = frame.minX(), right = frame.maxX(), top = frame.minY(), bottom = frame.maxY();
    const bool isLeft = corner == Corner::topLeft || corner == Corner::bottomLeft;
    const bool isTop = corner == Corner::topLeft || corner == Corner::topRight;
    // The edge opposite the dragged corner stays put, and the minimum limits the moving one. With
    // left 100, right 500, a minimum width of 200 and dx 350, left would be 450 but stops at 300.
    if (isLeft)
        left = std::min(left + dx, right - minimum.width);
    else
        right = std::max(right + dx, left + minimum.width);
    if (isTop)
        top = std::min(top + dy, bottom - minimum.height);
    else
        bottom = std::max(bottom + dy, top + minimum.height);
    return {left, top, right - left, bottom - top};
}

} // namespace fenro::PointerMove
