/*
 * Draws a widget faded, scaled, stretched, moved and shadowed without changing its layout. The
 * setters store a value, announce a new bounding rectangle where the value affects it, and let
 * follow() switch the effect off when nothing differs from rest. Drawing works from a pixmap of
 * the widget, kept between frames so that a moving pose need not render the widget again, and from
 * a blurred shadow kept beside it.
 */
#include "wendrix/views/motion/MotionEffect.h"

#include "wendrix/views/paint/Painting.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace wendrix {

MotionEffect::MotionEffect(QObject* parent) : QGraphicsEffect(parent) {
    // Show and hide events reach the effect through this filter, which drops the kept rendering.
    if (auto* widget = qobject_cast<QWidget*>(parent)) widget->installEventFilter(this);
    follow();
}

bool MotionEffect::eventFilter(QObject* watched, QEvent* event) {
    // What changed while hidden was never asked to be drawn.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) rendering_ = QPixmap();
    return QGraphicsEffect::eventFilter(watched, event);
}

bool MotionEffect::atRest() const {
    return opacity_ == 1 && scale_ == 1 && stretch_ == QSizeF(1, 1) && translation_.isNull() && shadowColor_.alpha() == 0;
}

// Runs after each change that can begin or end rest. At rest the effect is disabled, so the widget
// paints directly, and the kept images are released.
void MotionEffect::follow() {
    if (shadowColor_.alpha() == 0) kept_.reset();
    if (atRest()) {
        rendering_ = QPixmap();
        kept_.reset();
    }
    if (isEnabled() == atRest()) setEnabled(!atRest());
}

void MotionEffect::setOpacity(double opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    follow();
    update();
}

void MotionEffect::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    updateBoundingRect();
    follow();
    update();
}

void MotionEffect::setTranslation(QPointF translation) {
    if (translation == translation_) return;
    translation_ = translation;
    updateBoundingRect();
    follow();
    update();
}

// The anchor is no part of atRest(): with no scale or stretch it moves nothing, so follow() is not
// needed.
void MotionEffect::setAnchor(QPointF anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    updateBoundingRect();
    update();
}

void MotionEffect::setStretch(QSizeF stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    updateBoundingRect();
    follow();
    update();
}

void MotionEffect::setShadow(const QColor& color, double radius, QPointF offset) {
    if (color == shadowColor_ && radius == shadowRadius_ && offset == shadowOffset_) return;
    shadowColor_ = color;
    shadowRadius_ = radius;
    shadowOffset_ = offset;
    updateBoundingRect();
    follow();
    update();
}

QTransform MotionEffect::transformFor(QSizeF size, QPointF anchor, double scale, QPointF translation) {
    return transformFor(size, anchor, scale, QSizeF(1, 1), translation);
}

// Scales about the anchor point, then moves. The calls read backwards, as the last one applies to
// a point first. For a size of 100 by 40, anchor (0.5, 0.5) and scale 1.1, the point (50, 20)
// stays put and (0, 0) goes to (-5, -2).
QTransform MotionEffect::transformFor(QSizeF size, QPointF anchor, double scale, QSizeF stretch, QPointF translation) {
    const QPointF about(size.width() * anchor.x(), size.height() * anchor.y());
    QTransform t;
    t.translate(translation.x() + about.x(), translation.y() + about.y());
    t.scale(scale * stretch.width(), scale * stretch.height());
    t.translate(-about.x(), -about.y());
    return t;
}

QRectF MotionEffect::boundingRectFor(const QRectF& rect) const {
    // Room for the rendering where it is drawn, scaled and moved, and for its shadow.
    QTransform placed;
    placed.translate(rect.left(), rect.top());
    // transformFor() expects the top left corner at the origin, so the rectangle is moved there,
    // transformed and moved back.
    placed = transformFor(rect.size(), anchor_, scale_, stretch_, translation_) * placed;
    placed.translate(-rect.left(), -rect.top());
    QRectF drawn = placed.mapRect(rect);
    if (shadowColor_.alpha() > 0) {
        // The same reach as the padding in draw(): a radius of 10 gives 20 on each side.
        const double reach = shadowRadius_ * 2;
        drawn = drawn.united(drawn.translated(shadowOffset_).adjusted(-reach, -reach, reach, reach));
    }
    return rect.united(drawn);
}

void MotionEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) return;
    const bool shadowed = shadowColor_.alpha() > 0;
    if (opacity_ == 1 && scale_ == 1 && stretch_ == QSizeF(1, 1) && translation_.isNull() && !shadowed) {
        drawSource(painter);
        return;
    }
    // The toolkit keeps a copy of each rendering until the widget or a child of it asks to be drawn
    // again: while that copy lives, this one is not the only one, and the drawing is the same.
    const double deviceRatio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const auto* widget = qobject_cast<const QWidget*>(parent());
    // The kept rendering is taken anew when the widget is not visible, none is kept, no one else
    // shares it, or the device ratio has changed.
    if (!widget || !widget->isVisible() || rendering_.isNull() || rendering_.isDetached() ||
        rendering_.devicePixelRatio() != deviceRatio)
        rendering_ = sourcePixmap(Qt::LogicalCoordinates, &renderingOffset_, QGraphicsEffect::NoPad);
    const QPixmap pixmap = rendering_;
    const QPoint offset = renderingOffset_;
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    // Multiplied, so that an opacity already set on the painter still counts.
    painter->setOpacity(painter->opacity() * opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(bounds.topLeft());
    painter->setTransform(transformFor(bounds.size(), anchor_, scale_, stretch_, translation_), true);
    painter->translate(-bounds.topLeft());
    if (shadowed) {
        // The rendering's shape in the shadow colour, blurred, with room for the blur around it;
        // blurred again only when the rendering or the shadow changed.
        const int pad = int(std::ceil(shadowRadius_ * 2));
        const double ratio = pixmap.devicePixelRatio();
        // The offset is not compared, since it just moves the finished image; a shadow that slides
        // needs no new blur.
        if (!kept_ || kept_->rendering != pixmap.cacheKey() || kept_->color != shadowColor_ || kept_->radius != shadowRadius_) {
            // The padding is in logical units and the image in device pixels: a radius of 7.5 pads
            // by 15, which at a ratio of 2 adds 60 pixels to each dimension.
            QImage shape(pixmap.size() + QSize(2 * pad, 2 * pad) * ratio, QImage::Format_ARGB32_Premultiplied);
            shape.setDevicePixelRatio(ratio);
            shape.fill(Qt::transparent);
            {
                // The inner block ends this painter before the image goes on to be blurred.
                // SourceIn keeps the alpha of the rendering and replaces its colours with the
                // shadow's.
                QPainter tint(&shape);
                tint.drawPixmap(QPointF(pad, pad), pixmap);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(QRectF(QPointF(0, 0), QSizeF(shape.size()) / ratio), shadowColor_);
            }
            kept_ = KeptShadow{pixmap.cacheKey(), shadowColor_, shadowRadius_, Painting::blurred(shape, shadowRadius_ * ratio)};
        }
        // Drawn before the rendering, so the shadow lies beneath it. Taking off the padding lines
        // the shape up with the rendering again.
        painter->drawImage(QPointF(offset) + shadowOffset_ - QPointF(pad, pad), kept_->shadow);
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace wendrix
