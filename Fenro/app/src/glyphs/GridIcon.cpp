/*
 * Draws a small grid of fixed size in the middle of its bounds: a rounded frame with thinner,
 * fainter lines for the columns and rows inside. The static paint needs no widget, and paintEvent
 * passes it the stored values with the accent and look in force. Only on can change afterwards,
 * through setOn, and it decides between the accent's ink and the secondary one.
 */
#include "fenro/app/glyphs/GridIcon.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QPainterPath>

namespace fenro {

GridIcon::GridIcon(int columns, int rows, bool on, QWidget* parent) : QWidget(parent), columns_(columns), rows_(rows), on_(on) {
    setObjectName(QStringLiteral("gridIcon"));
    setAttribute(Qt::WA_TranslucentBackground);
}

// Bounds smaller than the grid make the offset negative, so it overhangs evenly on both sides
// instead of shrinking.
QRectF GridIcon::gridRect(const QRectF& bounds) {
    return QRectF(bounds.left() + (bounds.width() - gridWidth) / 2, bounds.top() + (bounds.height() - gridHeight) / 2, gridWidth,
                  gridHeight);
}

void GridIcon::paint(QPainter& p, const QRectF& bounds, int columns, int rows, bool on, const wendrix::Accent& accent,
                     wendrix::Appearance look) {
    const QColor ink = wendrix::qColor(on ? accent.ink : wendrix::Ink::secondary(), look);
    const QRectF r = gridRect(bounds);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.2));
    p.drawPath(wendrix::Painting::roundedRect(r, 2.5));
    // All inner lines go into one path and are stroked once, so the translucent ink does not
    // darken where they cross.
    QPainterPath lines;
    // Starts at 1 because the frame already draws the outer edges: 3 columns give lines at one and
    // two thirds, and 1 column gives none.
    for (int i = 1; i < columns; ++i) {
        const double x = r.left() + r.width() * i / columns;
        lines.moveTo(x, r.top());
        lines.lineTo(x, r.bottom());
    }
    for (int i = 1; i < rows; ++i) {
        const double y = r.top() + r.height() * i / rows;
        lines.moveTo(r.left(), y);
        lines.lineTo(r.right(), y);
    }
    QColor faint = ink;
    faint.setAlphaF(ink.alphaF() * 0.75f);
    p.setPen(QPen(faint, 0.8));
    p.drawPath(lines);
    p.restore();
}

void GridIcon::setOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    update();
}

void GridIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), columns_, rows_, on_, wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
}

} // namespace fenro
