#pragma once

#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/AppWindow.h"
#include "platform/MainQueue.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace fenro {

// Carries out the shelf's window writes off the main thread: one worker thread per application
// (named "Fenro.shelf." and the process id), so a slow or hung application delays only its own
// windows. The writes waiting for one window keep their order, a new position replacing one still
// waiting at the end; after each window's batch its frame is read back and reported on the main
// thread. An application whose last batch took more than 16 ms is marked slow.
class ShelfWriter {
public:
    // One queued write.
    struct Target {
        enum class Kind { position, frame, raise, fullScreen };
        Kind kind = Kind::position;
        wendrix::Point point;   // position
        wendrix::Rect frame;    // frame: the target
        wendrix::Rect area;     // frame: the area it is kept in

        static Target position(wendrix::Point p) { return {Kind::position, p, {}, {}}; }
        static Target frameIn(wendrix::Rect f, wendrix::Rect a) { return {Kind::frame, {}, f, a}; }
        static Target raise() { return {Kind::raise, {}, {}, {}}; }
        static Target fullScreen() { return {Kind::fullScreen, {}, {}, {}}; }
        friend bool operator==(const Target&, const Target&) = default;
    };

    // Told on the main thread after each window batch: the key, the frame read back and the
    // milliseconds the batch took.
    using Landed = std::function<void(int key, wendrix::Rect frame, double milliseconds)>;

    static constexpr double slowMilliseconds = 16;

    ShelfWriter(const WindowLayer& p, platform::MainQueue& queue);
    // Lets every worker finish the pass it runs (and one already scheduled), then ends them.
    ~ShelfWriter();
    ShelfWriter(const ShelfWriter&) = delete;
    ShelfWriter& operator=(const ShelfWriter&) = delete;

    // Main thread: queues one write for the window under `key`; returns at once.
    void enqueue(int key, const AppWindow& window, const Target& target);
    bool isSlow(platform::Pid pid) const;
    // Any thread: waits until every scheduled drain has ended or `seconds` passed; true when all
    // ended in time.
    bool wait(double seconds);
    void setOnLanded(Landed landed);

    // Drains scheduled since the writer was made (one per idle-to-busy change of an application).
    std::uint64_t drainsScheduled() const;

    // The thread name of an application's worker: "Fenro.shelf." and the pid, cut to 15 bytes.
    static std::string threadName(platform::Pid pid);

private:
    struct Pending {
        AppWindow window;
        std::vector<Target> targets;
    };
    // One application's queue: its writes waiting, its worker and its marks, under its own lock
    // so that applications never wait for one another.
    struct Lane {
        std::mutex lock;
        std::condition_variable wake;
        std::map<int, Pending> pending;
        bool draining = false; // a drain is scheduled or runs
        bool go = false;       // the worker is asked to drain
        bool slow = false;
        std::thread thread;
    };
    void run(Lane& lane, platform::Pid pid);
    void drain(Lane& lane);
    void carryOut(const AppWindow& window, const Target& target);
    void leaveGroup();

    WindowLayer p_;
    platform::MainQueue& queue_;

    // Lanes are made on the main thread and live as long as the writer.
    mutable std::mutex lanesLock_;
    std::map<platform::Pid, std::unique_ptr<Lane>> lanes_;
    std::atomic<bool> stopping_{false};

    std::mutex landedLock_;
    Landed onLanded_ = [](int, wendrix::Rect, double) {};

    mutable std::mutex groupLock_;
    std::condition_variable idle_;
    int group_ = 0;
    std::uint64_t scheduled_ = 0;
};

} // namespace fenro
