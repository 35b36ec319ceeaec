/*
 * Draws a dashed stream along a caller-supplied path, faded towards both sides, with dashes that
 * flow while it is running. The setters store their value and call refresh(), which leads to the
 * layer view or to paintStill(). Both go through drawStream(), so the moving and still pictures
 * share path, width, colour and fade.
 */
#include "wendrix/views/motion/FlowStream.h"

#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"

namespace wendrix {

FlowStream::FlowStream(DynamicColor color, bool running, Path path, double size, double gap,
                       std::optional<double> width, QWidget* parent)
    : LoopPiece(parent), color_(color), running_(running), path_(std::move(path)), size_(size), gap_(gap),
      width_(width) {
    refresh();
}

void FlowStream::setRunning(bool running) {
    running_ = running;
    refresh();
}

void FlowStream::setSize(double size) {
    size_ = size;
    refresh();
}

void FlowStream::setGap(double gap) {
    gap_ = gap;
    refresh();
}

LoopAnimation FlowStream::flow(double period) {
    // The duration follows the period so that the speed stays at 20 units a second: a dash of 6
    // with a gap of 4 repeats every 0.5 seconds.
    LoopAnimation loop = LoopAnimation::basic("lineDashPhase", 0, -period, period / 20);
    loop.maxFramesPerSecond = 30;
    return loop;
}

void FlowStream::drawStream(LoopLayer& layer, const QColor& color) const {
    layer.path = path_ ? path_(QRectF(QPointF(), layer.frame.size())) : QPainterPath();
    layer.lineWidth = lineWidth();
    layer.strokeColor = color;
    layer.horizontalFade = fade;
}

LoopLayerView* FlowStream::makeLayerView(bool reduceMotion) {
    LoopLayer layer = LoopLayer::shape(Qt::FlatCap);
    layer.lineDashPattern = {size_, gap_};
    return new LoopLayerView(layer, std::nullopt, reduceMotion);
}

void FlowStream::updateLayerView(LoopLayerView& view, bool reduceMotion) {
    view.setReduceMotion(reduceMotion);
    // The loop changes only when running starts or stops, so setting the same state again does not
    // make the flow jump back.
    if (view.loop() && !running_) view.setLoop(std::nullopt);
    if (!view.loop() && running_) view.setLoop(flow(size_ + gap_));
    // The closure reads this object's members each time it draws, so the view must not draw after
    // this object is gone.
    view.setDraw([this](LoopLayerView& v) { drawStream(v.loopLayer(), qColor(color_, &v)); });
}

void FlowStream::paintStill(QPainter& painter, const QRectF& box) {
    LoopLayer layer = LoopLayer::shape(Qt::FlatCap);
    layer.frame = box;
    layer.lineDashPattern = {size_, gap_};
    drawStream(layer, qColor(color_, this));
    layer.paint(painter);
}

} // namespace wendrix
