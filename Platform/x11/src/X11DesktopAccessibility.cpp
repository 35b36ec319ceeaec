// The desktop as the window layer reaches windows: elements, their attributes and actions, geometry
// writes to the window manager, and observers.
#include "X11DesktopImpl.h"

#include "platform/StallWatch.h"

namespace platform::x11 {

// ---------------------------------------------------------------- Accessibility

bool X11Desktop::windowManagerPresent() {
    Impl::Slot& slot = impl_->slot();
    const auto generation = impl_->windowManagerGeneration.load();
    if (impl_->watching && slot.windowManagerGeneration == generation) return slot.windowManagerPresent;
    slot.windowManagerPresent = readWindowManagerPresent(*slot.x);
    slot.windowManagerGeneration = generation;
    return slot.windowManagerPresent;
}

bool X11Desktop::readWindowManagerPresent(x11::X11Connection& x) {
    const auto check = x.windowList(x.atoms()._NET_SUPPORTING_WM_CHECK);
    if (check.empty() || !check[0]) return false;
    // A stale property left by a window manager that quit names a window that is gone.
    const auto self = x.cardinals(check[0], x.atoms()._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
    if (!self || self->empty() || (*self)[0] != check[0]) return false;
    x.refreshSupported();
    return x.wmSupports(x.atoms()._NET_MOVERESIZE_WINDOW);
}

std::optional<std::string> X11Desktop::windowManagerName() {
    X11Connection& x = impl_->x();
    const auto check = x.windowList(x.atoms()._NET_SUPPORTING_WM_CHECK);
    if (check.empty() || !check[0]) return std::nullopt;
    // A stale property left by a window manager that quit names a window that is gone.
    const auto self = x.cardinals(check[0], x.atoms()._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
    if (!self || self->empty() || (*self)[0] != check[0]) return std::nullopt;
    std::string name = x.text(check[0], x.atoms()._NET_WM_NAME).value_or(std::string());
    while (!name.empty() && name.back() == '\0') name.pop_back();
    return name;
}

Subscription X11Desktop::onWindowManagerChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::windowManager, std::move(handler));
}

Element X11Desktop::applicationElement(Pid pid) { return Element{(kAppKind << 56) | static_cast<std::uint32_t>(pid)}; }

std::optional<AXValue> X11Desktop::copyAttribute(Element element, Attribute attribute) {
    if (kindOf(element) == kAppKind) {
        const Pid pid = static_cast<Pid>(serialOf(element));
        switch (attribute) {
        case Attribute::focusedWindow:
        case Attribute::mainWindow:
            if (auto w = impl_->focusedOf(pid, attribute == Attribute::mainWindow)) return windowElement(*w);
            return std::nullopt;
        case Attribute::windows: {
            X11Connection& x = impl_->x();
            std::vector<Element> out;
            for (const auto& l : listed(x, x.windowList(x.atoms()._NET_CLIENT_LIST)))
                if (l.pid == pid && !shellWindow(l.state, x.atoms())) out.push_back(windowElement(l.state.id));
            if (out.empty()) return std::nullopt;
            return out;
        }
        case Attribute::role: return std::string("AXApplication");
        default: return std::nullopt;
        }
    }
    const auto s = impl_->window(element);
    if (!s) return std::nullopt;
    const Atoms& a = impl_->x().atoms();
    switch (attribute) {
    case Attribute::position: {
        const auto o = impl_->primaryOrigin();
        return wendrix::Point{s->outer().x - o.x, s->outer().y - o.y};
    }
    case Attribute::size: return s->outer().size();
    case Attribute::role: return std::string("AXWindow");
    case Attribute::subrole: return subroleOf(*s, a);
    case Attribute::minimized: return s->iconic;
    case Attribute::fullScreen: return s->fullScreen;
    case Attribute::window: return element;
    case Attribute::frameTop: return s->decorations.top;
    case Attribute::main: {
        const auto pid = impl_->x().pidOf(s->id, s->pid);
        if (!pid) return false;
        const auto main = impl_->focusedOf(static_cast<Pid>(*pid), true);
        return main == s->id;
    }
    default: return std::nullopt;
    }
}

bool X11Desktop::isSettable(Element element, Attribute attribute) {
    if (kindOf(element) != kWindowKind) return false;
    const auto s = impl_->window(element, false);
    if (!s) return false;
    const Atoms& a = impl_->x().atoms();
    const bool shell = shellWindow(*s, a);
    switch (attribute) {
    // What the application asks for holds also where its window manager lets the user do more
    // (a window that asks not to be moved, a full-screen one). A minimized window is judged as it
    // is once shown: xfwm4 takes moving and sizing out of an iconified window's allowed actions.
    // Likewise a maximized one as it is once restored (a write takes it out of that state first):
    // openbox and xfwm4 take sizing out of a maximized window's allowed actions.
    case Attribute::position:
        return !shell && (s->iconic || s->maximized || s->allows(a._NET_WM_ACTION_MOVE)) && !s->asksNotToMove &&
               !s->fullScreen && !impl_->tiled(*s);
    case Attribute::size:
        return !shell && (s->iconic || s->maximized || s->allows(a._NET_WM_ACTION_RESIZE)) && !s->hints.fixedSize() &&
               !s->fullScreen && !impl_->tiled(*s);
    case Attribute::minimized: return !shell && s->allows(a._NET_WM_ACTION_MINIMIZE);
    case Attribute::fullScreen: return !shell && s->allows(a._NET_WM_ACTION_FULLSCREEN);
    case Attribute::main: return true;
    default: return false;
    }
}

void X11Desktop::writeGeometry(Element element, std::optional<wendrix::Point> point, std::optional<wendrix::Size> size) {
    if (kindOf(element) != kWindowKind) return;
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    const auto id = static_cast<xcb_window_t>(serialOf(element));
    x.takeReports();
    // Writes that follow one another before anything is read back go out without reading the
    // window again: the window manager applies them in order onto what the first one found.
    const auto pendingWrite = x.pending().find(id);
    auto s = pendingWrite != x.pending().end() ? std::optional<WindowState>(pendingWrite->second.state) : x.read(id);
    if (!s || !s->managed) return;

    {
        if (s->maximized) {
            // A maximized window keeps its place until it is taken out of that state, and its
            // decorations change with it: wait for that before measuring anything.
            platform::StallWatch::Doing doing(platform::StallWatch::windowManagerWait);
            x.sendToRoot(id, a._NET_WM_STATE, 0, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ, kSourcePager);
            xcb_flush(x.c());
            x.pending().erase(id);
            const std::chrono::duration<double> bound(Impl::kBound);
            if (x.syncWithWindowManager(bound)) s = x.read(id);
            // A window manager that left the barrier unanswered is watched a bound of its own.
            const auto until = std::chrono::steady_clock::now() + bound;
            while (s && s->managed && s->maximized && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                s = x.read(id);
            }
            if (!s || !s->managed) return;
        }
        x.watchGeometry(id);
        auto& pending = x.pending();
        const auto was = pending.find(id);
        wendrix::Rect target = was != pending.end() ? was->second.expected : s->outer();
        // The size always goes with the message, the client's own one when only the position
        // changes: a window manager may take a missing size from its frame (fluxbox makes the
        // window taller by its title bar and handle on every move).
        std::uint32_t flags = 1 /* north-west gravity */ | (1u << 10) | (1u << 11) | (kSourcePager << 12);
        if (point) {
            const auto o = impl_->primaryOrigin();
            target = target.withOrigin({std::round(point->x + o.x), std::round(point->y + o.y)});
            flags |= (1u << 8) | (1u << 9);
        }
        wendrix::Size client = clientSize(target.size(), s->decorations, s->shadow);
        // A window of one size only keeps it: not every window manager applies the application's
        // limits to this message (icewm resizes it).
        if (size && !s->hints.fixedSize()) {
            target = target.withSize({std::round(size->width), std::round(size->height)});
            client = clientSize(target.size(), s->decorations, s->shadow);
            client = {std::max(1.0, client.width), std::max(1.0, client.height)};
            // Asked for a size the application allows, whole character cells of a terminal
            // included, where the window manager gives any size asked (fluxbox, i3): the place worked
            // out for the kept size holds then too. Not elsewhere: xfwm4 gives another client's
            // ask off the application's steps, and the shelf's columns there rely on taking the
            // size they are given (asked for whole steps, they did not fit their places).
            if (impl_->manager().sizeAsAsked) client = s->hints.constrain(client);
        }
        // A write of the geometry the window has (or will have, once the writes before it are
        // done) changes nothing: the window manager is not bothered with it.
        const wendrix::Rect current = was != pending.end() ? was->second.expected : s->outer();
        if (sameFrame(target, current)) return;
        // What the window manager will make of it: the application's size limits applied.
        const wendrix::Rect expected(target.origin(), keptOuterSize(*s, client));
        // Nor is one it would answer by leaving the window as it is, the size it keeps of the
        // ask being the one the window has: sent anyway, it may still move the window to keep
        // the asked frame on screen, unnoticed (no read-back waits for a write that changes
        // nothing).
        if (sameFrame(expected, current)) return;
        // The same ask from the same frame as a write the window manager last answered by leaving
        // the window where it is: it would again, and the write is not sent.
        if (was == pending.end() && x.wouldStayAt(id, expected, s->outer())) return;
        auto origin = managerFrameOrigin(target.origin(), s->shadow);
        // i3 puts the window itself, not its frame, where the message says: the outer corner of
        // the window's own border (xterm keeps one of a pixel), which the extents read from its
        // frame take in.
        if (impl_->tiling())
            origin = {origin.x + s->decorations.left - s->border, origin.y + s->decorations.top - s->border};
        // A configure request's position is the frame's only for a window of north-west gravity.
        if (impl_->manager().configureQuicker && !s->hints.otherGravity)
            x.configureClient(id, origin, client);
        else
            x.moveResize(id, flags, origin, client);
        // A write of the current geometry makes the window manager send nothing: no wait then.
        if (was != pending.end() || !sameFrame(expected, s->outer())) pending[id] = PendingFrame{expected, *s};
        xcb_flush(x.c());
        return;
    }
}

std::optional<wendrix::Size> X11Desktop::keptSize(Element element, wendrix::Size size) {
    const auto s = impl_->window(element);
    if (!s) return std::nullopt;
    const wendrix::Size client = clientSize({std::round(size.width), std::round(size.height)}, s->decorations, s->shadow);
    return keptOuterSize(*s, {std::max(1.0, client.width), std::max(1.0, client.height)});
}

bool X11Desktop::setFrame(Element element, const wendrix::Rect& frame) {
    if (kindOf(element) != kWindowKind) return false;
    writeGeometry(element, frame.origin(), frame.size());
    return true;
}

std::uint64_t X11Desktop::roundTrips() { return impl_->x().roundTrips(); }

std::vector<GeometryAsk> X11Desktop::recentAsks() { return impl_->x().recentAsks(); }

int X11Desktop::fileDescriptor() { return xcb_get_file_descriptor(impl_->x().c()); }

bool X11Desktop::takeEvents() { return impl_->x().refreshKept(); }

X11Desktop::OneCommand::OneCommand(X11Desktop& desktop) : desktop_(desktop) { desktop_.impl_->x().beginCommand(); }
X11Desktop::OneCommand::~OneCommand() { desktop_.impl_->x().endCommand(); }

void X11Desktop::setAttribute(Element element, Attribute attribute, const AXValue& value) {
    if (kindOf(element) != kWindowKind) return; // no application attribute is writable here
    if (attribute == Attribute::position || attribute == Attribute::size) {
        const auto* point = std::get_if<wendrix::Point>(&value);
        const auto* size = std::get_if<wendrix::Size>(&value);
        if (attribute == Attribute::position && point) writeGeometry(element, *point, std::nullopt);
        if (attribute == Attribute::size && size) writeGeometry(element, std::nullopt, *size);
        return;
    }
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    const auto id = static_cast<xcb_window_t>(serialOf(element));
    x.takeReports();
    auto s = x.read(id);
    if (!s || !s->managed) return;
    const bool* flag = std::get_if<bool>(&value);
    if (!flag) return;
    switch (attribute) {
    case Attribute::main:
        if (*flag) {
            x.sendToRoot(id, a._NET_ACTIVE_WINDOW, kSourcePager, XCB_CURRENT_TIME, 0);
            if (const auto pid = x.pidOf(id, s->pid)) {
                std::lock_guard lock(impl_->mainMutex);
                impl_->askedMain[static_cast<Pid>(*pid)] = id;
            }
        }
        break;
    case Attribute::minimized:
        if (*flag) x.sendToRoot(id, a.WM_CHANGE_STATE, XCB_ICCCM_WM_STATE_ICONIC);
        else x.sendToRoot(id, a._NET_ACTIVE_WINDOW, kSourcePager, XCB_CURRENT_TIME, 0);
        break;
    case Attribute::fullScreen:
        x.sendToRoot(id, a._NET_WM_STATE, *flag ? 1 : 0, a._NET_WM_STATE_FULLSCREEN, 0, kSourcePager);
        break;
    default: break;
    }
    xcb_flush(x.c());
}

void X11Desktop::performAction(Element element, Action action) {
    if (kindOf(element) != kWindowKind || action != Action::raise) return;
    X11Connection& x = impl_->x();
    const auto id = static_cast<xcb_window_t>(serialOf(element));
    if (x.wmSupports(x.atoms()._NET_RESTACK_WINDOW)) {
        x.sendToRoot(id, x.atoms()._NET_RESTACK_WINDOW, kSourcePager, 0, XCB_STACK_MODE_ABOVE);
    } else {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x.c(), id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(x.c());
}

std::optional<Element> X11Desktop::elementAtPosition(wendrix::Point point) {
    for (const auto& info : onScreenWindows().value_or(std::vector<WindowInfo>{}))
        if (info.bounds && info.number && info.bounds->contains(point))
            return windowElement(static_cast<std::uint32_t>(*info.number));
    return std::nullopt;
}

std::optional<Pid> X11Desktop::processOf(Element element) {
    X11Connection& x = impl_->x();
    if (kindOf(element) == kAppKind) {
        const Pid pid = static_cast<Pid>(serialOf(element));
        for (const auto& l : listed(x, x.windowList(x.atoms()._NET_CLIENT_LIST)))
            if (l.pid == pid) return pid;
        return std::nullopt;
    }
    const auto s = impl_->window(element, false);
    if (!s) return std::nullopt;
    const auto pid = x.pidOf(s->id, s->pid);
    return pid ? std::optional<Pid>(static_cast<Pid>(*pid)) : std::nullopt;
}

std::unique_ptr<WindowWatch> X11Desktop::watchWindows(Pid pid, WindowWatch::Callback callback) {
    return impl_->observers->make(pid, std::move(callback));
}

} // namespace platform::x11
