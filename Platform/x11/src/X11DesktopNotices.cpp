// The desktop's notice watcher: its own connection, its own thread; handlers run on the main thread.
#include "X11DesktopImpl.h"

namespace platform::x11 {

void X11Desktop::Impl::watch() {
    std::unique_ptr<X11Connection> conn = X11Connection::open(display);
    if (!conn) {
        ready.set_value();
        return;
    }
    xcb_connection_t* c = conn->c();
    const Atoms& a = conn->atoms();
    const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, conn->root(), XCB_CW_EVENT_MASK, &rootMask);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present)
        xcb_randr_select_input(c, conn->root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);

    xcb_window_t check = 0;
    // Beside a window manager that keeps docks out of its client list (i3), the docks as last
    // seen: a change of them changes the screens' visible frames.
    bool docksUnlisted = false;
    std::vector<xcb_window_t> docks;
    auto watchCheck = [&] {
        const auto v = conn->windowList(a._NET_SUPPORTING_WM_CHECK);
        check = v.empty() ? 0 : v[0];
        if (check) {
            const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, check, XCB_CW_EVENT_MASK, &mask);
        }
        conn->refreshSupported();
        docksUnlisted = check && conn->text(check, a._NET_WM_NAME) == std::optional<std::string>("i3");
        docks = docksUnlisted ? unlistedDocks(*conn, conn->windowList(a._NET_CLIENT_LIST)) : std::vector<xcb_window_t>{};
        std::lock_guard lock(docksMutex);
        shownDocks = docks;
    };
    watchCheck();

    std::map<Pid, RunningApp> known;
    for (auto& app : apps(*conn)) known.emplace(app.pid, app);
    auto frontPid = [&]() -> std::optional<Pid> {
        const auto active = conn->activeWindow();
        if (!active) return std::nullopt;
        const auto s = conn->read(*active);
        if (!s) return std::nullopt;
        const auto pid = conn->pidOf(*active, s->pid);
        return pid ? std::optional<Pid>(static_cast<Pid>(*pid)) : std::nullopt;
    };
    std::optional<Pid> front = frontPid();
    bool frontUntold = false;
    X11WindowNotices windows([this](Pid pid, WindowNotice notice, xcb_window_t w) { post(pid, notice, w); },
                             [o = observers] { return o->any(); });
    windows.begin(*conn);
    xcb_flush(c);
    // Changes from here on are seen: readers may keep what they read until told otherwise.
    ++screenGeneration;
    ++windowManagerGeneration;
    watching = true;
    ready.set_value();

    for (;;) {
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake[0], POLLIN, 0}};
        bool any = false;
        // Told once for every batch of events read together: a window's opening is several.
        bool listChanged = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            any = true;
            const std::uint8_t type = e->response_type & 0x7f;
            bool clients = false, active = false, trust = false, screens = false, space = false, framesChanged = false;
            if (type == XCB_PROPERTY_NOTIFY) {
                auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                if (p->window == conn->root()) {
                    if (p->atom == a._NET_CLIENT_LIST) clients = true;
                    else if (p->atom == a._NET_ACTIVE_WINDOW) active = true;
                    else if (p->atom == a._NET_SUPPORTING_WM_CHECK || p->atom == a._NET_SUPPORTED) trust = true;
                    else if (p->atom == a._NET_WORKAREA) screens = true;
                    else if (p->atom == a._NET_CURRENT_DESKTOP) space = true;
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                if (reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window == check) trust = true;
                framesChanged = true;
            } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
                framesChanged = true; // a frame of the root (a dock's among them) shown or hidden
            } else if (randr && randr->present &&
                       (type == randr->first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == randr->first_event + XCB_RANDR_NOTIFY)) {
                screens = true;
            }
            if (windows.take(*conn, e)) clients = true;
            std::free(e);

            if (space) notify(&Notices::spaces);
            if (trust) {
                watchCheck();
                ++windowManagerGeneration;
                notify(&Notices::windowManager);
            }
            if ((clients || framesChanged) && docksUnlisted) {
                auto now = unlistedDocks(*conn, conn->windowList(a._NET_CLIENT_LIST));
                if (now != docks) {
                    screens = true;
                    std::lock_guard lock(docksMutex);
                    shownDocks = now;
                }
                docks = std::move(now);
            }
            if (clients) ++screenGeneration; // a dock may have come or gone
            if (screens) {
                ++screenGeneration;
                notify(&Notices::screens);
            }
            // A client the window manager took under management between the read of the
            // applications and the window notices' own read (i3 lists a client a moment before
            // it manages it) has the applications read again, its launch told before its window.
            for (int pass = 0; clients && pass < 4; ++pass) {
                std::map<Pid, RunningApp> now;
                std::set<xcb_window_t> managed;
                for (auto& app : apps(*conn, &managed)) now.emplace(app.pid, app);
                for (const auto& [pid, app] : now)
                    if (!known.contains(pid)) notify(&Notices::launched, app);
                for (const auto& [pid, app] : known)
                    if (!now.contains(pid)) {
                        notify(&Notices::terminated, app);
                        std::lock_guard lock(entriesMutex);
                        identities.erase(pid);
                    }
                known = std::move(now);
                // After the launch notices: an observer made on launch gets the first window.
                if (!windows.clientsChanged(*conn, managed)) break;
            }
            listChanged = listChanged || clients || framesChanged;
            if (active) windows.activeChanged(*conn);
            if (active || clients) {
                // An application made active before it was listed as running (i3 activates a
                // window it has listed but not yet managed) is told once it is.
                const auto f = frontPid();
                if (f && (f != front || frontUntold)) {
                    auto it = known.find(*f);
                    frontUntold = it == known.end();
                    if (!frontUntold) notify(&Notices::activated, it->second);
                }
                if (!f) frontUntold = false;
                front = f;
            }
        }
        if (listChanged) notify(&Notices::windows);
        if (xcb_connection_has_error(c)) {
            watching = false;
            desktopLog("lost the connection to the X server: no more window and screen notices");
            return;
        }
        if (any) xcb_flush(c);
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
    }
}

} // namespace platform::x11
