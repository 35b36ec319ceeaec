/*
 * A graphics effect that fades, scales and shifts its source at paint time, leaving the widget's
 * geometry alone. The setters store a value and request a repaint, and draw() combines the stored
 * values.
 */
#include "wendrix/views/MotionEffect.h"

#include <QPainter>

namespace wendrix {

MotionEffect::MotionEffect(QObject* parent) : QGraphicsEffect(parent) {}

void MotionEffect::setOpacity(double opacity) {
    // An unchanged value returns early, so repeated calls cause no repaint.
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

void MotionEffect::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void MotionEffect::setTranslation(QPointF translation) {
    if (translation == translation_) return;
    translation_ = translation;
    update();
}

void MotionEffect::setAnchor(QPointF anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    update();
}

// The anchor is a fraction of the size, and the point it names stays put under scaling. With size
// 100 by 40, anchor (0.5, 0.5), scale 2 and translation (10, 0), the centre (50, 20) moves to (60,
// 20) and the corner (0, 0) to (-40, -20).
QTransform MotionEffect::transformFor(QSizeF size, QPointF anchor, double scale, QPointF translation) {
    const QPointF about(size.width() * anchor.x(), size.height() * anchor.y());
    QTransform t;
    t.translate(translation.x() + about.x(), translation.y() + about.y());
    t.scale(scale, scale);
    t.translate(-about.x(), -about.y());
    return t;
}

void MotionEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) return;
    // With nothing to change, the source is drawn directly, without going through a pixmap.
    if (opacity_ == 1 && scale_ == 1 && translation_.isNull()) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the source's top left corner because transformFor() measures from there,
    // and moves back before drawing. Passing true adds to the painter's existing transform instead
    // of replacing it.
    painter->translate(bounds.topLeft());
    painter->setTransform(transformFor(bounds.size(), anchor_, scale_, translation_), true);
    painter->translate(-bounds.topLeft());
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace wendrix
