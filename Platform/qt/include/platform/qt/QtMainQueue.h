#pragma once

#include "platform/MainQueue.h"

#include <map>
#include <memory>

class QObject;
class QTimer;

namespace platform::qt {

// The main queue over the Qt event loop of the thread that makes it (the main thread): posted
// tasks run after the current event (`post` is safe from any thread), delayed ones from precise
// single-shot timers (`after` and `cancel` on the main thread).
class QtMainQueue : public MainQueue {
public:
    QtMainQueue();
    ~QtMainQueue() override;

    void post(Task task) override;
    TaskId after(double seconds, Task task) override;
    void cancel(TaskId id) override;

private:
    std::unique_ptr<QObject> context_;
    TaskId next_ = 1;
    std::map<TaskId, QTimer*> timers_;
};

} // namespace platform::qt
