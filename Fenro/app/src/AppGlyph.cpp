/*
 * Draws the app's glyph from shapes: a rounded tile in the accent gradient over a soft shadow,
 * with a wide and a narrow panel on it. Apart from the thin edge line, lengths are fractions of
 * the side, so the picture scales to any size. The widget keeps the exact side and hands it to
 * paint together with its own accent and appearance, and paint gets the two panels from panels().
 */
#include "fenro/app/AppGlyph.h"

#include "wendrix/Ink.h"
#include "wendrix/views/Painting.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QPainter>

#include <cmath>

namespace fenro {

AppGlyph::AppGlyph(double side, QWidget* parent) : QWidget(parent), side_(side) {
    setObjectName(QStringLiteral("appGlyph"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Rounded up so that a fractional side still fits: 22.5 gives a widget of 23 pixels.
    const int px = int(std::ceil(side));
    setFixedSize(px, px);
}

std::pair<QRectF, QRectF> AppGlyph::panels(double side) {
    const double inset = 0.22 * side;
    const double spacing = 0.06 * side;
    const double narrow = 0.17 * side;
    const double height = side - 2 * inset;
    // The wide panel takes what is left. For a side of 100 the inset is 22, the gap 6 and the
    // narrow panel 17, so this is 33: the panels run from 22 to 55 and from 61 to 78.
    const double wide = side - 2 * inset - spacing - narrow;
    const QRectF first(inset, inset, wide, height);
    return {first, QRectF(first.right() + spacing, inset, narrow, height)};
}

void AppGlyph::paint(QPainter& p, const QRectF& square, const wendrix::Accent& accent, wendrix::Appearance look) {
    const double s = square.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(square.topLeft());
    const QRectF whole(0, 0, s, s);
    const QPainterPath shape = wendrix::Painting::roundedRect(whole, 0.3 * s);
    QColor shadow = wendrix::qColor(accent.top, look);
    // Multiplied, not replaced, so an accent that is already translucent casts a weaker shadow.
    shadow.setAlphaF(shadow.alphaF() * 0.4f);
    wendrix::Painting::drawShadow(p, shape, shadow, 0.25 * s, QPointF(0, 0.06 * s));
    wendrix::Painting::fillGradient(p, shape, accent.gradient(), look);
    const auto [wide, narrow] = panels(s);
    QColor on = wendrix::qColor(wendrix::Ink::onAccent(), look);
    p.fillPath(wendrix::Painting::roundedRect(wide, 0.07 * s), on);
    on.setAlphaF(on.alphaF() * 0.35f);
    p.fillPath(wendrix::Painting::roundedRect(narrow, 0.07 * s), on);
    wendrix::Painting::strokeInside(p, whole, 0.3 * s, QColor::fromRgbF(1, 1, 1, 0.3f), 1);
    p.restore();
}

void AppGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(0, 0, side_, side_), wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
}

} // namespace fenro
