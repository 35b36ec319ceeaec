/*
 * Fades a widget in and lifts it into place when it is first shown. An event filter catches the
 * Show event, appear() waits out a delay that depends on the index, begin() starts the animation,
 * and place() turns progress from 0 to 1 into a pose. Offscreen widgets go straight to the final
 * pose.
 */
#include "wendrix/views/motion/Arrive.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/looks/MotionSpec.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QWidget>

namespace wendrix {

Arrive* Arrive::attach(QWidget* widget, int index) { return new Arrive(widget, index); }

Arrive::Arrive(QWidget* widget, int index) : MotionAttachment(widget), index_(index) {
    widget->installEventFilter(this);
    // Left in its normal pose, so it is not made transparent while waiting for a Show.
    if (ViewEnvironment::offscreen(widget)) return;
    rise_ = rise(ViewEnvironment::reduceMotion(widget));
    place(0);
}

Arrive::~Arrive() {
    // The animation's callbacks hold this pointer, so it must not outlive the object.
    if (run_) Animator::shared().stop(*run_);
}

double Arrive::delay(std::int64_t index, bool reduce) { return reduce ? 0 : MotionSpec::stagger(index); }

double Arrive::rise(bool reduce) { return reduce ? 0 : 8; }

std::optional<Animation> Arrive::animation(bool reduce) { return Motion::timingAnimation(MotionSpec::arrive, reduce); }

bool Arrive::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::Show) appear();
    return false;
}

void Arrive::appear() {
    // Keeps a later Show from restarting a run that has begun or is still waiting for its delay.
    if (shown_ || waiting()) return;
    QWidget* w = widget();
    if (ViewEnvironment::offscreen(w)) {
        place(1);
        return;
    }
    const bool reduce = ViewEnvironment::reduceMotion(w);
    // Read again here, as the reduce-motion setting may have changed since construction.
    rise_ = rise(reduce);
    place(0);
    // Without an animation there is nothing to stagger, so the widget appears at once.
    const double wait = animation(reduce) ? delay(index_, reduce) : 0;
    if (wait > 0) delay_.schedule(wait, [this] { begin(); });
    else begin();
}

void Arrive::begin() {
    shown_ = true;
    const std::optional<Animation> motion = animation(ViewEnvironment::reduceMotion(widget()));
    if (!motion) {
        place(1);
        return;
    }
    run_ = Animator::shared().start(
        *motion, 0, 1, [this](double p) { place(p); }, [this] { run_.reset(); });
}

void Arrive::place(double progress) {
    Pose pose;
    pose.opacity = progress;
    // With a rise of 8, progress 0.25 puts the widget 6 below its place at a quarter of full
    // opacity; progress 1 leaves no offset.
    pose.offset = QPointF(0, rise_ * (1 - progress));
    setPose(pose);
}

} // namespace wendrix
