/*
 * Draws a still dashed line between two points given as fractions of the widget's size, so the
 * line follows each resize.
 */
#include "wendrix/views/StandInFlowDashes.h"

#include "wendrix/views/QtTokens.h"

#include <QPainter>

namespace wendrix {

StandInFlowDashes::StandInFlowDashes(QPointF from, QPointF to, Color color, double, double lineWidth, QWidget* parent)
    : QWidget(parent), from_(from), to_(to), color_(color), lineWidth_(lineWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StandInFlowDashes::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void StandInFlowDashes::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(qColor(color_), lineWidth_, Qt::SolidLine, Qt::RoundCap);
    // Dashes count in pen widths: at width 3, dash and gap are 6 each, before the round caps reach
    // into the gap.
    pen.setDashPattern({2, 2});
    painter.setPen(pen);
    // In a 200 by 40 widget, (0.5, 1) maps to (100, 40).
    const auto at = [this](QPointF unit) { return QPointF(unit.x() * width(), unit.y() * height()); };
    painter.drawLine(at(from_), at(to_));
}

} // namespace wendrix
