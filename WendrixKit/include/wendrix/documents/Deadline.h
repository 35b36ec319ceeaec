#pragma once

#include "wendrix/documents/DeadlinePool.h"
#include "wendrix/documents/DeadlineTimer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace wendrix {

// Runs blocking work of unforeseeable length away from the caller with a time limit. The caller
// gets the work's value when it arrives within the limit, and nothing otherwise; the work itself is
// never interrupted, and a value that arrives late is dropped. A work that throws counts as one
// that gives no value.
//
// Limits are in seconds: NaN and negatives count as 0, more than 100 years as no limit.
struct Deadline {
    using Pool = DeadlinePool;
    using Timer = DeadlineTimer;
    // Whether the outcome of the call has been decided (time-out, cancellation or the work's own
    // value): the work may ask as often as it likes, to give up early.
    using IsOver = std::function<bool()>;

    // The limit as a duration on the steady clock, or nothing for no limit.
    static std::optional<std::chrono::steady_clock::duration> limit(double seconds);

    // Runs `work` on a new thread and holds the calling thread until its value arrives or the limit
    // passes, whichever comes first. With a limit of 0 the value counts only when it is already
    // there.
    template <class Work>
    static std::optional<std::invoke_result_t<Work&>> runBlocking(double seconds, Work work);

    // Runs `work(isOver)` on the pool (or on a new thread without one) and calls `completion`
    // exactly once, outside every lock, with the work's value when it came first, or with nothing
    // when the limit passed or `stop` was requested first. A call whose `stop` was requested
    // before it starts completes at once with nothing and never runs the work; a queued work
    // whose outcome was decided before its turn is skipped. Time-outs fire on `timer`.
    template <class Work, class Completion>
    static void run(double seconds, Pool* pool, Work work, std::stop_token stop, Completion completion,
                    Timer& timer = Timer::shared());

private:
    template <class T>
    class Once;
};

// Shared by the caller, the work, the time-out and the cancellation handler of one `run`.
template <class T>
class Deadline::Once {
public:
    explicit Once(std::function<void(std::optional<T>)> completion) : completion_(std::move(completion)) {}

    bool isOver() {
        const std::lock_guard lock(mutex_);
        return decided_;
    }

    // The first outcome wins: it decides the call and reaches the completion, outside the lock.
    void finish(std::optional<T> outcome) {
        std::function<void(std::optional<T>)> completion;
        std::unique_ptr<Cancel> cancel;
        {
            const std::lock_guard lock(mutex_);
            if (decided_) return;
            decided_ = true;
            completion = std::move(completion_);
            cancel = std::move(cancel_);
        }
        cancel.reset(); // the cancellation handler goes before the caller hears the outcome
        if (completion) completion(std::move(outcome));
    }

    // Registers the cancellation handler; a `stop` already requested finishes at once.
    void watch(const std::shared_ptr<Once>& self, const std::stop_token& stop) {
        if (!stop.stop_possible()) return;
        auto cancel = std::make_unique<Cancel>(stop, [weak = std::weak_ptr<Once>(self)] {
            if (auto once = weak.lock()) once->finish(std::nullopt);
        });
        {
            const std::lock_guard lock(mutex_);
            if (!decided_) {
                cancel_ = std::move(cancel);
                return;
            }
        }
        // Decided meanwhile: the handler is dropped here, outside the lock.
    }

private:
    using Cancel = std::stop_callback<std::function<void()>>;

    std::mutex mutex_;
    bool decided_ = false;
    std::function<void(std::optional<T>)> completion_;
    std::unique_ptr<Cancel> cancel_;
};

template <class Work>
std::optional<std::invoke_result_t<Work&>> Deadline::runBlocking(double seconds, Work work) {
    using T = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<T>, "the work returns the value the caller waits for");
    struct Box {
        std::mutex mutex;
        std::condition_variable arrived;
        bool done = false;
        std::optional<T> stored;
    };
    const auto box = std::make_shared<Box>();
    try {
        std::thread([box, work = std::move(work)]() mutable {
            std::optional<T> value;
            try {
                value.emplace(work());
            } catch (...) {
            }
            {
                const std::lock_guard lock(box->mutex);
                box->stored = std::move(value);
                box->done = true;
            }
            box->arrived.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock lock(box->mutex);
    const auto span = limit(seconds);
    if (!span) box->arrived.wait(lock, [&] { return box->done; });
    else box->arrived.wait_until(lock, std::chrono::steady_clock::now() + *span, [&] { return box->done; });
    if (!box->done) return std::nullopt;
    return std::move(box->stored);
}

template <class Work, class Completion>
void Deadline::run(double seconds, Pool* pool, Work work, std::stop_token stop, Completion completion, Timer& timer) {
    using T = std::invoke_result_t<Work&, const IsOver&>;
    static_assert(!std::is_void_v<T>, "the work returns the value the completion receives");
    const auto span = limit(seconds);
    const auto once = std::make_shared<Once<T>>(std::move(completion));
    once->watch(once, stop);
    if (once->isOver()) return; // cancelled before: completed with nothing, the work never runs

    auto item = [once, work = std::move(work)]() mutable {
        if (once->isOver()) return;
        const IsOver isOver = [once] { return once->isOver(); };
        std::optional<T> value;
        try {
            value.emplace(work(isOver));
        } catch (...) {
        }
        once->finish(std::move(value));
    };
    try {
        if (pool) pool->submit(std::move(item));
        else std::thread(std::move(item)).detach();
    } catch (const std::system_error&) {
        once->finish(std::nullopt);
        return;
    }
    if (span) timer.schedule(std::chrono::steady_clock::now() + *span, [once] { once->finish(std::nullopt); });
}

} // namespace wendrix
