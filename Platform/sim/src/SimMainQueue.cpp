/*
 * A task queue driven by hand against a settable clock. Tasks are stored under the mutex, then
 * taken out one at a time and called on the caller's thread with the mutex released, so a task may
 * itself post, schedule or cancel.
 */
#include "platform/sim/SimMainQueue.h"

#include <algorithm>
#include <limits>

namespace platform {

void SimMainQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    entries_.push_back({nextId_++, clock_.monotonic().count(), std::move(task)});
}

MainQueue::TaskId SimMainQueue::after(double seconds, Task task) {
    std::lock_guard lock(mutex_);
    const TaskId id = nextId_++;
    // A negative delay counts as zero, which makes the task due now.
    entries_.push_back({id, clock_.monotonic().count() + std::max(0.0, seconds), std::move(task)});
    return id;
}

void SimMainQueue::cancel(TaskId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// The earliest due entry (ties: the first queued) whose time has come.
bool SimMainQueue::takeDue(double now, Task& out) {
    std::lock_guard lock(mutex_);
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->due <= now && (best == entries_.end() || it->due < best->due)) best = it;
    }
    if (best == entries_.end()) return false;
    out = std::move(best->task);
    entries_.erase(best);
    return true;
}

std::size_t SimMainQueue::runPending() {
    std::size_t ran = 0;
    Task task;
    // The queue is searched again after each task, so work that a task posts runs within this same
    // call.
    while (takeDue(clock_.monotonic().count(), task)) {
        task();
        ++ran;
    }
    return ran;
}

std::size_t SimMainQueue::advance(double seconds) {
    const double end = clock_.monotonic().count() + std::max(0.0, seconds);
    std::size_t ran = runPending();
    for (;;) {
        double next = std::numeric_limits<double>::infinity();
        {
            std::lock_guard lock(mutex_);
            for (const auto& e : entries_) next = std::min(next, e.due);
        }
        // From 0 with tasks due at 0.2 and 0.3, an advance of 0.25 stops at 0.2, runs that task
        // and ends here as 0.3 is past 0.25. An empty queue leaves `next` infinite and ends here
        // too.
        if (next > end) break;
        // The clock goes to each due time in turn, so a delay that a task asks for counts from its
        // own time and not from `end`.
        clock_.set(Clock::Seconds(next));
        ran += runPending();
    }
    clock_.set(Clock::Seconds(end));
    return ran;
}

std::size_t SimMainQueue::waiting() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace platform
