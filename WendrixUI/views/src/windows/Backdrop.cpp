/*
 * Paints a window background: a rounded gradient with a glow in the accent colour over its top.
 * The static paint does the work for a given painter and rectangle, and paintEvent calls it with
 * the widget's own rectangle and radius. The appearance sets how strong the glow is and how it
 * blends.
 */
#include "wendrix/views/windows/Backdrop.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QRadialGradient>

namespace wendrix {

Backdrop::Backdrop(QWidget* parent) : QWidget(parent) {}

void Backdrop::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

double Backdrop::glowOpacity(Appearance look) { return look == Appearance::dark ? 0.3 : 0.22; }

QPainter::CompositionMode Backdrop::glowBlend(Appearance look) {
    return look == Appearance::dark ? QPainter::CompositionMode_Screen : QPainter::CompositionMode_SourceOver;
}

// The centre lies above the top edge: a size of 400 by 600 gives (200, -30), so the glow shines in
// from above.
QPointF Backdrop::glowCentre(QSizeF size) { return QPointF(size.width() * 0.5, size.height() * -0.05); }

void Backdrop::paint(QPainter& painter, const QRectF& rect, double cornerRadius, const QWidget* in) {
    const Appearance look = ViewEnvironment::appearance(in);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Painting::roundedRect(rect, cornerRadius);
    // The glow is filled as a plain rectangle later, so this clip is what keeps it inside the
    // rounded corners.
    painter.setClipPath(shape);
    Painting::fillGradient(painter, shape, {Surface::windowTop(), Surface::windowBottom()}, look);

    QColor glow = qColor(ViewEnvironment::accent(in).top, look);
    glow.setAlphaF(float(glow.alphaF() * glowOpacity(look)));
    // The same colour at zero alpha lets the glow fade out without shifting in hue.
    QColor clear = glow;
    clear.setAlphaF(0);
    const QPointF centre = rect.topLeft() + glowCentre(rect.size());
    // The glow keeps its full strength out to the start radius and fades to nothing at the outer
    // one.
    QRadialGradient gradient(centre, glowRadius, centre, glowStartRadius);
    gradient.setColorAt(0, glow);
    gradient.setColorAt(1, clear);
    painter.setCompositionMode(glowBlend(look));
    painter.fillRect(rect, gradient);
    painter.restore();
}

void Backdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), cornerRadius_, this);
}

} // namespace wendrix
