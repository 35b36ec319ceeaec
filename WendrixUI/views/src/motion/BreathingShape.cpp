/*
 * Draws a caller-supplied shape that drifts and fades back and forth, or fills it once when it has
 * to be still. The setters store their value and call refresh(). makeLayerView() then supplies a
 * layer view and updateLayerView() hands it the current loop, stop time and drawing closure.
 * paintStill() fills the same shape directly, with no loop.
 */
#include "wendrix/views/motion/BreathingShape.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>

namespace wendrix {

BreathingShape::BreathingShape(Shape shape, DynamicColor color, int play, double stopsAfter, QWidget* parent)
    : LoopPiece(parent), shape_(std::move(shape)), color_(color), play_(play), stopsAfter_(stopsAfter) {
    refresh();
}

void BreathingShape::setPlay(int play) {
    play_ = play;
    refresh();
}

void BreathingShape::setStopsAfter(double seconds) {
    stopsAfter_ = seconds;
    refresh();
}

const LoopAnimation& BreathingShape::breath() {
    static const LoopAnimation loop = [] {
        LoopAnimation l;
        // LoopLayer::paint() subtracts this translation from y, so going from 0 to 2 moves the
        // shape up. One way takes the 3 second duration, so a full breath takes 6.
        l.tracks = {{"transform.translation.y", 0, 2}, {"opacity", 1, 0.7}};
        l.duration = 3;
        l.autoreverses = true;
        l.timingFunction = Motion::mediaTimingFunction(MotionSpec::Curve::easeInOut());
        l.maxFramesPerSecond = 30;
        return l;
    }();
    return loop;
}

LoopLayerView* BreathingShape::makeLayerView(bool reduceMotion) {
    played_.reset();
    auto* view = new LoopLayerView(LoopLayer::shape(Qt::FlatCap), std::nullopt, reduceMotion);
    view->setStopsAfter(stopsAfter_);
    return view;
}

void BreathingShape::updateLayerView(LoopLayerView& view, bool reduceMotion) {
    view.setReduceMotion(reduceMotion);
    view.setStopsAfter(stopsAfter_);
    // makeLayerView() empties played_, so a new view gets its loop on the first update. After that
    // only a changed play_ sets it again, and a refresh for another reason leaves the loop alone.
    if (played_ != play_) {
        played_ = play_;
        view.setLoop(breath());
    }
    view.setDraw([shape = shape_, color = color_](LoopLayerView& v) {
        LoopLayer& layer = v.loopLayer();
        layer.path = shape ? shape(QRectF(QPointF(), layer.frame.size())) : QPainterPath();
        layer.fillColor = qColor(color, &v);
        layer.lineWidth = 0;
    });
}

void BreathingShape::paintStill(QPainter& painter, const QRectF& box) {
    if (shape_) painter.fillPath(shape_(box), qColor(color_, this));
}

} // namespace wendrix
