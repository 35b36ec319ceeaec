#include "wendrix/views/paint/ShadowEffect.h"

#include "wendrix/views/paint/QtTokens.h"

#include <QWidget>

namespace wendrix {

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

} // namespace wendrix
