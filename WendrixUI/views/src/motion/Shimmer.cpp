/*
 * Lays a sweep of light over its area each time a trigger value changes. refresh() keeps a child
 * view that does the sweeping, except offscreen, and compares the trigger with the last one it
 * acted on, so refreshing for other reasons starts no sweep.
 */
#include "wendrix/views/motion/Shimmer.h"

#include "wendrix/views/motion/ShimmerView.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>

namespace wendrix {

Shimmer::Shimmer(QVariant trigger, QWidget* parent) : QWidget(parent), trigger_(std::move(trigger)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void Shimmer::setTrigger(QVariant trigger) {
    trigger_ = std::move(trigger);
    refresh();
}

void Shimmer::refresh() {
    const bool reduce = ViewEnvironment::reduceMotion(this);
    if (ViewEnvironment::offscreen(this)) {
        delete view_;
        view_ = nullptr;
        return;
    }
    if (!view_) {
        // A new view starts from the current trigger, without a sweep.
        last_ = trigger_;
        view_ = new ShimmerView(reduce, this);
        view_->setGeometry(rect());
        view_->show();
    }
    // Set before the sweep, which reads it.
    view_->setReduceMotion(reduce);
    if (!last_ || *last_ != trigger_) {
        // Noted even when reduced motion makes sweep() do nothing, so a trigger that changed
        // meanwhile is not replayed later.
        last_ = trigger_;
        view_->sweep();
    }
}

bool Shimmer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish) refresh();
    return handled;
}

void Shimmer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
}

} // namespace wendrix
