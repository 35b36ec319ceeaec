#include "fenro/windows/DesktopShelfPort.h"

#include "fenro/layouts/Layout.h"
#include "fenro/windows/WindowList.h"
#include "fenro/windows/WindowMover.h"

#include <algorithm>
#include <utility>

namespace fenro {

using platform::WindowNotice;
using platform::WindowKind;
using platform::WindowRef;

namespace {

// The notices asked for on each keyed window, in this order.
constexpr WindowNotice windowNotices[] = {WindowNotice::destroyed, WindowNotice::moved, WindowNotice::resized, WindowNotice::minimized,
                                      WindowNotice::restored};

} // namespace

DesktopShelfPort::DesktopShelfPort(const WindowLayer& p, Notices notices, std::function<bool(Pid)> allowed)
    : p_(p), notices_(notices), allowed_(std::move(allowed)), writer_(std::make_unique<ShelfWriter>(p, notices.queue)),
      self_(std::make_shared<DesktopShelfPort*>(this)) {
    std::weak_ptr<DesktopShelfPort*> weak = self_;
    writer_->setOnLanded([weak](int key, wendrix::Rect frame, double) {
        const auto self = weak.lock();
        if (self && (*self)->onLanded) (*self)->onLanded(key, frame);
    });
}

DesktopShelfPort::~DesktopShelfPort() {
    observe(false);
    self_.reset();
    writer_.reset(); // waits for the running passes
}

// ---------------------------------------------------------------- keys

int DesktopShelfPort::key(const AppWindow& window) {
    if (auto it = keys_.find(window); it != keys_.end()) return it->second;
    const int k = next_++;
    keys_.emplace(window, k);
    windows_.emplace(k, window);
    watchWindow(window);
    return k;
}

std::optional<int> DesktopShelfPort::keyOf(const AppWindow& window) const {
    if (auto it = keys_.find(window); it != keys_.end()) return it->second;
    return std::nullopt;
}

void DesktopShelfPort::forget(int key) {
    auto it = windows_.find(key);
    if (it == windows_.end()) return;
    keys_.erase(it->second);
    windows_.erase(it);
}

const AppWindow* DesktopShelfPort::windowFor(int key) const {
    auto it = windows_.find(key);
    return it == windows_.end() ? nullptr : &it->second;
}

ShelfWindow DesktopShelfPort::shelfWindow(const AppWindow& window, wendrix::Rect frame) {
    ShelfWindow w;
    w.key = key(window);
    w.frame = frame;
    if (const auto app = p_.apps.runningApplication(window.pid)) {
        w.app = app->appId;
        w.name = app->name.value_or("");
    }
    w.resizable = p_.windows.canResize(window.ref);
    // The smallest frame it keeps, from its own size hints: what it keeps of the smallest size asked.
    w.minSize = p_.windows.keptSize(window.ref, {1, 1});
    w.standard = p_.windows.kind(window.ref) == WindowKind::normal;
    return w;
}

// ---------------------------------------------------------------- observing

void DesktopShelfPort::watchWindow(const AppWindow& window) {
    auto it = observers_.find(window.pid);
    if (it == observers_.end()) return;
    for (WindowNotice n : windowNotices) (void)it->second->watchWindow(window.ref, n);
}

void DesktopShelfPort::observeApp(Pid pid) {
    if (observers_.contains(pid)) return;
    if (pid == p_.apps.ownPid() || !allowed_(pid) || !p_.windows.windowManagerPresent()) return;
    auto watch = p_.windows.watchWindows(pid, [this, pid](WindowNotice notice, WindowRef window) { handle(notice, window, pid); });
    if (!watch) return;
    (void)watch->watchApplication(WindowNotice::created);
    (void)watch->watchApplication(WindowNotice::focusChanged);
    auto& stored = observers_[pid] = std::move(watch);
    for (const auto& [k, window] : windows_)
        if (window.pid == pid)
            for (WindowNotice n : windowNotices) (void)stored->watchWindow(window.ref, n);
}

void DesktopShelfPort::observe(bool on) {
    if (!on) {
        watching_.clear();
        observers_.clear();
        held_.clear();
        changing_ = managerSeen_ = false;
        ++waitGeneration_;
        return;
    }
    if (!watching_.empty()) return;
    auto& apps = p_.apps;
    watching_.push_back(apps.onLaunched([this](const platform::RunningApp& app) {
        if (app.regular) observeApp(app.pid);
    }));
    watching_.push_back(apps.onTerminated([this](const platform::RunningApp& app) { appTerminated(app.pid); }));
    watching_.push_back(apps.onActivated([this](const platform::RunningApp& app) { appActivated(app.pid); }));
    watching_.push_back(apps.onHidden([this](const platform::RunningApp& app) { appHidden(app.pid, true); }));
    watching_.push_back(apps.onShown([this](const platform::RunningApp& app) { appHidden(app.pid, false); }));
    watching_.push_back(notices_.screens.onSpaceChanged([this] { send(ShelfPortEvent::SpaceChanged{}); }));
    watching_.push_back(notices_.session.onWoke([this] { send(ShelfPortEvent::Woke{}); }));
    watching_.push_back(notices_.screens.onScreensChanged([this] { send(ShelfPortEvent::ScreensChanged{}); }));
    watching_.push_back(notices_.session.onLocked([this](bool locked) { send(ShelfPortEvent::Locked{locked}); }));
    watching_.push_back(p_.windows.onWindowManagerChanged([this] { managerChanged(); }));
    settledWith_ = managerNow();
    for (const auto& app : apps.running())
        if (app.regular) observeApp(app.pid);
}

void DesktopShelfPort::send(const ShelfPortEvent& event) {
    if (onEvent) onEvent(event);
}

void DesktopShelfPort::appTerminated(Pid pid) {
    std::vector<int> gone;
    for (const auto& [k, window] : windows_)
        if (window.pid == pid) gone.push_back(k);
    for (int k : gone) {
        // An application is known by its managed windows: one whose windows the window manager
        // let go of seems to end, and its windows that still exist are held as well.
        if (const AppWindow* w = windowFor(k); w && p_.windows.exists(w->ref)) {
            hold(k);
            continue;
        }
        held_.erase(k);
        forget(k);
        send(ShelfPortEvent::Closed{k});
    }
    observers_.erase(pid);
}

void DesktopShelfPort::appActivated(Pid pid) {
    if (!allowed_(pid)) return;
    const auto front = WindowMover::front(p_, pid);
    const auto* window = std::get_if<AppWindow>(&front);
    if (!window) return;
    if (const auto k = keyOf(*window)) send(ShelfPortEvent::Focused{*k});
}

void DesktopShelfPort::appHidden(Pid pid, bool hid) {
    std::vector<int> keys;
    for (const auto& [k, window] : windows_)
        if (window.pid == pid) keys.push_back(k);
    for (int k : keys) {
        if (hid) send(ShelfPortEvent::Hid{k});
        else send(ShelfPortEvent::Shown{k});
    }
}

void DesktopShelfPort::handle(WindowNotice notice, WindowRef ref, Pid pid) {
    const AppWindow window{ref, pid};
    auto k = keyOf(window);
    switch (notice) {
    case WindowNotice::created: {
        // The X server hands a destroyed window's number to a later window: one of another
        // application under a known number is a new window, and the known one has closed (a held
        // one among them, closed while the window manager was letting go of it).
        if (const AppWindow* known = k ? windowFor(*k) : nullptr; known && known->pid != pid) {
            const int gone = *k;
            held_.erase(gone);
            forget(gone);
            send(ShelfPortEvent::Closed{gone});
            k.reset();
        }
        if (k && held_.erase(*k) > 0) {
            trySettle();
            return;
        }
        if (k || !onEvent) return;
        // Held windows closed since are closed now: a window that closed just before this one
        // opened does not keep it off the shelf until the next look.
        if (changing_) trySettle();
        const auto frame = WindowMover::frame(p_, window);
        if (!frame) return;
        const auto front = p_.apps.frontmost();
        const bool background = !front || front->pid != pid;
        send(ShelfPortEvent::Opened{shelfWindow(window, *frame), background});
        return;
    }
    case WindowNotice::focusChanged:
        if (k) send(ShelfPortEvent::Focused{*k});
        return;
    case WindowNotice::destroyed:
        if (!k) return;
        // The end of an earlier window of another application under this number, told after the
        // later window opened: the later one stays.
        if (const AppWindow* known = windowFor(*k); known && known->pid != 0 && pid != 0 && known->pid != pid) return;
        // A window manager that ends lets go of every window, and the next one takes them in:
        // a window that still exists is held until it is managed again.
        if (p_.windows.exists(ref)) {
            hold(*k);
            return;
        }
        held_.erase(*k);
        forget(*k);
        send(ShelfPortEvent::Closed{*k});
        return;
    case WindowNotice::moved:
    case WindowNotice::resized: {
        if (!k) return;
        const auto frame = WindowMover::frame(p_, window);
        if (!frame) return;
        if (notice == WindowNotice::moved) send(ShelfPortEvent::Moved{*k, *frame});
        else send(ShelfPortEvent::Resized{*k, *frame});
        return;
    }
    case WindowNotice::minimized:
        if (k) send(ShelfPortEvent::Hid{*k});
        return;
    case WindowNotice::restored:
        if (k) send(ShelfPortEvent::Shown{*k});
        return;
    }
}

// ---------------------------------------------------------------- a change of window manager

void DesktopShelfPort::hold(int key) {
    held_.insert(key);
    if (!changing_) {
        changing_ = true;
        send(ShelfPortEvent::ManagerChanging{});
    }
    armWait(managerSeen_ ? managerWait : withdrawnWait);
    armPoll();
}

void DesktopShelfPort::managerChanged() {
    // The window manager the port went on with, still answering and still managing every window:
    // a notice of the change just settled that came after it did (the desktop's watcher still
    // catching up), or a window manager writing what it supports again. Holding the windows for
    // it would only place them all again. One that restarts in its place, under its name and
    // perhaps its window's number, lets go of the windows first, and those are held already.
    if (!changing_ && managerNow() == settledWith_ && everyWindowListed()) return;
    managerSeen_ = true;
    if (!changing_) {
        changing_ = true;
        send(ShelfPortEvent::ManagerChanging{});
    }
    armWait(managerWait);
    armPoll();
}

void DesktopShelfPort::trySettle() {
    if (!changing_) return;
    // Held windows the window manager lists again are managed again (a window manager that takes
    // over windows it did not see open may tell no one).
    std::map<Pid, std::vector<WindowRef>> listed;
    for (auto it = held_.begin(); it != held_.end();) {
        const AppWindow* w = windowFor(*it);
        if (!w) {
            it = held_.erase(it);
            continue;
        }
        // One destroyed since (unmapped first, then destroyed, as most windows close) is closed.
        if (!p_.windows.exists(w->ref)) {
            const int k = *it;
            it = held_.erase(it);
            forget(k);
            send(ShelfPortEvent::Closed{k});
            continue;
        }
        if (isListed(*w, listed)) it = held_.erase(it);
        else ++it;
    }
    if (!held_.empty() || !p_.windows.windowManagerPresent()) {
        armPoll();
        return;
    }
    changing_ = false;
    managerSeen_ = false;
    ++waitGeneration_;
    settledWith_ = managerNow();
    send(ShelfPortEvent::ManagerSettled{true, settledWith_.name.value_or("")});
}

DesktopShelfPort::Manager DesktopShelfPort::managerNow() {
    return {p_.windows.windowManagerPresent(), p_.windows.windowManagerName(), p_.windows.windowManagerWindow()};
}

bool DesktopShelfPort::everyWindowListed() {
    std::map<Pid, std::vector<WindowRef>> listed;
    for (const auto& [k, w] : windows_)
        if (!isListed(w, listed)) return false;
    return true;
}

bool DesktopShelfPort::isListed(const AppWindow& w, std::map<Pid, std::vector<WindowRef>>& listed) {
    auto found = listed.find(w.pid);
    if (found == listed.end()) found = listed.emplace(w.pid, p_.windows.windowsOf(w.pid)).first;
    return std::find(found->second.begin(), found->second.end(), w.ref) != found->second.end();
}

void DesktopShelfPort::armPoll() {
    if (polling_) return;
    polling_ = true;
    std::weak_ptr<DesktopShelfPort*> weak = self_;
    notices_.queue.after(managerPoll, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->polling_ = false;
        (*self)->trySettle();
    });
}

void DesktopShelfPort::armWait(double seconds) {
    const std::uint64_t generation = ++waitGeneration_;
    std::weak_ptr<DesktopShelfPort*> weak = self_;
    notices_.queue.after(seconds, [weak, generation] {
        const auto self = weak.lock();
        if (self && (*self)->waitGeneration_ == generation) (*self)->waitEnded();
    });
}

void DesktopShelfPort::waitEnded() {
    if (!changing_) return;
    const bool present = p_.windows.windowManagerPresent();
    if (!present) {
        // No window manager that moves windows took over: the shelf cannot go on, and the
        // windows it still knows go home.
        held_.clear();
        changing_ = false;
        managerSeen_ = false;
        settledWith_ = managerNow();
        send(ShelfPortEvent::ManagerSettled{false, settledWith_.name.value_or("")});
        return;
    }
    // Windows not managed again by now were withdrawn or closed by their applications.
    for (int k : std::exchange(held_, {})) {
        forget(k);
        send(ShelfPortEvent::Closed{k});
    }
    trySettle();
}

// ---------------------------------------------------------------- queries

std::vector<ShelfWindow> DesktopShelfPort::windowsInArea(wendrix::Rect area) {
    std::vector<ShelfWindow> out;
    for (const auto& listed : WindowList::windows(p_, allowed_)) {
        const auto inside = listed.frame.intersection(area);
        if (!inside) continue;
        // At least half of the window lies in the area.
        if (listed.frame.width * listed.frame.height > 2 * inside->width * inside->height) continue;
        if (inside->width <= 0 || inside->height <= 0) continue;
        out.push_back(shelfWindow(listed.window, listed.frame));
    }
    return out;
}

std::vector<ShelfWindow> DesktopShelfPort::windowsOfProcesses(const std::set<Pid>& pids) {
    std::vector<ShelfWindow> out;
    for (Pid pid : pids) {
        if (!allowed_(pid)) continue;
        for (const auto& [window, frame] : WindowList::appWindows(p_, pid)) out.push_back(shelfWindow({window, pid}, frame));
    }
    return out;
}

std::optional<int> DesktopShelfPort::frontWindowKey() {
    const auto app = p_.apps.frontmost();
    if (!app || !allowed_(app->pid)) return std::nullopt;
    const auto front = WindowMover::front(p_, app->pid);
    const auto* window = std::get_if<AppWindow>(&front);
    return window ? keyOf(*window) : std::nullopt;
}

std::optional<wendrix::Rect> DesktopShelfPort::frameOf(int key) {
    const AppWindow* w = windowFor(key);
    return w ? WindowMover::frame(p_, *w) : std::nullopt;
}

std::optional<ShelfPort::Pid> DesktopShelfPort::pidOf(int key) {
    const AppWindow* w = windowFor(key);
    return w ? std::optional<Pid>(w->pid) : std::nullopt;
}

std::optional<int> DesktopShelfPort::windowNumberOf(int key) {
    const AppWindow* w = windowFor(key);
    if (!w) return std::nullopt;
    const auto frame = WindowMover::frame(p_, *w);
    if (!frame) return std::nullopt;
    for (const auto& entry : WindowList::entriesAt(p_, frame->center()))
        if (entry.pid == w->pid && Layout::sameFrame(entry.frame, *frame)) return static_cast<int>(entry.number);
    return std::nullopt;
}

bool DesktopShelfPort::isSlow(int key) {
    const AppWindow* w = windowFor(key);
    return w && writer_->isSlow(w->pid);
}

bool DesktopShelfPort::isFullScreen(int key) {
    const AppWindow* w = windowFor(key);
    return w && p_.windows.fullScreen(w->ref).value_or(false);
}

// ---------------------------------------------------------------- writes

void DesktopShelfPort::setPosition(int key, wendrix::Point origin) {
    if (const AppWindow* w = windowFor(key)) writer_->enqueue(key, *w, ShelfWriter::Target::position(origin));
}

void DesktopShelfPort::setFrame(int key, wendrix::Rect frame, wendrix::Rect area) {
    if (const AppWindow* w = windowFor(key)) writer_->enqueue(key, *w, ShelfWriter::Target::frameIn(frame, area));
}

void DesktopShelfPort::raise(int key) {
    if (const AppWindow* w = windowFor(key)) writer_->enqueue(key, *w, ShelfWriter::Target::raise());
}

void DesktopShelfPort::makeFullScreen(int key) {
    if (const AppWindow* w = windowFor(key)) writer_->enqueue(key, *w, ShelfWriter::Target::fullScreen());
}

// Nothing on this desktop slows repeated frame writes: a glide changes nothing here.
void DesktopShelfPort::setGliding(bool) {}

void DesktopShelfPort::keepHomes(const std::map<int, wendrix::Rect>& homes) {
    std::vector<Home> list;
    for (const auto& [k, frame] : homes)
        if (const AppWindow* w = windowFor(k)) list.push_back({*w, frame});
    std::lock_guard hold(homesLock_);
    kept_ = std::move(list);
}

void DesktopShelfPort::putHomesBack() {
    std::vector<Home> copy;
    {
        std::lock_guard hold(homesLock_);
        copy = kept_;
    }
    // Off the main thread, where each placement ends before the next begins.
    for (const auto& home : copy) WindowMover::place(p_, home.window, home.frame, home.frame, [](std::optional<wendrix::Rect>) {});
}

bool DesktopShelfPort::waitForWrites() { return writer_->wait(2.0); }

} // namespace fenro
