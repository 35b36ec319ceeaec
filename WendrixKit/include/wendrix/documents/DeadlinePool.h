#pragma once

#include <functional>
#include <memory>

namespace wendrix {

// A bounded pool for `Deadline::run`: at most `width` submitted items run at once, the others wait
// in first-in, first-out order. Threads are started as items need them, up to the width, and stay.
// A pool that goes away lets its threads finish every item already submitted, then end; a work
// that never returns keeps its thread for good.
class DeadlinePool {
public:
    // A width below 1 counts as 1.
    explicit DeadlinePool(int width);
    DeadlinePool(const DeadlinePool&) = delete;
    DeadlinePool& operator=(const DeadlinePool&) = delete;
    ~DeadlinePool();

    int width() const { return width_; }
    // Queues the item; it runs on one of the pool's threads. Throws std::system_error when no
    // thread can be started and none is there to run it.
    void submit(std::function<void()> item);

private:
    struct State;
    int width_;
    std::shared_ptr<State> state_;
};

} // namespace wendrix
