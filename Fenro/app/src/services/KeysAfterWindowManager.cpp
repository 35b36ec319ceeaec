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
        holdBack("shortcuts held back while a new window manager takes its keys");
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

void KeysAfterWindowManager::announced(const std::string& what) {
    // Held back already, or another window manager (or none) now: the announcement is one more
    // change of the root's, with the wait that goes with it.
    const Seen now = root_.read();
    if (holding_ || now.check != seen_.check || !now.check) {
        look();
        return;
    }
    seen_ = now;
    holdBack("shortcuts held back while the window manager takes its new keys (" + what + ")");
    // Ours are asked for again once the root has been quiet a moment after the announcement.
    restart(quiet_, timing_.quiet, &KeysAfterWindowManager::quietPassed);
}

void KeysAfterWindowManager::holdBack(const std::string& line) {
    holding_ = true;
    keys_.hold(hold, true);
    log_(line);
    restart(longest_, timing_.longest, &KeysAfterWindowManager::longestPassed);
}

void KeysAfterWindowManager::release(const char* why) {
    if (quiet_) queue_.cancel(*quiet_);
    if (longest_) queue_.cancel(*longest_);
    quiet_.reset();
    longest_.reset();
    holding_ = false;
    registeredFor_ = seen_.check;
    if (root_.settled) root_.settled();
    keys_.hold(hold, false);
    // Said once the pass is over: the hot-key service answers each registration before it
    // returns (the server has taken or refused every grab by then), so whoever reads the line
    // finds the keys in place.
    log_(std::string("shortcuts registered: ") + why);
}

} // namespace fenro
