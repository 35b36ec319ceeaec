/*
 * Paints a rounded card background with a gradient edge and gives the widget a shadow. Colours are
 * looked up at each paint, so the card takes on a changed appearance the next time it is drawn.
 */
#include "wendrix/views/controls/GlassCard.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace wendrix {

GlassCard::GlassCard(double radius, QWidget* parent)
    : QWidget(parent), radius_(radius), shadow_(new ShadowEffect(this, 10, QPointF(0, 3))) {}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    // The shadow is built without a colour; it gets one here, where the current appearance is
    // known.
    shadow_->setShadowColor(Surface::shadow().in(look));
    const QRectF bounds(rect());
    painter.fillPath(Painting::roundedRect(bounds, radius_), qColor(Surface::card(), look));
    Painting::strokeInside(painter, bounds, radius_, qGradient({Surface::cardSheen(), Surface::cardStroke()}, bounds, look), 1);
}

} // namespace wendrix
