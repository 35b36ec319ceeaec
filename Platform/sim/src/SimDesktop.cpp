// The simulated desktop's scene: building it, the changes observers are told about, the write
// gate and the records of what was asked.
#include "SimDesktopParts.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

// The program's own application exists from the start, so addOwnWindow works without addApp.
// `clock` may be null: recorded times are then 0 and write delays cost nothing.
SimDesktop::SimDesktop(SimClock* clock) : clock_(clock) {
    SimApp own;
    own.info = RunningApp{kOwnPid, std::string("org.fenro.Fenro"), std::string("Fenro"), true, false};
    apps_.emplace(kOwnPid, std::move(own));
    appOrder_.push_back(kOwnPid);
}

// ---------------------------------------------------------------- building the scene

Pid SimDesktop::addApp(std::string appId, std::string name) {
    // Adding tells no launch handler; `launch` does that. An empty id or name leaves the field as
    // RunningApp starts it.
    std::lock_guard lock(mutex_);
    const Pid pid = nextPid_++;
    SimApp a;
    a.info.pid = pid;
    if (!appId.empty()) a.info.appId = std::move(appId);
    if (!name.empty()) a.info.name = std::move(name);
    apps_.emplace(pid, std::move(a));
    appOrder_.push_back(pid);
    return pid;
}

// The reference outlives the lock, so it must not be used once `quit` has erased the application.
SimApp& SimDesktop::app(Pid pid) {
    std::lock_guard lock(mutex_);
    auto it = apps_.find(pid);
    if (it == apps_.end()) throw std::out_of_range("no simulated application with that pid");
    return it->second;
}

WindowRef SimDesktop::addWindow(Pid pid, const wendrix::Rect& frame) {
    std::lock_guard lock(mutex_);
    return placeNewWindow(nextWindow_++, pid, frame);
}

// Gives a closed window's reference to a new window, possibly in another application. A live or
// unknown reference throws.
WindowRef SimDesktop::reuseWindow(WindowRef closed, Pid pid, const wendrix::Rect& frame) {
    std::lock_guard lock(mutex_);
    const auto it = kindOf(closed) == kWindowKind ? windows_.find(serialOf(closed)) : windows_.end();
    if (it == windows_.end() || !it->second.vanished) throw std::out_of_range("no closed simulated window with that reference");
    if (const auto owner = apps_.find(it->second.pid); owner != apps_.end()) {
        SimApp& was = owner->second;
        // The previous owner must forget the reference, or its `quit` would mark the new window
        // vanished.
        std::erase(was.windows, closed);
        if (was.focused == closed) was.focused.reset();
        if (was.main == closed) was.main.reset();
    }
    // Erased first because `emplace` in placeNewWindow leaves an existing serial untouched. The
    // reference stays the same, but the new window gets a fresh number.
    windows_.erase(it);
    return placeNewWindow(serialOf(closed), pid, frame);
}

// Expects the caller to hold `mutex_`, which `app` locks again, so the mutex has to be recursive.
// An unknown pid throws before a window is stored.
WindowRef SimDesktop::placeNewWindow(std::uint64_t serial, Pid pid, const wendrix::Rect& frame) {
    SimApp& a = app(pid);
    SimWindow w;
    w.pid = pid;
    w.number = nextNumber_++;
    w.frame = frame;
    windows_.emplace(serial, std::move(w));
    const WindowRef e = windowRef(serial);
    a.windows.push_back(e);
    a.focused = e;
    a.main = e;
    stacking_.insert(stacking_.begin(), e);
    // Sent after the bookkeeping, so a callback that queries the desktop finds the window stored,
    // focused and in front.
    deliver(pid, WindowRef{}, WindowNotice::created, e);
    windowsChanged();
    return e;
}

WindowRef SimDesktop::addOwnWindow(const wendrix::Rect& frame, bool ignoresMouse) {
    std::lock_guard lock(mutex_);
    const WindowRef e = addWindow(kOwnPid, frame);
    // Set after addWindow has sent the created notice, so a callback for that notice still sees
    // the default.
    window(e).ignoresMouse = ignoresMouse;
    return e;
}

SimWindow& SimDesktop::window(WindowRef window) {
    std::lock_guard lock(mutex_);
    auto it = kindOf(window) == kWindowKind ? windows_.find(serialOf(window)) : windows_.end();
    if (it == windows_.end()) throw std::out_of_range("no simulated window with that reference");
    return it->second;
}

// Index 0 of `stacking_` is the front. A closed or withdrawn window is no longer in the list and
// is left alone; focus does not change here.
void SimDesktop::bringToFront(WindowRef window) {
    std::lock_guard lock(mutex_);
    auto it = std::find(stacking_.begin(), stacking_.end(), window);
    if (it == stacking_.end()) return;
    stacking_.erase(it);
    stacking_.insert(stacking_.begin(), window);
}

std::vector<WindowRef> SimDesktop::stacking() const {
    std::lock_guard lock(mutex_);
    return stacking_;
}

void SimDesktop::quit(Pid pid) {
    std::lock_guard lock(mutex_);
    auto it = apps_.find(pid);
    if (it == apps_.end()) return;
    // Copied because the handlers run after the entry is erased.
    const RunningApp info = it->second.info;
    // The windows stay in `windows_` as vanished, so reuseWindow can still take their references.
    // Observers get no destroyed notices from here.
    for (WindowRef e : it->second.windows) window(e).vanished = true;
    apps_.erase(it);
    std::erase(appOrder_, pid);
    if (front_ == pid) front_.reset();
    // Looping over a copy lets a handler subscribe or unsubscribe without upsetting the iteration.
    for (auto& [id, h] : Handlers<Handler>(terminated_).byId) h(info);
    windowsChanged();
}

// Reports an application that was already added; nothing is created, and an unknown pid is
// ignored.
void SimDesktop::launch(Pid pid) {
    std::lock_guard lock(mutex_);
    if (auto* a = liveApp(pid))
        for (auto& [id, h] : Handlers<Handler>(launched_).byId) h(a->info);
}

// ---------------------------------------------------------------- changes observers are told about

void SimDesktop::announce(WindowRef window) {
    std::lock_guard lock(mutex_);
    auto it = kindOf(window) == kWindowKind ? windows_.find(serialOf(window)) : windows_.end();
    if (it == windows_.end()) return;
    // Undoes what withdrawWindow cleared, before the notice, so a callback sees the window as
    // managed.
    it->second.managed = true;
    deliver(it->second.pid, WindowRef{}, WindowNotice::created, window);
}

void SimDesktop::closeWindow(WindowRef window) {
    std::lock_guard lock(mutex_);
    SimWindow* w = liveWindow(window);
    if (!w) return;
    // Marked before observers are told, so their callbacks already find the window gone. The entry
    // itself remains for reuseWindow.
    w->vanished = true;
    std::erase(stacking_, window);
    deliver(w->pid, window, WindowNotice::destroyed, window);
    windowsChanged();
}

// The caller names the pid because the window may be gone or its reference reused. Registrations
// outlast closeWindow, so observers that asked for `destroyed` on this reference still match.
void SimDesktop::tellClosedLate(WindowRef window, Pid pid) {
    std::lock_guard lock(mutex_);
    deliver(pid, window, WindowNotice::destroyed, window);
}

void SimDesktop::withdrawWindow(WindowRef window) {
    std::lock_guard lock(mutex_);
    SimWindow* w = liveWindow(window);
    if (!w) return;
    // Unlike in closeWindow, the window stays live: it can still be read and written, and
    // `announce` can make it managed again, though observers are told `destroyed`.
    w->managed = false;
    std::erase(stacking_, window);
    deliver(w->pid, window, WindowNotice::destroyed, window);
    windowsChanged();
}

void SimDesktop::moveWindow(WindowRef window, const wendrix::Rect& frame) {
    std::lock_guard lock(mutex_);
    SimWindow* w = liveWindow(window);
    if (!w) return;
    const wendrix::Rect was = w->frame;
    w->frame = frame;
    // Origin and size are compared separately: going from (0,0) 100x50 to (10,0) 100x50 sends
    // `moved` alone, and an identical frame sends nothing.
    if (was.origin() != frame.origin()) deliver(w->pid, window, WindowNotice::moved, window);
    if (was.size() != frame.size()) deliver(w->pid, window, WindowNotice::resized, window);
}

void SimDesktop::minimizeWindow(WindowRef window, bool minimized) {
    std::lock_guard lock(mutex_);
    SimWindow* w = liveWindow(window);
    if (!w || w->minimized == minimized) return;
    w->minimized = minimized;
    deliver(w->pid, window, minimized ? WindowNotice::minimized : WindowNotice::restored, window);
    windowsChanged();
}

void SimDesktop::focusWindow(WindowRef window) {
    std::lock_guard lock(mutex_);
    SimWindow* w = liveWindow(window);
    if (!w) return;
    // The application's main window is left as it was. The notice below goes out on the empty
    // reference because focus changes are registered per application.
    if (SimApp* a = liveApp(w->pid)) a->focused = window;
    deliver(w->pid, WindowRef{}, WindowNotice::focusChanged, window);
}

void SimDesktop::unhide(Pid pid) {
    std::lock_guard lock(mutex_);
    SimApp* a = liveApp(pid);
    if (!a || !a->info.hidden) return;
    a->info.hidden = false;
    const RunningApp info = a->info;
    for (auto& [id, h] : Handlers<Handler>(shown_).byId) h(info);
}

void SimDesktop::changeSpace() {
    std::lock_guard lock(mutex_);
    for (auto& [id, h] : Handlers<std::function<void()>>(spaceHandlers_).byId) h();
}

// A positive count refuses that many watchWindows calls: 2 gives null, null, then a watch. A
// negative count refuses until it is set again, and 0 refuses nothing.
void SimDesktop::refuseObservers(Pid pid, int times) {
    std::lock_guard lock(mutex_);
    observerRefusals_[pid] = times;
}

std::vector<double> SimDesktop::observerAttempts(Pid pid) const {
    std::lock_guard lock(mutex_);
    auto it = observerAttempts_.find(pid);
    return it == observerAttempts_.end() ? std::vector<double>{} : it->second;
}

std::vector<std::pair<WindowRef, WindowNotice>> SimDesktop::registrations(Pid pid) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<WindowRef, WindowNotice>> out;
    for (const auto& [id, o] : observers_)
        if (o.pid == pid) out.insert(out.end(), o.registered.begin(), o.registered.end());
    return out;
}

std::size_t SimDesktop::observerCount(Pid pid) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [pid](const auto& o) { return o.second.pid == pid; }));
}

// Tells the observers of `pid` registered for exactly this `on` and `notice`; an empty `on` stands
// for the application. Callers hold `mutex_`, and callbacks run under it on the same thread, so
// they can call back into the desktop.
void SimDesktop::deliver(Pid pid, WindowRef on, WindowNotice notice, WindowRef window) {
    // Ids are gathered first because a callback may add or drop observers, which would upset a
    // loop over `observers_`.
    std::vector<std::uint64_t> told;
    for (const auto& [id, o] : observers_)
        if (o.pid == pid && std::find(o.registered.begin(), o.registered.end(), std::pair{on, notice}) != o.registered.end())
            told.push_back(id);
    // An observer dropped by an earlier callback is not told.
    for (std::uint64_t id : told) {
        auto it = observers_.find(id);
        if (it == observers_.end()) continue;
        // A copy, so the function survives a callback that destroys its own watch.
        const auto callback = it->second.callback;
        if (callback) callback(notice, window);
    }
}

// One watch handed out: its registrations live in the desktop, under the desktop's lock.
class SimDesktop::Observer : public WindowWatch {
public:
    // The desktop must outlive the watch, whose destructor calls back into it.
    Observer(SimDesktop& desk, std::uint64_t id) : desk_(desk), id_(id) {}
    ~Observer() override { desk_.dropObserver(id_); }
    bool watchApplication(WindowNotice notice) override {
        // These two are the notices `deliver` sends with an empty reference; watchWindow takes the
        // others.
        if (notice != WindowNotice::created && notice != WindowNotice::focusChanged) return false;
        return desk_.addRegistration(id_, WindowRef{}, notice);
    }
    bool watchWindow(WindowRef window, WindowNotice notice) override {
        if (!window || notice == WindowNotice::created || notice == WindowNotice::focusChanged) return false;
        return desk_.addRegistration(id_, window, notice);
    }

private:
    SimDesktop& desk_;
    std::uint64_t id_;
};

bool SimDesktop::addRegistration(std::uint64_t observer, WindowRef window, WindowNotice notice) {
    std::lock_guard lock(mutex_);
    auto it = observers_.find(observer);
    if (it == observers_.end()) return false;
    const bool app = !window && liveApp(it->second.pid);
    // The window must be live and belong to the observed application: a watch on pid 5 cannot
    // register a window of pid 6.
    const bool ownWindow = window && liveWindow(window) && liveWindow(window)->pid == it->second.pid;
    if (!app && !ownWindow) return false;
    auto& list = it->second.registered;
    // Registering the same pair again succeeds without a second entry, so `registrations` lists it
    // once per watch.
    if (std::find(list.begin(), list.end(), std::pair{window, notice}) == list.end()) list.emplace_back(window, notice);
    return true;
}

void SimDesktop::dropObserver(std::uint64_t observer) {
    std::lock_guard lock(mutex_);
    observers_.erase(observer);
}

std::unique_ptr<WindowWatch> SimDesktop::watchWindows(Pid pid, WindowWatch::Callback callback) {
    std::lock_guard lock(mutex_);
    // Noted ahead of the refusal check, so refused attempts are listed with their times too.
    observerAttempts_[pid].push_back(clock_ ? clock_->monotonic().count() : 0.0);
    if (auto it = observerRefusals_.find(pid); it != observerRefusals_.end() && it->second != 0) {
        if (it->second > 0) --it->second;
        return nullptr;
    }
    if (!liveApp(pid)) return nullptr;
    const std::uint64_t id = nextObserver_++;
    observers_.emplace(id, ObserverEntry{pid, std::move(callback), {}});
    return std::make_unique<Observer>(*this, id);
}

// ---------------------------------------------------------------- the write gate

void SimDesktop::closeGate(WindowRef window) {
    std::lock_guard lock(gateMutex_);
    closedGates_.insert(window.id);
}

void SimDesktop::openGate(WindowRef window) {
    {
        std::lock_guard lock(gateMutex_);
        closedGates_.erase(window.id);
    }
    // Waiters for different windows share this condition variable, so all must wake and recheck
    // their own gate.
    gateChanged_.notify_all();
}

bool SimDesktop::waitingAtGate(WindowRef window) const {
    std::lock_guard lock(gateMutex_);
    auto it = atGate_.find(window.id);
    // A finished wait leaves its entry at 0, so the presence of an entry proves nothing.
    return it != atGate_.end() && it->second > 0;
}

// Blocks the calling thread while the gate is closed. It must run before `mutex_` is taken: a
// writer waiting with that lock held would stall other users of the desktop. The count lets
// waitingAtGate show that a writer has arrived.
void SimDesktop::passGate(WindowRef window) {
    std::unique_lock lock(gateMutex_);
    if (!closedGates_.contains(window.id)) return;
    ++atGate_[window.id];
    gateChanged_.wait(lock, [&] { return !closedGates_.contains(window.id); });
    --atGate_[window.id];
}

void SimDesktop::setWindowManagerPresent(bool trusted) {
    std::lock_guard lock(mutex_);
    if (windowManagerPresent_ == trusted) return;
    windowManagerPresent_ = trusted;
    for (auto& [id, h] : windowManagerHandlers_.byId) h();
}

void SimDesktop::setWindowManagerName(std::optional<std::string> name) {
    std::lock_guard lock(mutex_);
    if (managerName_ == name) return;
    managerName_ = std::move(name);
    // Losing the manager counts as a change too: going from A to none to A moves the number on by
    // two, so the second A has a different window from the first.
    ++managerWindow_;
    for (auto& [id, h] : windowManagerHandlers_.byId) h();
}

// Runs the handlers with no change behind it, whereas the two setters above stay silent when the
// value is the same.
void SimDesktop::retellWindowManager() {
    std::lock_guard lock(mutex_);
    for (auto& [id, h] : windowManagerHandlers_.byId) h();
}

std::optional<std::string> SimDesktop::windowManagerName() {
    std::lock_guard lock(mutex_);
    return managerName_;
}

std::optional<std::uint64_t> SimDesktop::windowManagerWindow() {
    std::lock_guard lock(mutex_);
    return managerName_ ? std::optional<std::uint64_t>(managerWindow_) : std::nullopt;
}

void SimDesktop::setScreens(std::vector<Screen> screens) {
    std::lock_guard lock(mutex_);
    screens_ = std::move(screens);
    // There is no comparison with the old list, so setting equal screens still tells the handlers.
    for (auto& [id, h] : screenHandlers_.byId) h();
}

void SimDesktop::setPointer(std::optional<wendrix::Point> pointer) {
    std::lock_guard lock(mutex_);
    pointer_ = pointer;
}

// ---------------------------------------------------------------- records

std::vector<SimRequest> SimDesktop::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<SimRequest> SimDesktop::writes() const {
    std::lock_guard lock(mutex_);
    std::vector<SimRequest> out;
    for (const auto& r : requests_)
        if (r.kind == SimRequest::Kind::write) out.push_back(r);
    return out;
}

void SimDesktop::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::vector<Pid> SimDesktop::activations() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

std::vector<wendrix::Point> SimDesktop::warps() const {
    std::lock_guard lock(mutex_);
    return warps_;
}

// Adds to the list under the caller's lock. A request is stamped with simulated time, or 0 without
// a clock.
void SimDesktop::record(SimRequest::Kind kind, WindowRef window, SimAsk ask, std::optional<SimValue> value, Pid pid) {
    SimRequest r;
    r.kind = kind;
    r.window = window;
    r.pid = pid;
    r.ask = ask;
    r.value = std::move(value);
    r.seconds = clock_ ? clock_->monotonic().count() : 0.0;
    requests_.push_back(std::move(r));
}

// Makes a write cost simulated time: with a delay of 0.05, a write recorded at 1.0 ends at 1.05.
// Going through `advance` keeps it out of the clock's slept total.
void SimDesktop::spend(const SimWindow& w) {
    if (clock_ && w.writeDelay > 0) clock_->advance(Clock::Seconds(w.writeDelay));
}

// Null when the window is unknown, closed, or left by an application that has quit. The caller
// holds the lock and should not keep the pointer beyond it.
SimWindow* SimDesktop::liveWindow(WindowRef window) {
    std::uint64_t serial = 0;
    if (kindOf(window) == kWindowKind) serial = serialOf(window);
    auto it = windows_.find(serial);
    if (it == windows_.end() || it->second.vanished || !apps_.contains(it->second.pid)) return nullptr;
    return &it->second;
}

SimApp* SimDesktop::liveApp(Pid pid) {
    auto it = apps_.find(pid);
    return it == apps_.end() ? nullptr : &it->second;
}

// Shown by the window server: on the current Space, not minimized, its application not hidden.
bool SimDesktop::listed(const SimWindow& w) {
    if (w.vanished || !w.onScreen || w.minimized || !w.visible) return false;
    const SimApp* a = liveApp(w.pid);
    return a && !a->info.hidden;
}

} // namespace platform
