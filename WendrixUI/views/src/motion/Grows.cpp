/*
 * Makes a widget appear to grow out of another frame by animating its pose, without changing its
 * geometry. Each instance joins a GrowsSpace, and a source also reports its frame there when it is
 * shown, moved or resized. growFrom() starts at the other frame and runs the stretch and offset
 * down to the plain pose.
 */
#include "wendrix/views/motion/Grows.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/views/motion/GrowsSpace.h"

#include <QEvent>
#include <QWidget>

namespace wendrix {

Grows* Grows::attach(QWidget* widget, const QVariant& id, GrowsSpace& space, bool isSource) {
    return new Grows(widget, id, space, isSource);
}

Grows::Grows(QWidget* widget, const QVariant& id, GrowsSpace& space, bool isSource)
    : MotionAttachment(widget), id_(id), space_(&space), isSource_(isSource) {
    space.join(this);
    widget->installEventFilter(this);
    if (isSource && widget->isVisible()) space.note(id, widget);
}

Grows::~Grows() {
    if (run_) Animator::shared().stop(*run_);
}

QRectF Grows::frameOf(const QWidget* widget) {
    // Frames are in window coordinates, so widgets with different parents can be compared within
    // one window.
    return QRectF(QPointF(widget->mapTo(widget->window(), QPoint(0, 0))), QSizeF(widget->size()));
}

MotionAttachment::Pose Grows::between(const QRectF& from, const QRectF& to, double progress) {
    Pose pose;
    const double rest = 1 - progress;
    // An empty target would mean dividing by zero, so the stretch is left alone and only the
    // offset applies.
    if (to.width() > 0 && to.height() > 0) {
        // Growing from 50 wide to 100 gives a horizontal stretch of 0.5 at progress 0, 0.75
        // halfway and 1 at the end.
        pose.stretch = QSizeF(1 + (from.width() / to.width() - 1) * rest, 1 + (from.height() / to.height() - 1) * rest);
    }
    pose.offset = (from.center() - to.center()) * rest;
    return pose;
}

bool Grows::eventFilter(QObject* watched, QEvent* event) {
    // A source keeps its room's record of where it stands, except while it grows.
    const QEvent::Type type = event->type();
    if (watched == widget() && isSource_ && space_ && !run_ &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && widget()->isVisible())
        space_->note(id_, widget());
    return false;
}

void Grows::growFrom(const QRectF& from, const Animation& animation) {
    if (run_) Animator::shared().stop(*run_);
    const QRectF to = frameOf(widget());
    // Posed at the start frame before the run begins, so the widget is not first shown at its full
    // place.
    setPose(between(from, to, 0));
    run_ = Animator::shared().start(
        animation, 0, 1, [this, from, to](double p) { setPose(between(from, to, p)); },
        [this] {
            run_.reset();
            setPose(Pose{});
        });
}

} // namespace wendrix
