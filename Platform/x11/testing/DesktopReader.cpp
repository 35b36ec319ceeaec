/*
 * Answers questions about the desktop by asking the X server afresh at each call; only atoms are
 * remembered between calls. Most answers are built from a few basic reads: properties as numbers
 * or bytes, window classes, and the window tree. Windows are found through the window manager's
 * client list or by walking the tree, and their frames, focus and stacking are then worked out
 * from parents and root coordinates. A window may vanish between two requests, so a missing reply
 * is read as an empty or negative answer. Replies are allocated by xcb and freed here after use.
 */
#include "DesktopReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace platform::testing {

std::string Frame::text() const {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
}

// Takes the root of the first screen; positions, client lists and tree walks all relate to it.
DesktopReader::DesktopReader(xcb_connection_t* c) : x_(c), root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root) {}

xcb_atom_t DesktopReader::atom(const char* name) {
    if (auto it = atoms_.find(name); it != atoms_.end()) return it->second;
    auto reply = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    // A failed request is not remembered, so the next call asks again.
    if (a != XCB_ATOM_NONE) atoms_[name] = a;
    return a;
}

std::vector<std::uint32_t> DesktopReader::cardinals(xcb_window_t w, xcb_atom_t p, xcb_atom_t type) {
    std::vector<std::uint32_t> out;
    auto reply = xcb_get_property_reply(x_, xcb_get_property(x_, 0, w, p, type, 0, 1 << 16), nullptr);
    // The data may be read as 32-bit values only when the property was stored in that format;
    // another format, or a property of another type, gives an empty list.
    if (reply && reply->format == 32) {
        auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, hence the division: 16 bytes are 4 values.
        out.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

std::string DesktopReader::property(xcb_window_t w, xcb_atom_t p, xcb_atom_t type) {
    // The limit counts 32-bit units, so up to 4096 bytes are read.
    auto reply = xcb_get_property_reply(x_, xcb_get_property(x_, 0, w, p, type, 0, 1024), nullptr);
    std::string out;
    if (reply) out.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return out;
}

std::string DesktopReader::wmClass(xcb_window_t w) { return property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING); }

std::string DesktopReader::name(xcb_window_t w) {
    const std::string utf8 = property(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    return utf8.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : utf8;
}

bool DesktopReader::viewable(xcb_window_t w) {
    auto attributes = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, w), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return shown;
}

// The WM_CLASS of each of `windows`, asked for all at once: one wait for the server's answers
// rather than one for each window (the tests make these looks every few milliseconds).
std::vector<std::string> DesktopReader::wmClasses(const std::vector<xcb_window_t>& windows) {
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(windows.size());
    // All requests go out before the first reply is awaited, and the cookies keep the order of the
    // windows.
    for (const xcb_window_t w : windows) asked.push_back(xcb_get_property(x_, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024));
    std::vector<std::string> out;
    out.reserve(windows.size());
    for (const auto cookie : asked) {
        auto reply = xcb_get_property_reply(x_, cookie, nullptr);
        // A window that has gone still adds an empty string, so that entry i belongs to
        // windows[i]; overlays and clients index both lists together.
        out.emplace_back(reply ? std::string(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply))
                               : std::string());
        std::free(reply);
    }
    return out;
}

bool DesktopReader::composited() {
    auto* r = xcb_get_selection_owner_reply(x_, xcb_get_selection_owner(x_, atom("_NET_WM_CM_S0")), nullptr);
    const bool owned = r && r->owner != XCB_NONE;
    std::free(r);
    return owned;
}

// Filters in two rounds, each sending its requests together: first the attributes of all the
// root's children, then the classes of those that are shown and override-redirect. The server
// lists children bottom to top, and both rounds keep that order.
std::vector<xcb_window_t> DesktopReader::overlays(const std::string& prefix) {
    std::vector<xcb_window_t> out;
    auto* tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr);
    if (!tree) return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) asked.push_back(xcb_get_window_attributes(x_, children[i]));
    std::vector<xcb_window_t> shown;
    for (int i = 0; i < count; ++i) {
        auto* attributes = xcb_get_window_attributes_reply(x_, asked[static_cast<std::size_t>(i)], nullptr);
        if (attributes && attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE) shown.push_back(children[i]);
        std::free(attributes);
    }
    // The children array lies inside this reply, so it can be freed only after the last use of
    // children; shown holds copies.
    std::free(tree);
    // WM_CLASS begins with the instance name, so the prefix is compared with that part.
    const auto classes = wmClasses(shown);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (classes[i].rfind(prefix, 0) == 0) out.push_back(shown[i]);
    return out;
}

std::vector<xcb_window_t> DesktopReader::clients(const std::string& cls) {
    std::vector<xcb_window_t> out;
    const auto listed = cardinals(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    // The search text includes the terminating zero, so a class must end where cls ends: "tray"
    // does not match "trayer". The instance name ends in a zero too and can match as well.
    const auto classes = wmClasses(listed);
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (classes[i].find(cls + '\0') != std::string::npos) out.push_back(listed[i]);
    return out;
}

std::optional<xcb_window_t> DesktopReader::client(const std::string& cls) {
    const auto all = clients(cls);
    if (all.empty()) return std::nullopt;
    return all.front();
}

// Tests the window itself before its children, and stops at the first match. Each window visited
// costs separate round trips to the server, which makes a search from the root slow on a full
// desktop.
std::optional<xcb_window_t> DesktopReader::windowOfClass(xcb_window_t w, const std::string& cls) {
    if (wmClass(w).find(cls + '\0') != std::string::npos) return w;
    auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    std::optional<xcb_window_t> found;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) found = windowOfClass(children[i], cls);
    std::free(tree);
    return found;
}

std::optional<Frame> DesktopReader::inner(xcb_window_t w) {
    auto geometry = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr);
    // A window's own geometry is relative to its parent, which may be a decoration frame, so its
    // corner (0, 0) is translated to root coordinates instead.
    auto at = xcb_translate_coordinates_reply(x_, xcb_translate_coordinates(x_, w, root_, 0, 0), nullptr);
    std::optional<Frame> out;
    if (geometry && at) out = Frame{at->dst_x, at->dst_y, geometry->width, geometry->height};
    std::free(geometry);
    std::free(at);
    return out;
}

// Grows the inner rectangle by the extents the window manager publishes. A window at 105,130 of
// 400x300 with extents 5, 5, 30, 5 gives 100,100 and 410x335. Without extents the direct parent is
// taken as the frame, unless that is the root, in which case the window has no frame around it.
std::optional<Frame> DesktopReader::frame(xcb_window_t w) {
    const auto window = inner(w);
    if (!window) return std::nullopt;
    auto extents = cardinals(w, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.empty()) {
        auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
        const xcb_window_t parent = tree ? tree->parent : root_;
        std::free(tree);
        if (parent != root_ && parent != XCB_WINDOW_NONE) return inner(parent);
        return window;
    }
    extents.resize(4, 0); // left, right, top, bottom
    return Frame{window->x - static_cast<int>(extents[0]), window->y - static_cast<int>(extents[2]),
                 window->width + static_cast<int>(extents[0] + extents[1]), window->height + static_cast<int>(extents[2] + extents[3])};
}

std::optional<xcb_window_t> DesktopReader::active() {
    const auto list = cardinals(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // A window manager may publish 0 to say that no window is active.
    if (list.empty() || list.front() == 0) return std::nullopt;
    return list.front();
}

std::optional<xcb_window_t> DesktopReader::focused() {
    auto reply = xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr);
    std::optional<xcb_window_t> out;
    // None and pointer-root are special focus values, not windows that could be queried.
    if (reply && reply->focus != XCB_NONE && reply->focus != XCB_INPUT_FOCUS_POINTER_ROOT) out = reply->focus;
    std::free(reply);
    return out;
}

// Climbs from the focused window towards the root, since the focus often lies on a child of the
// window asked about. At most 8 windows are compared, which bounds the number of round trips.
bool DesktopReader::hasFocus(xcb_window_t w) {
    auto at = focused();
    for (int depth = 0; at && depth < 8; ++depth) {
        if (*at == w) return true;
        auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, *at), nullptr);
        if (!tree) return false;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root_ || parent == XCB_WINDOW_NONE) return false;
        at = parent;
    }
    return false;
}

// Climbs to the ancestor directly below the root, normally the window manager's frame, or the
// window itself when it is not reparented. It stops after 8 steps, and returns the last window
// reached if a query fails.
xcb_window_t DesktopReader::topLevel(xcb_window_t w) {
    for (int depth = 0; depth < 8; ++depth) {
        auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
        if (!tree) return w;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root_ || parent == XCB_WINDOW_NONE) return w;
        w = parent;
    }
    return w;
}

// Only the root's children have a stacking order that compares frames with each other, so each
// client is first paired with its top-level window and then emitted when that window comes up in
// the tree.
std::vector<xcb_window_t> DesktopReader::stacked(const std::string& cls) {
    std::vector<std::pair<xcb_window_t, xcb_window_t>> framed; // top-level window, client
    for (const auto w : clients(cls)) framed.emplace_back(topLevel(w), w);
    std::vector<xcb_window_t> out;
    if (auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            for (const auto& [top, w] : framed)
                if (top == children[i]) out.push_back(w);
        std::free(tree);
    }
    return out;
}

// Starts from the whole root, cuts off the tray, then intersects with the work area. On 1920x1080,
// a tray ending at y 24 leaves 0,24 1920x1056; a work area of 0,0 1920x1050 then leaves 0,24
// 1920x1026.
Frame DesktopReader::usable() {
    Frame u{0, 0, 0, 0};
    if (auto geometry = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, root_), nullptr)) {
        u = Frame{0, 0, geometry->width, geometry->height};
        std::free(geometry);
    }
    auto panel = client("trayer");
    if (!panel) panel = windowOfClass(root_, "trayer");
    // Only a tray near the top edge is cut off; one placed lower leaves the area as it is.
    if (panel)
        if (const auto tray = frame(*panel); tray && tray->y < 100) u = Frame{u.x, tray->bottom(), u.width, u.height - tray->bottom()};
    const auto current = cardinals(root_, atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    const auto areas = cardinals(root_, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    // The work area property holds four values for each desktop, so desktop 2 starts at index 8.
    // Without a current desktop the first is used, and a list too short for the index is ignored.
    const std::size_t at = 4 * (current.empty() ? 0 : current[0]);
    if (areas.size() >= at + 4) {
        const int left = std::max(u.x, static_cast<int>(areas[at])), top = std::max(u.y, static_cast<int>(areas[at + 1]));
        const int right = std::min(u.right(), static_cast<int>(areas[at] + areas[at + 2]));
        const int bottom = std::min(u.bottom(), static_cast<int>(areas[at + 1] + areas[at + 3]));
        u = Frame{left, top, right - left, bottom - top};
    }
    return u;
}

std::pair<int, int> DesktopReader::steps(xcb_window_t w) {
    const auto hints = cardinals(w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    // Flags, then x, y, width, height, min, max and the increments at 9 and 10 (PResizeInc, 1 << 6).
    if (hints.size() > 10 && (hints[0] & (1u << 6)))
        return {std::max(1, static_cast<int>(hints[9])), std::max(1, static_cast<int>(hints[10]))};
    return {1, 1};
}

std::optional<xcb_window_t> DesktopReader::trayIcon(const std::string& program) {
    // Carries down whether an ancestor was trayer's window, because a class match counts only
    // inside the tray: the program's ordinary windows would match the same prefix. It is a
    // std::function so that it can call itself.
    std::function<std::optional<xcb_window_t>(xcb_window_t, bool)> find = [&](xcb_window_t w, bool inTray) -> std::optional<xcb_window_t> {
        const std::string cls = wmClass(w);
        if (inTray && cls.rfind(program, 0) == 0) return w;
        auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
        if (!tree) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        std::optional<xcb_window_t> found;
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = find(children[i], inTray || cls.find("trayer") != std::string::npos);
        std::free(tree);
        return found;
    };
    // Only trayer's own window is searched where the window manager lists it: a look through the
    // whole tree asks the server twice for every window on the desktop, and the tests look for
    // the icon every few milliseconds while they wait. A window manager that lists no docks (i3):
    // the whole tree.
    if (const auto tray = client("trayer")) return find(*tray, true);
    return find(root_, false);
}

// The reply is a table with one row for each key code, starting at min_keycode: with 7 symbols to
// a row, index 210 is row 30, which is key code 38 when the minimum is 8. Columns form the outer
// loop, so a plain symbol on a late key beats a shifted one on an early key. The result is 0 when
// no key gives the symbol.
std::uint8_t DesktopReader::keycode(std::uint32_t symbol) {
    const xcb_setup_t* setup = xcb_get_setup(x_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = xcb_get_keyboard_mapping_reply(x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, static_cast<std::uint8_t>(count)),
                                              nullptr);
    std::uint8_t found = 0;
    if (map) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
        // The first column wins (a key that gives the symbol unshifted).
        for (int column = 0; column < map->keysyms_per_keycode && !found; ++column)
            for (int k = 0; k < count && !found; ++k)
                if (symbols[k * map->keysyms_per_keycode + column] == symbol) found = static_cast<std::uint8_t>(setup->min_keycode + k);
    }
    std::free(map);
    return found;
}

bool DesktopReader::held(std::uint32_t symbol, std::uint16_t mods) {
    const xcb_keycode_t code = keycode(symbol);
    // The checked request waits for the server's answer. The server refuses a key combination that
    // another client has already grabbed, so the attempt itself is the test.
    xcb_generic_error_t* error =
        xcb_request_check(x_, xcb_grab_key_checked(x_, 1, root_, mods, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool refused = error != nullptr;
    std::free(error);
    // A grab that succeeded is given up at once, or this connection would keep the key from the
    // program under test. The flush sends the release now, since no reply is awaited that would
    // push it out.
    if (!refused) xcb_ungrab_key(x_, code, root_, mods);
    xcb_flush(x_);
    return refused;
}

} // namespace platform::testing
