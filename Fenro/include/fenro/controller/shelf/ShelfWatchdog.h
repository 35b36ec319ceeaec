#pragma once

#include "platform/MainQueue.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fenro {

// Guards the main thread while a shelf runs. A thread of its own checks every 2 seconds that the
// main thread still answers (each check posts an answer to the main queue); after more than 5
// seconds without an answer it runs `onStuck` on its own thread (every shelf window goes home),
// once, and then ends the process; a new copy of the program starts once it has ended.
class ShelfWatchdog final {
public:
    struct Options {
        double checkEvery = 2.0;
        double stuckAfter = 5.0;
        // Where the time of the last relaunch is kept (none: no marker, always relaunch).
        std::optional<std::filesystem::path> marker;
        // What ends the process once the windows are home; by default `relaunchAndExit`.
        std::function<void()> end;
    };

    explicit ShelfWatchdog(platform::MainQueue& queue) : ShelfWatchdog(queue, Options{}) {}
    ShelfWatchdog(platform::MainQueue& queue, Options options);
    ~ShelfWatchdog();
    ShelfWatchdog(const ShelfWatchdog&) = delete;
    ShelfWatchdog& operator=(const ShelfWatchdog&) = delete;

    // Called on the watchdog's thread when the main thread hangs. Set before `start`.
    std::function<void()> onStuck;

    // Starts the checks; does nothing while they run. The last answer is now.
    void start();
    // Ends the checks (and their thread).
    void stop();
    // The main thread is alive now. Safe from any thread.
    void answered();

    bool running() const;
    // How many check threads were started so far.
    int started() const;
    // Seconds of the monotonic clock at the last answer.
    double last() const;
    bool fired() const;

    // Seconds of CLOCK_MONOTONIC.
    static double uptime();
    // The program's arguments (from /proc/self/cmdline) without any fenro:// address.
    static std::vector<std::string> relaunchArguments(const std::vector<std::string>& arguments);
    // Has a new copy of this program start with `relaunchArguments` once this process has ended
    // (`startOnceThisEnds`), unless the marker tells of a relaunch less than 60 seconds ago, then
    // ends the process at once: status 0, or 1 when the new copy could not be started.
    // `spawnPath` is the program to start.
    [[noreturn]] static void relaunchAndExit(const std::optional<std::filesystem::path>& marker,
                                             const std::string& spawnPath = "/proc/self/exe");
    // Starts `program` with `arguments` (the first its name) once this process has ended (at most
    // ten seconds from now): until then this process holds what makes a copy the running one (its
    // single-instance lock and socket), and a copy started sooner would find them held and hand
    // its start over to this one, on its way out. Whether it will be started (the program is
    // there to run, and the process that starts it was made).
    static bool startOnceThisEnds(const std::string& program, std::vector<std::string> arguments);

private:
    struct Shared {
        mutable std::mutex lock;
        std::condition_variable wake;
        double last = 0;
        bool fired = false;
        bool running = false;
        int started = 0;
    };
    void check();

    platform::MainQueue& queue_;
    Options options_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};

} // namespace fenro
