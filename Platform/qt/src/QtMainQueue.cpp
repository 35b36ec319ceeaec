#include "platform/qt/QtMainQueue.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform::qt {

// The queue's posted calls and timers belong to this object; a stall in one of them is logged
// under its class.
class MainQueueTasks : public QObject {
    Q_OBJECT
};

QtMainQueue::QtMainQueue() : context_(std::make_unique<MainQueueTasks>()) {}

QtMainQueue::~QtMainQueue() = default; // the timers are children of the context and go with it

void QtMainQueue::post(Task task) {
    QMetaObject::invokeMethod(context_.get(), [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

MainQueue::TaskId QtMainQueue::after(double seconds, Task task) {
    const TaskId id = next_++;
    auto* timer = new QTimer(context_.get());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, context_.get(), [this, id, timer, task = std::move(task)] {
        timers_.erase(id);
        timer->deleteLater();
        task();
    });
    timers_[id] = timer;
    timer->start(static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 2147483647.0)));
    return id;
}

void QtMainQueue::cancel(TaskId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

} // namespace platform::qt

#include "QtMainQueue.moc"
