#pragma once

#include "platform/MainQueue.h"

#include <QTimer>

#include <functional>
#include <optional>

namespace wendrix {

// A cancellable timer that fires once: a new schedule replaces the pending fire. It runs on the
// kit's main queue (a single-shot Qt timer in the program, simulated time in tests), or on a
// single-shot Qt timer of its own when no queue is installed. Nothing fires once it is gone.
class OneShot {
public:
    OneShot() = default;
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;
    ~OneShot() { cancel(); }

    void schedule(double seconds, std::function<void()> action);
    void cancel();
    bool pending() const { return task_.has_value() || timer_.isActive(); }

private:
    platform::MainQueue* queue_ = nullptr;
    std::optional<platform::MainQueue::TaskId> task_;
    QTimer timer_;
};

} // namespace wendrix
