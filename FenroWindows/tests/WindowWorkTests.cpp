// The window writers' pool: a worker that waits for its next job takes in meanwhile what the
// desktop reports to its thread's connection, so the next job's reads find the states current.
#include "fenro/windows/WindowWork.h"

#include "platform/ThreadReports.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace fenro {
namespace {

using namespace std::chrono_literals;

// A desktop's reports as a pipe: a byte written is a report, `take` reads what came.
class PipeReports {
public:
    PipeReports() {
        if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~PipeReports() {
        for (const int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    bool open() const { return fds_[0] >= 0; }
    // Sets the calling thread's reports to this pipe; `take` says whether the desktop lives.
    void setOnThisThread(bool desktopLives = true) {
        platform::ThreadReports::current() = platform::ThreadReports{fds_[0], [this, desktopLives] {
            char buffer[64];
            std::size_t got = 0;
            for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) got += static_cast<std::size_t>(n);
            std::lock_guard lock(mutex_);
            taken_ += got;
            ++takes_;
            changed_.notify_all();
            return desktopLives ? platform::ThreadReports::Taken::current : platform::ThreadReports::Taken::gone;
        }};
    }
    void report() { (void)!::write(fds_[1], "r", 1); }
    // Waits (five seconds at most) until `reports` bytes were taken.
    bool awaitTaken(std::size_t reports) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return taken_ >= reports; });
    }
    int takes() {
        std::lock_guard lock(mutex_);
        return takes_;
    }

private:
    int fds_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t taken_ = 0;
    int takes_ = 0;
};

// Runs a job on the pool and waits (five seconds at most) until it has run.
bool runAndWait(ThreadWindowWork& work, std::uint64_t window, WindowWork::Job job) {
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    work.run(window, [&] {
        job();
        std::lock_guard lock(mutex);
        done = true;
        ran.notify_all();
    }, [](bool) {}, WindowWork::bound);
    std::unique_lock lock(mutex);
    return ran.wait_for(lock, 5s, [&] { return done; });
}

TEST(WindowWork, AWaitingWorkerTakesInItsThreadsReportsAsTheyComeAndStillRunsTheNextJob) {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    PipeReports reports;
    ASSERT_TRUE(reports.open());
    ThreadWindowWork work(queue, 1);
    // The first job reaches the desktop: its thread's reports are set from then on.
    ASSERT_TRUE(runAndWait(work, 7, [&] { reports.setOnThisThread(); }));

    reports.report();
    EXPECT_TRUE(reports.awaitTaken(1)) << "a report that came while the worker waited";
    reports.report();
    reports.report();
    EXPECT_TRUE(reports.awaitTaken(3));

    // A job given while the worker waits on its reports runs at once, on the same worker.
    std::atomic<int> ran{0};
    ASSERT_TRUE(runAndWait(work, 8, [&] { ++ran; }));
    EXPECT_EQ(ran.load(), 1);
    reports.report();
    EXPECT_TRUE(reports.awaitTaken(4)) << "taken again once the job ended";
}

// Once the desktop says it is gone, the worker no longer looks at its reports, and jobs run as
// before.
TEST(WindowWork, AWorkerStopsTakingReportsOnceTheDesktopIsGone) {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    PipeReports reports;
    ASSERT_TRUE(reports.open());
    ThreadWindowWork work(queue, 1);
    ASSERT_TRUE(runAndWait(work, 7, [&] { reports.setOnThisThread(/*desktopLives=*/false); }));
    reports.report();
    ASSERT_TRUE(reports.awaitTaken(1));
    std::atomic<bool> none{false};
    ASSERT_TRUE(runAndWait(work, 7, [&] { none = !platform::ThreadReports::current().has_value(); }));
    EXPECT_TRUE(none.load()) << "the worker's reports are dropped";
    reports.report();
    ASSERT_TRUE(runAndWait(work, 9, [] {}));
    EXPECT_EQ(reports.takes(), 1);
}

} // namespace
} // namespace fenro
