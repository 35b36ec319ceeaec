// The simulated windows on screen and the running applications.
#include "SimDesktopParts.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------- WindowServer

std::optional<std::vector<WindowInfo>> SimDesktop::onScreenWindows() {
    std::lock_guard lock(mutex_);
    // A request counts even when the next line makes it fail. Failure is nullopt, which callers
    // can tell from an empty list of windows.
    ++windowsLookedOver_;
    if (windowListFails) return std::nullopt;
    std::vector<WindowInfo> out;
    for (WindowRef e : stacking_) {
        // Throws if stacking_ names a window that windows_ lacks, so the two must be changed
        // together.
        const SimWindow& w = windows_.at(serialOf(e));
        if (!listed(w)) continue;
        out.push_back(WindowInfo{w.layer, w.pid, w.frame, w.number, w.alpha, w.frameTop});
    }
    return out;
}

// Looks for one window by the rules of onScreenWindows(), but does not add to windowsLookedOver_.
std::optional<WindowInfo> SimDesktop::onScreenWindow(std::int64_t number) {
    std::lock_guard lock(mutex_);
    if (windowListFails) return std::nullopt;
    for (WindowRef e : stacking_) {
        const SimWindow& w = windows_.at(serialOf(e));
        if (w.number == number && listed(w)) return WindowInfo{w.layer, w.pid, w.frame, w.number, w.alpha, w.frameTop};
    }
    return std::nullopt;
}

int SimDesktop::windowsLookedOver() const {
    std::lock_guard lock(mutex_);
    return windowsLookedOver_;
}

// The Subscription's function refers to this desktop and its list, so it must not run once the
// desktop is gone.
Subscription SimDesktop::onWindowsChanged(std::function<void()> handler) { return subscribe(windowsHandlers_, std::move(handler)); }

void SimDesktop::windowsChanged() {
    std::lock_guard lock(mutex_);
    // Loops over a copy of the list, so a handler may subscribe or unsubscribe while it runs; one
    // dropped in mid-round is still called. The lock is held throughout.
    for (auto& [id, h] : Handlers<std::function<void()>>(windowsHandlers_).byId) h();
}

// ---------------------------------------------------------------- Applications

Pid SimDesktop::ownPid() { return kOwnPid; }

std::vector<RunningApp> SimDesktop::running() {
    std::lock_guard lock(mutex_);
    std::vector<RunningApp> out;
    for (Pid pid : appOrder_) out.push_back(apps_.at(pid).info);
    return out;
}

std::optional<RunningApp> SimDesktop::frontmost() {
    std::lock_guard lock(mutex_);
    if (!front_) return std::nullopt;
    // Takes mutex_ again while it is held here, so the mutex must be one that a thread can lock
    // twice. A front_ that is no longer live gives nullopt.
    return runningApplication(*front_);
}

std::optional<RunningApp> SimDesktop::runningApplication(Pid pid) {
    std::lock_guard lock(mutex_);
    if (SimApp* a = liveApp(pid)) return a->info;
    return std::nullopt;
}

bool SimDesktop::activate(Pid pid) {
    std::lock_guard lock(mutex_);
    SimApp* a = liveApp(pid);
    if (!a) return false;
    activations_.push_back(pid);
    const bool wasHidden = a->info.hidden;
    a->info.hidden = false;
    front_ = pid;
    // A copy, so the handlers are told the state as of now, even if an earlier one changes the
    // application.
    const RunningApp info = a->info;
    if (wasHidden)
        for (auto& [id, h] : Handlers<Handler>(shown_).byId) h(info);
    for (auto& [id, h] : activated_.byId) h(info);
    return true;
}

bool SimDesktop::hide(Pid pid) {
    std::lock_guard lock(mutex_);
    SimApp* a = liveApp(pid);
    if (!a) return false;
    const bool was = a->info.hidden;
    a->info.hidden = true;
    const RunningApp info = a->info;
    // Hiding a hidden application succeeds but tells nobody again. front_ is left alone, so a
    // hidden application can still be frontmost.
    if (!was)
        for (auto& [id, h] : Handlers<Handler>(hidden_).byId) h(info);
    return true;
}

Subscription SimDesktop::onActivated(Handler handler) { return subscribe(activated_, std::move(handler)); }
Subscription SimDesktop::onLaunched(Handler handler) { return subscribe(launched_, std::move(handler)); }
Subscription SimDesktop::onTerminated(Handler handler) { return subscribe(terminated_, std::move(handler)); }
Subscription SimDesktop::onHidden(Handler handler) { return subscribe(hidden_, std::move(handler)); }
Subscription SimDesktop::onShown(Handler handler) { return subscribe(shown_, std::move(handler)); }

} // namespace platform
