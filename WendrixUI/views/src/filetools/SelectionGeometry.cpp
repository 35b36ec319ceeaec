/*
 * Computes the shapes drawn around a screen selection: the dimmed area, the outline and the boxes
 * for two texts. The functions keep no state, and both boxes pass through heldInside.
 */
#include "wendrix/views/filetools/SelectionGeometry.h"

#include <algorithm>

namespace wendrix::SelectionGeometry {

namespace {

// Moves `box` inside `bounds` with the margin; where it cannot fit, the right and top limits win.
QRectF heldInside(QRectF box, const QRectF& bounds) {
    // With bounds from 0 to 100, a margin of 10 and a box 120 wide starting at 0, x becomes 10 and
    // then -30: the right edge holds at 90 and the left side sticks out.
    double x = std::max(box.x(), bounds.left() + margin);
    x = std::min(x, bounds.right() - box.width() - margin);
    double y = std::min(box.y(), bounds.bottom() - box.height() - margin);
    y = std::max(y, bounds.top() + margin);
    box.moveTo(x, y);
    return box;
}

} // namespace

QPainterPath dimPath(const QRectF& bounds, const std::optional<QRectF>& selection) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(bounds);
    if (selection) {
        // Under odd-even fill, a part of the selection outside the bounds would be painted instead
        // of cut out, hence the clipping.
        const QRectF hole = bounds.intersected(*selection);
        if (!hole.isEmpty()) path.addRect(hole);
    }
    return path;
}

// A pen 1 wide centred on this rectangle lies just outside the selection and covers none of it.
QRectF outline(const QRectF& selection) { return selection.adjusted(-0.5, -0.5, 0.5, 0.5); }

QRectF labelBox(const QRectF& selection, QSizeF text, const QRectF& bounds) {
    const QRectF box(selection.right() - text.width() - 16, selection.bottom() + 8, text.width() + 16, text.height() + 8);
    return heldInside(box, bounds);
}

QRectF hintBox(QSizeF text, const QRectF& bounds) {
    const QRectF box(bounds.center().x() - text.width() / 2 - 16, bounds.center().y() - text.height() / 2 - 9,
                     text.width() + 32, text.height() + 18);
    return heldInside(box, bounds);
}

} // namespace wendrix::SelectionGeometry
