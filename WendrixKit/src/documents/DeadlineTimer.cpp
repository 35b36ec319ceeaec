#include "wendrix/documents/DeadlineTimer.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace wendrix {

namespace {

class TimerThread final : public DeadlineTimer {
public:
    TimerThread() { std::thread([this] { loop(); }).detach(); }

    void schedule(Clock::time_point when, std::function<void()> action) override {
        {
            const std::lock_guard lock(mutex_);
            queue_.push(Entry{when, next_++, std::move(action)});
        }
        wake_.notify_one();
    }

private:
    struct Entry {
        Clock::time_point when;
        unsigned long long order; // keeps actions due at one time in the order they came
        std::function<void()> action;
        bool operator>(const Entry& other) const {
            return when != other.when ? when > other.when : order > other.order;
        }
    };

    [[noreturn]] void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (queue_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto when = queue_.top().when;
            if (Clock::now() < when) {
                wake_.wait_until(lock, when);
                continue;
            }
            auto action = std::move(const_cast<Entry&>(queue_.top()).action);
            queue_.pop();
            lock.unlock();
            action();
            action = nullptr; // what the action holds is released outside the lock too
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    unsigned long long next_ = 0;
};

} // namespace

DeadlineTimer& DeadlineTimer::shared() {
    // Never destroyed: work and time-outs may still be pending while the process exits.
    static auto* timer = new TimerThread;
    return *timer;
}

} // namespace wendrix
