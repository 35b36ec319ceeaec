#pragma once

#include "platform/MainQueue.h"
#include "wendrix/system/HotKeys.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// Our shortcuts are registered after the window manager has taken its own keys. A window manager
// asks for each of its keys once, a moment after it starts managing the screen: a key of ours
// grabbed first stays ours for the whole session, and its own binding (marco's Ctrl+Alt+arrows)
// never works. So the shortcuts are held back until a window manager manages windows (its check
// window names itself and it has written its client list: one a window manager that quit left on
// the root does not count, as it takes its keys before it writes its own) and the root has been
// quiet for a moment, and held back again while a new window manager takes over. Without a window
// manager within a few seconds they are registered all the same (and again once one comes). A
// window manager that announces new key bindings (its settings changed, it read its configuration
// again) lets go of its old keys and asks for the new ones: ours are let go too, so that it can
// take them, and registered again after the same quiet moment; a key of ours it refused before and
// no longer holds is taken then. Nothing waits: the root's notices, the announcements and timers
// on the main queue drive it.
class KeysAfterWindowManager {
public:
    // The hold kept on the shortcuts meanwhile.
    static constexpr std::string_view hold = "window manager";

    struct Seen {
        std::uint32_t check = 0; // the window manager's check window, 0 without one
        bool clientList = false;
        bool operator==(const Seen&) const = default;
    };
    struct Root {
        std::function<Seen()> read;                               // what the root says, as last heard
        std::function<void(std::function<void()> changed)> watch; // tells of every change from now on
        std::function<void()> settled = {};                      // told before each registration that follows a wait
    };
    struct Timing {
        double quiet = 0.4;         // the root unchanged this long once the window manager manages windows
        double longest = 3.0;       // from its first sign (or from the start) to registering, at most
    };

    KeysAfterWindowManager(platform::MainQueue& queue, wendrix::HotKeys& keys, Root root,
                           std::function<void(const std::string&)> log, Timing timing);
    KeysAfterWindowManager(platform::MainQueue& queue, wendrix::HotKeys& keys, Root root,
                           std::function<void(const std::string&)> log)
        : KeysAfterWindowManager(queue, keys, std::move(root), std::move(log), Timing{}) {}
    ~KeysAfterWindowManager();
    KeysAfterWindowManager(const KeysAfterWindowManager&) = delete;
    KeysAfterWindowManager& operator=(const KeysAfterWindowManager&) = delete;

    // Whether the shortcuts are held back now.
    bool holding() const { return holding_; }

    // The window manager announced new key bindings (`what` says how, for the log).
    void announced(const std::string& what);

private:
    void look();
    // (Re)starts `timer`; when it passes while the shortcuts are held back, `then` runs.
    void restart(std::optional<platform::MainQueue::TaskId>& timer, double seconds, void (KeysAfterWindowManager::*then)());
    void quietPassed();
    void longestPassed();
    void release(const char* why);
    void holdBack(const std::string& line);

    platform::MainQueue& queue_;
    wendrix::HotKeys& keys_;
    Root root_;
    std::function<void(const std::string&)> log_;
    Timing timing_;
    bool holding_ = false;
    Seen seen_;
    std::uint32_t registeredFor_ = 0; // the check window of the window manager they were registered after
    std::optional<platform::MainQueue::TaskId> quiet_, longest_;
};

} // namespace fenro
