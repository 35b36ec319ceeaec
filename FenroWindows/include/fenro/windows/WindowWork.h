#pragma once

#include "platform/MainQueue.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace fenro {

// Where writes to other applications' windows are carried out. A write waits for the window
// manager to deal with it (and reads back what it made of it), so it never runs on the main
// thread: the job runs elsewhere, and its end is told on the main thread. Jobs on one window run
// one after another, in the order given; jobs on different windows run side by side.
class WindowWork {
public:
    // Runs off the main thread; may wait on the window manager.
    using Job = std::function<void()>;
    // On the main thread, once: `inTime` false when the bound passed before the job ended (it
    // may still end later; nothing is told then).
    using Done = std::function<void(bool inTime)>;

    virtual ~WindowWork() = default;
    // Main thread. `window` orders the jobs (a window's number); `bound` is in seconds.
    virtual void run(std::uint64_t window, Job job, Done done, double bound) = 0;

    // How long a command's writes to one window may take before the command goes on without
    // them: a glide, the writes and their read-backs, each of which the desktop bounds too.
    static constexpr double bound = 3.0;
};

// Runs every job at once on the calling thread and tells its end before returning: the
// simulated desktop's writes land as they are made.
class InlineWindowWork final : public WindowWork {
public:
    void run(std::uint64_t, Job job, Done done, double) override {
        job();
        done(true);
    }
};

// A pool of worker threads (each with its own connection to the desktop, made by the platform
// on first use), and a timer on the main queue for each job's bound. A worker waiting for its
// next job takes in what the desktop reports to its connection (`platform::ThreadReports`), so
// the next job's first write goes out without first asking again about a window moved since.
class ThreadWindowWork final : public WindowWork {
public:
    explicit ThreadWindowWork(platform::MainQueue& queue, int workers = 8);
    // Lets the jobs begun and queued end, then ends the workers; nothing more is told.
    ~ThreadWindowWork() override;
    ThreadWindowWork(const ThreadWindowWork&) = delete;
    ThreadWindowWork& operator=(const ThreadWindowWork&) = delete;

    void run(std::uint64_t window, Job job, Done done, double bound) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fenro
