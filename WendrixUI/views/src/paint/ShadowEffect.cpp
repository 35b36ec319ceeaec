#include "wendrix/views/paint/ShadowEffect.h"

#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstring>

// Qt's blur, the one its drop shadow uses (exported by QtWidgets for its effects).
void qt_blurImage(QPainter* painter, QImage& blurImage, qreal radius, bool quality, bool alphaOnly, int transposed);

namespace wendrix {

namespace {

// The alpha channel of `rendering`, in Qt's own conversion (which copies it byte for byte).
QImage alphaOf(const QPixmap& rendering) { return rendering.toImage().convertToFormat(QImage::Format_Alpha8); }

// Whether two one-byte images hold the same pixels (the rows' padding left out).
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width())) != 0) return false;
    return true;
}

} // namespace

ShadowEffect::ShadowEffect(QWidget* widget, double radius, QPointF offset) : QGraphicsDropShadowEffect(widget) {
    // A design radius is about two standard deviations of the blur; Qt's radius is about three.
    setBlurRadius(radius * 1.5);
    setOffset(offset);
    setColor(Qt::transparent);
    setEnabled(false);
    widget->setGraphicsEffect(this);
}

void ShadowEffect::setShadowColor(const Color& color) {
    const QColor c = qColor(color);
    const bool visible = c.alpha() > 0;
    if (visible != isEnabled()) setEnabled(visible);
    if (visible && c != this->color()) setColor(c);
}

void ShadowEffect::draw(QPainter* painter) {
    // QGraphicsDropShadowEffect::draw and its filter's draw, step for step.
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    QPoint at;
    const QPixmap rendering = sourcePixmap(Qt::DeviceCoordinates, &at, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (rendering.isNull()) return;
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(at), shadowOf(rendering));
    painter->drawPixmap(QPointF(at), rendering, QRectF());
    painter->setWorldTransform(restore);
}

QImage ShadowEffect::shadowOf(const QPixmap& rendering) {
    QImage alpha = alphaOf(rendering);
    const double ratio = rendering.devicePixelRatio();
    if (!shadow_.isNull() && rendering.size() == size_ && ratio == ratio_ && blurRadius() == radius_ && offset() == offset_ &&
        color() == color_ && samePixels(alpha, alpha_))
        return shadow_;
    // The rendering moved by the offset, its alpha blurred, then filled with the colour where it
    // is opaque.
    QImage moved(rendering.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(ratio);
    moved.fill(0);
    {
        QPainter p(&moved);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(offset(), rendering);
    }
    QImage blurred(moved.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(ratio);
    blurred.fill(0);
    {
        QPainter p(&blurred);
        qt_blurImage(&p, moved, blurRadius(), false, true, 0);
    }
    {
        QPainter p(&blurred);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(blurred.rect(), color());
    }
    shadow_ = std::move(blurred);
    alpha_ = std::move(alpha);
    size_ = rendering.size();
    ratio_ = ratio;
    radius_ = blurRadius();
    offset_ = offset();
    color_ = color();
    return shadow_;
}

} // namespace wendrix
