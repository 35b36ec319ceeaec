// The desktop's state: the running applications as the windows show them, and the focus.
#include "X11DesktopImpl.h"

namespace platform::x11 {

// Identity is looked up once per process and kept in `identities` with the window it was read
// from. The sources are tried from most to least exact: the desktop id a window states, its
// WM_CLASS, then the process's command name. `entriesMutex` is held only in short scopes, never
// across the X round trip or the read from /proc.
RunningApp X11Desktop::Impl::appInfo(X11Connection& conn, Pid pid, const std::vector<const WindowState*>& windows) {
    RunningApp app;
    app.pid = pid;
    const Atoms& a = conn.atoms();
    // A window without a known type counts as regular; a process with no windows does not.
    app.regular = std::any_of(windows.begin(), windows.end(), [&](const WindowState* w) {
        const auto t = knownType(*w, a);
        return !t || *t == a._NET_WM_WINDOW_TYPE_NORMAL || *t == a._NET_WM_WINDOW_TYPE_DIALOG ||
               *t == a._NET_WM_WINDOW_TYPE_UTILITY || *t == a._NET_WM_WINDOW_TYPE_TOOLBAR || *t == a._NET_WM_WINDOW_TYPE_MENU;
    });
    // `all_of` is true of an empty range, so without the first test a process with no windows
    // would read as hidden.
    app.hidden = !windows.empty() && std::all_of(windows.begin(), windows.end(), [](const WindowState* w) { return w->iconic; });

    const xcb_window_t first = windows.empty() ? 0 : windows.front()->id;
    {
        std::lock_guard lock(entriesMutex);
        // A kept identity holds only while the first window is the same, so a reused pid or a new
        // first window is looked up afresh.
        if (auto it = identities.find(pid); it != identities.end() && it->second.window == first) {
            app.appId = it->second.appId;
            app.name = it->second.name;
            return app;
        }
    }
    Identity id{first, {}, {}};
    if (first) {
        std::lock_guard lock(entriesMutex);
        // The loop below uses `entries` unchecked: it runs only when there are windows, and so
        // after this load.
        if (!entries) entries = DesktopEntries::load();
    }
    auto fromEntry = [&](const std::optional<DesktopEntry>& e) {
        if (!e) return false;
        id.appId = e->id;
        if (!e->name.empty()) id.name = e->name;
        return true;
    };
    // Every window's three names asked for at once.
    std::vector<std::pair<xcb_window_t, xcb_atom_t>> asked;
    for (const WindowState* w : windows)
        for (xcb_atom_t property : {a._GTK_APPLICATION_ID, a._KDE_NET_WM_DESKTOP_FILE, xcb_atom_t(XCB_ATOM_WM_CLASS)})
            asked.emplace_back(w->id, property);
    // Answers are read back by position, three to a window: the second window's are 3 and 4 for
    // the desktop ids, 5 for WM_CLASS.
    const auto answers = conn.texts(asked);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (std::size_t k = 0; k < 2; ++k) {
            if (const auto& v = answers[3 * i + k]; v && !v->empty()) {
                std::string desktopId = *v;
                // "foo.desktop" becomes "foo"; a bare ".desktop", eight characters long, stays
                // whole, so the id is never cut to nothing.
                if (desktopId.size() > 8 && desktopId.ends_with(".desktop")) desktopId.resize(desktopId.size() - 8);
                std::lock_guard lock(entriesMutex);
                if (!fromEntry(entries->byId(desktopId))) id.appId = desktopId;
                break;
            }
        }
        if (id.appId) break;
        if (const auto& cls = answers[3 * i + 2]) {
            // WM_CLASS is two strings, each ended by a NUL: "xterm\0XTerm\0" gives instance
            // "xterm" and class "XTerm".
            const auto nul = cls->find('\0');
            const std::string instance = cls->substr(0, nul);
            std::string klass = nul == std::string::npos ? std::string() : cls->substr(nul + 1);
            if (auto end = klass.find('\0'); end != std::string::npos) klass.resize(end);
            std::lock_guard lock(entriesMutex);
            if (!fromEntry(entries->byWindowClass(instance, klass)) && !klass.empty()) {
                id.appId = klass;
                id.name = klass;
            }
            break;
        }
    }
    if (!id.name) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        if (std::getline(comm, name) && !name.empty()) id.name = name;
    }
    std::lock_guard lock(entriesMutex);
    identities[pid] = id;
    app.appId = id.appId;
    app.name = id.name;
    return app;
}

// `managed` receives every listed window, including those the filters below leave out of the
// result.
std::vector<RunningApp> X11Desktop::Impl::apps(X11Connection& conn, std::set<xcb_window_t>* managed, std::optional<Pid> only) {
    const auto ids = conn.windowList(conn.atoms()._NET_CLIENT_LIST);
    conn.forgetWindowsOtherThan(ids);
    const auto all = listed(conn, ids);
    // The map sorts by pid, so `order` keeps the list's own sequence: windows of 30, 12, 30 give
    // 30, then 12.
    std::vector<Pid> order;
    std::map<Pid, std::vector<const WindowState*>> byPid;
    for (const auto& l : all) {
        if (managed) managed->insert(l.state.id);
        if (!l.pid || (only && *l.pid != *only) || shellWindow(l.state, conn.atoms())) continue;
        if (!byPid.contains(*l.pid)) order.push_back(*l.pid);
        // These pointers lead into `all`, which must stay unchanged until the last `appInfo` call.
        byPid[*l.pid].push_back(&l.state);
    }
    std::vector<RunningApp> out;
    for (Pid pid : order) out.push_back(appInfo(conn, pid, byPid[pid]));
    return out;
}

// The application's focused window: the active window when it is the application's, else its
// frontmost window that is not minimized. With `main`, its frontmost standard window first.
std::optional<xcb_window_t> X11Desktop::Impl::focusedOf(Pid pid, bool main) {
    X11Connection& conn = x();
    const Atoms& a = conn.atoms();
    const auto stack = stackingTopDown(conn, manager().listsTheStacking);
    // A window without a pid compares unequal here and is never a candidate.
    auto candidate = [&](const Listed& l) { return l.pid == pid && !l.state.iconic && !shellWindow(l.state, a); };
    if (main) {
        for (const auto& l : stack)
            if (candidate(l) && windowKindOf(l.state, a) == WindowKind::normal) return l.state.id;
    }
    if (const auto active = conn.activeWindow()) {
        // The active window must pass the same test, so another application's falls through to the
        // frontmost candidate.
        for (const auto& l : stack)
            if (l.state.id == *active && candidate(l)) return l.state.id;
    }
    for (const auto& l : stack)
        if (candidate(l)) return l.state.id;
    return std::nullopt;
}

} // namespace platform::x11
