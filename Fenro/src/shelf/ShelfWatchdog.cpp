/*
 * Detects a main thread that has stopped running its queue and ends the process. A background
 * thread calls `check` at intervals; each check judges the age of `shared_->last` and posts a job
 * to the main queue that renews it, as `answered` also does. When that time grows too old,
 * `onStuck` runs and then the end action, by default a relaunch followed by exit. `shared_` is
 * used by both threads, so its fields are read and changed under its lock.
 */
#include "fenro/controller/shelf/ShelfWatchdog.h"

#include "wendrix/basics/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <unistd.h>

extern char** environ;

namespace fenro {

namespace {
// A second hang this soon after a relaunch puts the windows home without starting another copy.
constexpr double relaunchQuiet = 60;

// This clock runs on through suspend and is common to all processes of one boot, so a time written
// by one copy can be compared by the next. `uptime` uses the monotonic clock, which on Linux
// stands still in suspend, so a sleeping machine is not taken for a hang.
double bootSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::vector<std::string> ownArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::string current;
    for (char c : all) {
        // The kernel ends each argument with a zero byte: "a\0-b\0" gives "a" and "-b". Empty
        // arguments are kept.
        if (c == '\0') {
            out.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}
} // namespace

ShelfWatchdog::ShelfWatchdog(platform::MainQueue& queue, Options options)
    : queue_(queue), options_(std::move(options)) {
    shared_->last = uptime();
    if (!options_.end) options_.end = [marker = options_.marker] { relaunchAndExit(marker); };
}

ShelfWatchdog::~ShelfWatchdog() { stop(); }

double ShelfWatchdog::uptime() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void ShelfWatchdog::start() {
    {
        std::lock_guard guard(shared_->lock);
        if (shared_->running) return;
    }
    if (thread_.joinable()) thread_.join(); // a thread told to end from its own stuck action
    std::lock_guard guard(shared_->lock);
    shared_->running = true;
    // Renewed here so that the time spent stopped does not count as a hang at the first check.
    shared_->last = uptime();
    ++shared_->started;
    thread_ = std::thread([this] {
        std::unique_lock hold(shared_->lock);
        const auto every = std::chrono::duration<double>(options_.checkEvery);
        while (shared_->running) {
            if (shared_->wake.wait_for(hold, every, [this] { return !shared_->running; })) break;
            // `check` takes the same lock, so holding it here would deadlock.
            hold.unlock();
            check();
            hold.lock();
        }
    });
}

void ShelfWatchdog::stop() {
    {
        std::lock_guard guard(shared_->lock);
        shared_->running = false;
    }
    shared_->wake.notify_all();
    // A stuck action may call this on the watchdog's own thread, which cannot join itself; `start`
    // or a later `stop` joins it then.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ShelfWatchdog::answered() {
    std::lock_guard guard(shared_->lock);
    shared_->last = uptime();
}

bool ShelfWatchdog::running() const {
    std::lock_guard guard(shared_->lock);
    return shared_->running;
}

int ShelfWatchdog::started() const {
    std::lock_guard guard(shared_->lock);
    return shared_->started;
}

double ShelfWatchdog::last() const {
    std::lock_guard guard(shared_->lock);
    return shared_->last;
}

bool ShelfWatchdog::fired() const {
    std::lock_guard guard(shared_->lock);
    return shared_->fired;
}

void ShelfWatchdog::check() {
    bool stuck = false;
    {
        std::lock_guard guard(shared_->lock);
        // With a limit of 10, a last answer at 100 is stuck at 111 but not at 110. `fired` makes
        // the action run once.
        stuck = uptime() - shared_->last > options_.stuckAfter && !shared_->fired;
        if (stuck) shared_->fired = true;
    }
    // The job may run after the watchdog is gone, so it holds the shared state only weakly.
    std::weak_ptr<Shared> weak = shared_;
    queue_.post([weak] {
        if (const auto shared = weak.lock()) {
            std::lock_guard guard(shared->lock);
            shared->last = uptime();
        }
    });
    if (!stuck) return;
    // Both actions run without the lock, so they may call `stop` or the getters.
    if (onStuck) onStuck();
    options_.end();
}

std::vector<std::string> ShelfWatchdog::relaunchArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    for (const auto& a : arguments)
        if (a.rfind("fenro://", 0) != 0) out.push_back(a);
    return out;
}

void ShelfWatchdog::relaunchAndExit(const std::optional<std::filesystem::path>& marker, const std::string& spawnPath) {
    const double now = bootSeconds();
    if (marker) {
        std::ifstream in(*marker);
        double then = 0;
        // A marker of 500 read at 530 is 30 seconds old, so no copy is started. After a reboot the
        // clock begins again and the difference can be negative, which does not count as recent;
        // nor does a marker that cannot be read.
        if (in >> then && now - then >= 0 && now - then < relaunchQuiet) {
            wendrix::Log::writeUnlocked("shelf", "the main thread hung again soon after a relaunch; windows put back, not relaunching");
            std::_Exit(0);
        }
        std::ofstream out(*marker, std::ios::trunc);
        out << std::to_string(now) << '\n';
    }
    std::vector<std::string> args = relaunchArguments(ownArguments());
    if (args.empty()) args.push_back(spawnPath);
    const bool started = startOnceThisEnds(spawnPath, args);
    wendrix::Log::writeUnlocked("shelf", started ? "the main thread hung; windows put back and a new copy started"
                                                 : "the main thread hung; windows put back, but a new copy could not be started");
    // `_Exit` runs no destructors or exit handlers, which could wait for the hung main thread.
    std::_Exit(started ? 0 : 1);
}

bool ShelfWatchdog::startOnceThisEnds(const std::string& program, std::vector<std::string> arguments) {
    // Tested before the fork, as a failed `execve` in the child could no longer be reported here.
    if (::access(program.c_str(), X_OK) != 0) return false;
    // The argument array is built before the fork, because allocating in the child could wait for
    // a lock that another thread held.
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t self = ::getpid();
    const pid_t child = ::fork();
    // The parent returns at once, with true if the fork worked; only the child goes on.
    if (child != 0) return child > 0;
    // The child of a process with other threads: only calls that take no lock from here on. It
    // is given to another parent as this process ends.
    for (int i = 0; i < 2000 && ::getppid() == self; ++i) {
        // 2000 steps of 5 ms wait about 10 seconds for the old process to end; after that the
        // program is started regardless.
        const timespec step{0, 5'000'000};
        ::nanosleep(&step, nullptr);
    }
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(127);
}

} // namespace fenro
