/*
 * Draws a small picture of three rounded shapes that move between a staggered pile (off) and
 * side-by-side columns (on). setOn sends progress_ towards 0 or 1 and the widget is repainted as
 * it moves; paintEvent reads the value once and has shapesAt mix the two layouts for it. Nothing
 * about the layout is stored, so a change of size only needs a repaint.
 */
#include "fenro/app/glyphs/ShelfGlyph.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <algorithm>

namespace fenro {

namespace {

QRectF qRect(const wendrix::Rect& r) { return QRectF(r.x, r.y, r.width, r.height); }

// Not clamped: between(10, 20, 1.1) is 21, so a progress past either end carries the shapes past
// their places.
double between(double a, double b, double t) { return a + (b - a) * t; }

// Scales the alpha the colour already has instead of replacing it: 0.5 with 0.6 gives 0.3.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

} // namespace

ShelfGlyph::ShelfGlyph(bool on, QWidget* parent) : QWidget(parent), on_(on), progress_(on ? 1 : 0) {
    setObjectName(QStringLiteral("shelfGlyph"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
}

std::array<wendrix::Rect, 3> ShelfGlyph::shapes(double width, double height, bool on) {
    std::array<wendrix::Rect, 3> out;
    // At width 30 a column is 10 wide and the columns start at 3, 15 and 27. The third would end
    // at 37, past the widget, so only its first part shows.
    const double column = (width - 8) / 2.2;
    for (int i = 0; i < 3; ++i) {
        if (on) out[std::size_t(i)] = {3 + i * (column + 2), 3, column, height - 6};
        else out[std::size_t(i)] = {0.18 * width + 6 * i, 0.2 * height + 4 * i, 0.46 * width, 0.5 * height};
    }
    return out;
}

std::array<wendrix::Rect, 3> ShelfGlyph::shapesAt(double width, double height, double progress) {
    const auto off = shapes(width, height, false);
    const auto on = shapes(width, height, true);
    std::array<wendrix::Rect, 3> out;
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = {between(off[i].x, on[i].x, progress), between(off[i].y, on[i].y, progress),
                  between(off[i].width, on[i].width, progress), between(off[i].height, on[i].height, progress)};
    return out;
}

void ShelfGlyph::setOn(bool on) {
    // A repeated call with the same state must not restart the spring.
    if (on_ == on) return;
    on_ = on;
    if (wendrix::ViewEnvironment::reduceMotion(this)) progress_.jump(*this, on ? 1 : 0);
    else progress_.follow(*this, on ? 1 : 0);
}

void ShelfGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    const QPainterPath panel = wendrix::Painting::roundedRect(box, radius);
    const QColor stroke = wendrix::qColor(wendrix::Surface::stroke(), look);
    p.fillPath(panel, wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, box, radius, stroke, 1);
    p.setClipPath(panel);

    // The spring carries the shapes a little past their places; their colours stop at the ends.
    const double t = progress_.value();
    // Opacity and alpha need 0 to 1: at t = 1.05 the `1 - lit` below would otherwise be negative.
    const double lit = std::clamp(t, 0.0, 1.0);
    const QColor window = withAlpha(wendrix::qColor(wendrix::Ink::tertiary(), look), 0.6);
    const auto shown = shapesAt(box.width(), box.height(), t);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRectF r = qRect(shown[i]);
        const QPainterPath shape = wendrix::Painting::roundedRect(r, shapeRadius);
        p.fillPath(shape, window);
        if (i == 0 && lit > 0) {
            // The front column takes the accent as the shelf comes on.
            p.save();
            // Inside save and restore, as the opacity would otherwise also apply to the two shapes
            // drawn after this one.
            p.setOpacity(lit);
            wendrix::Painting::fillGradient(p, shape, wendrix::ViewEnvironment::accent(this).gradient(), look);
            p.restore();
            wendrix::Painting::strokeInside(p, r, shapeRadius, withAlpha(stroke, 1 - lit), 1);
            wendrix::Painting::strokeInside(p, r, shapeRadius, QColor::fromRgbF(1, 1, 1, float(0.35 * lit)), 1);
        } else {
            wendrix::Painting::strokeInside(p, r, shapeRadius, stroke, 1);
        }
    }
}

} // namespace fenro
