/*
 * Shows a small round dot in the accent colour whose opacity pulses. The base class chooses
 * between a layer view running the shared pulse and a still ellipse, and calls back here for
 * either.
 */
#include "wendrix/views/motion/PulseDot.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

PulseDot::PulseDot(double size, QWidget* parent) : LoopPiece(parent), size_(size) {
    // Rounded up to whole pixels, so 7.5 gives a side of 8; a negative size counts as 0.
    const int side = int(std::ceil(std::max(size, 0.0)));
    setFixedSize(side, side);
    refresh();
}

const LoopAnimation& PulseDot::pulse() {
    // Built on first use and shared by all dots.
    static const LoopAnimation loop = [] {
        LoopAnimation l = LoopAnimation::basic("opacity", 1, 0.35, 0.9);
        l.autoreverses = true;
        l.timingFunction = Motion::mediaTimingFunction(MotionSpec::Curve::easeInOut());
        return l;
    }();
    return loop;
}

LoopLayerView* PulseDot::makeLayerView(bool reduceMotion) { return new LoopLayerView(LoopLayer{}, pulse(), reduceMotion); }

void PulseDot::updateLayerView(LoopLayerView& view, bool reduceMotion) {
    view.setReduceMotion(reduceMotion);
    // setDraw() runs this at once, and the view runs it again on a resize or a change of look, so
    // the accent is read afresh each time.
    view.setDraw([](LoopLayerView& v) {
        LoopLayer& layer = v.loopLayer();
        layer.background = qColor(ViewEnvironment::accent(&v).top, &v);
        // Half the shorter side turns the square into a circle: 8 by 8 gets a radius of 4.
        layer.cornerRadius = std::min(layer.frame.width(), layer.frame.height()) / 2;
    });
}

void PulseDot::paintStill(QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qColor(ViewEnvironment::accent(this).top, this));
    painter.drawEllipse(box);
}

} // namespace wendrix
