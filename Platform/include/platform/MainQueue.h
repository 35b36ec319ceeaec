#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Work for the main thread: run soon, or after a delay.
class MainQueue {
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

    virtual ~MainQueue() = default;

    // Runs `task` on the main thread after the current work. Safe from any thread.
    virtual void post(Task task) = 0;
    // Runs `task` on the main thread once `seconds` have passed; the id cancels it.
    virtual TaskId after(double seconds, Task task) = 0;
    // Drops a task that has not run yet; unknown or finished ids are ignored.
    virtual void cancel(TaskId id) = 0;
};

} // namespace platform
