/*
 * Runs an action once after a delay, on the current services' queue if there is one and otherwise
 * on a timer; scheduling again replaces a pending action.
 */
#include "wendrix/views/paint/OneShot.h"

#include "wendrix/system/KitServices.h"

#include <cmath>

namespace wendrix {

void OneShot::schedule(double seconds, std::function<void()> action) {
    cancel();
    queue_ = KitServices::current().queue;
    if (queue_) {
        task_ = queue_->after(seconds, [this, action = std::move(action)] {
            // Cleared before the action runs, so a task the action schedules is not forgotten.
            task_.reset();
            action();
        });
        return;
    }
    timer_.setSingleShot(true);
    timer_.disconnect();
    QObject::connect(&timer_, &QTimer::timeout, [action = std::move(action)] { action(); });
    timer_.start(int(std::lround(seconds * 1000)));
}

void OneShot::cancel() {
    if (task_ && queue_) queue_->cancel(*task_);
    task_.reset();
    timer_.stop();
}

} // namespace wendrix
