#pragma once

#include "fenro/ax/AXPlatform.h"
#include "fenro/ax/AXWindow.h"
#include "platform/MainQueue.h"
#include "wendrix/Point.h"
#include "wendrix/Rect.h"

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
        enum class Kind { position, frame, enhanced, raise, fullScreen };
        Kind kind = Kind::position;
        wendrix::Point point;   // position
        wendrix::Rect frame;    // frame: the target
        wendrix::Rect area;     // frame: the area it is kept in
        bool on = false;        // enhanced

        static Target position(wendrix::Point p) { return {Kind::position, p, {}, {}, false}; }
        static Target frameIn(wendrix::Rect f, wendrix::Rect a) { return {Kind::frame, {}, f, a, false}; }
        static Target enhanced(bool on) { return {Kind::enhanced, {}, {}, {}, on}; }
        static Target raise() { return {Kind::raise, {}, {}, {}, false}; }
        static Target fullScreen() { return {Kind::fullScreen, {}, {}, {}, false}; }
        friend bool operator==(const Target&, const Target&) = default;
    };

    // Told on the main thread after each window batch: the key, the frame read back and the
    // milliseconds the batch took.
    using Landed = std::function<void(int key, wendrix::Rect frame, double milliseconds)>;

    static constexpr double slowMilliseconds = 16;
    // Bounds each position write to a window.
    static constexpr double positionTimeout = 0.1;

    ShelfWriter(const AXPlatform& p, platform::MainQueue& queue);
    // Lets every worker finish the pass it runs (and one already scheduled), then ends them.
    ~ShelfWriter();
    ShelfWriter(const ShelfWriter&) = delete;
    ShelfWriter& operator=(const ShelfWriter&) = delete;

    // Main thread: queues one write for the window under `key`; returns at once.
    void enqueue(int key, const AXWindow& window, const Target& target);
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
        AXWindow window;
        std::vector<Target> targets;
    };
    struct Lane {
        std::thread thread;
        bool go = false;
    };
    void run(platform::Pid pid);
    void drain(platform::Pid pid);
    void carryOut(const AXWindow& window, const Target& target);

    AXPlatform p_;
    platform::MainQueue& queue_;

    mutable std::mutex lock_;
    std::condition_variable work_;
    std::condition_variable idle_;
    Landed onLanded_ = [](int, wendrix::Rect, double) {};
    std::map<platform::Pid, std::unique_ptr<Lane>> lanes_;
    std::map<platform::Pid, std::map<int, Pending>> pending_;
    std::set<platform::Pid> draining_;
    std::set<platform::Pid> slow_;
    int group_ = 0;
    std::uint64_t scheduled_ = 0;
    bool stopping_ = false;
};

} // namespace fenro
