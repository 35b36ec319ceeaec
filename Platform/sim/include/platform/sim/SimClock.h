#pragma once

#include "platform/Clock.h"

#include <mutex>

namespace platform {

// A clock that moves only when told to: by `advance`, or by a sleep, which returns at once
// after moving the clock on by its duration.
class SimClock : public Clock {
public:
    Seconds monotonic() override;
    std::chrono::system_clock::time_point wall() override;
    void sleep(std::chrono::microseconds duration) override;

    void advance(Seconds by);
    void set(Seconds now);
    // Total time spent in `sleep` so far.
    Seconds slept() const;

private:
    mutable std::mutex mutex_;
    Seconds now_{0};
    Seconds slept_{0};
    std::chrono::system_clock::time_point wallStart_{std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}};
};

} // namespace platform
