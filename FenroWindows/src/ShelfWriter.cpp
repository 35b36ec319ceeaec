/*
 * Carries out window changes away from the caller, on one thread for each process, so a slow
 * application delays its own lane and not the others. enqueue files targets under a key in the
 * lane and wakes its thread; drain takes the waiting batch, applies it and posts each resulting
 * frame to the queue. group_ counts the lanes with a drain outstanding, and wait blocks on it.
 * Where locks nest, lanesLock_ comes before a lane's lock, and a lane's lock before groupLock_.
 */
#include "fenro/windows/ShelfWriter.h"

#include "fenro/windows/WindowMover.h"

#include <pthread.h>

#include <chrono>
#include <cmath>

namespace fenro {

using platform::Pid;

namespace {

std::int64_t nanoseconds(platform::Clock& clock) { return std::llround(clock.monotonic().count() * 1e9); }

} // namespace

ShelfWriter::ShelfWriter(const WindowLayer& p, platform::MainQueue& queue) : p_(p), queue_(queue) {}

ShelfWriter::~ShelfWriter() {
    std::lock_guard lanes(lanesLock_);
    stopping_ = true;
    for (auto& [pid, lane] : lanes_) {
        {
            // Passing through the lane's lock closes the gap between a thread's test of stopping_
            // and its sleep. Without it the wake could fall in that gap and the join below would
            // never return.
            std::lock_guard hold(lane->lock);
        }
        lane->wake.notify_one();
    }
    for (auto& [pid, lane] : lanes_)
        if (lane->thread.joinable()) lane->thread.join();
}

// Linux refuses thread names longer than 15 bytes. The prefix takes 12, so pid 48213 gives
// "Fenro.shelf.482".
std::string ShelfWriter::threadName(Pid pid) { return ("Fenro.shelf." + std::to_string(pid)).substr(0, 15); }

void ShelfWriter::enqueue(int key, const AppWindow& window, const Target& target) {
    Lane* lane = nullptr;
    {
        std::lock_guard lanes(lanesLock_);
        auto& slot = lanes_[window.pid];
        if (!slot) {
            slot = std::make_unique<Lane>();
            Lane* made = slot.get();
            const Pid pid = window.pid;
            made->thread = std::thread([this, made, pid] { run(*made, pid); });
        }
        lane = slot.get();
    }
    bool schedule = false;
    {
        std::lock_guard hold(lane->lock);
        // Targets of one key keep their order: positions A and B, a raise, then position C leave
        // B, raise, C.
        auto& entry = lane->pending[key];
        entry.window = window;
        auto& list = entry.targets;
        // A newer position replaces one still waiting at the end; nothing else merges.
        if (target.kind == Target::Kind::position && !list.empty() && list.back().kind == Target::Kind::position)
            list.pop_back();
        list.push_back(target);
        // While draining is set, the running drain will pick this target up, so no second wake or
        // group count is needed.
        if (!lane->draining) {
            lane->draining = true;
            lane->go = true;
            schedule = true;
            std::lock_guard group(groupLock_);
            ++group_;
            ++scheduled_;
        }
    }
    if (schedule) lane->wake.notify_one();
}

void ShelfWriter::run(Lane& lane, Pid pid) {
    pthread_setname_np(pthread_self(), threadName(pid).c_str());
    std::unique_lock hold(lane.lock);
    for (;;) {
        lane.wake.wait(hold, [&] { return stopping_ || lane.go; });
        // Tested before stopping, so a drain already scheduled still runs during destruction.
        if (lane.go) {
            lane.go = false;
            // drain takes this same lock itself and must not be entered with it held.
            hold.unlock();
            drain(lane);
            hold.lock();
            continue;
        }
        return;
    }
}

void ShelfWriter::leaveGroup() {
    std::lock_guard group(groupLock_);
    if (--group_ == 0) idle_.notify_all();
}

void ShelfWriter::drain(Lane& lane) {
    for (;;) {
        std::map<int, Pending> batch;
        {
            std::lock_guard hold(lane.lock);
            // The empty test and the clearing of draining share one lock with enqueue, so a target
            // arrives either before the test and is taken, or after it and schedules a new drain.
            if (lane.pending.empty()) {
                lane.draining = false;
                leaveGroup();
                return;
            }
            batch.swap(lane.pending);
        }
        // The map is ordered, so a batch runs by ascending key, not by arrival.
        for (const auto& [key, entry] : batch) {
            const auto start = nanoseconds(p_.clock);
            for (const Target& target : entry.targets) carryOut(entry.window, target);
            const double milliseconds = static_cast<double>(nanoseconds(p_.clock) - start) / 1e6;
            {
                std::lock_guard hold(lane.lock);
                lane.slow = milliseconds > slowMilliseconds;
            }
            // Read after the timing ends, so it does not count towards slowness. A window with no
            // frame reports nothing.
            const auto frame = WindowMover::frame(p_, entry.window);
            if (!frame) continue;
            Landed landed;
            {
                std::lock_guard hold(landedLock_);
                landed = onLanded_;
            }
            queue_.post([landed, key = key, f = *frame, milliseconds] { landed(key, f, milliseconds); });
        }
    }
}

void ShelfWriter::carryOut(const AppWindow& window, const Target& target) {
    platform::ManagedWindows& windows = p_.windows;
    switch (target.kind) {
    case Target::Kind::position:
        windows.move(window.ref, target.point);
        break;
    // On this thread the placement's steps follow one another before it returns.
    case Target::Kind::frame: WindowMover::place(p_, window, target.frame, target.area, [](std::optional<wendrix::Rect>) {}); break;
    case Target::Kind::raise: {
        windows.raise(window.ref);
        windows.activate(window.ref);
        // Captures the applications pointer rather than this, since the posted task may run after
        // the writer is gone.
        platform::Applications* apps = &p_.apps;
        const Pid pid = window.pid;
        queue_.post([apps, pid] { (void)apps->activate(pid); });
        break;
    }
    case Target::Kind::fullScreen: windows.setFullScreen(window.ref, true); break;
    }
}

bool ShelfWriter::isSlow(Pid pid) const {
    Lane* lane = nullptr;
    {
        std::lock_guard lanes(lanesLock_);
        auto it = lanes_.find(pid);
        if (it == lanes_.end()) return false;
        // The pointer stays good after the lock is released, because lanes are not removed before
        // destruction.
        lane = it->second.get();
    }
    std::lock_guard hold(lane->lock);
    return lane->slow;
}

// True once no drain is outstanding, false on timeout. Landed callbacks may still be waiting in
// the queue by then.
bool ShelfWriter::wait(double seconds) {
    std::unique_lock group(groupLock_);
    return idle_.wait_for(group, std::chrono::duration<double>(seconds), [&] { return group_ == 0; });
}

void ShelfWriter::setOnLanded(Landed landed) {
    std::lock_guard hold(landedLock_);
    // The posted task calls the callback without testing it, so an empty one is replaced by one
    // that does nothing.
    onLanded_ = landed ? std::move(landed) : Landed([](int, wendrix::Rect, double) {});
}

std::uint64_t ShelfWriter::drainsScheduled() const {
    std::lock_guard group(groupLock_);
    return scheduled_;
}

} // namespace fenro
