#pragma once

#include "wendrix/tokens/Color.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>

class QWidget;

namespace wendrix {

// A shadow that a widget casts outside its own rectangle: the shape of what the widget paints,
// filled with a colour, blurred by a radius and moved by an offset, in design points. Widgets
// set its colour when they paint, in their own look; a clear colour casts nothing.
class ShadowEffect : public QGraphicsDropShadowEffect {
public:
    explicit ShadowEffect(QWidget* widget, double radius, QPointF offset);

    // Sets the colour, or none when it is clear; safe to call from a paint event.
    void setShadowColor(const Color& color);

protected:
    // Draws as Qt's drop shadow does, pixel for pixel, but blurs only when the shape of what the
    // widget paints has changed: the shadow depends on the rendering's alpha alone, so a repaint
    // that changes colours inside the widget (a switch's knob, a label) reuses the last shadow.
    void draw(QPainter* painter) override;

private:
    QImage shadowOf(const QPixmap& rendering);

    // The last shadow, and what it was made from.
    QImage shadow_;
    QImage alpha_;
    QSize size_;
    double ratio_ = 0, radius_ = 0;
    QPointF offset_;
    QColor color_;
};

} // namespace wendrix
