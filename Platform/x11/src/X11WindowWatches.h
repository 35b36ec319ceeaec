#pragma once

#include "platform/WindowWatch.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::x11 {

// The accessibility observers handed out by the X11 desktop. Notices found by the desktop's
// watcher thread arrive here as main-thread tasks, which look the observers up when they run: an
// observer made before the task runs is told, one dropped before it runs is not.
class X11WindowWatches : public std::enable_shared_from_this<X11WindowWatches> {
public:
    std::unique_ptr<WindowWatch> make(Pid pid, WindowWatch::Callback callback);
    // Main thread: tells every observer of the process that registered `notice` on `on`.
    void deliver(Pid pid, WindowRef on, WindowNotice notice, WindowRef window);
    // Whether an observer registered a window's moves or sizes (read by the watcher thread to
    // skip work nobody waits for): without one, a configured frame (every move of every window)
    // is read nothing of and told to nobody.
    bool wantsGeometry() const { return geometry_.load() > 0; }

private:
    class Observer;
    bool add(std::uint64_t id, WindowRef window, WindowNotice notice);
    void drop(std::uint64_t id);

    struct Entry {
        Pid pid = 0;
        WindowWatch::Callback callback;
        std::vector<std::pair<WindowRef, WindowNotice>> registered;
    };
    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t next_ = 1;
    std::atomic<int> geometry_{0}; // registrations of moved or resized, over all observers
    static bool isGeometry(WindowNotice notice) { return notice == WindowNotice::moved || notice == WindowNotice::resized; }
};

} // namespace platform::x11
