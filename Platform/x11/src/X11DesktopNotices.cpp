// The desktop's notice watcher: its own connection, its own thread; handlers run on the main thread.
#include "X11DesktopImpl.h"

namespace platform::x11 {
namespace {

// What one event from the server tells of the desktop.
struct Told {
    bool clients = false;       // _NET_CLIENT_LIST, or a client's own change the window notices took
    bool active = false;        // _NET_ACTIVE_WINDOW
    bool trust = false;         // the window manager (see WindowManagerIdentity) or what it says it supports
    bool screens = false;       // the monitors or _NET_WORKAREA
    bool space = false;         // _NET_CURRENT_DESKTOP written
    bool framesChanged = false; // a frame of the root (a dock's among them) shown, hidden or destroyed
};

// The watcher thread's connection and what it last saw of the desktop, so that each event is told
// as the change it makes.
class NoticeWatch {
public:
    NoticeWatch(X11Desktop::Impl& impl, std::unique_ptr<X11Connection> conn)
        : impl_(impl), conn_(std::move(conn)), c_(conn_->c()), a_(conn_->atoms()),
          windows_([&impl](Pid pid, WindowNotice notice, xcb_window_t w) { impl.post(pid, notice, w); },
                   [o = impl.observers] { return o->wantsGeometry(); }) {}

    // Selects the root's notices and reads what later changes are told against.
    void begin();
    // Takes the server's events until the connection is lost or the desktop ends.
    void run();

private:
    Told told(xcb_generic_event_t* e) const;
    // One event: what it tells is told, and whether the window list changed.
    bool take(xcb_generic_event_t* e);
    // What follows from a change of the window manager: what it supports, the docks it keeps unlisted.
    void managerChanged();
    // Beside a window manager that keeps docks unlisted, whether their change changes the screens.
    bool docksChanged();
    // Whether _NET_CURRENT_DESKTOP, just written, names another desktop than the one it last named.
    bool spaceChanged();
    void readApps();
    void frontMayHaveChanged();
    std::optional<Pid> frontPid();

    X11Desktop::Impl& impl_;
    std::unique_ptr<X11Connection> conn_;
    xcb_connection_t* c_;
    const Atoms& a_;
    const xcb_query_extension_reply_t* randr_ = nullptr;
    // Beside a window manager that keeps docks out of its client list (i3), the docks as last
    // seen: a change of them changes the screens' visible frames.
    bool docksUnlisted_ = false;
    std::vector<xcb_window_t> docks_;
    // The desktop _NET_CURRENT_DESKTOP last named; none before a window manager first set it.
    std::optional<std::uint32_t> space_;
    std::map<Pid, RunningApp> known_;
    std::optional<Pid> front_;
    bool frontUntold_ = false;
    X11WindowNotices windows_;
};

void NoticeWatch::begin() {
    const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, conn_->root(), XCB_CW_EVENT_MASK, &rootMask);
    randr_ = xcb_get_extension_data(c_, &xcb_randr_id);
    if (randr_ && randr_->present)
        xcb_randr_select_input(c_, conn_->root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    impl_.identity.begin(*conn_);
    managerChanged();
    spaceChanged(); // the desktop current now, which later writes are told against
    for (auto& app : impl_.apps(*conn_)) known_.emplace(app.pid, app);
    front_ = frontPid();
    windows_.begin(*conn_);
    xcb_flush(c_);
}

void NoticeWatch::run() {
    for (;;) {
        pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {impl_.wake[0], POLLIN, 0}};
        bool any = false;
        // Told once for every batch of events read together: a window's opening is several.
        bool listChanged = false;
        // The windows a tile moved are read together, after the events in hand; events that
        // come in with the answers are taken before the next wait.
        do {
            windows_.holdMoves();
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                any = true;
                listChanged = take(e) || listChanged;
            }
        } while (windows_.tellMoves(*conn_));
        if (listChanged) impl_.notify(&X11Desktop::Impl::Notices::windows);
        if (xcb_connection_has_error(c_)) {
            impl_.watching = false;
            desktopLog("lost the connection to the X server: no more window and screen notices");
            return;
        }
        if (any) xcb_flush(c_);
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
    }
}

Told NoticeWatch::told(xcb_generic_event_t* e) const {
    Told t;
    const std::uint8_t type = e->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (p->window == conn_->root()) {
            if (p->atom == a_._NET_CLIENT_LIST) t.clients = true;
            else if (p->atom == a_._NET_ACTIVE_WINDOW) t.active = true;
            else if (p->atom == a_._NET_SUPPORTED) t.trust = true;
            else if (p->atom == a_._NET_WORKAREA) t.screens = true;
            else if (p->atom == a_._NET_CURRENT_DESKTOP) t.space = true;
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        t.framesChanged = true;
    } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
        t.framesChanged = true;
    } else if (randr_ && randr_->present &&
               (type == randr_->first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == randr_->first_event + XCB_RANDR_NOTIFY)) {
        t.screens = true;
    }
    return t;
}

bool NoticeWatch::take(xcb_generic_event_t* e) {
    using Notices = X11Desktop::Impl::Notices;
    Told t = told(e);
    const WindowManagerIdentity::Change manager = impl_.identity.take(e);
    if (manager.manager) t.trust = true;
    if (windows_.take(*conn_, e)) t.clients = true;
    std::free(e);

    if (t.space && spaceChanged()) impl_.notify(&Notices::desktops);
    if (t.trust) {
        managerChanged();
        ++impl_.windowManagerGeneration;
        impl_.notify(&Notices::windowManager);
    }
    if (manager.rootWord) impl_.notify(&Notices::managerSeen);
    if (manager.keysAnnounced) impl_.notify(&Notices::keysAnnounced);
    if ((t.clients || t.framesChanged) && docksChanged()) t.screens = true;
    if (t.clients) ++impl_.screenGeneration; // a dock may have come or gone
    if (t.screens) {
        ++impl_.screenGeneration;
        impl_.notify(&Notices::screens);
    }
    if (t.clients) readApps();
    if (t.active) windows_.activeChanged(*conn_);
    if (t.active || t.clients) frontMayHaveChanged();
    return t.clients || t.framesChanged;
}

void NoticeWatch::managerChanged() {
    conn_->refreshSupported();
    docksUnlisted_ = impl_.identity.known().facts.keepsDocksUnlisted;
    docks_ = docksUnlisted_ ? unlistedDocks(*conn_, conn_->windowList(a_._NET_CLIENT_LIST)) : std::vector<xcb_window_t>{};
    std::lock_guard lock(impl_.docksMutex);
    impl_.shownDocks = docks_;
}

bool NoticeWatch::docksChanged() {
    if (!docksUnlisted_) return false;
    auto now = unlistedDocks(*conn_, conn_->windowList(a_._NET_CLIENT_LIST));
    const bool changed = now != docks_;
    if (changed) {
        std::lock_guard lock(impl_.docksMutex);
        impl_.shownDocks = now;
    }
    docks_ = std::move(now);
    return changed;
}

// A window manager that starts writes the current desktop, the one that was current before it as a
// rule, and one that quits may take the property away: neither is a move to another desktop.
bool NoticeWatch::spaceChanged() {
    const auto now = conn_->cardinals(conn_->root(), a_._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    if (!now || now->empty()) return false;
    const std::uint32_t desktop = now->front();
    return std::exchange(space_, desktop).value_or(desktop) != desktop;
}

// A client the window manager took under management between the read of the applications and the
// window notices' own read (i3 lists a client a moment before it manages it) has the applications
// read again, its launch told before its window.
void NoticeWatch::readApps() {
    using Notices = X11Desktop::Impl::Notices;
    for (int pass = 0; pass < 4; ++pass) {
        std::map<Pid, RunningApp> now;
        std::set<xcb_window_t> managed;
        for (auto& app : impl_.apps(*conn_, &managed)) now.emplace(app.pid, app);
        for (const auto& [pid, app] : now)
            if (!known_.contains(pid)) impl_.notify(&Notices::launched, app);
        for (const auto& [pid, app] : known_)
            if (!now.contains(pid)) {
                impl_.notify(&Notices::terminated, app);
                std::lock_guard lock(impl_.entriesMutex);
                impl_.identities.erase(pid);
            }
        known_ = std::move(now);
        // After the launch notices: an observer made on launch gets the first window.
        if (!windows_.clientsChanged(*conn_, managed)) break;
    }
}

// An application made active before it was listed as running (i3 activates a window it has listed
// but not yet managed) is told once it is.
void NoticeWatch::frontMayHaveChanged() {
    const auto f = frontPid();
    if (f && (f != front_ || frontUntold_)) {
        auto it = known_.find(*f);
        frontUntold_ = it == known_.end();
        if (!frontUntold_) impl_.notify(&X11Desktop::Impl::Notices::activated, it->second);
    }
    if (!f) frontUntold_ = false;
    front_ = f;
}

std::optional<Pid> NoticeWatch::frontPid() {
    const auto active = conn_->activeWindow();
    if (!active) return std::nullopt;
    const auto s = conn_->read(*active);
    if (!s) return std::nullopt;
    const auto pid = conn_->pidOf(*active, s->pid);
    return pid ? std::optional<Pid>(static_cast<Pid>(*pid)) : std::nullopt;
}

} // namespace

void X11Desktop::Impl::watch() {
    std::unique_ptr<X11Connection> conn = X11Connection::open(display);
    if (!conn) {
        ready.set_value();
        return;
    }
    NoticeWatch notices(*this, std::move(conn));
    notices.begin();
    // Changes from here on are seen: readers may keep what they read until told otherwise.
    ++screenGeneration;
    ++windowManagerGeneration;
    watching = true;
    ready.set_value();
    notices.run();
}

} // namespace platform::x11
