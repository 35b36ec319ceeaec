/*
 * Draws the application's mark: the picture from FenroIcon where it is available, else a rounded
 * accent square with a wide and a narrow panel. The static paint can draw on any painter and adds
 * the shadow itself when asked. The widget leaves the shadow to a ShadowEffect, since it falls
 * outside the widget's square. Both ways take radius, offset and colour from the same functions,
 * so the two shadows stay alike.
 */
#include "fenro/app/glyphs/AppGlyph.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "fenro/app/glyphs/FenroIcon.h"

#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/ShadowEffect.h"

#include <QPainter>

#include <cmath>

namespace fenro {

AppGlyph::AppGlyph(double side, QWidget* parent)
    : QWidget(parent), side_(side), shadow_(new wendrix::ShadowEffect(this, shadowRadius(side), QPointF(0, shadowOffset(side)))) {
    setObjectName(QStringLiteral("appGlyph"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Rounded up so that a fractional side is not cut off: 22.5 gives a widget of 23 pixels, while
    // the mark is still drawn at 22.5.
    const int px = int(std::ceil(side));
    setFixedSize(px, px);
    wendrix::KitAccessible::hide(this);
    // Cast from the first paint on; each paint then follows the accent and look in force.
    shadow_->setShadowColor(shadowColor(wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this)));
}

double AppGlyph::shadowRadius(double side) { return 0.25 * side; }
double AppGlyph::shadowOffset(double side) { return 0.06 * side; }

wendrix::Color AppGlyph::shadowColor(const wendrix::Accent& accent, wendrix::Appearance look) {
    return accent.top.in(look).withOpacity(0.4);
}

// The narrow panel has a fixed share and the wide one takes what is left. For a side of 100 the
// wide panel runs from 22 to 55 and the narrow one from 61 to 78, which leaves 22 free on the
// right as well.
std::pair<QRectF, QRectF> AppGlyph::panels(double side) {
    const double inset = 0.22 * side;
    const double spacing = 0.06 * side;
    const double narrow = 0.17 * side;
    const double height = side - 2 * inset;
    const double wide = side - 2 * inset - spacing - narrow;
    const QRectF first(inset, inset, wide, height);
    return {first, QRectF(first.right() + spacing, inset, narrow, height)};
}

void AppGlyph::paint(QPainter& p, const QRectF& square, const wendrix::Accent& accent, wendrix::Appearance look, bool withShadow) {
    // Only the width counts; the height is taken to be the same.
    const double s = square.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(square.topLeft());
    const QRectF whole(0, 0, s, s);
    const QPainterPath shape = wendrix::Painting::roundedRect(whole, 0.3 * s);
    if (withShadow)
        wendrix::Painting::drawShadow(p, shape, wendrix::qColor(shadowColor(accent, look)), shadowRadius(s), QPointF(0, shadowOffset(s)));
    // The application's own icon where the program carries it; else the mark drawn here.
    if (FenroIcon::available()) {
        FenroIcon::paint(p, whole);
        // Leaving early must still undo the save above, or the caller's painter would stay moved.
        p.restore();
        return;
    }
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
    const auto accent = wendrix::ViewEnvironment::accent(this);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    // The shadow falls outside the square: the effect casts it, the square is painted here.
    shadow_->setShadowColor(shadowColor(accent, look));
    // The effect already casts the shadow, so passing true here would draw a second one.
    paint(p, QRectF(0, 0, side_, side_), accent, look, false);
}

} // namespace fenro
