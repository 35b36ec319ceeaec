/*
 * Runs submitted functions on detached threads, which are started on demand up to a fixed width
 * and then wait for more work. The queue and counters live in a state object that each thread
 * co-owns, so threads may outlive the pool. Destroying the pool does not wait: its threads finish
 * what is queued and then leave.
 */
#include "wendrix/documents/DeadlinePool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace wendrix {

struct DeadlinePool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    int threads = 0;
    int idle = 0;
    bool closing = false;

    // Runs queued items until the pool has gone and the queue is empty.
    static void serve(const std::shared_ptr<State>& state) {
        std::unique_lock lock(state->mutex);
        for (;;) {
            ++state->idle;
            state->wake.wait(lock, [&] { return !state->queue.empty() || state->closing; });
            --state->idle;
            if (state->queue.empty()) break;
            auto item = std::move(state->queue.front());
            state->queue.pop_front();
            lock.unlock();
            // An item must not throw: the exception would leave the thread function and end the
            // process.
            item();
            item = nullptr;
            lock.lock();
        }
        --state->threads;
    }
};

DeadlinePool::DeadlinePool(int width) : width_(width < 1 ? 1 : width), state_(std::make_shared<State>()) {}

DeadlinePool::~DeadlinePool() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->closing = true;
    }
    state_->wake.notify_all();
}

void DeadlinePool::submit(std::function<void()> item) {
    std::unique_lock lock(state_->mutex);
    state_->queue.push_back(std::move(item));
    // A thread is started for each item no idle thread can take, up to the width.
    const auto waiting = static_cast<long>(state_->queue.size());
    if (waiting > state_->idle && state_->threads < width_) {
        ++state_->threads;
        try {
            std::thread([state = state_] { State::serve(state); }).detach();
        } catch (const std::system_error&) {
            --state_->threads;
            // If other threads exist, one of them will take the item. With none it would stay
            // queued, so it is withdrawn and the caller gets the exception.
            if (state_->threads == 0) {
                state_->queue.pop_back();
                throw;
            }
        }
    }
    lock.unlock();
    state_->wake.notify_one();
}

} // namespace wendrix
