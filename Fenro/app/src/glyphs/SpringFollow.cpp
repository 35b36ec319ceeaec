/*
 * Moves a number to a target on a spring, repainting a widget at each step, with one run at a
 * time.
 */
#include "fenro/app/glyphs/SpringFollow.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/paint/ViewEnvironment.h"

namespace fenro {

SpringFollow::~SpringFollow() { stop(); }

void SpringFollow::stop() {
    if (run_) wendrix::Animator::shared().stop(*run_);
    run_.reset();
}

void SpringFollow::jump(QWidget& widget, double value) {
    stop();
    value_ = value;
    widget.update();
}

void SpringFollow::follow(QWidget& widget, double target) {
    stop();
    if (value_ == target) return;
    if (wendrix::ViewEnvironment::offscreen(&widget)) {
        value_ = target;
        widget.update();
        return;
    }
    QWidget* shown = &widget;
    // Starts from the current value, so a new target midway continues from there. The callbacks
    // hold this object and the widget by plain pointer: the run must be stopped before either
    // goes.
    run_ = wendrix::Animator::shared().start(
        wendrix::Motion::springAnimation(wendrix::ViewEnvironment::reduceMotion(&widget)), value_, target,
        [this, shown](double v) {
            value_ = v;
            shown->update();
        },
        [this] { run_.reset(); });
}

} // namespace fenro
