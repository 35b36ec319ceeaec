#include "fenro/windows/WindowWork.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace fenro {

namespace {

// One job's end, told once: by the worker's report or by the bound's timer, whichever comes
// first. Both run on the main thread.
struct Ticket {
    WindowWork::Done done;
    platform::MainQueue::TaskId timer = 0;
    bool told = false;
};

} // namespace

struct ThreadWindowWork::Impl {
    struct Entry {
        std::uint64_t window = 0;
        Job job;
        std::shared_ptr<Ticket> ticket;
    };

    platform::MainQueue& queue;
    const std::size_t most;
    // Told nothing once the owner is gone: reports still queued on the main thread check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> waiting;
    std::set<std::uint64_t> busy; // windows a worker writes to now
    std::size_t idle = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    Impl(platform::MainQueue& q, int workers) : queue(q), most(static_cast<std::size_t>(std::max(1, workers))) {}

    // The first waiting job whose window no worker writes to; end() when none.
    std::deque<Entry>::iterator next() {
        return std::find_if(waiting.begin(), waiting.end(), [this](const Entry& e) { return !busy.contains(e.window); });
    }

    void work() {
        pthread_setname_np(pthread_self(), "Fenro.windows");
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return next() != waiting.end() || (stopping && waiting.empty()); });
            --idle;
            const auto it = next();
            if (it == waiting.end()) return; // stopping, nothing left
            Entry entry = std::move(*it);
            waiting.erase(it);
            busy.insert(entry.window);
            lock.unlock();
            entry.job();
            std::weak_ptr<bool> weak = alive;
            queue.post([weak, ticket = entry.ticket, q = &queue] {
                if (!weak.lock() || ticket->told) return;
                ticket->told = true;
                q->cancel(ticket->timer);
                ticket->done(true);
            });
            lock.lock();
            busy.erase(entry.window);
            // A job of the same window may have waited for this one.
            wake.notify_all();
        }
    }
};

ThreadWindowWork::ThreadWindowWork(platform::MainQueue& queue, int workers) : impl_(std::make_unique<Impl>(queue, workers)) {}

ThreadWindowWork::~ThreadWindowWork() {
    *impl_->alive = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    for (auto& t : impl_->threads) t.join();
}

void ThreadWindowWork::run(std::uint64_t window, Job job, Done done, double bound) {
    auto ticket = std::make_shared<Ticket>();
    ticket->done = std::move(done);
    std::weak_ptr<bool> weak = impl_->alive;
    ticket->timer = impl_->queue.after(bound, [weak, ticket] {
        if (!weak.lock() || ticket->told) return;
        ticket->told = true;
        ticket->done(false);
    });
    std::lock_guard lock(impl_->mutex);
    impl_->waiting.push_back({window, std::move(job), std::move(ticket)});
    // A worker more while every one is taken (a window that waits for its own earlier job does
    // not need one, but a spare costs only a sleeping thread and its connection).
    if (impl_->idle == 0 && impl_->threads.size() < impl_->most) impl_->threads.emplace_back([this] { impl_->work(); });
    impl_->wake.notify_all();
}

} // namespace fenro
