/*
 * Fades the bottom of scrolled content to transparent. One mask, opaque above and falling to clear
 * over the last fadeHeight, serves both the widget's own painting and apply(), which the graphics
 * effect runs over a picture of its source.
 */
#include "fenro/app/settings/cards/ScrollFade.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace fenro {

namespace {

void paintMask(QPainter& p, const QRectF& rect) {
    // A rectangle shorter than fadeHeight has no solid part, and the gradient covers all of it.
    const double solid = std::max(0.0, rect.height() - ScrollFade::fadeHeight);
    p.fillRect(QRectF(rect.left(), rect.top(), rect.width(), solid), Qt::black);
    const QRectF fade(rect.left(), rect.top() + solid, rect.width(), rect.height() - solid);
    QLinearGradient gradient(fade.topLeft(), fade.bottomLeft());
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(fade, gradient);
}

} // namespace

ScrollFade::ScrollFade(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scrollFade"));
    setAttribute(Qt::WA_TranslucentBackground);
}

// Gives the mask's opacity as a number: 1 down to the start of the fade, 0.5 halfway through it
// and 0 at the bottom.
double ScrollFade::opacityAt(double y, double height) {
    const double solid = std::max(0.0, height - fadeHeight);
    if (y <= solid) return 1;
    const double span = height - solid;
    return span <= 0 ? 0 : std::clamp(1 - (y - solid) / span, 0.0, 1.0);
}

void ScrollFade::apply(QPainter& painter, const QRectF& rect) {
    painter.save();
    // DestinationIn keeps what is already painted and scales it by the mask's alpha; the mask's
    // black never shows. The restore below stops this mode from affecting later painting.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    paintMask(painter, rect);
    painter.restore();
}

void ScrollFade::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintMask(p, QRectF(rect()));
}

void ScrollFadeEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    // The mask needs an alpha channel to keep what it fades.
    QImage drawn = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter mask(&drawn);
        // The size is in logical units, as the painter's coordinates are, so the fade keeps its
        // height on a scaled screen.
        ScrollFade::apply(mask, QRectF(QPointF(0, 0), drawn.deviceIndependentSize()));
    }
    painter->drawImage(offset, drawn);
}

} // namespace fenro
