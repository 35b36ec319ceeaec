#pragma once

#include <chrono>
#include <functional>

namespace wendrix {

// Runs actions at given times on the steady clock. `Deadline::run` schedules its time-outs here;
// tests hand in a timer of their own that fires when they say.
class DeadlineTimer {
public:
    using Clock = std::chrono::steady_clock;

    DeadlineTimer() = default;
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;
    virtual ~DeadlineTimer() = default;

    // Runs `action` once, at `when` or soon after, never while holding a lock of the timer.
    virtual void schedule(Clock::time_point when, std::function<void()> action) = 0;

    // One timer thread for the whole process, started on first use and never stopped.
    static DeadlineTimer& shared();
};

} // namespace wendrix
