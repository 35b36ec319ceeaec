#include "platform/x11/X11Desktop.h"

#include "ThreadEnd.h"
#include "X11Connection.h"
#include "X11Observers.h"
#include "X11WindowNotices.h"
#include "platform/x11/DesktopEntries.h"
#include "platform/x11/DisplayIdentifiers.h"
#include "platform/x11/XSettings.h"
#include "wendrix/Log.h"

#include "XcbReply.h"

#include <xcb/randr.h>
#include <xcb/xcb_icccm.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace platform::x11 {

namespace {

constexpr std::uint64_t kWindowKind = 1;
constexpr std::uint64_t kAppKind = 2;
constexpr std::uint64_t kSystemKind = 3;
constexpr std::uint32_t kSourcePager = 2; // requests come from a pager-like tool, not the application

std::uint64_t kindOf(Element e) { return e.id >> 56; }
std::uint64_t serialOf(Element e) { return e.id & ((std::uint64_t{1} << 56) - 1); }

void log(std::string_view line) { wendrix::Log::write("org.fenro.platform", "x11", line); }

// The first window type this system knows, in the window's order of preference; none when it
// gives none it knows.
std::optional<xcb_atom_t> knownType(const WindowState& s, const Atoms& a) {
    const xcb_atom_t known[] = {a._NET_WM_WINDOW_TYPE_NORMAL,  a._NET_WM_WINDOW_TYPE_DIALOG,  a._NET_WM_WINDOW_TYPE_UTILITY,
                                a._NET_WM_WINDOW_TYPE_TOOLBAR, a._NET_WM_WINDOW_TYPE_MENU,    a._NET_WM_WINDOW_TYPE_SPLASH,
                                a._NET_WM_WINDOW_TYPE_DOCK,    a._NET_WM_WINDOW_TYPE_DESKTOP, a._NET_WM_WINDOW_TYPE_NOTIFICATION};
    for (xcb_atom_t t : s.types)
        if (std::find(std::begin(known), std::end(known), t) != std::end(known)) return t;
    return std::nullopt;
}

// An ordinary document window: type normal or no type at all, and not transient for another.
std::string subroleOf(const WindowState& s, const Atoms& a) {
    const auto type = knownType(s, a);
    const bool normal = !type || *type == a._NET_WM_WINDOW_TYPE_NORMAL;
    if (normal && !s.transient) return "AXStandardWindow";
    if (normal || *type == a._NET_WM_WINDOW_TYPE_DIALOG) return "AXDialog";
    if (*type == a._NET_WM_WINDOW_TYPE_UTILITY || *type == a._NET_WM_WINDOW_TYPE_TOOLBAR || *type == a._NET_WM_WINDOW_TYPE_MENU)
        return "AXFloatingWindow";
    return "AXUnknown";
}

// Docks and the desktop are part of the shell, not windows of an application.
bool shellWindow(const WindowState& s, const Atoms& a) {
    const auto type = knownType(s, a);
    return type && (*type == a._NET_WM_WINDOW_TYPE_DOCK || *type == a._NET_WM_WINDOW_TYPE_DESKTOP);
}

bool sameFrame(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.width - b.width) < 0.5 &&
           std::abs(a.height - b.height) < 0.5;
}

// The outer frame size a window ends with when its client window is asked for `client`: the
// window manager applies the application's size limits (ICCCM rules). A window whose size is off
// its own increments is not held to them by its window manager (xfwm4 applies none when another
// client sizes a window): they are left out.
wendrix::Size keptOuterSize(const WindowState& s, wendrix::Size client) {
    SizeHints hints = s.hints;
    const wendrix::Size now = s.client.size();
    if (hints.increment && !s.maximized && hints.constrain(now) != now) hints.increment.reset();
    const auto kept = hints.constrain(client);
    return {kept.width + s.decorations.left + s.decorations.right - s.shadow.left - s.shadow.right,
            kept.height + s.decorations.top + s.decorations.bottom - s.shadow.top - s.shadow.bottom};
}

// Client windows with their states and processes, in one order.
struct Listed {
    WindowState state;
    std::optional<Pid> pid;
};

std::vector<Listed> listed(X11Connection& x, const std::vector<xcb_window_t>& ids) {
    const auto states = x.read(ids);
    std::vector<Listed> out;
    for (const auto& s : states) {
        if (!s || !s->managed) continue;
        const auto pid = x.pidOf(s->id, s->pid);
        out.push_back({*s, pid ? std::optional<Pid>(static_cast<Pid>(*pid)) : std::nullopt});
    }
    return out;
}

// Front to back. `followsStacking`: whether the window manager's stacking list follows the stacking.
std::vector<Listed> stackingTopDown(X11Connection& x, bool followsStacking) {
    auto ids = followsStacking ? x.windowList(x.atoms()._NET_CLIENT_LIST_STACKING) : std::vector<xcb_window_t>{};
    if (ids.empty()) {
        // A window manager that publishes no stacking list (xfwm4 here), or one that does not
        // follow the stacking: its clients in the order the server stacks their frames.
        ids = x.windowList(x.atoms()._NET_CLIENT_LIST);
        x.read(ids); // finds their frames
        auto tree = reply<xcb_query_tree_reply_t>(x, xcb_query_tree_reply, xcb_query_tree(x.c(), x.root()));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.p);
            const std::vector<xcb_window_t> order(children, children + xcb_query_tree_children_length(tree.p));
            auto place = [&](xcb_window_t client) {
                const auto frame = x.frameKnown(client).value_or(client);
                return std::find(order.begin(), order.end(), frame) - order.begin();
            };
            std::stable_sort(ids.begin(), ids.end(), [&](xcb_window_t a, xcb_window_t b) { return place(a) < place(b); });
        }
    }
    std::reverse(ids.begin(), ids.end());
    return listed(x, ids);
}

struct Monitor {
    wendrix::Rect frame; // root coordinates
    bool primary = false;
    std::string name;
    OutputDescription output;
};

std::vector<Monitor> monitors(X11Connection& x) {
    xcb_connection_t* c = x.c();
    std::vector<Monitor> out;
    // The root's size comes in with the monitors: it stands in for them without RandR.
    const auto rootCookie = xcb_get_geometry(c, x.root());
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
    if (ext && ext->present) {
        const auto monitorsCookie = xcb_randr_get_monitors(c, x.root(), 1);
        x.pipelined(monitorsCookie.sequence);
        auto r = reply<xcb_randr_get_monitors_reply_t>(x, xcb_randr_get_monitors_reply, monitorsCookie);
        if (r) {
            // Every monitor's name, output and EDID asked for at once.
            struct Asked {
                xcb_get_atom_name_cookie_t name;
                std::optional<xcb_randr_get_output_info_cookie_t> info;
                std::optional<xcb_randr_get_output_property_cookie_t> edid;
            };
            std::vector<Asked> asked;
            unsigned last = 0;
            for (auto it = xcb_randr_get_monitors_monitors_iterator(r.p); it.rem; xcb_randr_monitor_info_next(&it)) {
                Monitor m;
                m.frame = {double(it.data->x), double(it.data->y), double(it.data->width), double(it.data->height)};
                m.primary = it.data->primary;
                Asked a{xcb_get_atom_name(c, it.data->name), std::nullopt, std::nullopt};
                last = a.name.sequence;
                if (xcb_randr_monitor_info_outputs_length(it.data) > 0) {
                    const xcb_randr_output_t output = xcb_randr_monitor_info_outputs(it.data)[0];
                    a.info = xcb_randr_get_output_info(c, output, XCB_CURRENT_TIME);
                    a.edid = xcb_randr_get_output_property(c, output, x.atoms().EDID, XCB_ATOM_ANY, 0, 256, 0, 0);
                    last = a.edid->sequence;
                }
                asked.push_back(a);
                out.push_back(std::move(m));
            }
            x.pipelined(last);
            for (std::size_t i = 0; i < out.size(); ++i) {
                Monitor& m = out[i];
                auto name = reply<xcb_get_atom_name_reply_t>(x, xcb_get_atom_name_reply, asked[i].name);
                if (name) m.name.assign(xcb_get_atom_name_name(name.p), xcb_get_atom_name_name_length(name.p));
                m.output.connector = m.name;
                if (asked[i].info) {
                    auto info = reply<xcb_randr_get_output_info_reply_t>(x, xcb_randr_get_output_info_reply, *asked[i].info);
                    if (info)
                        m.output.connector.assign(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.p)),
                                                  xcb_randr_get_output_info_name_length(info.p));
                }
                if (asked[i].edid) {
                    auto edid = reply<xcb_randr_get_output_property_reply_t>(x, xcb_randr_get_output_property_reply, *asked[i].edid);
                    if (edid && edid->format == 8) {
                        const std::uint8_t* d = xcb_randr_get_output_property_data(edid.p);
                        m.output.edid.assign(d, d + xcb_randr_get_output_property_data_length(edid.p));
                    }
                }
            }
        }
    }
    auto g = reply<xcb_get_geometry_reply_t>(x, xcb_get_geometry_reply, rootCookie);
    if (out.empty()) {
        if (!g) return out;
        Monitor m;
        m.frame = {0, 0, double(g->width), double(g->height)};
        m.primary = true;
        out.push_back(std::move(m));
    }
    std::stable_partition(out.begin(), out.end(), [](const Monitor& m) { return m.primary; });
    return out;
}

// The docks shown on screen that the window manager keeps out of its client list (i3 frames
// them but lists only application windows): among the root's children and theirs.
std::vector<xcb_window_t> unlistedDocks(X11Connection& x, const std::vector<xcb_window_t>& listed) {
    xcb_connection_t* c = x.c();
    auto tree = reply<xcb_query_tree_reply_t>(x, xcb_query_tree_reply, xcb_query_tree(c, x.root()));
    if (!tree) return {};
    const xcb_window_t* top = xcb_query_tree_children(tree.p);
    std::vector<xcb_window_t> candidates(top, top + xcb_query_tree_children_length(tree.p));
    std::vector<xcb_query_tree_cookie_t> below;
    for (xcb_window_t w : candidates) below.push_back(xcb_query_tree(c, w));
    if (!below.empty()) x.pipelined(below.back().sequence);
    for (const auto& cookie : below) {
        auto inner = reply<xcb_query_tree_reply_t>(x, xcb_query_tree_reply, cookie);
        if (!inner) continue;
        const xcb_window_t* children = xcb_query_tree_children(inner.p);
        candidates.insert(candidates.end(), children, children + xcb_query_tree_children_length(inner.p));
    }
    std::erase_if(candidates, [&](xcb_window_t w) { return std::find(listed.begin(), listed.end(), w) != listed.end(); });
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_window_attributes_cookie_t>> asked;
    for (xcb_window_t w : candidates)
        asked.emplace_back(xcb_get_property(c, 0, w, x.atoms()._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 0, 16),
                           xcb_get_window_attributes(c, w));
    if (!asked.empty()) x.pipelined(asked.back().second.sequence);
    std::vector<xcb_window_t> out;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        auto type = reply<xcb_get_property_reply_t>(x, xcb_get_property_reply, asked[i].first);
        auto attributes = reply<xcb_get_window_attributes_reply_t>(x, xcb_get_window_attributes_reply, asked[i].second);
        if (!type || type->format != 32 || !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(type.p));
        const auto n = xcb_get_property_value_length(type.p) / 4;
        if (std::find(types, types + n, x.atoms()._NET_WM_WINDOW_TYPE_DOCK) != types + n) out.push_back(candidates[i]);
    }
    return out;
}

} // namespace

// ------------------------------------------------------------------------------------------------

struct X11Desktop::Impl {
    std::string display;
    MainQueue& queue;

    // One connection per calling thread.
    struct Slot {
        std::unique_ptr<X11Connection> x;
        std::uint64_t generation = ~std::uint64_t{0};
        std::vector<Monitor> monitors;
        wendrix::Point primary;
        // The screens and the trust as last read, good until the watcher notices a change.
        std::uint64_t screensGeneration = ~std::uint64_t{0};
        std::vector<Screen> screens;
        std::uint64_t trustGeneration = ~std::uint64_t{0};
        bool trusted = false;
        // What the window manager does its own way, read again when it changes. Beside a tiling
        // window manager (i3) only the windows it floats (marks so in their state) may be moved.
        std::uint64_t managerGeneration = ~std::uint64_t{0};
        bool tiling = false;
        // Whether its _NET_CLIENT_LIST_STACKING follows the stacking. Fluxbox lists its clients
        // there in the order they were mapped and never restacks the list; nothing in the list
        // tells it apart, and checking it against the server's stacking on every read would cost
        // every window manager a round trip, so it is known by name.
        bool stackingListed = true;
        // Whether the window manager gives a window any size another client asks, the
        // application's own limits aside (fluxbox, i3 for the windows it floats): the asks keep
        // to those limits then.
        bool sizeAsAsked = false;
        // Whether a configure request on the window is the quicker ask. Openbox answers a move
        // message only after a round trip of its own to the server, a configure request at once,
        // and treats both alike (north-west gravity): on an idle machine the message took it half
        // a millisecond longer, as long as its own key bindings take from the key to the frame.
        bool configureQuicker = false;
    };
    std::mutex slotsMutex;
    std::map<std::thread::id, Slot> slots;
    // Lets a thread that ends close its connection while the desktop lives.
    struct LifeLine {
        std::mutex mutex;
        Impl* impl = nullptr;
    };
    std::shared_ptr<LifeLine> life = std::make_shared<LifeLine>();
    // Moved on by the watcher whenever the screens (monitors, struts) or the window manager may
    // have changed; readers on every thread compare it with what they cached. Until the watcher
    // runs, nothing is cached.
    std::atomic<std::uint64_t> screenGeneration{0};
    std::atomic<std::uint64_t> trustGeneration{0};
    std::atomic<bool> watching{false};
    // Beside a window manager that keeps docks out of its client list (i3), the docks on screen
    // as the watcher last found them, set before it moves the screen generation on.
    std::mutex docksMutex;
    std::vector<xcb_window_t> shownDocks;

    std::mutex timeoutMutex;
    double defaultTimeout = 1.0;
    std::map<std::uint64_t, double> timeouts;

    std::mutex entriesMutex;
    std::optional<DesktopEntries> entries;
    struct Identity {
        xcb_window_t window = 0;
        std::optional<std::string> bundleId, name;
    };
    std::map<Pid, Identity> identities;

    // Notice handlers, called on the main thread.
    struct Notices {
        std::mutex mutex;
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> trust, screens, spaces;
        std::map<std::uint64_t, Handler> activated, launched, terminated;
    };
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();

    std::thread watcher;
    std::promise<void> ready; // set once the watcher sees every change
    int wake[2] = {-1, -1};

    // Accessibility observers, told on the main thread about the watcher's window notices.
    std::shared_ptr<X11Observers> observers = std::make_shared<X11Observers>();
    // The window each application was last asked to make its main one, so that activating the
    // application right after keeps that window in front.
    std::mutex mainMutex;
    std::map<Pid, xcb_window_t> askedMain;

    Impl(std::string d, MainQueue& q) : display(std::move(d)), queue(q) { life->impl = this; }

    Slot& slot() {
        std::lock_guard lock(slotsMutex);
        const auto thread = std::this_thread::get_id();
        auto [it, made] = slots.try_emplace(thread);
        Slot& s = it->second;
        if (!s.x) {
            s.x = X11Connection::connect(display);
            s.x->keepWhatIsRead();
        }
        if (made) {
            atThreadEnd([line = life, thread] {
                std::lock_guard hold(line->mutex);
                if (!line->impl) return;
                std::lock_guard inner(line->impl->slotsMutex);
                line->impl->slots.erase(thread);
            });
        }
        return s;
    }
    X11Connection& x() { return *slot().x; }
    // This thread's slot with what the window manager's name tells, read once per trust generation.
    Slot& manager() {
        Slot& s = slot();
        const auto generation = trustGeneration.load();
        if (s.managerGeneration != generation || !watching) {
            const auto check = s.x->windowList(s.x->atoms()._NET_SUPPORTING_WM_CHECK);
            const auto name = check.empty() ? std::nullopt : s.x->text(check[0], s.x->atoms()._NET_WM_NAME);
            s.tiling = name == "i3";
            s.stackingListed = name != "Fluxbox";
            s.sizeAsAsked = name == "Fluxbox" || name == "i3";
            s.configureQuicker = name == "Openbox";
            s.managerGeneration = generation;
        }
        return s;
    }
    // Whether the window manager tiles this window: it moves and sizes it itself, in its layout.
    bool tiled(const WindowState& w) { return tiling() && !w.floatingMark; }
    // Whether the window manager is a tiling one (i3): it tiles the windows it does not mark as
    // floating, and keeps docks out of its client list.
    bool tiling() { return manager().tiling; }
    // The monitors as last read on this thread, good until the watcher notices a change.
    const std::vector<Monitor>& currentMonitors() {
        Slot& s = slot();
        const auto gen = screenGeneration.load();
        if (s.generation != gen || !watching) {
            s.monitors = monitors(*s.x);
            s.primary = s.monitors.empty() ? wendrix::Point{0, 0} : s.monitors.front().frame.origin();
            s.generation = gen;
        }
        return s.monitors;
    }
    // The primary monitor's top-left in root coordinates: the origin of the global space.
    wendrix::Point primaryOrigin() {
        currentMonitors();
        return slot().primary;
    }

    // How long a read waits for the window manager to apply the writes sent before it. Reads
    // never wait on the application itself, so a short bound set for a window (the hit test's)
    // does not shorten this wait: cut short, the read would report a frame the window manager
    // is still changing as where the window stays, and a correction written from it would put
    // the window in the wrong place. A longer bound for a window lengthens it.
    double timeoutFor(Element e) {
        std::lock_guard lock(timeoutMutex);
        auto it = timeouts.find(e.id);
        return it == timeouts.end() ? defaultTimeout : std::max(it->second, defaultTimeout);
    }

    std::optional<WindowState> window(Element e, bool settle = true) {
        if (kindOf(e) != kWindowKind) return std::nullopt;
        X11Connection& conn = x();
        const auto id = static_cast<xcb_window_t>(serialOf(e));
        if (settle) conn.settle(id, std::chrono::duration<double>(timeoutFor(e)));
        auto s = conn.read(id);
        if (!s || !s->managed) return std::nullopt;
        return s;
    }

    RunningApp appInfo(X11Connection& conn, Pid pid, const std::vector<const WindowState*>& windows);
    // `managed`, when given, gets the listed clients the window manager manages as read here.
    // The running applications in the order of their first client; with `only`, that one alone
    // (the others' names are not looked up).
    std::vector<RunningApp> apps(X11Connection& conn, std::set<xcb_window_t>* managed = nullptr,
                                 std::optional<Pid> only = std::nullopt);
    std::optional<xcb_window_t> focusedOf(Pid pid, bool main);

    template <class F>
    Subscription subscribe(std::map<std::uint64_t, F> Notices::*list, F handler) {
        auto n = notices;
        std::lock_guard lock(n->mutex);
        const auto id = n->next++;
        ((*n).*list).emplace(id, std::move(handler));
        return Subscription([n, list, id] {
            std::lock_guard inner(n->mutex);
            ((*n).*list).erase(id);
        });
    }
    void notify(std::map<std::uint64_t, std::function<void()>> Notices::*list) {
        std::weak_ptr<Notices> weak = notices;
        queue.post([weak, list] {
            auto n = weak.lock();
            if (!n) return;
            std::map<std::uint64_t, std::function<void()>> copy;
            {
                std::lock_guard lock(n->mutex);
                copy = (*n).*list;
            }
            for (auto& [id, h] : copy) h();
        });
    }
    void notify(std::map<std::uint64_t, Handler> Notices::*list, RunningApp app) {
        std::weak_ptr<Notices> weak = notices;
        queue.post([weak, list, app] {
            auto n = weak.lock();
            if (!n) return;
            std::map<std::uint64_t, Handler> copy;
            {
                std::lock_guard lock(n->mutex);
                copy = (*n).*list;
            }
            for (auto& [id, h] : copy) h(app);
        });
    }
    // A window notice found by the watcher, delivered on the main thread.
    void post(Pid pid, AXNotice notice, xcb_window_t window) {
        const bool onApp = notice == AXNotice::windowCreated || notice == AXNotice::focusedWindowChanged;
        const Element element = windowElement(window);
        const Element on = onApp ? Element{(kAppKind << 56) | static_cast<std::uint32_t>(pid)} : element;
        std::weak_ptr<X11Observers> weak = observers;
        queue.post([weak, pid, on, notice, element] {
            if (auto o = weak.lock()) o->deliver(pid, on, notice, element);
        });
    }
    void watch();
};

RunningApp X11Desktop::Impl::appInfo(X11Connection& conn, Pid pid, const std::vector<const WindowState*>& windows) {
    RunningApp app;
    app.pid = pid;
    const Atoms& a = conn.atoms();
    app.regular = std::any_of(windows.begin(), windows.end(), [&](const WindowState* w) {
        const auto t = knownType(*w, a);
        return !t || *t == a._NET_WM_WINDOW_TYPE_NORMAL || *t == a._NET_WM_WINDOW_TYPE_DIALOG ||
               *t == a._NET_WM_WINDOW_TYPE_UTILITY || *t == a._NET_WM_WINDOW_TYPE_TOOLBAR || *t == a._NET_WM_WINDOW_TYPE_MENU;
    });
    app.hidden = !windows.empty() && std::all_of(windows.begin(), windows.end(), [](const WindowState* w) { return w->iconic; });

    const xcb_window_t first = windows.empty() ? 0 : windows.front()->id;
    {
        std::lock_guard lock(entriesMutex);
        if (auto it = identities.find(pid); it != identities.end() && it->second.window == first) {
            app.bundleId = it->second.bundleId;
            app.name = it->second.name;
            return app;
        }
    }
    Identity id{first, {}, {}};
    if (first) {
        std::lock_guard lock(entriesMutex);
        if (!entries) entries = DesktopEntries::load();
    }
    auto fromEntry = [&](const std::optional<DesktopEntry>& e) {
        if (!e) return false;
        id.bundleId = e->id;
        if (!e->name.empty()) id.name = e->name;
        return true;
    };
    // Every window's three names asked for at once.
    std::vector<std::pair<xcb_window_t, xcb_atom_t>> asked;
    for (const WindowState* w : windows)
        for (xcb_atom_t property : {a._GTK_APPLICATION_ID, a._KDE_NET_WM_DESKTOP_FILE, xcb_atom_t(XCB_ATOM_WM_CLASS)})
            asked.emplace_back(w->id, property);
    const auto answers = conn.texts(asked);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (std::size_t k = 0; k < 2; ++k) {
            if (const auto& v = answers[3 * i + k]; v && !v->empty()) {
                std::string desktopId = *v;
                if (desktopId.size() > 8 && desktopId.ends_with(".desktop")) desktopId.resize(desktopId.size() - 8);
                std::lock_guard lock(entriesMutex);
                if (!fromEntry(entries->byId(desktopId))) id.bundleId = desktopId;
                break;
            }
        }
        if (id.bundleId) break;
        if (const auto& cls = answers[3 * i + 2]) {
            const auto nul = cls->find('\0');
            const std::string instance = cls->substr(0, nul);
            std::string klass = nul == std::string::npos ? std::string() : cls->substr(nul + 1);
            if (auto end = klass.find('\0'); end != std::string::npos) klass.resize(end);
            std::lock_guard lock(entriesMutex);
            if (!fromEntry(entries->byWindowClass(instance, klass)) && !klass.empty()) {
                id.bundleId = klass;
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
    app.bundleId = id.bundleId;
    app.name = id.name;
    return app;
}

std::vector<RunningApp> X11Desktop::Impl::apps(X11Connection& conn, std::set<xcb_window_t>* managed, std::optional<Pid> only) {
    const auto ids = conn.windowList(conn.atoms()._NET_CLIENT_LIST);
    conn.forgetWindowsOtherThan(ids);
    const auto all = listed(conn, ids);
    std::vector<Pid> order;
    std::map<Pid, std::vector<const WindowState*>> byPid;
    for (const auto& l : all) {
        if (managed) managed->insert(l.state.id);
        if (!l.pid || (only && *l.pid != *only) || shellWindow(l.state, conn.atoms())) continue;
        if (!byPid.contains(*l.pid)) order.push_back(*l.pid);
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
    const auto stack = stackingTopDown(conn, manager().stackingListed);
    auto candidate = [&](const Listed& l) { return l.pid == pid && !l.state.iconic && !shellWindow(l.state, a); };
    if (main) {
        for (const auto& l : stack)
            if (candidate(l) && subroleOf(l.state, a) == "AXStandardWindow") return l.state.id;
    }
    if (const auto active = conn.activeWindow()) {
        for (const auto& l : stack)
            if (l.state.id == *active && candidate(l)) return l.state.id;
    }
    for (const auto& l : stack)
        if (candidate(l)) return l.state.id;
    return std::nullopt;
}

// ------------------------------------------------------------------------------------------------
// The notice watcher: its own connection, its own thread; handlers run on the main thread.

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
    X11WindowNotices windows([this](Pid pid, AXNotice notice, xcb_window_t w) { post(pid, notice, w); },
                             [o = observers] { return o->any(); });
    windows.begin(*conn);
    xcb_flush(c);
    // Changes from here on are seen: readers may keep what they read until told otherwise.
    ++screenGeneration;
    ++trustGeneration;
    watching = true;
    ready.set_value();

    for (;;) {
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake[0], POLLIN, 0}};
        bool any = false;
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
                ++trustGeneration;
                notify(&Notices::trust);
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
        if (xcb_connection_has_error(c)) {
            watching = false;
            log("lost the connection to the X server: no more window and screen notices");
            return;
        }
        if (any) xcb_flush(c);
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
    }
}

// ------------------------------------------------------------------------------------------------

std::unique_ptr<X11Desktop> X11Desktop::open(MainQueue& queue, const std::string& display, std::string* whyNot) {
    auto impl = std::make_unique<Impl>(display, queue);
    {
        auto probe = X11Connection::open(display, whyNot);
        if (!probe) return nullptr;
    }
    if (::pipe(impl->wake) != 0) {
        if (whyNot) *whyNot = "no pipe";
        return nullptr;
    }
    std::unique_ptr<X11Desktop> desktop(new X11Desktop(std::move(impl)));
    Impl* i = desktop->impl_.get();
    auto ready = i->ready.get_future();
    i->watcher = std::thread([i] { i->watch(); });
    // Notices start with the desktop: nothing that happens after `open` goes unseen.
    ready.wait();
    return desktop;
}

X11Desktop::X11Desktop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Desktop::~X11Desktop() {
    {
        std::lock_guard hold(impl_->life->mutex);
        impl_->life->impl = nullptr;
    }
    if (impl_->wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto n = ::write(impl_->wake[1], &byte, 1);
    }
    if (impl_->watcher.joinable()) impl_->watcher.join();
    for (int fd : impl_->wake)
        if (fd >= 0) ::close(fd);
}

Element X11Desktop::windowElement(std::uint32_t xid) { return Element{(kWindowKind << 56) | xid}; }

// ---------------------------------------------------------------- Accessibility

bool X11Desktop::isTrusted() {
    Impl::Slot& slot = impl_->slot();
    const auto generation = impl_->trustGeneration.load();
    if (impl_->watching && slot.trustGeneration == generation) return slot.trusted;
    slot.trusted = readTrust(*slot.x);
    slot.trustGeneration = generation;
    return slot.trusted;
}

bool X11Desktop::readTrust(x11::X11Connection& x) {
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

Subscription X11Desktop::onTrustChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::trust, std::move(handler));
}

Element X11Desktop::applicationElement(Pid pid) { return Element{(kAppKind << 56) | static_cast<std::uint32_t>(pid)}; }

Element X11Desktop::systemWideElement() { return Element{kSystemKind << 56}; }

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
        default: return std::nullopt; // the enhanced-interface flag included: there is none here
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
    case Attribute::position:
        return !shell && (s->iconic || s->allows(a._NET_WM_ACTION_MOVE)) && !s->asksNotToMove && !s->fullScreen &&
               !impl_->tiled(*s);
    case Attribute::size:
        return !shell && (s->iconic || s->allows(a._NET_WM_ACTION_RESIZE)) && !s->hints.fixedSize() && !s->fullScreen &&
               !impl_->tiled(*s);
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
            x.sendToRoot(id, a._NET_WM_STATE, 0, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ, kSourcePager);
            xcb_flush(x.c());
            x.pending().erase(id);
            const std::chrono::duration<double> bound(impl_->timeoutFor(element));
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

std::unique_ptr<AXObserver> X11Desktop::makeObserver(Pid pid, AXObserver::Callback callback) {
    return impl_->observers->make(pid, std::move(callback));
}

void X11Desktop::setMessagingTimeout(Element element, double seconds) {
    std::lock_guard lock(impl_->timeoutMutex);
    if (kindOf(element) == kSystemKind) impl_->defaultTimeout = seconds;
    else impl_->timeouts[element.id] = seconds;
}

// ---------------------------------------------------------------- WindowServer

std::optional<std::vector<WindowInfo>> X11Desktop::onScreenWindows() {
    X11Connection& x = impl_->x();
    const Atoms& a = x.atoms();
    const auto current = x.cardinals(x.root(), a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    const auto o = impl_->primaryOrigin();
    std::vector<WindowInfo> out;
    for (const auto& l : stackingTopDown(x, impl_->manager().stackingListed)) {
        const WindowState& s = l.state;
        if (s.iconic) continue;
        const auto type = knownType(s, a);
        if (type && *type == a._NET_WM_WINDOW_TYPE_DESKTOP) continue;
        if (s.desktop && *s.desktop != 0xFFFFFFFFu && current && !current->empty() && *s.desktop != (*current)[0]) continue;
        WindowInfo info;
        info.layer = type && (*type == a._NET_WM_WINDOW_TYPE_DOCK || *type == a._NET_WM_WINDOW_TYPE_NOTIFICATION) ? 20 : 0;
        if (l.pid) info.ownerPid = *l.pid;
        info.bounds = s.outer().offsetBy(-o.x, -o.y);
        info.number = s.id;
        info.alpha = s.opacity.value_or(1.0);
        info.frameTop = s.decorations.top;
        out.push_back(info);
    }
    return out;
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
        for (const auto& l : stackingTopDown(x, impl_->manager().stackingListed))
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

Subscription X11Desktop::onActivated(Handler handler) { return impl_->subscribe(&Impl::Notices::activated, std::move(handler)); }
Subscription X11Desktop::onLaunched(Handler handler) { return impl_->subscribe(&Impl::Notices::launched, std::move(handler)); }
Subscription X11Desktop::onTerminated(Handler handler) { return impl_->subscribe(&Impl::Notices::terminated, std::move(handler)); }
// X11 has no hiding of a whole application: each window's minimized and restored notices say it.
Subscription X11Desktop::onHidden(Handler) { return {}; }
Subscription X11Desktop::onShown(Handler) { return {}; }

// ---------------------------------------------------------------- ScreenSource

std::vector<Screen> X11Desktop::screens() {
    Impl::Slot& slot = impl_->slot();
    const auto generation = impl_->screenGeneration.load();
    if (impl_->watching && slot.screensGeneration == generation) return slot.screens;
    slot.screens = readScreens(*slot.x);
    slot.screensGeneration = generation;
    return slot.screens;
}

std::vector<Screen> X11Desktop::readScreens(x11::X11Connection& x) {
    const auto ms = impl_->currentMonitors();
    if (ms.empty()) return {};
    const auto rootCookie = xcb_get_geometry(x.c(), x.root());

    // Space reserved by docks and panels, as rectangles of the root window.
    std::vector<std::pair<int, wendrix::Rect>> struts; // side (0 left, 1 right, 2 top, 3 bottom) and band
    const Atoms& a = x.atoms();
    auto clients = x.windowList(a._NET_CLIENT_LIST);
    // The docks the window manager lists nowhere: as the watcher found them (it looks again
    // whenever windows come, go, show or hide), else found here.
    if (impl_->tiling()) {
        std::vector<xcb_window_t> docks;
        if (impl_->watching) {
            std::lock_guard lock(impl_->docksMutex);
            docks = impl_->shownDocks;
        } else {
            docks = unlistedDocks(x, clients);
        }
        clients.insert(clients.end(), docks.begin(), docks.end());
    }
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    for (xcb_window_t w : clients)
        cookies.emplace_back(xcb_get_property(x.c(), 0, w, a._NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 0, 12),
                             xcb_get_property(x.c(), 0, w, a._NET_WM_STRUT, XCB_ATOM_CARDINAL, 0, 4));
    if (!cookies.empty()) x.pipelined(cookies.back().second.sequence);
    auto rootGeometry = reply<xcb_get_geometry_reply_t>(x, xcb_get_geometry_reply, rootCookie);
    const double rootW = rootGeometry ? rootGeometry->width : 0, rootH = rootGeometry ? rootGeometry->height : 0;
    for (const auto& [partialCookie, plainCookie] : cookies) {
        auto values = [&](xcb_get_property_cookie_t cookie) {
            std::vector<std::uint32_t> out;
            auto r = reply<xcb_get_property_reply_t>(x, xcb_get_property_reply, cookie);
            if (r && r->format == 32) {
                auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r.p));
                out.assign(v, v + xcb_get_property_value_length(r.p) / 4);
            }
            return out;
        };
        auto v = values(partialCookie);
        const auto plain = values(plainCookie);
        if (v.size() < 12) {
            if (plain.size() < 4) continue;
            v.assign(plain.begin(), plain.begin() + 4);
            v.insert(v.end(), {0, 65535, 0, 65535, 0, 65535, 0, 65535});
        }
        const auto& s = v;
        auto span = [](std::uint32_t from, std::uint32_t to) { return double(to) - double(from) + 1; };
        if (s[0]) struts.push_back({0, {0, double(s[4]), double(s[0]), span(s[4], s[5])}});
        if (s[1]) struts.push_back({1, {rootW - s[1], double(s[6]), double(s[1]), span(s[6], s[7])}});
        if (s[2]) struts.push_back({2, {double(s[8]), 0, span(s[8], s[9]), double(s[2])}});
        if (s[3]) struts.push_back({3, {double(s[10]), rootH - s[3], span(s[10], s[11]), double(s[3])}});
    }

    std::vector<OutputDescription> outputs;
    for (const auto& m : ms) outputs.push_back(m.output);
    const auto ids = displayIdentifiers(outputs);
    const wendrix::Point o = ms.front().frame.origin();
    // The window manager's own work area of the current desktop: it also leaves out panels that
    // set no strut (a toolbar of the window manager's own). It spans every monitor, so it is
    // taken as it stands only where there is one monitor.
    std::optional<wendrix::Rect> workArea;
    if (ms.size() == 1) {
        const auto desktop = x.cardinals(x.root(), a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
        const std::size_t index = desktop && !desktop->empty() ? (*desktop)[0] : 0;
        const auto areas = x.cardinals(x.root(), a._NET_WORKAREA, XCB_ATOM_CARDINAL);
        if (areas && areas->size() >= 4 * (index + 1) && (*areas)[4 * index + 2] > 0 && (*areas)[4 * index + 3] > 0)
            workArea = wendrix::Rect(double((*areas)[4 * index]), double((*areas)[4 * index + 1]),
                                     double((*areas)[4 * index + 2]), double((*areas)[4 * index + 3]));
    }
    std::vector<Screen> out;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        const wendrix::Rect f = ms[i].frame;
        double minX = f.minX(), maxX = f.maxX(), minY = f.minY(), maxY = f.maxY();
        for (const auto& [side, band] : struts) {
            if (!band.intersects(f)) continue;
            switch (side) {
            case 0: minX = std::max(minX, band.maxX()); break;
            case 1: maxX = std::min(maxX, band.minX()); break;
            case 2: minY = std::max(minY, band.maxY()); break;
            default: maxY = std::min(maxY, band.minY()); break;
            }
        }
        if (workArea && workArea->intersects(f)) {
            minX = std::max(minX, workArea->minX());
            maxX = std::min(maxX, workArea->maxX());
            minY = std::max(minY, workArea->minY());
            maxY = std::min(maxY, workArea->maxY());
        }
        Screen s;
        s.frame = f.offsetBy(-o.x, -o.y);
        s.visibleFrame = wendrix::Rect(minX, minY, std::max(0.0, maxX - minX), std::max(0.0, maxY - minY)).offsetBy(-o.x, -o.y);
        if (!ms[i].output.connector.empty() || !ms[i].output.edid.empty()) s.identifier = ids[i];
        s.name = ms[i].name.empty() ? "Display" : ms[i].name;
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<wendrix::Point> X11Desktop::pointer() {
    // Asked only when a command needs it (most never do): never sent ahead on the press road.
    X11Connection& x = impl_->x();
    auto r = reply<xcb_query_pointer_reply_t>(x, xcb_query_pointer_reply, xcb_query_pointer(x.c(), x.root()));
    if (!r) return std::nullopt;
    const auto o = impl_->primaryOrigin();
    return wendrix::Point{r->root_x - o.x, r->root_y - o.y};
}

void X11Desktop::warpPointer(wendrix::Point point) {
    X11Connection& x = impl_->x();
    const auto o = impl_->primaryOrigin();
    xcb_warp_pointer(x.c(), XCB_NONE, x.root(), 0, 0, 0, 0, static_cast<std::int16_t>(std::lround(point.x + o.x)),
                     static_cast<std::int16_t>(std::lround(point.y + o.y)));
    xcb_flush(x.c());
}

Subscription X11Desktop::onScreensChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::screens, std::move(handler));
}

Subscription X11Desktop::onSpaceChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::spaces, std::move(handler));
}

// ---------------------------------------------------------------- Preferences

// The system's windowing preferences as this desktop has them: no stage strip, no system
// tiling (the keys set, to off), one desktop spanning every monitor.
std::optional<PreferenceValue> X11Desktop::value(std::string_view domain, std::string_view key) {
    if (domain == "com.apple.WindowManager") {
        if (key == "GloballyEnabled" || key == "EnableTilingByEdgeDrag" || key == "EnableTopTilingByEdgeDrag" ||
            key == "EnableTilingOptionAccelerator")
            return 0.0;
        return std::nullopt;
    }
    if (domain == "com.apple.spaces" && key == "spans-displays") return 1.0;
    return std::nullopt;
}

void X11Desktop::synchronize(std::string_view) {}

// ---------------------------------------------------------------- SystemServices

void X11Desktop::beep() {
    X11Connection& x = impl_->x();
    xcb_bell(x.c(), 0);
    xcb_flush(x.c());
}

// The settings blob the desktop's settings daemon publishes (XSETTINGS); empty without one. Read
// once per connection and kept current by the daemon's change notices.
std::vector<std::uint8_t> X11Desktop::xsettingsBlob() { return impl_->x().xsettings(); }

// Less motion when the desktop's settings daemon publishes animations as off (GNOME's
// "enable-animations", as XSETTINGS "Gtk/EnableAnimations"); without one, motion stays on.
bool X11Desktop::reduceMotion() {
    const auto animations = xsettingsInteger(xsettingsBlob(), "Gtk/EnableAnimations");
    return animations && *animations == 0;
}

wendrix::Point X11Desktop::rootOrigin() { return impl_->primaryOrigin(); }

std::pair<double, double> X11Desktop::doubleClick() {
    const auto blob = xsettingsBlob();
    const auto time = xsettingsInteger(blob, "Net/DoubleClickTime");
    const auto distance = xsettingsInteger(blob, "Net/DoubleClickDistance");
    return {time && *time > 0 ? *time / 1000.0 : 0.4, distance && *distance >= 0 ? double(*distance) : 5.0};
}

std::optional<std::string> X11Desktop::themeName() { return xsettingsString(xsettingsBlob(), "Net/ThemeName"); }

} // namespace platform::x11
