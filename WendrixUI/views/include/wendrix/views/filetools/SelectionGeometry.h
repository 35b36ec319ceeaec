#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The shapes a screen-area selector's overlay draws, in the overlay's own coordinates (origin at
// its screen's top-left, y downwards).
namespace wendrix::SelectionGeometry {

inline constexpr double margin = 8;

// The dimmed area: all of `bounds`, with the selection's part on it left out.
QPainterPath dimPath(const QRectF& bounds, const std::optional<QRectF>& selection);
// The outline around a selection: half a point outside it.
QRectF outline(const QRectF& selection);
// The size label's box for text of `text` size: its right edge on the selection's right edge,
// its top 8 below the selection's bottom; held 8 inside `bounds`, the right and top limits winning
// when it does not fit. Every screen shows it, one without the selection at its nearest margin.
QRectF labelBox(const QRectF& selection, QSizeF text, const QRectF& bounds);
// The hint's box for text of `text` size: centred in `bounds` and held inside it like the label.
QRectF hintBox(QSizeF text, const QRectF& bounds);

} // namespace wendrix::SelectionGeometry
