/*
 * Shows a dashed ring that turns for a limited time and then stands still. drawRing() sets up the
 * layer for both the turning view and the still picture. A new colour or line width reaches an
 * existing view through refresh(), which redraws it without restarting the turn.
 */
#include "wendrix/views/motion/TurningRing.h"

#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"

#include <algorithm>
#include <numbers>

namespace wendrix {

TurningRing::TurningRing(DynamicColor color, double line, double turnsFor, QWidget* parent)
    : LoopPiece(parent), color_(color), line_(line), turnsFor_(turnsFor) {
    refresh();
}

void TurningRing::setColor(DynamicColor color) {
    color_ = color;
    refresh();
}

void TurningRing::setLine(double line) {
    line_ = line;
    refresh();
}

const LoopAnimation& TurningRing::turn() {
    // A whole turn, so the end of one round meets the start of the next without a jump.
    static const LoopAnimation loop = LoopAnimation::basic("transform.rotation.z", 0, -2 * std::numbers::pi, 2.4);
    return loop;
}

double TurningRing::dashLength(double side, double line) { return (side - line) * std::numbers::pi / 20; }

void TurningRing::drawRing(LoopLayer& layer, const QColor& color, double line) {
    const QSizeF size = layer.frame.size();
    const double s = std::min(size.width(), size.height());
    QPainterPath ring;
    ring.addEllipse(QRectF(line / 2 + (size.width() - s) / 2, line / 2 + (size.height() - s) / 2, s - line, s - line));
    layer.path = ring;
    layer.lineWidth = line;
    const double d = dashLength(s, line);
    layer.lineDashPattern = {d, d};
    layer.strokeColor = color;
}

LoopLayerView* TurningRing::makeLayerView(bool reduceMotion) {
    // Built without a loop, so that the time limit is in place before there is anything to run.
    auto* view = new LoopLayerView(LoopLayer::shape(Qt::RoundCap), std::nullopt, reduceMotion);
    view->setStopsAfter(turnsFor_);
    view->setLoop(turn());
    return view;
}

void TurningRing::updateLayerView(LoopLayerView& view, bool reduceMotion) {
    view.setReduceMotion(reduceMotion);
    // Colour and line are captured by value, which is why the setters must refresh to install a
    // new callback.
    view.setDraw([color = color_, line = line_](LoopLayerView& v) { drawRing(v.loopLayer(), qColor(color, &v), line); });
}

void TurningRing::paintStill(QPainter& painter, const QRectF& box) {
    LoopLayer layer = LoopLayer::shape(Qt::RoundCap);
    // No layer view sets the frame here, and drawRing() measures the ring from it.
    layer.frame = box;
    drawRing(layer, qColor(color_, this), line_);
    layer.paint(painter);
}

} // namespace wendrix
