#include "platform/qt/X11OverlayStacking.h"

#include "platform/qt/X11WindowHints.h"
#include "QtXcb.h"
#include "platform/StallWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xfixes.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

// The ancestor of `window` whose parent is the root; none when the window is gone.
std::optional<xcb_window_t> topLevel(xcb_connection_t* c, xcb_window_t window) {
    platform::StallWatch::Doing doing(platform::StallWatch::serverWait);
    for (int depth = 0; depth < 64; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_NONE) return window;
        window = tree->parent;
    }
    return std::nullopt;
}

void stack(xcb_connection_t* c, xcb_window_t overlay, std::optional<xcb_window_t> sibling, std::uint32_t mode) {
    if (sibling) {
        const std::uint32_t values[] = {*sibling, mode};
        xcb_configure_window(c, overlay, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else {
        const std::uint32_t values[] = {mode};
        xcb_configure_window(c, overlay, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(c);
}

// The application's shown window with this native id; none when it is hidden or gone.
const QWindow* shownWindow(OverlayStacking::Window id) {
    const auto windows = QGuiApplication::allWindows();
    const auto it = std::find_if(windows.begin(), windows.end(), [id](const QWindow* w) {
        return w->handle() && static_cast<OverlayStacking::Window>(w->winId()) == id;
    });
    return it != windows.end() && (*it)->isVisible() ? *it : nullptr;
}

} // namespace

// A connection of its own that hears of every change among the root's children, read on a thread
// of its own: a window moved or resized where it stays in the stacking (each step of a drag, each
// frame a shortcut writes) is no news, and the main thread is woken only for the rest.
struct X11OverlayStacking::Watch {
    // What the thread tells the main thread, in the order it heard it.
    struct Notice {
        enum class Kind { restacked, mapped, reparented, destroyed, composited, found, notFound, broken };
        Kind kind = Kind::restacked;
        xcb_window_t window = XCB_NONE;
        xcb_window_t top = XCB_NONE; // found: the window's ancestor that is a child of the root
        bool on = false;             // composited: whether a compositing manager owns the selection
    };

    xcb_connection_t* c = nullptr;
    // Each window's ancestor that is a child of the root, as found: good until the window or
    // that ancestor is reparented or destroyed as a child of the root (a window manager frames a
    // window, or lets go of it). An overlay restacked as the window manager restacks its frames,
    // or placed by a window looked up ahead (`prepare`), then asks the server nothing. Main thread.
    std::map<xcb_window_t, xcb_window_t> topLevels;
    // The windows looked up ahead whose answer has not been taken in. Main thread.
    std::set<xcb_window_t> asked;
    // Whether a compositing manager owns its selection, kept current by the selection's change
    // notices (XFixes); none without the extension. Main thread.
    std::optional<bool> composited;
    // Read before the thread starts.
    xcb_atom_t compositorSelection = XCB_ATOM_NONE;
    std::uint8_t fixesEvent = 0;

    // Drops what was found about `window` (it moved to another parent, or is gone), and what was
    // found through it.
    void forget(xcb_window_t window) {
        std::erase_if(topLevels, [window](const auto& kv) { return kv.first == window || kv.second == window; });
    }

    // Starts the thread; it calls `wakeMain` when it has told something and the main thread has
    // not taken in what it told before.
    bool start(std::function<void()> wakeMain) {
        if (::pipe(pokes) != 0) return false;
        wake = std::move(wakeMain);
        thread = std::thread([this] { run(); });
        return true;
    }
    // Asks the thread for `window`'s ancestor that is a child of the root (found or notFound).
    void lookUp(xcb_window_t window) {
        {
            std::lock_guard lock(mutex);
            lookUps.push_back(window);
        }
        const char poke = 2; // 1 ends the thread
        [[maybe_unused]] const auto written = ::write(pokes[1], &poke, 1);
    }
    // What the thread told so far, taken.
    std::deque<Notice> take() {
        std::lock_guard lock(mutex);
        woken = false;
        return std::exchange(notices, {});
    }

    ~Watch() {
        if (thread.joinable()) {
            const char end = 1;
            [[maybe_unused]] const auto written = ::write(pokes[1], &end, 1);
            // A lookup waiting on a server that stopped answering ends with the connection.
            ::shutdown(xcb_get_file_descriptor(c), SHUT_RDWR);
            thread.join();
        }
        for (const int fd : pokes)
            if (fd >= 0) ::close(fd);
        if (c) xcb_disconnect(c);
    }

private:
    void tell(Notice notice) {
        bool wakeNow = false;
        {
            std::lock_guard lock(mutex);
            notices.push_back(notice);
            wakeNow = !std::exchange(woken, true);
        }
        if (wakeNow) wake();
    }
    // Tells what the event changed that the main thread keeps or acts on.
    void heard(const xcb_generic_event_t* event) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (fixesEvent && type == fixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            if (e->selection == compositorSelection) tell({Notice::Kind::composited, XCB_NONE, XCB_NONE, e->owner != XCB_NONE});
            return;
        }
        switch (type) {
        case XCB_CONFIGURE_NOTIFY: {
            // A move or a resize that leaves the window on the same sibling changes no stacking.
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            const auto was = above.find(e->window);
            const bool newSibling = was == above.end() || was->second != e->above_sibling;
            above[e->window] = e->above_sibling;
            if (newSibling && !e->override_redirect) tell({Notice::Kind::restacked, e->window});
            return;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (!e->override_redirect) tell({Notice::Kind::mapped, e->window});
            return;
        }
        case XCB_REPARENT_NOTIFY:
            tell({Notice::Kind::reparented, reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window});
            return;
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            above.erase(gone);
            tell({Notice::Kind::destroyed, gone});
            return;
        }
        default: return;
        }
    }
    void run() {
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {pokes[0], POLLIN, 0}};
        for (;;) {
            // Events read in with an answer wait in the connection's queue, where the socket
            // shows none: taken before each wait.
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                heard(event);
                std::free(event);
            }
            if (xcb_connection_has_error(c)) {
                tell({Notice::Kind::broken});
                return;
            }
            std::vector<xcb_window_t> now;
            {
                std::lock_guard lock(mutex);
                now.swap(lookUps);
            }
            // Waited for here, where nothing else waits. A change heard after an answer is told
            // after it, so it drops what the answer found.
            for (const xcb_window_t window : now) {
                const auto top = topLevel(c, window);
                tell({top ? Notice::Kind::found : Notice::Kind::notFound, window, top.value_or(XCB_NONE)});
            }
            if (!now.empty()) continue;
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) {
                char byte = 0;
                if (::read(pokes[0], &byte, 1) != 1 || byte == 1) return;
            }
        }
    }

    int pokes[2] = {-1, -1};
    std::thread thread;
    std::function<void()> wake;
    std::mutex mutex;
    std::deque<Notice> notices;        // under `mutex`
    std::vector<xcb_window_t> lookUps; // under `mutex`
    bool woken = false;                // under `mutex`: told since the main thread last took
    // The sibling each window of the root was last seen directly above. The thread's own.
    std::map<xcb_window_t, xcb_window_t> above;
};

// Started at once where the application is on X11 already, so the first overlay shown waits for
// nothing.
X11OverlayStacking::X11OverlayStacking() {
    if (qtXcbConnection()) watch();
}

X11OverlayStacking::~X11OverlayStacking() = default;

std::optional<xcb_window_t> X11OverlayStacking::topLevelOf(xcb_connection_t* c, xcb_window_t window) {
    // One of ours that bypasses the window manager is a child of the root: no frame holds it.
    const auto windows = QGuiApplication::allWindows();
    const auto own = std::find_if(windows.begin(), windows.end(), [window](const QWindow* w) {
        return w->handle() && !w->parent() && static_cast<xcb_window_t>(w->winId()) == window;
    });
    if (own != windows.end() && ((*own)->flags() & (Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint))) return window;
    // Without the watch nothing tells when a kept answer goes stale: asked each time.
    if (!watch_ || !watch_->c || xcb_connection_has_error(watch_->c)) return topLevel(c, window);
    if (const auto it = watch_->topLevels.find(window); it != watch_->topLevels.end()) return it->second;
    const auto found = topLevel(c, window);
    if (found) watch_->topLevels[window] = *found;
    return found;
}

void X11OverlayStacking::prepare(Window window) {
    if (!qtXcbConnection()) return;
    watch();
    if (!watch_ || !watch_->c || xcb_connection_has_error(watch_->c)) return;
    const auto id = xcb_window_t(window);
    if (watch_->topLevels.contains(id) || !watch_->asked.insert(id).second) return;
    watch_->lookUp(id);
}

void X11OverlayStacking::raise(Window overlay) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    platform::StallWatch::Doing doing("overlay stacking");
    if (std::find(kept_.begin(), kept_.end(), overlay) == kept_.end()) kept_.push_back(overlay);
    watch();
    takeChanges();
    if (const auto own = topLevelOf(c, xcb_window_t(overlay))) stack(c, *own, std::nullopt, XCB_STACK_MODE_ABOVE);
}

void X11OverlayStacking::place(Window overlay, Window window, bool below) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    platform::StallWatch::Doing doing("overlay stacking");
    std::erase(kept_, overlay);
    takeChanges();
    const auto own = topLevelOf(c, xcb_window_t(overlay));
    const auto frame = topLevelOf(c, xcb_window_t(window));
    if (!own || !frame || *own == *frame) return;
    stack(c, *own, *frame, below ? XCB_STACK_MODE_BELOW : XCB_STACK_MODE_ABOVE);
}

bool X11OverlayStacking::compositing() {
    if (watch_ && watch_->c && watch_->composited) {
        // A change told already, not yet taken in, counts.
        restacked();
        return *watch_->composited;
    }
    return X11WindowHints::compositing();
}

void X11OverlayStacking::watch() {
    if (watch_) return;
    watch_ = std::make_unique<Watch>();
    // The display Qt is on (it reads DISPLAY too).
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    watch_->c = c;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 1 && i < screen; ++i) xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The compositing manager's selection: told of each new owner from here on, then read once.
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> selection(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (fixes && fixes->present && selection) {
        watch_->fixesEvent = fixes->first_event;
        watch_->compositorSelection = selection->atom;
        xcb_discard_reply(c, xcb_xfixes_query_version(c, 1, 0).sequence);
        xcb_xfixes_select_selection_input(c, root, selection->atom,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection->atom), nullptr), &std::free);
        if (owner) watch_->composited = owner->owner != XCB_NONE;
    }
    // Waited for, so that every change after the first raise is heard of.
    std::free(xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)));
    const bool started = watch_->start([weak = std::weak_ptr<X11OverlayStacking*>(self_)] {
        // None as the application ends: nothing is left to raise then.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [weak] {
                if (const auto self = weak.lock()) (*self)->restacked();
            },
            Qt::QueuedConnection);
    });
    if (!started) {
        xcb_disconnect(c);
        watch_->c = nullptr;
    }
}

void X11OverlayStacking::restacked() {
    if (!takeChanges()) return;
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    platform::StallWatch::Doing doing("overlay stacking");
    for (const Window overlay : kept_)
        if (shownWindow(overlay))
            if (const auto own = topLevelOf(c, xcb_window_t(overlay))) stack(c, *own, std::nullopt, XCB_STACK_MODE_ABOVE);
}

Subscription X11OverlayStacking::onCompositingChanged(std::function<void()> changed) {
    const std::uint64_t id = nextWatcher_++;
    compositingWatchers_[id] = std::move(changed);
    return Subscription([weak = std::weak_ptr<X11OverlayStacking*>(self_), id] {
        if (const auto self = weak.lock()) (*self)->compositingWatchers_.erase(id);
    });
}

void X11OverlayStacking::compositingChanged() {
    // Later, from the event loop: the change is taken in wherever the stacking is asked, an
    // overlay's show among them.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = std::weak_ptr<X11OverlayStacking*>(self_)] {
            std::vector<std::uint64_t> ids;
            if (const auto self = weak.lock())
                for (const auto& entry : (*self)->compositingWatchers_) ids.push_back(entry.first);
            // Each one still watching as its turn comes (one told may drop another, or the stacking).
            for (const std::uint64_t id : ids) {
                const auto self = weak.lock();
                if (!self) return;
                const auto it = (*self)->compositingWatchers_.find(id);
                if (it == (*self)->compositingWatchers_.end()) continue;
                const std::function<void()> watcher = it->second;
                watcher();
            }
        },
        Qt::QueuedConnection);
}

bool X11OverlayStacking::takeChanges() {
    if (!watch_ || !watch_->c) return false;
    auto ours = [this](xcb_window_t w) { return std::find(kept_.begin(), kept_.end(), Window(w)) != kept_.end(); };
    using Kind = Watch::Notice::Kind;
    bool changed = false;
    const std::optional<bool> composited = watch_->composited;
    for (const Watch::Notice& notice : watch_->take()) {
        switch (notice.kind) {
        case Kind::restacked:
        case Kind::mapped: changed |= !ours(notice.window); break;
        case Kind::reparented: watch_->forget(notice.window); break;
        case Kind::destroyed:
            std::erase(kept_, Window(notice.window));
            watch_->forget(notice.window);
            break;
        case Kind::composited: watch_->composited = notice.on; break;
        case Kind::found:
            if (watch_->asked.erase(notice.window)) watch_->topLevels[notice.window] = notice.top;
            break;
        case Kind::notFound: watch_->asked.erase(notice.window); break; // gone: `place` finds nothing either
        case Kind::broken: break;
        }
    }
    if (composited && watch_->composited && *composited != *watch_->composited && QCoreApplication::instance()) compositingChanged();
    if (xcb_connection_has_error(watch_->c)) {
        watch_->topLevels.clear();
        watch_->asked.clear();
        return false;
    }
    return changed;
}

} // namespace platform::qt
