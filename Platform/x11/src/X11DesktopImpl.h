#pragma once

// What the parts of the X11 desktop share: window references, the helpers that read windows and
// monitors, and the desktop's state with its connections and notice thread (`X11Desktop::Impl`).

#include "platform/x11/X11Desktop.h"

#include "ThreadEnd.h"
#include "WindowManagerIdentity.h"
#include "X11Connection.h"
#include "X11WindowWatches.h"
#include "X11WindowNotices.h"
#include "platform/x11/DesktopEntries.h"
#include "platform/x11/DisplayIdentifiers.h"
#include "platform/x11/XSettings.h"
#include "platform/StallWatch.h"
#include "wendrix/basics/Log.h"

#include "XcbReply.h"

#include <xcb/randr.h>
#include <xcb/xcb_icccm.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <map>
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

inline constexpr std::uint64_t kWindowKind = 1;
inline constexpr std::uint32_t kSourcePager = 2; // requests come from a pager-like tool, not the application

inline std::uint64_t kindOf(WindowRef e) { return e.id >> 56; }
inline std::uint64_t serialOf(WindowRef e) { return e.id & ((std::uint64_t{1} << 56) - 1); }

inline void desktopLog(std::string_view line) { wendrix::Log::write("org.fenro.platform", "x11", line); }

// The first window type this system knows, in the window's order of preference; none when it
// gives none it knows.
inline std::optional<xcb_atom_t> knownType(const WindowState& s, const Atoms& a) {
    const xcb_atom_t known[] = {a._NET_WM_WINDOW_TYPE_NORMAL,  a._NET_WM_WINDOW_TYPE_DIALOG,  a._NET_WM_WINDOW_TYPE_UTILITY,
                                a._NET_WM_WINDOW_TYPE_TOOLBAR, a._NET_WM_WINDOW_TYPE_MENU,    a._NET_WM_WINDOW_TYPE_SPLASH,
                                a._NET_WM_WINDOW_TYPE_DOCK,    a._NET_WM_WINDOW_TYPE_DESKTOP, a._NET_WM_WINDOW_TYPE_NOTIFICATION};
    for (xcb_atom_t t : s.types)
        if (std::find(std::begin(known), std::end(known), t) != std::end(known)) return t;
    return std::nullopt;
}

// A normal window is of type normal or of no type at all, and not transient for another; a
// transient one is a dialog.
inline WindowKind windowKindOf(const WindowState& s, const Atoms& a) {
    const auto type = knownType(s, a);
    const bool normal = !type || *type == a._NET_WM_WINDOW_TYPE_NORMAL;
    if (normal && !s.transient) return WindowKind::normal;
    if (normal || *type == a._NET_WM_WINDOW_TYPE_DIALOG) return WindowKind::dialog;
    if (*type == a._NET_WM_WINDOW_TYPE_UTILITY || *type == a._NET_WM_WINDOW_TYPE_TOOLBAR || *type == a._NET_WM_WINDOW_TYPE_MENU)
        return WindowKind::utility;
    return WindowKind::other;
}

// Docks and the desktop are part of the shell, not windows of an application.
inline bool shellWindow(const WindowState& s, const Atoms& a) {
    const auto type = knownType(s, a);
    return type && (*type == a._NET_WM_WINDOW_TYPE_DOCK || *type == a._NET_WM_WINDOW_TYPE_DESKTOP);
}

inline bool sameFrame(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.width - b.width) < 0.5 &&
           std::abs(a.height - b.height) < 0.5;
}

// The outer frame size a window ends with when its client window is asked for `client`: the
// window manager applies the application's size limits (ICCCM rules). A window whose size is off
// its own increments is not held to them by its window manager: they are left out. `asks` says
// what the window manager makes of another client's ask: the limits applied (the ICCCM's rules);
// no increments applied at all (xfwm4 keeps to them only in its own moves and sizes, so a window
// its own tiling put on whole cells is still given any size asked); or any size given, the ask
// itself keeping to the limits, increments included (fluxbox, i3).
enum class SizeAsks { constrained, withoutIncrements, asAsked };
inline wendrix::Size keptOuterSize(const WindowState& s, wendrix::Size client, SizeAsks asks = SizeAsks::constrained) {
    SizeHints hints = s.hints;
    const wendrix::Size now = s.client.size();
    if (asks == SizeAsks::withoutIncrements ||
        (asks == SizeAsks::constrained && hints.increment && !s.maximized && hints.constrain(now) != now))
        hints.increment.reset();
    const auto kept = hints.constrain(client);
    return {kept.width + s.decorations.left + s.decorations.right - s.shadow.left - s.shadow.right,
            kept.height + s.decorations.top + s.decorations.bottom - s.shadow.top - s.shadow.bottom};
}

// Client windows with their states and processes, in one order.
struct Listed {
    WindowState state;
    std::optional<Pid> pid;
};

inline std::vector<Listed> listed(X11Connection& x, const std::vector<xcb_window_t>& ids) {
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
inline std::vector<Listed> stackingTopDown(X11Connection& x, bool followsStacking) {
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

inline std::vector<Monitor> monitors(X11Connection& x) {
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
inline std::vector<xcb_window_t> unlistedDocks(X11Connection& x, const std::vector<xcb_window_t>& listed) {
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
        std::uint64_t windowManagerGeneration = ~std::uint64_t{0};
        bool windowManagerPresent = false;
        // What the window manager does its own way, taken again when it changes.
        std::uint64_t managerGeneration = ~std::uint64_t{0};
        WindowManagerIdentity::Facts manager;
    };
    std::mutex slotsMutex;
    // Whether the window manager left a barrier unanswered, as the last connection to learn it saw.
    std::shared_ptr<std::atomic<bool>> barrierUnanswered = std::make_shared<std::atomic<bool>>(false);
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
    std::atomic<std::uint64_t> windowManagerGeneration{0};
    std::atomic<bool> watching{false};
    // Beside a window manager that keeps docks out of its client list, the docks on screen
    // as the watcher last found them, set before it moves the screen generation on.
    std::mutex docksMutex;
    std::vector<xcb_window_t> shownDocks;

    std::mutex entriesMutex;
    std::optional<DesktopEntries> entries;
    struct Identity {
        xcb_window_t window = 0;
        std::optional<std::string> appId, name;
    };
    std::map<Pid, Identity> identities;

    // Notice handlers, called on the main thread.
    struct Notices {
        std::mutex mutex;
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> windowManager, screens, desktops, windows;
        // The root's word on the window manager changed (its check window or client list), and
        // the window manager announced new key bindings.
        std::map<std::uint64_t, std::function<void()>> managerSeen, keysAnnounced;
        std::map<std::uint64_t, Handler> activated, launched, terminated;
    };
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();

    // Who the window manager is: watched by the watcher, answered to every thread.
    WindowManagerIdentity identity;
    std::thread watcher;
    std::promise<void> ready; // set once the watcher sees every change
    int wake[2] = {-1, -1};

    // Accessibility observers, told on the main thread about the watcher's window notices.
    std::shared_ptr<X11WindowWatches> observers = std::make_shared<X11WindowWatches>();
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
            s.x->shareBarrierAnswers(barrierUnanswered);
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
    // What the window manager is known to do, as the watcher last read it (read on this thread's
    // connection while nothing watches), taken once per trust generation.
    const WindowManagerIdentity::Facts& manager() {
        Slot& s = slot();
        const auto generation = windowManagerGeneration.load();
        if (s.managerGeneration != generation || !watching) {
            s.manager = watching ? identity.known().facts : identity.readNow(*s.x).facts;
            s.managerGeneration = generation;
        }
        return s.manager;
    }
    // Whether the window manager tiles this window: it moves and sizes it itself, in its layout.
    bool tiled(const WindowState& w) { return manager().tilesWindows && !w.floatingMark; }
    // What the window manager makes of another client's ask for a size.
    SizeAsks sizeAsks() {
        const auto& m = manager();
        return m.givesAnySizeAsked ? SizeAsks::asAsked : m.leavesIncrementsOut ? SizeAsks::withoutIncrements : SizeAsks::constrained;
    }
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

    // How long a read waits for the window manager to apply the writes sent before it, and an
    // un-maximize for the window manager to take the window out of that state. Reads never wait
    // on the application itself, and every read waits the whole bound: cut short, a read would
    // report a frame the window manager is still changing as where the window stays, and a
    // correction written from it would put the window in the wrong place.
    static constexpr double kBound = 1.0;

    // Lets go of the keyboard where our own key grab holds it (none: nothing to let go).
    std::function<void()> letGoOfKeyboard;
    // On the free thread, writes to a window the window manager holds tiled, while it is being
    // let go (a pointer drag writes without letting it go first): the latest position and size
    // asked, written once it has been let go.
    struct HeldWrite {
        std::optional<wendrix::Point> point;
        std::optional<wendrix::Size> size;
    };
    std::map<std::uint32_t, HeldWrite> heldWrites;
    // The thread that never waits on the window manager (the event loop's), once one is named.
    std::atomic<std::thread::id> freeThread{}; // none named: no thread's id
    bool onFreeThread() const { return freeThread.load() == std::this_thread::get_id(); }
    // How many `beginWrites` on the free thread wait for their `endWrites`: while any does, a write
    // is not flushed on its own.
    int writesHeld = 0;
    // The timer that moves the free thread's settles on when nothing else does, the time it was
    // set for, and whether a move-on is posted already.
    std::optional<MainQueue::TaskId> settleTimer;
    std::chrono::steady_clock::time_point settleTimerFor;
    bool drivePosted = false;

    // Soon, on the free thread: moves its settles on (the writes just sent are in the server's
    // hands first).
    void driveSoon() {
        if (drivePosted) return;
        drivePosted = true;
        queue.post([line = std::weak_ptr<LifeLine>(life)] {
            const auto l = line.lock();
            if (!l || !l->impl) return;
            l->impl->drivePosted = false;
            l->impl->driveSettles();
        });
    }
    // Moves the free thread's settles on as far as what came in and the time allow, runs the
    // ends, and sets the timer for the next time one waits until.
    void driveSettles() {
        X11Connection& conn = x();
        // An end may begin another settle that can move on at once.
        for (int round = 0; round < 8; ++round) {
            auto ended = conn.advanceSettles();
            if (ended.empty()) break;
            for (auto& [done, answered] : ended) done(answered);
        }
        const auto next = conn.nextSettleTime();
        if (!next) {
            if (settleTimer) queue.cancel(*std::exchange(settleTimer, std::nullopt));
            return;
        }
        // This runs each time the event loop is about to wait. A timer set for this time or
        // earlier stays: cancelled and set again, it would hand the loop work at once (the old
        // timer's removal), and the loop would turn without waiting until the settle ends, taking
        // the processor from the window manager that is to answer it. One that fires early moves
        // nothing on and is set again.
        if (settleTimer && settleTimerFor <= *next) return;
        if (settleTimer) queue.cancel(*std::exchange(settleTimer, std::nullopt));
        settleTimerFor = *next;
        const double seconds = std::max(0.0, std::chrono::duration<double>(*next - std::chrono::steady_clock::now()).count());
        // A millisecond late rather than early: a timer that fires just before the time moves nothing on.
        settleTimer = queue.after(seconds + 0.001, [line = std::weak_ptr<LifeLine>(life)] {
            const auto l = line.lock();
            if (!l || !l->impl) return;
            l->impl->settleTimer.reset();
            l->impl->driveSettles();
        });
    }

    // Off the free thread: takes a maximized window out of that state and waits (bounded) until
    // it is out; `s` is its state then (none when it went).
    void unmaximizeWaiting(X11Connection& conn, xcb_window_t id, std::optional<WindowState>& s, double bound) {
        conn.unmaximize(id, kSourcePager, std::chrono::duration<double>(bound));
        s = conn.read(id);
        if (s && !s->managed) s.reset();
    }

    std::optional<WindowState> window(WindowRef e, bool settle = true) {
        if (kindOf(e) != kWindowKind) return std::nullopt;
        X11Connection& conn = x();
        const auto id = static_cast<xcb_window_t>(serialOf(e));
        // The free thread reads what the server holds now: its settles end from the notices.
        if (settle && !onFreeThread()) conn.settle(id, std::chrono::duration<double>(kBound));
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
    // Nothing goes on the main queue for a notice nobody asked for.
    template <class List>
    bool wanted(List Notices::*list) {
        std::lock_guard lock(notices->mutex);
        return !((*notices).*list).empty();
    }
    void notify(std::map<std::uint64_t, std::function<void()>> Notices::*list) {
        if (!wanted(list)) return;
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
        if (!wanted(list)) return;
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
    void post(Pid pid, WindowNotice notice, xcb_window_t window) {
        const bool onApp = notice == WindowNotice::created || notice == WindowNotice::focusChanged;
        const WindowRef ref = windowRef(window);
        const WindowRef on = onApp ? WindowRef{} : ref;
        std::weak_ptr<X11WindowWatches> weak = observers;
        queue.post([weak, pid, on, notice, ref] {
            if (auto o = weak.lock()) o->deliver(pid, on, notice, ref);
        });
    }
    void watch();
};

} // namespace platform::x11
