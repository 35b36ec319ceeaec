/*
 * Paints a soft white band that crosses the view once per sweep(). The animator's run supplies the
 * progress and asks for repaints; the paint turns that progress into three positions, given as
 * fractions of the width.
 */
#include "wendrix/views/motion/ShimmerView.h"

#include "wendrix/motion/Motion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

namespace wendrix {

ShimmerView::ShimmerView(bool reduceMotion, QWidget* parent) : QWidget(parent), reduceMotion_(reduceMotion) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

ShimmerView::~ShimmerView() {
    if (run_) Animator::shared().stop(*run_);
}

void ShimmerView::sweep() {
    // With reduced motion nothing starts and the sweep is not counted.
    if (reduceMotion_) return;
    if (run_) Animator::shared().stop(*run_);
    run_.reset();
    ++sweeps_;
    QPointer<ShimmerView> self(this);
    const Animator::Id id = Animator::shared().start(
        *Animation::of(MotionSpec::Timing{0.45, MotionSpec::Curve::easeInOut()}), 0, 1,
        [self](double) {
            if (self) self->update();
        },
        [self] {
            if (self) self->run_.reset();
        });
    // The id is kept only while the run is live. A run already over by now would otherwise leave
    // its id behind, as its ending came before this line.
    if (Animator::shared().isRunning(id)) run_ = id;
    update();
}

bool ShimmerView::isSweeping() const { return run_ && Animator::shared().isRunning(*run_); }

ShimmerView::Locations ShimmerView::presentedLocations() const {
    if (!isSweeping()) return resting;
    const double p = Animator::shared().value(*run_).value_or(1);
    Locations at{};
    // Each position moves in a straight line: from -0.6 to 1, a progress of 0.25 gives -0.2.
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = sweepStart[i] + (resting[i] - sweepStart[i]) * p;
    return at;
}

void ShimmerView::paintEvent(QPaintEvent*) {
    const Locations at = presentedLocations();
    const double w = width();
    // A band wholly to the right or left of the view needs no painting.
    if (at[0] >= 1 || at[2] <= 0 || w <= 0) return;
    QLinearGradient band(at[0] * w, 0, at[2] * w, 0);
    band.setColorAt(0, QColor(255, 255, 255, 0));
    // The middle stop is relative to the band, not the view: positions 0.2, 0.4 and 0.6 put it at
    // 0.5. Beyond its ends the gradient continues with the transparent end colours.
    band.setColorAt((at[1] - at[0]) / (at[2] - at[0]), QColor(255, 255, 255, 89));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    QPainter p(this);
    p.fillRect(rect(), band);
}

} // namespace wendrix
