#pragma once

#include "platform/MainQueue.h"
#include "platform/sim/SimClock.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

// A main queue that runs nothing by itself: tests run what is posted with `runPending` and move
// time with `advance`, which runs delayed tasks in the order of their due times.
class SimMainQueue : public MainQueue {
public:
    explicit SimMainQueue(SimClock& clock) : clock_(clock) {}

    void post(Task task) override;
    TaskId after(double seconds, Task task) override;
    void cancel(TaskId id) override;

    // Runs every task due now (posted ones and delayed ones whose time has come), including those
    // they post in turn; returns how many ran.
    std::size_t runPending();
    // Moves the clock on by `seconds`, stopping at each due time to run what is due.
    std::size_t advance(double seconds);
    // Tasks waiting, posted or delayed.
    std::size_t waiting() const;

private:
    struct Entry {
        TaskId id;
        double due;
        Task task;
    };
    bool takeDue(double now, Task& out);

    SimClock& clock_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    TaskId nextId_ = 1;
};

} // namespace platform
