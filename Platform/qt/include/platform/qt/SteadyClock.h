#pragma once

#include "platform/Clock.h"

#include <thread>

namespace platform::qt {

// The real clock: the monotonic steady clock for measuring, the system clock for stamps.
class SteadyClock : public Clock {
public:
    Seconds monotonic() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds duration) override { std::this_thread::sleep_for(duration); }
};

} // namespace platform::qt
