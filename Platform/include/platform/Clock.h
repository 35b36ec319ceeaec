#pragma once

#include <chrono>

namespace platform {

// Time as the application sees it: a monotonic clock for measuring, the wall clock for stamps.
class Clock {
public:
    using Seconds = std::chrono::duration<double>;

    virtual ~Clock() = default;

    // Seconds since an arbitrary start; never goes back.
    virtual Seconds monotonic() = 0;
    virtual std::chrono::system_clock::time_point wall() = 0;
    // Blocks the calling thread.
    virtual void sleep(std::chrono::microseconds duration) = 0;
};

} // namespace platform
