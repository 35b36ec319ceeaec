#include "SharedSession.h"

#include "DesktopReader.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace platform::testing {

namespace {

// The shared desktop, the options it was started with, and what it had started, managed and
// shown once it came up.
struct Kept {
    std::shared_ptr<XvfbSession> session;
    XvfbSession::Options options;
    std::vector<pid_t> started;
    std::vector<std::uint32_t> windows;
    std::vector<std::uint32_t> workArea;
    std::vector<std::uint32_t> currentDesktop;
    std::vector<xcb_window_t> shown;
    std::uint16_t locks = 0;
};

std::unique_ptr<Kept>& kept() {
    static std::unique_ptr<Kept> desktop;
    return desktop;
}

std::vector<std::uint32_t> clientList(DesktopReader& look) {
    return look.cardinals(look.root(), look.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
}
std::vector<std::uint32_t> workAreaOf(DesktopReader& look) {
    return look.cardinals(look.root(), look.atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
}
std::vector<std::uint32_t> currentDesktopOf(DesktopReader& look) {
    return look.cardinals(look.root(), look.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
}

// The windows shown on the root: the window manager's frames, panels and menus, and windows no
// window manager takes in.
std::vector<xcb_window_t> shownOn(xcb_connection_t* c, xcb_window_t root) {
    std::vector<xcb_window_t> out;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) asked.push_back(xcb_get_window_attributes(c, children[i]));
    for (std::size_t i = 0; i < asked.size(); ++i)
        if (auto* a = xcb_get_window_attributes_reply(c, asked[i], nullptr)) {
            if (a->map_state == XCB_MAP_STATE_VIEWABLE) out.push_back(children[i]);
            std::free(a);
        }
    std::free(tree);
    std::sort(out.begin(), out.end());
    return out;
}
// The lock keys in force: Caps Lock (the Lock modifier) and Num Lock (Mod2, where every keymap
// of the server's puts it).
constexpr std::uint16_t lockMask = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
std::uint16_t locksOn(xcb_connection_t* c, xcb_window_t root) {
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    const std::uint16_t locks = pointer ? static_cast<std::uint16_t>(pointer->mask & lockMask) : 0;
    std::free(pointer);
    return locks;
}
// Presses and lets go of the lock keys whose lock differs from `locks`.
void restoreLocks(DesktopReader& look, std::uint16_t locks) {
    xcb_connection_t* c = look.connection();
    const xcb_window_t root = look.root();
    const std::uint16_t differ = static_cast<std::uint16_t>(locksOn(c, root) ^ locks);
    for (const auto& [mask, keysym] : {std::pair<std::uint16_t, std::uint32_t>{XCB_MOD_MASK_LOCK, 0xffe5}, {XCB_MOD_MASK_2, 0xff7f}})
        if (differ & mask)
            if (const std::uint8_t key = look.keycode(keysym)) {
                xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, root, 0, 0, 0);
                xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, root, 0, 0, 0);
            }
}

// Lets go of every key and button the server holds down (a test that failed half way through a
// press leaves it held, and the next test's keys would come with it).
void letGo(xcb_connection_t* c, xcb_window_t root) {
    if (auto* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr)) {
        for (int code = 8; code < 256; ++code)
            if ((keys->keys[code / 8] >> (code % 8)) & 1)
                xcb_test_fake_input(c, XCB_KEY_RELEASE, static_cast<std::uint8_t>(code), XCB_CURRENT_TIME, root, 0, 0, 0);
        std::free(keys);
    }
    if (auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr)) {
        for (std::uint8_t button = 1; button <= 5; ++button)
            if (pointer->mask & (XCB_BUTTON_MASK_1 << (button - 1)))
                xcb_test_fake_input(c, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, root, 0, 0, 0);
        std::free(pointer);
    }
}

// Why the kept desktop could not be put back as it came up; nothing when it was.
std::string putBack(Kept& k) {
    XvfbSession& session = *k.session;
    const std::vector<pid_t> now = session.started();
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(k.started.begin(), k.started.end(), *it) == k.started.end()) session.stop(*it);
    if (!session.running()) return "the server or the window manager has gone";
    xcb_connection_t* c = session.connect();
    if (!c) return "no connection to the server";
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    DesktopReader look(c);
    auto left = [&] {
        std::vector<xcb_window_t> out;
        for (auto w : clientList(look))
            if (std::find(k.windows.begin(), k.windows.end(), w) == k.windows.end()) out.push_back(w);
        return out;
    };
    for (auto w : left()) xcb_kill_client(c, w);
    letGo(c, root);
    restoreLocks(look, k.locks);
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &none);
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(screen->width_in_pixels / 2),
                     static_cast<std::int16_t>(screen->height_in_pixels / 2));
    if (!k.currentDesktop.empty() && currentDesktopOf(look) != k.currentDesktop) {
        // Asked of the window manager as a pager asks it.
        xcb_client_message_event_t ask{};
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = root;
        ask.type = look.atom("_NET_CURRENT_DESKTOP");
        ask.data.data32[0] = k.currentDesktop.front();
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ask));
    }
    xcb_flush(c);
    // Gone, and their struts with them.
    const bool closed = XvfbSession::waitFor([&] { return left().empty(); }, 20.0);
    const bool area = closed && XvfbSession::waitFor([&] { return workAreaOf(look) == k.workArea; }, 20.0);
    const bool desktop = XvfbSession::waitFor([&] { return currentDesktopOf(look) == k.currentDesktop; }, 5.0);
    // A menu of the window manager's a test's click opened is its own window: Escape closes it.
    bool shown = closed && XvfbSession::waitFor([&] { return shownOn(c, root) == k.shown; }, 0.2);
    if (closed && !shown) {
        if (const std::uint8_t escape = look.keycode(0xff1b)) {
            xcb_test_fake_input(c, XCB_KEY_PRESS, escape, XCB_CURRENT_TIME, root, 0, 0, 0);
            xcb_test_fake_input(c, XCB_KEY_RELEASE, escape, XCB_CURRENT_TIME, root, 0, 0, 0);
            xcb_flush(c);
        }
        shown = XvfbSession::waitFor([&] { return shownOn(c, root) == k.shown; }, 2.0);
    }
    if (closed && !shown) {
        // A window manager that hid its panel for a full-screen window which went with no other
        // window to take the focus over may keep the edge that brings the panel back shown
        // (icewm's): a window that comes, takes the focus and goes has it show the panel again.
        if (const auto client = session.openClient({"--geometry", "100x100+100+100"})) session.stop(client->pid);
        shown = XvfbSession::waitFor([&] { return left().empty() && shownOn(c, root) == k.shown; }, 2.0);
    }
    const bool locked = XvfbSession::waitFor([&] { return locksOn(c, root) == k.locks; }, 2.0);
    xcb_disconnect(c);
    if (!closed) return "windows of the test stayed open";
    if (!locked) return "a lock key stayed as the test left it";
    if (!area) return "the work area did not come back";
    if (!desktop) return "the desktop shown did not come back";
    if (!shown) return "windows shown on the root stayed or went";
    return {};
}

} // namespace

std::shared_ptr<XvfbSession> SharedSession::take(const XvfbSession::Options& options, std::string* whyNot) {
    auto& k = kept();
    if (k && (!(k->options == options) || !k->session->running())) k.reset();
    if (k) return k->session;
    auto fresh = std::make_unique<Kept>();
    std::unique_ptr<XvfbSession> session = XvfbSession::start(options, whyNot);
    if (!session) return nullptr;
    fresh->session = std::move(session);
    fresh->options = options;
    fresh->started = fresh->session->started();
    xcb_connection_t* c = fresh->session->connect();
    if (!c) {
        if (whyNot) *whyNot = "no connection to the new server";
        return nullptr;
    }
    DesktopReader look(c);
    fresh->windows = clientList(look);
    // The work area as the window manager publishes it once up (not every one does).
    XvfbSession::waitFor([&] { return !(fresh->workArea = workAreaOf(look)).empty(); }, 5.0);
    fresh->currentDesktop = currentDesktopOf(look);
    fresh->shown = shownOn(c, look.root());
    fresh->locks = locksOn(c, look.root());
    xcb_disconnect(c);
    k = std::move(fresh);
    return k->session;
}

void SharedSession::giveBack(const std::shared_ptr<XvfbSession>& session) {
    auto& k = kept();
    if (!k || !session || k->session != session) return;
    if (const std::string why = putBack(*k); !why.empty()) {
        std::cerr << "[desktop] not kept for the next test: " << why << "\n";
        k.reset();
    }
}

} // namespace platform::testing
