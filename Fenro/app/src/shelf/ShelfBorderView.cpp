/*
 * Paints a rounded ring just inside the widget's edge, in the top colour of the current accent and
 * at the width held in the border state. A change to that state asks for a repaint. ringShape
 * gives the matching ring as a region, for use as a window mask where translucency is lacking.
 */
#include "fenro/app/shelf/ShelfBorderView.h"

#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace fenro {

ShelfBorderView::ShelfBorderView(ShelfBorderState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("shelfBorder"));
    setAttribute(Qt::WA_TranslucentBackground);
    wendrix::KitAccessible::hide(this);
    QPointer<ShelfBorderView> self(this);
    state_.observe([self] {
        if (self) self->update();
    });
}

// The inner cut has radius less width as its corner radius, so the band keeps its thickness round
// the corners. A width of half the shorter side or more leaves no inner box, and the region is
// then the full rounded rectangle.
QRegion ShelfBorderView::ringShape(QSize size, double width) {
    const QRectF box{QPointF(), QSizeF(size)};
    if (box.isEmpty()) return {};
    QPainterPath ring = wendrix::Painting::roundedRect(box, radius);
    const QRectF inner = box.adjusted(width, width, -width, -width);
    if (!inner.isEmpty()) ring = ring.subtracted(wendrix::Painting::roundedRect(inner, std::max(0.0, radius - width)));
    return QRegion(ring.toFillPolygon().toPolygon());
}

void ShelfBorderView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, wendrix::ViewEnvironment::appearance(this));
    wendrix::Painting::strokeInside(p, QRectF(rect()), radius, colour, state_.width());
}

} // namespace fenro
