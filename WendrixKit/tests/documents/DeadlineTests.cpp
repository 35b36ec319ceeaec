/*
 * Checks calls that give their completion a single result: the value of the work, or nothing when
 * the limit passes, the caller cancels or the work throws. Whichever comes first decides the call,
 * and later events must change nothing. Work runs beside the test thread, so latches hold it at
 * chosen points and a hand-fired timer sets the moment of the time-out. Locals that the work uses
 * by reference must outlive it, which is why tests wait for it to end before returning.
 */
#include "wendrix/documents/Deadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <latch>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <vector>

using namespace wendrix;
using namespace std::chrono_literals;

namespace {

// A timer whose actions run only when the test fires them.
class ManualTimer : public DeadlineTimer {
public:
    // The time point is ignored, so however short the limit, its action waits for fire.
    void schedule(Clock::time_point, std::function<void()> action) override {
        const std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    std::size_t pending() {
        const std::lock_guard lock(mutex_);
        return actions_.size();
    }
    // The actions are moved out under the lock and run after it is released. An action could
    // therefore call schedule without deadlocking, and what it added would wait for the next fire.
    // Each action runs once.
    void fire() {
        std::vector<std::function<void()>> due;
        {
            const std::lock_guard lock(mutex_);
            due.swap(actions_);
        }
        for (auto& action : due) action();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

// What the completion of one call received, and how often it ran.
class Outcomes {
public:
    // The closure keeps a plain pointer to this object, so the object must live until the
    // completion has run.
    auto completion() {
        return [this](std::optional<int> value) {
            // Notified under the lock: the waiting test may end, and this object go, once it is free.
            const std::lock_guard lock(mutex_);
            values_.push_back(value);
            changed_.notify_all();
        };
    }
    // Waits for the first completion (the wait is long: only a lost completion reaches it).
    std::optional<int> first() {
        std::unique_lock lock(mutex_);
        // The predicate covers a completion that arrived before the wait began as well as spurious
        // wakeups.
        if (!changed_.wait_for(lock, 60s, [&] { return !values_.empty(); })) ADD_FAILURE() << "no completion";
        // An empty result is also what a timed-out call delivers, so the failure recorded above is
        // what tells a lost completion apart.
        return values_.empty() ? std::nullopt : values_.front();
    }
    // Does not wait. A count is meaningful once first has returned, or after an event that
    // completes the call on the test's own thread.
    std::size_t count() {
        const std::lock_guard lock(mutex_);
        return values_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<int>> values_;
};

// A gate the work waits at; shared so a late worker never outlives it.
using Gate = std::shared_ptr<std::latch>;
// One count_down opens the gate for good, so it does not matter whether the waiter arrives before
// or after it.
Gate gate() { return std::make_shared<std::latch>(1); }

} // namespace

TEST(Deadline, LimitsInSeconds) {
    EXPECT_EQ(Deadline::limit(0.5), std::chrono::steady_clock::duration(500ms));
    EXPECT_EQ(Deadline::limit(-3), std::chrono::steady_clock::duration::zero());
    // NaN fails every ordered comparison, so it needs its own expectation: it counts as no time at
    // all, not as no limit.
    EXPECT_EQ(Deadline::limit(std::nan("")), std::chrono::steady_clock::duration::zero());
    EXPECT_EQ(Deadline::limit(-std::numeric_limits<double>::infinity()), std::chrono::steady_clock::duration::zero());
    // 99 years is about 3.12 billion seconds and still a limit; 101 years, about 3.19 billion, is
    // treated as none. Later tests pass 1e300 to mean "no limit".
    EXPECT_TRUE(Deadline::limit(99.0 * 365 * 24 * 3600).has_value());
    EXPECT_EQ(Deadline::limit(101.0 * 365.25 * 24 * 3600), std::nullopt);
    EXPECT_EQ(Deadline::limit(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(Deadline::limit(1e300), std::nullopt);
    // A pool without workers could never run anything, so zero and negative widths become 1.
    EXPECT_EQ(DeadlinePool(0).width(), 1);
    EXPECT_EQ(DeadlinePool(-4).width(), 1);
    EXPECT_EQ(DeadlinePool(3).width(), 3);
}

TEST(Deadline, BlockingGivesTheValueWithinTheLimitAndNothingAfterIt) {
    EXPECT_EQ(Deadline::runBlocking(10, [] { return 42; }), 42);
    EXPECT_EQ(Deadline::runBlocking(1e30, [] { return std::string("no limit"); }), "no limit");
    // The exception does not reach the caller; it turns into an empty result. The return type is
    // spelled out because a body that just throws would deduce void.
    EXPECT_EQ(Deadline::runBlocking(10, []() -> int { throw std::runtime_error("failed"); }), std::nullopt);

    // The work is held at release, so no value can exist when the limit passes, whether that is
    // after 20 ms or, for 0 and -1, at once.
    for (const double seconds : {0.02, 0.0, -1.0}) {
        const Gate release = gate();
        const Gate ended = gate();
        EXPECT_EQ(Deadline::runBlocking(seconds,
                                        [release, ended] {
                                            release->wait();
                                            ended->count_down();
                                            return 7;
                                        }),
                  std::nullopt)
            << seconds;
        release->count_down();
        ended->wait(); // the work still runs to its end; its value goes nowhere
    }
}

TEST(Deadline, AValueBeforeTheTimeOutWinsAndTheTimeOutChangesNothing) {
    ManualTimer timer;
    Outcomes outcomes;
    Deadline::run(10, nullptr, [](const Deadline::IsOver&) { return 42; }, {}, outcomes.completion(), timer);
    EXPECT_EQ(outcomes.first(), 42);
    // The value does not withdraw the scheduled time-out, so firing it below really does meet a
    // call that is already decided.
    EXPECT_EQ(timer.pending(), 1U);
    timer.fire();
    EXPECT_EQ(outcomes.count(), 1U);
}

TEST(Deadline, TheTimeOutWinsOverHeldWorkAndItsLateValueIsDropped) {
    // The process's own timer: only its firing can complete the call while the work is held.
    DeadlinePool pool(1);
    Outcomes outcomes;
    const Gate release = gate();
    std::atomic<bool> ran{false};
    std::atomic<bool> overAtEnd{false};
    Deadline::run(
        0.02, &pool,
        [release, &ran, &overAtEnd](const Deadline::IsOver& isOver) {
            ran = true;
            release->wait();
            overAtEnd = isOver();
            return 7;
        },
        {}, outcomes.completion());
    EXPECT_EQ(outcomes.first(), std::nullopt);
    release->count_down();
    // The pool's one slot is free again once the held work ended (or was skipped, had the
    // time-out come before its turn).
    Outcomes after;
    // With one slot, this work cannot start until the held work has left it. Waiting for its
    // result therefore also ensures that nothing writes to ran or overAtEnd any more.
    Deadline::run(1e300, &pool, [](const Deadline::IsOver&) { return 0; }, {}, after.completion());
    EXPECT_EQ(after.first(), 0);
    EXPECT_EQ(outcomes.count(), 1U);
    // Either the work started, and after its release saw the call over (both true), or it was
    // skipped before its turn (both false).
    EXPECT_EQ(ran.load(), overAtEnd.load());
}

TEST(Deadline, WithALimitOfZeroTheFirstToFinishDecides) {
    ManualTimer timer;
    {
        Outcomes outcomes;
        // A limit of zero still goes through the timer instead of completing at once, so the work
        // has its chance to finish first.
        Deadline::run(0, nullptr, [](const Deadline::IsOver&) { return 5; }, {}, outcomes.completion(), timer);
        EXPECT_EQ(outcomes.first(), 5); // the work ended before the time-out fired
        // This also empties the shared timer, so the fire in the next block runs just that block's
        // own action.
        timer.fire();
        EXPECT_EQ(outcomes.count(), 1U);
    }
    {
        Outcomes outcomes;
        const Gate started = gate();
        const Gate release = gate();
        const Gate ended = gate();
        Deadline::run(
            0, nullptr,
            [started, release, ended](const Deadline::IsOver&) {
                started->count_down();
                release->wait();
                ended->count_down();
                return 5;
            },
            {}, outcomes.completion(), timer);
        // Makes sure the work is already running, so the time-out beats work in progress and not
        // work that has yet to start.
        started->wait();
        timer.fire(); // the time-out fired first
        EXPECT_EQ(outcomes.count(), 1U);
        EXPECT_EQ(outcomes.first(), std::nullopt);
        release->count_down();
        ended->wait();
        EXPECT_EQ(outcomes.count(), 1U);
    }
}

TEST(Deadline, CancellingBeforeTheCallCompletesAtOnceWithoutTheWork) {
    ManualTimer timer;
    Outcomes outcomes;
    std::stop_source stop;
    stop.request_stop();
    std::atomic<bool> called{false};
    Deadline::run(
        10, nullptr,
        [&called](const Deadline::IsOver&) {
            called = true;
            return 1;
        },
        stop.get_token(), outcomes.completion(), timer);
    EXPECT_EQ(outcomes.count(), 1U); // already, before run returned
    EXPECT_EQ(outcomes.first(), std::nullopt);
    // A call cancelled beforehand does not even schedule its time-out.
    EXPECT_EQ(timer.pending(), 0U);
    EXPECT_FALSE(called);
}

TEST(Deadline, CancellingWhileWaitingCompletesAtOnceAndTheWorkSeesItIsOver) {
    ManualTimer timer;
    Outcomes outcomes;
    std::stop_source stop;
    const Gate started = gate();
    const Gate release = gate();
    const Gate ended = gate();
    // Both flags start at the opposite of the expected value, so work that never asked would fail
    // the test.
    std::atomic<bool> overAtStart{true};
    std::atomic<bool> overAfterCancel{false};
    Deadline::run(
        10, nullptr,
        [&, started, release, ended](const Deadline::IsOver& isOver) {
            overAtStart = isOver();
            started->count_down();
            release->wait();
            overAfterCancel = isOver();
            ended->count_down();
            return 1;
        },
        stop.get_token(), outcomes.completion(), timer);
    started->wait();
    EXPECT_FALSE(overAtStart);
    EXPECT_EQ(outcomes.count(), 0U);
    // A stop source runs its registered callbacks inside request_stop, which is why the count can
    // be read straight afterwards.
    stop.request_stop();
    EXPECT_EQ(outcomes.count(), 1U); // on the cancelling thread, before request_stop returned
    EXPECT_EQ(outcomes.first(), std::nullopt);
    release->count_down();
    // The gate opens after the last write to the flags, so they can be read, and later destroyed,
    // without racing the work.
    ended->wait();
    EXPECT_TRUE(overAfterCancel);
    timer.fire();
    EXPECT_EQ(outcomes.count(), 1U);
}

TEST(Deadline, IsOverTurnsTrueAtTheLimit) {
    ManualTimer timer;
    Outcomes outcomes;
    const Gate started = gate();
    const Gate release = gate();
    const Gate ended = gate();
    std::atomic<bool> before{true};
    std::atomic<bool> after{false};
    Deadline::run(
        1, nullptr,
        [&, started, release, ended](const Deadline::IsOver& isOver) {
            before = isOver();
            started->count_down();
            release->wait();
            after = isOver();
            ended->count_down();
            return 1;
        },
        {}, outcomes.completion(), timer);
    started->wait();
    EXPECT_FALSE(before);
    // release is still closed here, so the work's second question is certain to come after the
    // time-out.
    timer.fire();
    EXPECT_EQ(outcomes.first(), std::nullopt);
    release->count_down();
    ended->wait();
    EXPECT_TRUE(after);
}

TEST(Deadline, APoolOfOneSkipsQueuedWorkDecidedMeanwhile) {
    ManualTimer timer;
    DeadlinePool pool(1);
    Outcomes first;
    Outcomes second;
    const Gate release = gate();
    std::atomic<bool> secondCalled{false};
    Deadline::run(
        1, &pool,
        [release](const Deadline::IsOver&) {
            release->wait();
            return 1;
        },
        {}, first.completion(), timer);
    Deadline::run(
        1, &pool,
        [&secondCalled](const Deadline::IsOver&) {
            secondCalled = true;
            return 2;
        },
        {}, second.completion(), timer);
    // Both calls share this timer, so one fire decides them both while the first work is held or
    // has not begun.
    timer.fire();
    EXPECT_EQ(first.first(), std::nullopt);
    EXPECT_EQ(second.first(), std::nullopt);
    release->count_down();
    // A third call without a limit runs after both on the one slot.
    Outcomes third;
    Deadline::run(1e300, &pool, [](const Deadline::IsOver&) { return 3; }, {}, third.completion(), timer);
    // The queue has passed the second call by now, so secondCalled can no longer change.
    EXPECT_EQ(third.first(), 3);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(first.count(), 1U);
    EXPECT_EQ(second.count(), 1U);
}

TEST(Deadline, APoolRunsUpToItsWidthAtOnce) {
    DeadlinePool pool(2);
    ManualTimer timer;
    // Counts two arrivals. If the pool ran one work at a time, the first would wait here for good
    // and its completion would be reported as lost.
    const Gate bothRunning = std::make_shared<std::latch>(2);
    Outcomes a;
    Outcomes b;
    for (auto* outcomes : {&a, &b})
        Deadline::run(
            1e300, &pool,
            [bothRunning](const Deadline::IsOver&) {
                bothRunning->arrive_and_wait(); // only returns when the other runs beside it
                return 1;
            },
            {}, outcomes->completion(), timer);
    EXPECT_EQ(a.first(), 1);
    EXPECT_EQ(b.first(), 1);
}

TEST(Deadline, TheCompletionRunsOnceAndMayAskIsOver) {
    ManualTimer timer;
    std::mutex mutex;
    Deadline::IsOver saved;
    Outcomes outcomes;
    std::atomic<int> over{-1};
    Deadline::run(
        10, nullptr,
        [&](const Deadline::IsOver& isOver) {
            const std::lock_guard lock(mutex);
            // Copied so that the completion can ask after the work has returned; the mutex covers
            // the write here and the read there.
            saved = isOver;
            return 9;
        },
        {},
        [&, completion = outcomes.completion()](std::optional<int> value) {
            {
                const std::lock_guard lock(mutex);
                over = saved() ? 1 : 0; // takes the call's lock: it is free here
            }
            // Called last and outside the lock: it wakes the test, which reads over and may then
            // end and destroy the mutex.
            completion(value);
        },
        timer);
    EXPECT_EQ(outcomes.first(), 9);
    // The call already counts as over while its completion runs, even though a value won; -1 would
    // mean it was never asked.
    EXPECT_EQ(over, 1);
    timer.fire();
    EXPECT_EQ(outcomes.count(), 1U);
}

TEST(Deadline, AThrowingWorkGivesNothing) {
    ManualTimer timer;
    Outcomes outcomes;
    // The exception must stay inside the worker, where escaping would end the process, and still
    // complete the call.
    Deadline::run(10, nullptr, [](const Deadline::IsOver&) -> int { throw std::runtime_error("failed"); }, {},
                  outcomes.completion(), timer);
    EXPECT_EQ(outcomes.first(), std::nullopt);
}
