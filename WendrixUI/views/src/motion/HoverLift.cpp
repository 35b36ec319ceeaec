/*
 * Lifts a widget while the pointer is over it, with a slight growth, a shadow and a light film on
 * top. The event filter turns enter and leave into hover(), which runs amount_ towards 1 or 0, and
 * show() passes each step to the highlight and the pose.
 */
#include "wendrix/views/motion/HoverLift.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/motion/HoverHighlight.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace wendrix {

HoverLift* HoverLift::attach(QWidget* widget, double radius) { return new HoverLift(widget, radius); }

HoverLift::HoverLift(QWidget* widget, double radius) : MotionAttachment(widget), highlight_(new HoverHighlight(radius, widget)) {
    widget->installEventFilter(this);
}

HoverLift::~HoverLift() {
    if (run_) Animator::shared().stop(*run_);
}

MotionAttachment::Pose HoverLift::lifted(double amount, bool reduce) {
    Pose pose;
    // Reduced motion keeps the plain pose, while show() still fades the highlight in and out.
    if (reduce) return pose;
    const double a = std::clamp(amount, 0.0, 1.0);
    // At an amount of 0.5 the scale is 1.01, with a shadow of 0.09 opacity, radius 5, shifted down
    // by 2.
    pose.scale = 1 + 0.02 * a;
    pose.shadowColor = QColor::fromRgbF(0, 0, 0, float(0.18 * a));
    pose.shadowRadius = 10 * a;
    pose.shadowOffset = QPointF(0, 4 * a);
    return pose;
}

bool HoverLift::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget()) {
        if (event->type() == QEvent::Enter) hover(true);
        else if (event->type() == QEvent::Leave) hover(false);
    }
    return false;
}

void HoverLift::hover(bool inside) {
    if (inside == hovering_) return;
    hovering_ = inside;
    if (run_) Animator::shared().stop(*run_);
    // Starts from the current amount, so leaving at 0.4 sinks from there without a jump.
    run_ = Animator::shared().start(
        Motion::quick(), amount_, inside ? 1 : 0, [this](double a) { show(a); }, [this] { run_.reset(); });
}

void HoverLift::show(double amount) {
    amount_ = amount;
    highlight_->setAmount(amount);
    setPose(lifted(amount, ViewEnvironment::reduceMotion(widget())));
}

} // namespace wendrix
