#include "fenro/app/services/KeysAfterWindowManager.h"

namespace fenro {

KeysAfterWindowManager::KeysAfterWindowManager(platform::MainQueue& queue, wendrix::HotKeys& keys, Root root,
                                               std::function<void(const std::string&)> log, Timing timing)
    : queue_(queue), keys_(keys), root_(std::move(root)), log_(std::move(log)), timing_(timing) {
    holding_ = true;
    keys_.hold(hold, true);
    restart(longest_, timing_.longest, &KeysAfterWindowManager::longestPassed);
    root_.watch([this] { look(); });
    look();
}

KeysAfterWindowManager::~KeysAfterWindowManager() {
    if (quiet_) queue_.cancel(*quiet_);
    if (longest_) queue_.cancel(*longest_);
}

void KeysAfterWindowManager::restart(std::optional<platform::MainQueue::TaskId>& timer, double seconds,
                                     void (KeysAfterWindowManager::*then)()) {
    if (timer) queue_.cancel(*timer);
    timer = queue_.after(seconds, [this, &timer, then] {
        timer.reset();
        if (holding_) (this->*then)();
    });
}

void KeysAfterWindowManager::quietPassed() {
    if (root_.read() == seen_) release("the window manager has taken its own keys");
    else look();
}

void KeysAfterWindowManager::longestPassed() {
    release(seen_.check ? "the window manager took long to manage windows" : "no window manager manages windows");
}

void KeysAfterWindowManager::look() {
    const Seen now = root_.read();
    const bool newManager = now.check != seen_.check;
    seen_ = now;
    if (!holding_) {
        // Registered already: held back again only for a new window manager, so that it takes
        // its keys before ours are asked for again.
        if (!now.check || now.check == registeredFor_) return;
        holding_ = true;
        keys_.hold(hold, true);
        log_("shortcuts held back while a new window manager takes its keys");
        restart(longest_, timing_.longest, &KeysAfterWindowManager::longestPassed);
    } else if (newManager && now.check) {
        restart(longest_, timing_.longest, &KeysAfterWindowManager::longestPassed); // a window manager that has just come gets the whole while
    }
    // Every change of the root while it manages windows starts the quiet moment again.
    if (now.check && now.clientList) {
        restart(quiet_, timing_.quiet, &KeysAfterWindowManager::quietPassed);
    } else if (quiet_) {
        queue_.cancel(*quiet_);
        quiet_.reset();
    }
}

void KeysAfterWindowManager::release(const char* why) {
    if (quiet_) queue_.cancel(*quiet_);
    if (longest_) queue_.cancel(*longest_);
    quiet_.reset();
    longest_.reset();
    holding_ = false;
    registeredFor_ = seen_.check;
    log_(std::string("shortcuts registered: ") + why);
    keys_.hold(hold, false);
}

} // namespace fenro
