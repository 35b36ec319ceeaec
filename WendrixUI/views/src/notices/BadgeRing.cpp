/*
 * Draws a thin white ring just inside the widget's bounds at a fixed opacity, as an overlay that
 * takes neither the mouse nor the keyboard focus.
 */
#include "wendrix/views/notices/BadgeRing.h"

#include "wendrix/views/paint/Painting.h"

#include <QPainter>

namespace wendrix {

BadgeRing::BadgeRing(double opacity, QWidget* parent) : QWidget(parent), opacity_(opacity) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void BadgeRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(rect());
    Painting::strokeInside(painter, disc, disc.width() / 2, QColor::fromRgbF(1, 1, 1, float(opacity_)), 1);
}

} // namespace wendrix
