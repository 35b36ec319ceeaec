/*
 * Paints a rounded card with a thin gradient edge and leaves the shadow around it to an effect
 * created with the widget.
 */
#include "wendrix/views/GlassCard.h"

#include "wendrix/Surface.h"
#include "wendrix/views/Painting.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/ShadowEffect.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QPainter>

namespace wendrix {

GlassCard::GlassCard(double radius, QWidget* parent)
    : QWidget(parent), radius_(radius), shadow_(new ShadowEffect(this, 10, QPointF(0, 3))) {}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    // The shadow colour is set again at each paint because it depends on the look, which can
    // change after construction.
    shadow_->setShadowColor(Surface::shadow().in(look));
    const QRectF bounds(rect());
    painter.fillPath(Painting::roundedRect(bounds, radius_), qColor(Surface::card(), look));
    Painting::strokeInside(painter, bounds, radius_, qGradient({Surface::cardSheen(), Surface::cardStroke()}, bounds, look), 1);
}

} // namespace wendrix
