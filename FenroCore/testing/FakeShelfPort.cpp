/*
 * Plays the desktop for shelf tests. Position and frame requests go through `record` into a queue
 * and change a window only once `landWrites` runs, directly or through `waitForWrites`; raising,
 * full screen and the switches take effect at once. Requests for an unknown key are ignored and
 * not recorded. A test therefore adds windows, makes requests, lands the writes and then reads
 * frames or the list of calls.
 */
#include "FakeShelfPort.h"

namespace fenro {

using wendrix::Rect;

FakeShelfPort::FakeShelfPort(std::function<bool(Pid)> allowed) : allowed_(std::move(allowed)) {}

int FakeShelfPort::add(ShelfWindow w, Pid pid, std::optional<int> windowNumber) {
    // Keys count up from 1 and aren't reused after `remove`, so an old key can't reach a newer
    // window.
    const int key = nextKey_++;
    w.key = key;
    windows_[key] = Window{std::move(w), pid, windowNumber, false, false};
    return key;
}

void FakeShelfPort::remove(int key) { windows_.erase(key); }

FakeShelfPort::Window* FakeShelfPort::window(int key) {
    auto it = windows_.find(key);
    return it == windows_.end() ? nullptr : &it->second;
}

void FakeShelfPort::emit(const ShelfPortEvent& e) {
    if (onEvent) onEvent(e);
}

void FakeShelfPort::record(Call c) {
    calls_.push_back(c);
    if (c.kind == Call::Kind::setPosition || c.kind == Call::Kind::setFrame) queue_.push_back(c);
}

void FakeShelfPort::landWrites() {
    // The queue is moved out before the loop, so a write requested from within `onLanded` waits
    // for the next landing and doesn't disturb the iteration. The `clear` is there because a
    // moved-from vector has no guaranteed content.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const Call& c : queue) {
        Window* w = window(c.key);
        // The window may have been removed after the write was queued; the write is then dropped
        // without calling `onLanded`.
        if (!w) continue;
        if (c.kind == Call::Kind::setPosition)
            w->window.frame = w->window.frame.withOrigin(c.frame.origin());
        else
            w->window.frame = c.frame;
        if (onLanded) onLanded(c.key, w->window.frame);
    }
}

std::map<int, Rect> FakeShelfPort::homes() const {
    std::lock_guard lock(homesLock_);
    return homes_;
}

std::vector<ShelfWindow> FakeShelfPort::windowsInArea(Rect area) {
    std::vector<ShelfWindow> out;
    for (const auto& [key, w] : windows_) {
        if (!allows(w.pid)) continue;
        const Rect f = w.window.frame;
        // A window belongs to the area when at least half of it lies inside. For a 100 by 100
        // window, an overlap of 50 by 100 gives 5000 * 2 >= 10000 and counts.
        if (area.overlapArea(f) * 2 >= f.area()) out.push_back(w.window);
    }
    return out;
}

std::vector<ShelfWindow> FakeShelfPort::windowsOfProcesses(const std::set<Pid>& pids) {
    std::vector<ShelfWindow> out;
    for (const auto& [key, w] : windows_)
        if (allows(w.pid) && pids.count(w.pid)) out.push_back(w.window);
    return out;
}

// `front_` can still hold the key of a removed window or one of a filtered process; both are
// answered as no front window.
std::optional<int> FakeShelfPort::frontWindowKey() {
    if (!front_) return std::nullopt;
    const Window* w = window(*front_);
    if (!w || !allows(w->pid)) return std::nullopt;
    return front_;
}

std::optional<Rect> FakeShelfPort::frameOf(int key) {
    const Window* w = window(key);
    return w ? std::optional(w->window.frame) : std::nullopt;
}

std::optional<ShelfPort::Pid> FakeShelfPort::pidOf(int key) {
    const Window* w = window(key);
    return w ? std::optional(w->pid) : std::nullopt;
}

std::optional<int> FakeShelfPort::windowNumberOf(int key) {
    const Window* w = window(key);
    // Nothing can mean an unknown key or a known window that was added without a number.
    return w ? w->windowNumber : std::nullopt;
}

void FakeShelfPort::setPosition(int key, wendrix::Point origin) {
    if (!window(key)) return;
    record({Call::Kind::setPosition, key, Rect{origin, {}}, {}, false});
}

void FakeShelfPort::setFrame(int key, Rect frame, Rect area) {
    if (!window(key)) return;
    record({Call::Kind::setFrame, key, frame, area, false});
}

void FakeShelfPort::raise(int key) {
    if (!window(key)) return;
    front_ = key;
    record({Call::Kind::raise, key, {}, {}, false});
}

void FakeShelfPort::makeFullScreen(int key) {
    Window* w = window(key);
    if (!w) return;
    w->fullScreen = true;
    record({Call::Kind::makeFullScreen, key, {}, {}, false});
}

void FakeShelfPort::setGliding(bool on) {
    gliding_ = on;
    record({Call::Kind::setGliding, 0, {}, {}, on});
}

void FakeShelfPort::keepHomes(const std::map<int, Rect>& homes) {
    std::lock_guard lock(homesLock_);
    homes_ = homes;
}

void FakeShelfPort::putHomesBack() {
    // Works on a copy, so the lock is already released while windows change. Writes still in the
    // queue stay there and would land on top of the restored frames.
    std::map<int, Rect> homes = this->homes();
    for (const auto& [key, frame] : homes)
        if (Window* w = window(key)) w->window.frame = frame;
    calls_.push_back({Call::Kind::putHomesBack, 0, {}, {}, false});
}

void FakeShelfPort::observe(bool on) {
    observing_ = on;
    record({Call::Kind::observe, 0, {}, {}, on});
}

bool FakeShelfPort::waitForWrites() {
    // When writes are set not to finish in time, the queue is left untouched and a later
    // `landWrites` can still carry it out.
    if (!writesInTime_) return false;
    landWrites();
    return true;
}

bool FakeShelfPort::isSlow(int key) {
    const Window* w = window(key);
    return w && w->slow;
}

bool FakeShelfPort::isFullScreen(int key) {
    const Window* w = window(key);
    return w && w->fullScreen;
}

} // namespace fenro
