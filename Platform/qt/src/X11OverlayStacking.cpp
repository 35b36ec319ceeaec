#include "platform/qt/X11OverlayStacking.h"

#include "platform/qt/X11WindowHints.h"
#include "QtXcb.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::qt {

namespace {

// The ancestor of `window` whose parent is the root; none when the window is gone.
std::optional<xcb_window_t> topLevel(xcb_connection_t* c, xcb_window_t window) {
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

// A connection of its own that hears of every change among the root's children.
struct X11OverlayStacking::Watch {
    xcb_connection_t* c = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    // The sibling each window of the root was last seen directly above.
    std::map<xcb_window_t, xcb_window_t> above;
    // Whether a compositing manager owns its selection, kept current by the selection's change
    // notices (XFixes); none without the extension.
    std::optional<bool> composited;
    xcb_atom_t compositorSelection = XCB_ATOM_NONE;
    std::uint8_t fixesEvent = 0;

    ~Watch() {
        notifier.reset();
        if (c) xcb_disconnect(c);
    }
};

// Started at once where the application is on X11 already, so the first overlay shown waits for
// nothing.
X11OverlayStacking::X11OverlayStacking() {
    if (qtXcbConnection()) watch();
}

X11OverlayStacking::~X11OverlayStacking() = default;

void X11OverlayStacking::raise(Window overlay) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    if (std::find(kept_.begin(), kept_.end(), overlay) == kept_.end()) kept_.push_back(overlay);
    watch();
    if (const auto own = topLevel(c, xcb_window_t(overlay))) stack(c, *own, std::nullopt, XCB_STACK_MODE_ABOVE);
}

void X11OverlayStacking::place(Window overlay, Window window, bool below) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    std::erase(kept_, overlay);
    const auto own = topLevel(c, xcb_window_t(overlay));
    const auto frame = topLevel(c, xcb_window_t(window));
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
    watch_->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated, [this] { restacked(); });
    // Events read in with the answer wait in the connection's queue, where the socket shows none.
    restacked();
}

void X11OverlayStacking::restacked() {
    if (!watch_ || !watch_->c) return;
    auto ours = [this](xcb_window_t w) { return std::find(kept_.begin(), kept_.end(), Window(w)) != kept_.end(); };
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(watch_->c)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (watch_->fixesEvent && type == watch_->fixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            if (e->selection == watch_->compositorSelection) watch_->composited = e->owner != XCB_NONE;
        }
        switch (type) {
        case XCB_CONFIGURE_NOTIFY: {
            // A move or a resize that leaves the window on the same sibling changes no stacking.
            const auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            const auto was = watch_->above.find(e->window);
            const bool newSibling = was == watch_->above.end() || was->second != e->above_sibling;
            watch_->above[e->window] = e->above_sibling;
            changed |= newSibling && !e->override_redirect && !ours(e->window);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            changed |= !e->override_redirect && !ours(e->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            std::erase(kept_, Window(gone));
            watch_->above.erase(gone);
            break;
        }
        default: break;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(watch_->c)) {
        watch_->notifier->setEnabled(false);
        return;
    }
    xcb_connection_t* c = qtXcbConnection();
    if (!changed || !c) return;
    for (const Window overlay : kept_)
        if (shownWindow(overlay))
            if (const auto own = topLevel(c, xcb_window_t(overlay))) stack(c, *own, std::nullopt, XCB_STACK_MODE_ABOVE);
}

} // namespace platform::qt
