#include "fenro/windows/WindowWork.h"

#include "platform/ThreadReports.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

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
    // The wake-up descriptors of the workers that wait on their desktop reports too.
    std::set<int> polling;

    Impl(platform::MainQueue& q, int workers) : queue(q), most(static_cast<std::size_t>(std::max(1, workers))) {}

    // The first waiting job whose window no worker writes to; end() when none.
    std::deque<Entry>::iterator next() {
        return std::find_if(waiting.begin(), waiting.end(), [this](const Entry& e) { return !busy.contains(e.window); });
    }

    // Every waiting worker looks again. Under `mutex`.
    void wakeAll() {
        wake.notify_all();
        for (const int fd : polling) {
            const std::uint64_t one = 1;
            (void)!::write(fd, &one, sizeof one);
        }
    }

    // Until there is a job for this worker or the workers stop. Meanwhile a worker whose
    // connection to the desktop is open takes in what the desktop reports to it: the window
    // manager's moves of the windows it wrote to are asked for again as they come, and the next
    // job on them starts with their states current, its first write sent without a round trip.
    void await(std::unique_lock<std::mutex>& lock, int& wakeFd) {
        auto ready = [this] { return next() != waiting.end() || (stopping && waiting.empty()); };
        while (!ready()) {
            auto& reports = platform::ThreadReports::current();
            if (reports && reports->descriptor >= 0 && wakeFd < 0) {
                wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
                if (wakeFd >= 0) polling.insert(wakeFd);
            }
            if (!reports || reports->descriptor < 0 || wakeFd < 0) {
                wake.wait(lock, ready);
                return;
            }
            lock.unlock();
            pollfd fds[2] = {{wakeFd, POLLIN, 0}, {reports->descriptor, POLLIN, 0}};
            ::poll(fds, 2, -1);
            if (fds[0].revents & POLLIN) {
                std::uint64_t count = 0;
                (void)!::read(wakeFd, &count, sizeof count);
            }
            // A desktop gone (its connection closed) is not looked at again.
            const bool closed = fds[1].revents & (POLLNVAL | POLLERR | POLLHUP);
            if (closed || ((fds[1].revents & POLLIN) && reports->take() == platform::ThreadReports::Taken::gone)) reports.reset();
            lock.lock();
        }
    }

    void work() {
        pthread_setname_np(pthread_self(), "Fenro.windows");
        int wakeFd = -1;
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            await(lock, wakeFd);
            --idle;
            const auto it = next();
            if (it == waiting.end()) { // stopping, nothing left
                if (wakeFd >= 0) {
                    polling.erase(wakeFd);
                    ::close(wakeFd);
                }
                return;
            }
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
            wakeAll();
        }
    }
};

ThreadWindowWork::ThreadWindowWork(platform::MainQueue& queue, int workers) : impl_(std::make_unique<Impl>(queue, workers)) {}

ThreadWindowWork::~ThreadWindowWork() {
    *impl_->alive = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->wakeAll();
    }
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
    impl_->wakeAll();
}

} // namespace fenro
