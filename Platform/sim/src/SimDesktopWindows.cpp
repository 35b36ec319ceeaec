// The simulated desktop as the window layer reaches windows: which there are, their frames, kinds
// and states, and the writes to them.
#include "SimDesktopParts.h"

#include <algorithm>
#include <cmath>

namespace platform {

// ---------------------------------------------------------------- the window manager

bool SimDesktop::windowManagerPresent() {
    std::lock_guard lock(mutex_);
    return windowManagerPresent_;
}

Subscription SimDesktop::onWindowManagerChanged(std::function<void()> handler) {
    return subscribe(windowManagerHandlers_, std::move(handler));
}

// ---------------------------------------------------------------- which windows

std::vector<WindowRef> SimDesktop::windowsOf(Pid pid) {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so asks about a process that is gone are in the log too.
    record(SimRequest::Kind::read, WindowRef{}, SimAsk::windowsOf, std::nullopt, pid);
    std::vector<WindowRef> out;
    // A dead application gives an empty list. Windows that are no longer live or not managed are
    // left out, though the application still lists them.
    if (const SimApp* a = liveApp(pid))
        for (WindowRef w : a->windows)
            if (const SimWindow* sw = liveWindow(w); sw && sw->managed) out.push_back(w);
    return out;
}

std::optional<WindowRef> SimDesktop::focusedWindowOf(Pid pid) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::read, WindowRef{}, SimAsk::focusedWindowOf, std::nullopt, pid);
    const SimApp* a = liveApp(pid);
    if (a && a->focused && liveWindow(*a->focused)) return a->focused;
    return std::nullopt;
}

std::optional<WindowRef> SimDesktop::mainWindowOf(Pid pid) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::read, WindowRef{}, SimAsk::mainWindowOf, std::nullopt, pid);
    const SimApp* a = liveApp(pid);
    if (a && a->main && liveWindow(*a->main)) return a->main;
    return std::nullopt;
}

std::optional<WindowRef> SimDesktop::windowAt(wendrix::Point point) {
    std::lock_guard lock(mutex_);
    ++windowsLookedOver_;
    if (windowAtFails) return std::nullopt;
    // The first match in stacking order wins. A window that ignores the mouse is passed over, so
    // the point falls to the next one that contains it.
    for (WindowRef w : stacking_) {
        const SimWindow& s = windows_.at(serialOf(w));
        if (listed(s) && !s.ignoresMouse && s.frame.contains(point)) return w;
    }
    return std::nullopt;
}

std::optional<WindowRef> SimDesktop::windowNumbered(std::int64_t number) {
    std::lock_guard lock(mutex_);
    // Goes through windows_, not stacking_, so a window need only be live to be found, whether or
    // not it would be listed on screen.
    for (const auto& [serial, w] : windows_)
        if (w.number == number && liveWindow(windowRef(serial))) return windowRef(serial);
    return std::nullopt;
}

std::optional<Pid> SimDesktop::processOf(WindowRef window) {
    std::lock_guard lock(mutex_);
    if (SimWindow* w = liveWindow(window)) return w->pid;
    return std::nullopt;
}

// ---------------------------------------------------------------- one window

template <class T, class F>
std::optional<T> SimDesktop::read(WindowRef window, SimAsk ask, F value) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::read, window, ask);
    SimWindow* w = liveWindow(window);
    if (!w) return std::nullopt;
    // An override stands in for the window's own answer, and value() is not called. An empty
    // override makes the read fail, and so does one of the wrong type: a Point set for
    // SimAsk::size gives nullopt.
    if (auto it = w->overrides.find(ask); it != w->overrides.end()) {
        if (!it->second) return std::nullopt;
        if (const T* v = std::get_if<T>(&*it->second)) return *v;
        return std::nullopt;
    }
    return value(*w);
}

std::optional<wendrix::Point> SimDesktop::position(WindowRef window) {
    return read<wendrix::Point>(window, SimAsk::position, [](SimWindow& w) { return std::optional(w.frame.origin()); });
}

// Answers at once unless writes to the window are held; then done waits in heldSettles_ until
// answer() lands them.
void SimDesktop::whenSettled(WindowRef window, double, std::function<void(bool)> done) {
    bool answered = true;
    {
        std::lock_guard lock(mutex_);
        // Nothing out: nothing to wait for.
        if (holding_ && heldWrites_.contains(serialOf(window))) {
            heldSettles_.push_back({window, std::move(done)});
            return;
        }
        const auto it = windows_.find(serialOf(window));
        answered = it == windows_.end() || !it->second.writesUnanswered;
    }
    // Called after the block above has given up its lock, so done does not run under it.
    done(answered);
}

std::size_t SimDesktop::answersWaiting() const {
    std::lock_guard lock(mutex_);
    return heldSettles_.size();
}

bool SimDesktop::landHeldWrites(WindowRef window) {
    std::lock_guard lock(mutex_);
    SimWindow* w = liveWindow(window);
    const auto held = heldWrites_.find(serialOf(window));
    if (held != heldWrites_.end()) {
        // Taken out of the map before they are applied. They run in the order they were made, and
        // are dropped if the window is no longer live.
        auto writes = std::move(held->second);
        heldWrites_.erase(held);
        if (w)
            for (auto& apply : writes) apply(*w);
    }
    return !w || !w->writesUnanswered;
}

void SimDesktop::answer(std::size_t i) {
    std::function<void(bool)> done;
    WindowRef window;
    {
        std::lock_guard lock(mutex_);
        // at() throws for an index past the end. The entry is removed before done runs, because
        // done may wait again and add to heldSettles_.
        window = heldSettles_.at(i).window;
        done = std::move(heldSettles_.at(i).done);
        heldSettles_.erase(heldSettles_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Lands all held writes of this window first, so a second wait on the same window finds them
    // already applied when its turn comes.
    done(landHeldWrites(window));
}

// Serves waits in the order they came, including new ones that done adds on the way; it ends only
// when none are left.
void SimDesktop::answerAll() {
    while (answersWaiting() > 0) answer(0);
}

std::optional<wendrix::Size> SimDesktop::keptSize(WindowRef window, wendrix::Size size) {
    const auto it = windows_.find(serialOf(window));
    if (it == windows_.end() || !it->second.sizeSteps) return std::nullopt;
    const wendrix::Size step = *it->second.sizeSteps;
    // Rounds down to a whole step: 47 asked with a step of 10 gives floor(4.7) * 10 = 40. A step
    // of zero or less leaves that side as asked.
    auto kept = [](double asked, double by) { return by > 0 ? std::floor(asked / by) * by : asked; };
    return wendrix::Size{kept(size.width, step.width), kept(size.height, step.height)};
}

std::optional<wendrix::Size> SimDesktop::size(WindowRef window) {
    return read<wendrix::Size>(window, SimAsk::size, [](SimWindow& w) {
        // Queued sizes are given out one per read, ahead of the frame's real size. A read answered
        // by an override uses none up.
        if (w.sizeReads.empty()) return std::optional(w.frame.size());
        const wendrix::Size s = w.sizeReads.front();
        w.sizeReads.pop_front();
        return std::optional(s);
    });
}

std::optional<WindowKind> SimDesktop::kind(WindowRef window) {
    return read<WindowKind>(window, SimAsk::kind, [](SimWindow& w) { return w.kind; });
}

std::optional<bool> SimDesktop::minimized(WindowRef window) {
    return read<bool>(window, SimAsk::minimized, [](SimWindow& w) { return std::optional(w.minimized); });
}

std::optional<bool> SimDesktop::fullScreen(WindowRef window) {
    return read<bool>(window, SimAsk::fullScreen, [](SimWindow& w) { return std::optional(w.fullScreen); });
}

std::optional<wendrix::Rect> SimDesktop::zoomButton(WindowRef window) {
    return read<wendrix::Rect>(window, SimAsk::zoomButton, [](SimWindow& w) { return w.zoomButton; });
}

std::optional<double> SimDesktop::frameTop(WindowRef window) {
    return read<double>(window, SimAsk::frameTop, [](SimWindow& w) { return w.frameTop; });
}

bool SimDesktop::canMove(WindowRef window) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::check, window, SimAsk::canMove);
    const SimWindow* w = liveWindow(window);
    return w && !w->checkErrors.contains(SimAsk::canMove) && w->positionSettable;
}

bool SimDesktop::canResize(WindowRef window) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::check, window, SimAsk::canResize);
    const SimWindow* w = liveWindow(window);
    return w && !w->checkErrors.contains(SimAsk::canResize) && w->sizeSettable;
}

// ---------------------------------------------------------------- writes

template <class F>
void SimDesktop::write(WindowRef window, SimAsk ask, std::optional<SimValue> value, F apply) {
    passGate(window);
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::write, window, ask, std::move(value));
    SimWindow* w = liveWindow(window);
    if (!w) return;
    spend(*w);
    if (holding_ && (ask == SimAsk::move || ask == SimAsk::resize)) {
        // A write that leaves the frame as the writes before it leave it bothers nobody (as on
        // X11, where it is not sent): it is not held.
        SimWindow after = *w, then = *w;
        // Both copies first get the writes already held, then only one gets the new write. With a
        // frame at (0, 0) and a held move to (10, 0), another move to (10, 0) makes no difference
        // and is dropped, while a move back to (0, 0) is held.
        auto& held = heldWrites_[serialOf(window)];
        for (auto& earlier : held) earlier(after), earlier(then);
        apply(then);
        if (then.frame != after.frame) held.push_back(apply);
        // whenSettled() takes the mere presence of an entry as a write still out, so an empty one
        // made by the lookup above must go.
        if (held.empty()) heldWrites_.erase(serialOf(window));
    } else {
        apply(*w);
    }
    // Held and refused writes count too. With a count of 2, the window vanishes after the second
    // write.
    if (w->vanishAfterWrites && --*w->vanishAfterWrites <= 0) w->vanished = true;
}

void SimDesktop::move(WindowRef window, wendrix::Point origin) {
    // Captures by value because a held move runs after this call has returned; the same goes for
    // resize(). setMinimized() and setFullScreen() capture by reference, which works only because
    // write() applies them before it returns.
    write(window, SimAsk::move, origin, [origin](SimWindow& w) {
        if (w.positionSettable) w.frame = w.frame.withOrigin(origin);
    });
}

void SimDesktop::resize(WindowRef window, wendrix::Size size) {
    write(window, SimAsk::resize, size, [size](SimWindow& w) mutable {
        if (!w.sizeSettable || w.refusesSize) return;
        // Each side is raised on its own: 150 x 300 with a minimum of 200 x 100 becomes 200 x 300.
        if (w.minSize) {
            size.width = std::max(size.width, w.minSize->width);
            size.height = std::max(size.height, w.minSize->height);
        }
        w.frame = wendrix::Rect(w.frame.origin() + w.shiftOnResize, size);
    });
}

void SimDesktop::setMinimized(WindowRef window, bool minimized) {
    write(window, SimAsk::setMinimized, minimized, [&](SimWindow& w) { w.minimized = minimized; });
}

void SimDesktop::setFullScreen(WindowRef window, bool fullScreen) {
    write(window, SimAsk::setFullScreen, fullScreen, [&](SimWindow& w) { w.fullScreen = fullScreen; });
}

void SimDesktop::activate(WindowRef window) {
    write(window, SimAsk::activate, true, [&](SimWindow& w) {
        // Changes only the application's main and focused window; stacking_ and front_ stay as
        // they are.
        if (SimApp* a = liveApp(w.pid)) {
            a->main = window;
            a->focused = window;
        }
    });
}

// A raise does not count among the writes after which a window closes.
void SimDesktop::raise(WindowRef window) {
    passGate(window);
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::write, window, SimAsk::raise);
    SimWindow* w = liveWindow(window);
    if (!w || w->refusesRaise) return;
    spend(*w);
    bringToFront(window);
    if (SimApp* a = liveApp(w->pid)) a->focused = window;
}

} // namespace platform
