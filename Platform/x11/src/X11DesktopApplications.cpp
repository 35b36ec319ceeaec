// The windows on screen in stacking order, and the running applications: which is in front,
// activating and hiding them, and their launch and end notices.
#include "X11DesktopImpl.h"

namespace platform::x11 {

// ---------------------------------------------------------------- WindowServer

namespace {

// The window as the list gives it, on the workspace `current` (none: not known), the primary
// display's origin at `o`; nothing when the list leaves it out.
std::optional<WindowInfo> onScreenInfo(const Listed& l, const Atoms& a, const std::optional<std::vector<std::uint32_t>>& current,
                                       wendrix::Point o) {
    const WindowState& s = l.state;
    if (s.iconic) return std::nullopt;
    const auto type = knownType(s, a);
    if (type && *type == a._NET_WM_WINDOW_TYPE_DESKTOP) return std::nullopt;
    if (s.desktop && *s.desktop != 0xFFFFFFFFu && current && !current->empty() && *s.desktop != (*current)[0]) return std::nullopt;
    WindowInfo info;
    info.layer = type && (*type == a._NET_WM_WINDOW_TYPE_DOCK || *type == a._NET_WM_WINDOW_TYPE_NOTIFICATION) ? 20 : 0;
    if (l.pid) info.ownerPid = *l.pid;
    info.bounds = s.outer().offsetBy(-o.x, -o.y);
    info.number = s.id;
    info.alpha = s.opacity.value_or(1.0);
    info.frameTop = s.decorations.top;
    return info;
}

} // namespace

std::optional<std::vector<WindowInfo>> X11Desktop::onScreenWindows() {
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    const auto current = x.cardinals(x.root(), a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    const auto o = impl_->primaryOrigin();
    std::vector<WindowInfo> out;
    for (const auto& l : stackingTopDown(x, impl_->manager().listsTheStacking))
        if (auto info = onScreenInfo(l, a, current, o)) out.push_back(std::move(*info));
    return out;
}

std::optional<WindowInfo> X11Desktop::onScreenWindow(std::int64_t number) {
    if (number <= 0 || number > std::int64_t{0xFFFFFFFF}) return std::nullopt;
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    const auto id = static_cast<xcb_window_t>(number);
    const auto clients = x.windowList(a._NET_CLIENT_LIST);
    if (std::find(clients.begin(), clients.end(), id) == clients.end()) return std::nullopt;
    const auto listedHere = listed(x, {id});
    if (listedHere.empty()) return std::nullopt;
    const auto current = x.cardinals(x.root(), a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    return onScreenInfo(listedHere.front(), a, current, impl_->primaryOrigin());
}

std::optional<WindowRef> X11Desktop::windowNumbered(std::int64_t number) {
    if (number <= 0 || number > std::int64_t{0xFFFFFFFF}) return std::nullopt;
    return windowRef(static_cast<std::uint32_t>(number));
}

// ---------------------------------------------------------------- Applications

Pid X11Desktop::ownPid() {
    // Asked on every press (is the front application this one?): the system call once.
    static const Pid pid = static_cast<Pid>(::getpid());
    return pid;
}

std::vector<RunningApp> X11Desktop::running() { return impl_->apps(impl_->x()); }

std::optional<RunningApp> X11Desktop::frontmost() {
    X11Connection& x = impl_->x();
    const auto active = x.activeWindow();
    if (!active) return std::nullopt;
    const auto s = x.read(*active);
    if (!s) return std::nullopt;
    const auto pid = x.pidOf(*active, s->pid);
    if (!pid) return std::nullopt;
    return runningApplication(static_cast<Pid>(*pid));
}

std::optional<RunningApp> X11Desktop::runningApplication(Pid pid) {
    auto found = impl_->apps(impl_->x(), nullptr, pid);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

bool X11Desktop::activate(Pid pid) {
    X11Connection& x = impl_->x();
    std::optional<xcb_window_t> target;
    {
        // A window just asked to be the main one stays in front, even before the window
        // manager has made it active.
        std::lock_guard lock(impl_->mainMutex);
        if (auto it = impl_->askedMain.find(pid); it != impl_->askedMain.end()) {
            const auto s = x.read(it->second);
            if (s && s->managed && !s->iconic) target = it->second;
            impl_->askedMain.erase(it);
        }
    }
    if (!target) target = impl_->focusedOf(pid, false);
    if (!target) {
        // Only minimized windows: bring back the frontmost of them.
        for (const auto& l : stackingTopDown(x, impl_->manager().listsTheStacking))
            if (l.pid == pid && !shellWindow(l.state, x.atoms())) {
                target = l.state.id;
                break;
            }
    }
    if (!target) return false;
    x.sendToRoot(*target, x.atoms()._NET_ACTIVE_WINDOW, kSourcePager, XCB_CURRENT_TIME, 0);
    xcb_flush(x.c());
    return true;
}

bool X11Desktop::hide(Pid pid) {
    X11Connection& x = impl_->x();
    bool any = false;
    for (const auto& l : listed(x, x.windowList(x.atoms()._NET_CLIENT_LIST))) {
        if (l.pid != pid || shellWindow(l.state, x.atoms())) continue;
        x.sendToRoot(l.state.id, x.atoms().WM_CHANGE_STATE, XCB_ICCCM_WM_STATE_ICONIC);
        any = true;
    }
    xcb_flush(x.c());
    return any;
}

Subscription X11Desktop::onWindowsChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::windows, std::move(handler));
}

Subscription X11Desktop::onActivated(Handler handler) { return impl_->subscribe(&Impl::Notices::activated, std::move(handler)); }
Subscription X11Desktop::onLaunched(Handler handler) { return impl_->subscribe(&Impl::Notices::launched, std::move(handler)); }
Subscription X11Desktop::onTerminated(Handler handler) { return impl_->subscribe(&Impl::Notices::terminated, std::move(handler)); }
// X11 has no hiding of a whole application: each window's minimized and restored notices say it.
Subscription X11Desktop::onHidden(Handler) { return {}; }
Subscription X11Desktop::onShown(Handler) { return {}; }

} // namespace platform::x11
