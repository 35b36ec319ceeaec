/*
 * Gives a widget a short scale pulse each time its trigger value changes. One animator run serves
 * as a linear clock in seconds, and value() turns each reading into a scale that showScale() sets
 * as the pose. The run in progress is held in run_, so a new trigger or the destructor can stop
 * it.
 */
#include "wendrix/views/motion/Bump.h"

#include "wendrix/motion/Animation.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/looks/MotionSpec.h"
#include "wendrix/views/paint/ViewEnvironment.h"

namespace wendrix {

namespace {

// The pop spring's way from 0 to 1, squeezed into `span` seconds.
double popWay(double elapsed, double span) {
    // Elapsed time is mapped onto the spring's own duration, so half of the span reads the spring
    // at half its duration, however long the span is.
    static const Animation pop = *Animation::of(MotionSpec::pop);
    return pop.progress(elapsed / span * pop.duration());
}

} // namespace

Bump* Bump::attach(QWidget* widget, const QVariant& trigger, double scale) { return new Bump(widget, trigger, scale); }

Bump::Bump(QWidget* widget, const QVariant& trigger, double scale) : MotionAttachment(widget), trigger_(trigger), scale_(scale) {}

Bump::~Bump() {
    if (run_) Animator::shared().stop(*run_);
}

double Bump::value(double t, double scale) {
    // Outside the pulse the scale is exactly 1. Inside, the first leg goes from 1 to scale by
    // peakTime and the second starts again from scale back to 1.
    if (t <= 0 || t >= endTime) return 1;
    if (t < peakTime) return 1 + (scale - 1) * popWay(t, peakTime);
    return scale + (1 - scale) * popWay(t - peakTime, endTime - peakTime);
}

void Bump::setTrigger(const QVariant& trigger) {
    if (trigger == trigger_) return;
    // Stored before the reduced motion check, so a change that was not shown is not played later
    // when the same value arrives again.
    trigger_ = trigger;
    if (ViewEnvironment::reduceMotion(widget())) return;
    if (run_) Animator::shared().stop(*run_);
    // The clock itself, read once a frame: a straight run from 0 to the pulse's length.
    static const Animation clock = *Animation::of(MotionSpec::Timing{endTime, MotionSpec::Curve::bezier(0, 0, 1, 1)});
    run_ = Animator::shared().start(
        clock, 0, endTime, [this](double t) { showScale(value(t, scale_)); },
        [this] {
            run_.reset();
            showScale(1);
        });
}

void Bump::showScale(double scale) {
    Pose pose;
    pose.scale = scale;
    setPose(pose);
}

} // namespace wendrix
