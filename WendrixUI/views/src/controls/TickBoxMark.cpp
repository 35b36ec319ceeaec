/*
 * Paints the tick box's square for one state, or a cross-fade between two. look chooses border and
 * symbol, paint draws them around the centre of the given box, and paintBetween calls paint once
 * or twice under different opacities. The painter is handed back in the state it came in.
 */
#include "wendrix/views/controls/TickBoxMark.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <algorithm>

namespace wendrix {

// Any state but off is filled with the accent; on gets the check and the remaining state gets the
// bar. The enabled flag matters only for the border ink of the empty box.
TickBoxMark::Look TickBoxMark::look(TickState state, bool enabled) {
    Look look;
    look.filled = state != TickState::off;
    if (look.filled) {
        look.border = DynamicColor::fixed(Palette::Tone{0xFFFFFF, 1});
        look.borderOpacity = 0.25;
        look.borderWidth = 1;
        look.symbol = state == TickState::on ? Symbol::check : Symbol::bar;
    } else {
        look.border = enabled ? Ink::tertiary() : Ink::primary();
        look.borderOpacity = 0.75;
        look.borderWidth = 1.25;
    }
    return look;
}

void TickBoxMark::paint(QPainter& painter, const QRectF& box, TickState state, bool enabled, const QWidget* in) {
    const Appearance appearance = ViewEnvironment::appearance(in);
    // The square keeps its own side length and is centred, whatever the size of box.
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const QPainterPath shape = Painting::roundedRect(square, radius);
    const Look l = look(state, enabled);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (l.filled) Painting::fillGradient(painter, shape, ViewEnvironment::accent(in).gradient(), appearance);
    else painter.fillPath(shape, qColor(Surface::fill(), appearance));
    Painting::strokeInside(painter, square, radius, qColor(l.border.in(appearance).withOpacity(l.borderOpacity)), l.borderWidth);
    const QColor onAccent = qColor(Ink::onAccent(), appearance);
    if (l.symbol == Symbol::check) {
        // A 10-point heavy check, its drawn box about as tall as the font's capitals.
        const QRectF mark(square.center().x() - 6, square.center().y() - 6, 12, 12);
        SymbolPainter::paint(painter, "checkmark", mark, onAccent, FontWeight::heavy);
    } else if (l.symbol == Symbol::bar) {
        painter.fillPath(Painting::capsule(QRectF(square.center().x() - 4, square.center().y() - 1, 8, 2)), onAccent);
    }
    painter.restore();
}

// At progress 0.25 under full opacity, the old state is painted at 0.75 and the new one over it at
// 0.25. At progress 1, or when both states are the same, the new state alone is painted at the
// caller's opacity.
void TickBoxMark::paintBetween(QPainter& painter, const QRectF& box, TickState from, TickState to, double progress, bool enabled,
                               const QWidget* in) {
    const double p = std::clamp(progress, 0.0, 1.0);
    painter.save();
    if (p < 1 && from != to) {
        painter.setOpacity(painter.opacity() * (1 - p));
        paint(painter, box, from, enabled, in);
        // paint restores the painter, so the opacity still carries the factor 1 - p. Dividing
        // takes it out again before p is applied, and the p < 1 test above keeps the divisor from
        // being zero.
        painter.setOpacity(painter.opacity() / (1 - p) * p);
    }
    paint(painter, box, to, enabled, in);
    painter.restore();
}

} // namespace wendrix
