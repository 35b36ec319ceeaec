#include "platform/qt/X11WindowHints.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::qt::X11WindowHints {

namespace {

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    int screen = 0;
};

std::optional<Connection> connection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app || !app->connection()) return std::nullopt;
    Connection k;
    k.c = app->connection();
    // The default screen is the one DISPLAY names.
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string d = display;
        const auto dot = d.rfind('.');
        if (dot != std::string::npos && d.find(':') < dot) k.screen = std::atoi(d.c_str() + dot + 1);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(k.c));
    for (int i = 0; it.rem && i < k.screen; ++i) xcb_screen_next(&it);
    if (!it.rem) return std::nullopt;
    k.root = it.data->root;
    return k;
}

// An atom keeps its number for as long as the server runs: each is asked for once per
// connection, not on every call (the overlays ask whether a compositor runs on every pass).
xcb_atom_t atom(xcb_connection_t* c, const std::string& name) {
    static std::mutex mutex;
    static std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t> known;
    std::lock_guard lock(mutex);
    if (const auto it = known.find({c, name}); it != known.end()) return it->second;
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (!reply) return XCB_ATOM_NONE;
    known.emplace(std::pair{c, name}, reply->atom);
    return reply->atom;
}

// A client message about `window` to the window manager.
void askManager(const Connection& k, xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 4> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i) event.data.data32[i] = data[i];
    xcb_send_event(k.c, 0, k.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void tellNoFrame(QWindow& window) {
    const auto k = connection();
    if (!k) return;
    const xcb_atom_t extents = atom(k->c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) return;
    const std::array<std::uint32_t, 4> none{0, 0, 0, 0};
    xcb_change_property(k->c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL,
                        32, static_cast<std::uint32_t>(none.size()), none.data());
}

void showOnAllDesktops(QWindow& window) {
    const auto k = connection();
    if (!k) return;
    const xcb_atom_t desktop = atom(k->c, "_NET_WM_DESKTOP");
    const xcb_atom_t state = atom(k->c, "_NET_WM_STATE");
    const xcb_atom_t sticky = atom(k->c, "_NET_WM_STATE_STICKY");
    if (desktop == XCB_ATOM_NONE || state == XCB_ATOM_NONE || sticky == XCB_ATOM_NONE) return;
    const std::uint32_t all = 0xFFFFFFFF;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Read by the window manager when it maps the window: every desktop, and sticky besides (some
    // window managers, xfwm4 among them, take only the state as every desktop and put a window
    // asking for desktop 0xFFFFFFFF alone on their last one). The state joins what the window has
    // (Qt adds its own to it as it maps the window).
    xcb_change_property(k->c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &all);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> states(
        xcb_get_property_reply(k->c, xcb_get_property(k->c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr), &std::free);
    bool stuck = false;
    if (states && states->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
        for (int i = 0; i < xcb_get_property_value_length(states.get()) / 4; ++i) stuck = stuck || held[i] == sticky;
    }
    if (!stuck) xcb_change_property(k->c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &sticky);
    // ...and asked of it for a window it manages already (2: from a pager or other direct user
    // action; 1: add).
    askManager(*k, id, desktop, {all, 2, 0, 0});
    askManager(*k, id, state, {1, sticky, 0, 2});
    xcb_flush(k->c);
}

std::optional<std::uint32_t> desktopOf(QWindow& window) {
    const auto k = connection();
    if (!k) return std::nullopt;
    const xcb_atom_t desktop = atom(k->c, "_NET_WM_DESKTOP");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(k->c,
                               xcb_get_property(k->c, 0, static_cast<xcb_window_t>(window.winId()), desktop,
                                                XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

bool compositing() {
    const auto k = connection();
    if (!k) return true;
    const xcb_atom_t selection = atom(k->c, "_NET_WM_CM_S" + std::to_string(k->screen));
    if (selection == XCB_ATOM_NONE) return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(k->c, xcb_get_selection_owner(k->c, selection), nullptr), &std::free);
    return reply && reply->owner != XCB_NONE;
}

} // namespace platform::qt::X11WindowHints
