/*
 * Draws a dashed line whose dashes travel from its start to its end, or stand still. The setters
 * store their value and call refresh(). makeLayerView() fixes the cap and dash pattern, and
 * updateLayerView() sets the loop and a closure that rebuilds the path for the layer's current
 * size. paintStill() paints an equal layer with no loop.
 */
#include "wendrix/views/motion/FlowDashes.h"

#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>

namespace wendrix {

FlowDashes::FlowDashes(QPointF from, QPointF to, DynamicColor color, double cyclesPerSecond, double lineWidth,
                       QWidget* parent)
    : LoopPiece(parent), from_(from), to_(to), color_(color), cycles_(cyclesPerSecond), lineWidth_(lineWidth) {
    refresh();
}

void FlowDashes::setCyclesPerSecond(double cycles) {
    cycles_ = cycles;
    refresh();
}

void FlowDashes::setColor(DynamicColor color) {
    if (color == color_) return;
    color_ = color;
    refresh();
}

void FlowDashes::setLine(QPointF from, QPointF to) {
    from_ = from;
    to_ = to;
    refresh();
}

LoopAnimation FlowDashes::dashLoop(double cyclesPerSecond) {
    // The phase moves by exactly one dash and one gap, so the end of a cycle looks like its start
    // and the repeat has no jump. A falling phase pushes the dashes forward along the path. Two
    // cycles per second give a duration of 0.5; the rate must not be 0.
    return LoopAnimation::basic("lineDashPhase", 0, -(dash + gap), 1 / cyclesPerSecond);
}

// The end points are fractions of the size, so (0, 0.5) in a 200 by 40 layer becomes (0, 20).
QPainterPath FlowDashes::linePath(QPointF from, QPointF to, QSizeF size) {
    QPainterPath path;
    path.moveTo(from.x() * size.width(), from.y() * size.height());
    path.lineTo(to.x() * size.width(), to.y() * size.height());
    return path;
}

LoopLayerView* FlowDashes::makeLayerView(bool reduceMotion) {
    LoopLayer layer = LoopLayer::shape(Qt::RoundCap);
    layer.lineDashPattern = {dash, gap};
    return new LoopLayerView(layer, std::nullopt, reduceMotion);
}

void FlowDashes::updateLayerView(LoopLayerView& view, bool reduceMotion) {
    view.setReduceMotion(reduceMotion);
    // A loop with the right duration is kept, so a change of colour or line does not restart the
    // dashes. The exact comparison works because dashLoop() computes the same quotient.
    const bool same = view.loop() && cycles_ > 0 && view.loop()->tracks.size() == 1 &&
                      view.loop()->duration == 1 / cycles_;
    // A rate of 0 or less takes the loop away, which also keeps it out of the division.
    if (!same) view.setLoop(cycles_ > 0 ? std::optional(dashLoop(cycles_)) : std::nullopt);
    view.setDraw([from = from_, to = to_, color = color_, width = lineWidth_](LoopLayerView& v) {
        LoopLayer& layer = v.loopLayer();
        layer.path = linePath(from, to, layer.frame.size());
        layer.lineWidth = width;
        layer.strokeColor = qColor(color, &v);
    });
}

void FlowDashes::paintStill(QPainter& painter, const QRectF& box) {
    LoopLayer layer = LoopLayer::shape(Qt::RoundCap);
    layer.frame = box;
    layer.lineDashPattern = {dash, gap};
    layer.path = linePath(from_, to_, box.size());
    layer.lineWidth = lineWidth_;
    layer.strokeColor = qColor(color_, this);
    layer.paint(painter);
}

} // namespace wendrix
