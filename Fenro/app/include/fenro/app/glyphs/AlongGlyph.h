#pragma once

#include "fenro/drag/Along.h"
#include "fenro/drag/Zone.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"

#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace fenro {

// The picture of a split along an edge: a rounded frame with, along the zone's edge, the cells a
// window can land in, alternately strong and faint in the accent, and for the two-thirds split a
// dashed outline of the two-thirds part. Lit, the frame takes the accent; the cells stay. It draws
// itself at any size (the zone chips use 34 × 23). Hidden from assistive technologies.
class AlongGlyph : public QWidget {
public:
    AlongGlyph(Along along, Zone zone, bool lit, QWidget* parent = nullptr);

    // One cell as drawn: its rectangle and opacity.
    struct Cell {
        QRectF rect;
        double opacity;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // The frame's corner radius for a glyph `height` high: 0.16 of it, at least 3.
    static double radius(double height);
    // The inner rectangle the cells share: 3 points in from every side.
    static QRectF inner(QSizeF size);
    // The cells of the split along `zone` (any zone but left, top and bottom counts as right).
    static std::vector<Cell> cells(Along along, Zone zone, QSizeF size);
    // The dashed outline of the two-thirds part; none for the other splits.
    static std::optional<QRectF> outline(Along along, Zone zone, QSizeF size);

    // Paints a glyph into `bounds`, for views that draw glyphs themselves.
    static void paint(QPainter& painter, const QRectF& bounds, Along along, Zone zone, bool lit, const wendrix::Accent& accent,
                      wendrix::Appearance look);

    QSize sizeHint() const override { return QSize(34, 23); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Along along_;
    Zone zone_;
    bool lit_;
};

} // namespace fenro
