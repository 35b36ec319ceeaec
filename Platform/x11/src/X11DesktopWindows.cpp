// The desktop as the window layer reaches other applications' windows: which there are, their
// frames, kinds and states, the requests to the window manager that change them, and the watches.
#include "X11DesktopImpl.h"

#include "platform/StallWatch.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace platform::x11 {

// ---------------------------------------------------------------- the window manager

bool X11Desktop::windowManagerPresent() {
    Impl::Slot& slot = impl_->slot();
    const auto generation = impl_->windowManagerGeneration.load();
    if (impl_->watching && slot.windowManagerGeneration == generation) return slot.windowManagerPresent;
    slot.windowManagerPresent = readWindowManagerPresent(*slot.x);
    slot.windowManagerGeneration = generation;
    return slot.windowManagerPresent;
}

bool X11Desktop::readWindowManagerPresent(x11::X11Connection& x) {
    if (!impl_->identity.readNow(x).check) return false;
    x.refreshSupported();
    return x.wmSupports(x.atoms()._NET_MOVERESIZE_WINDOW);
}

std::optional<std::string> X11Desktop::windowManagerName() { return impl_->identity.readNow(impl_->x()).name; }

std::optional<std::uint64_t> X11Desktop::windowManagerWindow() {
    const auto check = impl_->identity.readNow(impl_->x()).check;
    return check ? std::optional<std::uint64_t>(check) : std::nullopt;
}

X11Desktop::ManagerSeen X11Desktop::windowManagerSeen() {
    const auto known = impl_->identity.known();
    return ManagerSeen{known.check, known.clientList};
}

Subscription X11Desktop::onWindowManagerSeenChanged(std::function<void()> changed) {
    return impl_->subscribe(&Impl::Notices::managerSeen, std::move(changed));
}

Subscription X11Desktop::onKeyBindingsAnnounced(std::function<void()> announced) {
    return impl_->subscribe(&Impl::Notices::keysAnnounced, std::move(announced));
}

Subscription X11Desktop::onWindowManagerChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::windowManager, std::move(handler));
}

// ---------------------------------------------------------------- which windows

std::vector<WindowRef> X11Desktop::windowsOf(Pid pid) {
    X11Connection& x = impl_->x();
    std::vector<WindowRef> out;
    for (const auto& l : listed(x, x.windowList(x.atoms()._NET_CLIENT_LIST)))
        if (l.pid == pid && !shellWindow(l.state, x.atoms())) out.push_back(windowRef(l.state.id));
    return out;
}

std::optional<WindowRef> X11Desktop::focusedWindowOf(Pid pid) {
    if (auto w = impl_->focusedOf(pid, false)) return windowRef(*w);
    return std::nullopt;
}

std::optional<WindowRef> X11Desktop::mainWindowOf(Pid pid) {
    if (auto w = impl_->focusedOf(pid, true)) return windowRef(*w);
    return std::nullopt;
}

std::optional<WindowRef> X11Desktop::windowAt(wendrix::Point point) {
    for (const auto& info : onScreenWindows().value_or(std::vector<WindowInfo>{}))
        if (info.bounds && info.number && info.bounds->contains(point))
            return windowRef(static_cast<std::uint32_t>(*info.number));
    return std::nullopt;
}

std::optional<Pid> X11Desktop::processOf(WindowRef window) {
    const auto s = impl_->window(window, false);
    if (!s) return std::nullopt;
    const auto pid = impl_->x().pidOf(s->id, s->pid);
    return pid ? std::optional<Pid>(static_cast<Pid>(*pid)) : std::nullopt;
}

bool X11Desktop::exists(WindowRef window) {
    if (kindOf(window) != kWindowKind) return false;
    return impl_->x().read(static_cast<xcb_window_t>(serialOf(window))).has_value();
}

// ---------------------------------------------------------------- one window

std::optional<wendrix::Point> X11Desktop::position(WindowRef window) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    const auto o = impl_->primaryOrigin();
    return wendrix::Point{s->outer().x - o.x, s->outer().y - o.y};
}

std::optional<wendrix::Size> X11Desktop::size(WindowRef window) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    return s->outer().size();
}

std::optional<WindowKind> X11Desktop::kind(WindowRef window) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    return windowKindOf(*s, impl_->x().atoms());
}

std::optional<bool> X11Desktop::minimized(WindowRef window) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    return s->iconic;
}

std::optional<bool> X11Desktop::fullScreen(WindowRef window) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    return s->fullScreen;
}

std::optional<double> X11Desktop::frameTop(WindowRef window) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    return s->decorations.top;
}

// Whether metacity holds the window in the left or right half of a monitor, where its own tile
// key put it: it keeps the window there against every request of another client until its own
// key, or a drag or a resize by the pointer, ends the tiling. Asked to leave the maximized state,
// it tiles the window again at once; a move or a resize it holds to the half. A window so tiled is
// maximized vertically alone and fills one half of its monitor. A write first lets it go as a
// drag does (X11Connection::untile).
static bool heldInSideTiling(const WindowState& s, const std::vector<Screen>& screens, wendrix::Point origin) {
    if (!s.maximizedVertically || s.maximizedHorizontally || s.fullScreen) return false;
    const wendrix::Rect f = s.outer().offsetBy(-origin.x, -origin.y);
    return std::any_of(screens.begin(), screens.end(), [&](const Screen& screen) { return fillsSideTile(f, screen.visibleFrame); });
}

bool X11Desktop::heldByWindowManager(const WindowState& s) {
    // The screens are read only for a window in that state.
    return impl_->manager().holdsSideTiling && s.maximizedVertically && !s.maximizedHorizontally &&
           heldInSideTiling(s, screens(), impl_->primaryOrigin());
}

// What the application asks for holds also where its window manager lets the user do more (a
// window that asks not to be moved, a full-screen one). A minimized window is judged as it is once
// shown: xfwm4 takes moving and sizing out of an iconified window's allowed actions. Likewise a
// maximized one as it is once restored (a write takes it out of that state first): openbox and
// xfwm4 take sizing out of a maximized window's allowed actions.
bool X11Desktop::canMove(WindowRef window) {
    const auto s = impl_->window(window, false);
    if (!s) return false;
    const Atoms& a = impl_->x().atoms();
    return !shellWindow(*s, a) && (s->iconic || s->maximized || s->allows(a._NET_WM_ACTION_MOVE)) && !s->asksNotToMove &&
           !s->fullScreen && !impl_->tiled(*s);
}

bool X11Desktop::canResize(WindowRef window) {
    const auto s = impl_->window(window, false);
    if (!s) return false;
    const Atoms& a = impl_->x().atoms();
    return !shellWindow(*s, a) && (s->iconic || s->maximized || s->allows(a._NET_WM_ACTION_RESIZE)) &&
           !s->hints.fixedSize() && !s->fullScreen && !impl_->tiled(*s);
}

// ---------------------------------------------------------------- writes

void X11Desktop::writeGeometry(WindowRef window, std::optional<wendrix::Point> point, std::optional<wendrix::Size> size) {
    if (kindOf(window) != kWindowKind) return;
    X11Connection& x = impl_->x();
    const auto id = static_cast<xcb_window_t>(serialOf(window));
    x.takeReports();
    // Writes that follow one another before anything is read back go out without reading the
    // window again: the window manager applies them in order onto what the first one found.
    const auto pendingWrite = x.pending().find(id);
    const bool follows = pendingWrite != x.pending().end();
    auto s = follows ? std::optional<WindowState>(pendingWrite->second.state) : x.read(id);
    if (!s || !s->managed) return;
    if (!follows && !letGoForWrite(window, id, s, point, size)) return;
    if (s->maximized && !leaveMaximizedForWrite(x, id, s)) return;
    sendGeometry(x, id, *s, point, size);
}

bool X11Desktop::letGoForWrite(WindowRef window, std::uint32_t id, std::optional<WindowState>& s,
                               std::optional<wendrix::Point> point, std::optional<wendrix::Size> size) {
    // Off the free thread, a window the window manager holds tiled is let go first (on it,
    // callers let it go before they write: `leaveMaximized`).
    if (!impl_->onFreeThread() && heldByWindowManager(*s)) {
        leaveWaiting(impl_->x(), id, s, Impl::kBound);
        if (!s || !s->managed) return false;
    }
    // A write the window manager would answer by holding the window where it is: not sent.
    if (!heldByWindowManager(*s)) return true;
    if (impl_->onFreeThread()) writeOnceLetGo(window, id, point, size);
    return false;
}

void X11Desktop::writeOnceLetGo(WindowRef window, std::uint32_t id, std::optional<wendrix::Point> point,
                                std::optional<wendrix::Size> size) {
    // On the free thread, where a caller wrote without letting the window go first (a drag by
    // the pointer), it is let go now and the latest write asked meanwhile goes once that has ended.
    const bool asked = impl_->heldWrites.contains(id);
    auto& held = impl_->heldWrites[id];
    if (point) held.point = point;
    if (size) held.size = size;
    if (asked) return;
    leaveMaximized(window, Impl::kBound, [this, window, id] {
        const auto it = impl_->heldWrites.find(id);
        if (it == impl_->heldWrites.end()) return;
        const Impl::HeldWrite latest = it->second;
        impl_->heldWrites.erase(it);
        // Still held: the log says why (`leaveMaximized`), and nothing is written.
        if (const auto now = impl_->x().read(id); now && now->managed && !heldByWindowManager(*now))
            writeGeometry(window, latest.point, latest.size);
    });
}

bool X11Desktop::leaveMaximizedForWrite(X11Connection& x, std::uint32_t id, std::optional<WindowState>& s) {
    // A maximized window keeps its place until it is taken out of that state, and its
    // decorations change with it: wait for that before measuring anything. Not on the thread
    // kept free, whose callers take it out first (`leaveMaximized`): the message goes, and the
    // write with it.
    if (impl_->onFreeThread()) {
        const Atoms& a = x.atoms();
        x.sendToRoot(id, a._NET_WM_STATE, 0, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ, kSourcePager);
        x.pending().erase(id);
        return true;
    }
    leaveWaiting(x, id, s, Impl::kBound);
    return s && s->managed;
}

namespace {

// One _NET_MOVERESIZE_WINDOW's worth: the outer frame asked, the client size sent and the flags.
struct MoveResize {
    wendrix::Rect target;
    wendrix::Size client;
    std::uint32_t flags = 0;
};

// What a write of `point` and `size` asks of a window now at `from`, in root coordinates
// (`origin`: where the global space begins there, asked for only with a point).
MoveResize moveResizeFor(const WindowState& s, const wendrix::Rect& from, std::optional<wendrix::Point> point,
                         std::optional<wendrix::Size> size, const std::function<wendrix::Point()>& origin,
                         const WindowManagerIdentity::Facts& manager) {
    MoveResize ask{from, {}, 0};
    // The size always goes with the message, the client's own one when only the position
    // changes: a window manager may take a missing size from its frame (fluxbox makes the
    // window taller by its title bar and handle on every move).
    ask.flags = 1 /* north-west gravity */ | (1u << 10) | (1u << 11) | (kSourcePager << 12);
    if (point) {
        const wendrix::Point o = origin();
        ask.target = ask.target.withOrigin({std::round(point->x + o.x), std::round(point->y + o.y)});
        ask.flags |= (1u << 8) | (1u << 9);
    }
    ask.client = clientSize(ask.target.size(), s.decorations, s.shadow);
    // A window of one size only keeps it: not every window manager applies the application's
    // limits to this message (icewm resizes it).
    if (!size || s.hints.fixedSize()) return ask;
    ask.target = ask.target.withSize({std::round(size->width), std::round(size->height)});
    const wendrix::Size client = clientSize(ask.target.size(), s.decorations, s.shadow);
    ask.client = {std::max(1.0, client.width), std::max(1.0, client.height)};
    // Asked for a size the application allows, whole character cells of a terminal included,
    // where the window manager gives any size asked: the place worked out for the kept size
    // holds then too. Not elsewhere: xfwm4 gives another client's ask off the application's
    // steps, and the shelf's columns there rely on taking the size they are given (asked for
    // whole steps, they did not fit their places).
    if (manager.givesAnySizeAsked) ask.client = s.hints.constrain(ask.client);
    return ask;
}

} // namespace

void X11Desktop::sendGeometry(X11Connection& x, std::uint32_t id, const WindowState& s, std::optional<wendrix::Point> point,
                              std::optional<wendrix::Size> size) {
    x.watchGeometry(id);
    auto& pending = x.pending();
    const auto was = pending.find(id);
    // The geometry the window has, or will have once the writes before this one are done.
    const wendrix::Rect current = was != pending.end() ? was->second.expected : s.outer();
    const auto& manager = impl_->manager();
    const MoveResize ask = moveResizeFor(s, current, point, size, [this] { return impl_->primaryOrigin(); }, manager);
    // A write of that geometry changes nothing: the window manager is not bothered with it.
    if (sameFrame(ask.target, current)) return;
    // What the window manager will make of it: the application's size limits applied.
    const wendrix::Rect expected(ask.target.origin(), keptOuterSize(s, ask.client, impl_->sizeAsks()));
    // Nor is one it would answer by leaving the window as it is, the size it keeps of the ask
    // being the one the window has: sent anyway, it may still move the window to keep the asked
    // frame on screen, unnoticed (no read-back waits for a write that changes nothing).
    if (sameFrame(expected, current)) return;
    // The same ask from the same frame as a write the window manager last answered by leaving
    // the window where it is: it would again, and the write is not sent.
    if (was == pending.end() && x.wouldStayAt(id, expected, s.outer())) return;
    auto origin = managerFrameOrigin(ask.target.origin(), s.shadow);
    // The outer corner of the window's own border (xterm keeps one of a pixel), which the
    // extents read from its frame take in.
    if (manager.placesTheClientWhereAsked)
        origin = {origin.x + s.decorations.left - s.border, origin.y + s.decorations.top - s.border};
    // A configure request's position is the frame's only for a window of north-west gravity.
    if (manager.configureRequestIsQuicker && !s.hints.otherGravity)
        x.configureClient(id, origin, ask.client);
    else
        x.moveResize(id, ask.flags, origin, ask.client);
    // A write of the current geometry makes the window manager send nothing: no wait then.
    if (was != pending.end() || !sameFrame(expected, s.outer())) pending[id] = PendingFrame{expected, s};
    // Writes of one command go out together (`beginWrites`): flushed at its end.
    if (!(impl_->writesHeld > 0 && impl_->onFreeThread())) xcb_flush(x.c());
}

std::optional<wendrix::Size> X11Desktop::keptSize(WindowRef window, wendrix::Size size) {
    const auto s = impl_->window(window);
    if (!s) return std::nullopt;
    const wendrix::Size client = clientSize({std::round(size.width), std::round(size.height)}, s->decorations, s->shadow);
    // What a write of this size will ask for (see writeGeometry), and what the window manager keeps of it.
    wendrix::Size asked{std::max(1.0, client.width), std::max(1.0, client.height)};
    const SizeAsks asks = impl_->sizeAsks();
    if (asks == SizeAsks::asAsked && !s->hints.fixedSize()) asked = s->hints.constrain(asked);
    return keptOuterSize(*s, asked, asks);
}

bool X11Desktop::setFrame(WindowRef window, const wendrix::Rect& frame) {
    if (kindOf(window) != kWindowKind) return false;
    writeGeometry(window, frame.origin(), frame.size());
    return true;
}

void X11Desktop::whenSettled(WindowRef window, double bound, std::function<void(bool)> done) {
    if (kindOf(window) != kWindowKind) return done(true);
    X11Connection& x = impl_->x();
    const auto id = static_cast<xcb_window_t>(serialOf(window));
    if (!impl_->onFreeThread()) {
        x.settle(id, std::chrono::duration<double>(bound));
        return done(!x.unanswered(id));
    }
    x.beginSettle(id, std::chrono::duration<double>(bound), std::move(done));
    impl_->driveSoon();
}

// A window the window manager still holds tiled after it was asked to let it go: why, in the log
// (a write to it is not sent, and the window stays where it is).
static void logStillHeld(X11Connection& x, std::uint32_t id) {
    char window[16];
    std::snprintf(window, sizeof window, "0x%x", static_cast<unsigned>(id));
    desktopLog(std::string("window ") + window + " stays in the half the window manager's own key tiled it to: " +
               (x.untileFoundKeyboardHeld(id) ? "another program held the keyboard, which the window manager needs to let it go"
                                              : "the window manager did not let it go as it lets a window dragged by the pointer go"));
}

// A window metacity holds tiled is let go once, and a maximized one taken out of that state
// once, in the order its state asks for: metacity tiles a window its key tiled and then
// maximized again as it leaves the maximized state.
void X11Desktop::leaveWaiting(X11Connection& x, std::uint32_t id, std::optional<WindowState>& s, double bound) {
    bool untiled = false, unmaximized = false;
    while (s && s->managed && s->maximized) {
        if (heldByWindowManager(*s)) {
            if (std::exchange(untiled, true)) return logStillHeld(x, id);
            x.untile(id, kSourcePager, std::chrono::duration<double>(bound), impl_->letGoOfKeyboard);
            s = x.read(id);
        } else {
            if (std::exchange(unmaximized, true)) return;
            impl_->unmaximizeWaiting(x, id, s, bound);
        }
    }
    if (s && !s->managed) s.reset();
}

void X11Desktop::leaveMaximized(WindowRef window, double bound, std::function<void()> done) {
    if (kindOf(window) != kWindowKind) return done();
    X11Connection& x = impl_->x();
    const auto id = static_cast<xcb_window_t>(serialOf(window));
    x.takeReports();
    auto s = x.read(id);
    // Not maximized (most windows): nothing to wait for, and the write follows at once.
    if (!s || !s->managed || !s->maximized) return done();
    if (!impl_->onFreeThread()) {
        leaveWaiting(x, id, s, bound);
        return done();
    }
    // As `leaveWaiting`, each step begun once the one before it has ended.
    struct Steps {
        bool untiled = false, unmaximized = false;
        std::function<void()> done;
    };
    auto steps = std::make_shared<Steps>();
    steps->done = std::move(done);
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, id, bound, steps, self = std::weak_ptr<std::function<void()>>(step)] {
        X11Connection& x = impl_->x();
        const auto s = x.read(id);
        const auto next = [again = self.lock()](bool) {
            if (again) (*again)();
        };
        const std::chrono::duration<double> limit(bound);
        if (s && s->managed && s->maximized && heldByWindowManager(*s) && !std::exchange(steps->untiled, true))
            x.beginUntile(id, kSourcePager, limit, impl_->letGoOfKeyboard, next);
        else if (s && s->managed && s->maximized && !heldByWindowManager(*s) && !std::exchange(steps->unmaximized, true))
            x.beginUnmaximize(id, kSourcePager, limit, next);
        else {
            if (steps->untiled && s && s->managed && s->maximized && heldByWindowManager(*s)) logStillHeld(x, id);
            return steps->done();
        }
        impl_->driveSoon();
    };
    (*step)();
}

void X11Desktop::beginWrites() {
    if (!impl_->onFreeThread()) return;
    ++impl_->writesHeld;
    impl_->x().beginCommand();
}

void X11Desktop::endWrites() {
    if (!impl_->onFreeThread() || impl_->writesHeld == 0) return;
    X11Connection& x = impl_->x();
    x.endCommand();
    if (--impl_->writesHeld == 0) xcb_flush(x.c());
}

void X11Desktop::setKeyboardLetGo(std::function<void()> letGo) { impl_->letGoOfKeyboard = std::move(letGo); }

void X11Desktop::keepThisThreadFree() { impl_->freeThread.store(std::this_thread::get_id()); }

void X11Desktop::move(WindowRef window, wendrix::Point origin) { writeGeometry(window, origin, std::nullopt); }

void X11Desktop::resize(WindowRef window, wendrix::Size size) { writeGeometry(window, std::nullopt, size); }

std::uint64_t X11Desktop::roundTrips() { return impl_->x().roundTrips(); }

std::vector<GeometryAsk> X11Desktop::recentAsks() { return impl_->x().recentAsks(); }

int X11Desktop::fileDescriptor() { return xcb_get_file_descriptor(impl_->x().c()); }

bool X11Desktop::takeEvents() {
    const bool current = impl_->x().refreshKept();
    if (impl_->onFreeThread() && impl_->x().settling()) impl_->driveSettles();
    return current;
}

X11Desktop::OneCommand::OneCommand(X11Desktop& desktop) : desktop_(desktop) { desktop_.impl_->x().beginCommand(); }
X11Desktop::OneCommand::~OneCommand() { desktop_.impl_->x().endCommand(); }

// A state request for a managed window, sent unless the window is gone; false then.
template <class F>
static bool requestFor(X11Connection& x, WindowRef window, F send) {
    if (kindOf(window) != kWindowKind) return false;
    const auto id = static_cast<xcb_window_t>(serialOf(window));
    x.takeReports();
    const auto s = x.read(id);
    if (!s || !s->managed) return false;
    send(id, *s);
    xcb_flush(x.c());
    return true;
}

void X11Desktop::setMinimized(WindowRef window, bool minimized) {
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    requestFor(x, window, [&](xcb_window_t id, const WindowState&) {
        if (minimized) x.sendToRoot(id, a.WM_CHANGE_STATE, XCB_ICCCM_WM_STATE_ICONIC);
        else x.sendToRoot(id, a._NET_ACTIVE_WINDOW, kSourcePager, XCB_CURRENT_TIME, 0);
    });
}

void X11Desktop::setFullScreen(WindowRef window, bool fullScreen) {
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    requestFor(x, window, [&](xcb_window_t id, const WindowState&) {
        x.sendToRoot(id, a._NET_WM_STATE, fullScreen ? 1 : 0, a._NET_WM_STATE_FULLSCREEN, 0, kSourcePager);
    });
}

void X11Desktop::activate(WindowRef window) {
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    requestFor(x, window, [&](xcb_window_t id, const WindowState& s) {
        x.sendToRoot(id, a._NET_ACTIVE_WINDOW, kSourcePager, XCB_CURRENT_TIME, 0);
        if (const auto pid = x.pidOf(id, s.pid)) {
            std::lock_guard lock(impl_->mainMutex);
            impl_->askedMain[static_cast<Pid>(*pid)] = id;
        }
    });
}

void X11Desktop::raise(WindowRef window) {
    if (kindOf(window) != kWindowKind) return;
    X11Connection& x = impl_->x();
    const auto id = static_cast<xcb_window_t>(serialOf(window));
    if (x.wmSupports(x.atoms()._NET_RESTACK_WINDOW)) {
        x.sendToRoot(id, x.atoms()._NET_RESTACK_WINDOW, kSourcePager, 0, XCB_STACK_MODE_ABOVE);
    } else {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x.c(), id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(x.c());
}

std::unique_ptr<WindowWatch> X11Desktop::watchWindows(Pid pid, WindowWatch::Callback callback) {
    return impl_->observers->make(pid, std::move(callback));
}

} // namespace platform::x11
