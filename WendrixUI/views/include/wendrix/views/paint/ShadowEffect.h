#pragma once

#include "wendrix/tokens/Color.h"

#include <QGraphicsDropShadowEffect>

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
};

} // namespace wendrix
