#pragma once

// An xterm started in front on a private desktop, found as the active window, with the window
// manager's frame around it: what the key-to-move benchmarks move.

#include "XvfbSession.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace fenro::bench {

struct XtermInFront {
    xcb_window_t window = 0;
    xcb_window_t frame = 0; // its ancestor that is a child of the root

    // Starts the xterm and waits until it is the active window; nothing when it did not come.
    static std::optional<XtermInFront> open(platform::testing::XvfbSession& session, xcb_connection_t* c) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const char* name = "_NET_ACTIVE_WINDOW";
        auto* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t activeAtom = a ? a->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(a);
        session.spawnInFront({"xterm", "-geometry", "80x24+300+200"});
        XtermInFront found;
        const bool up = platform::testing::XvfbSession::waitFor([&] {
            auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, root, activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            xcb_window_t active = 0;
            if (r && xcb_get_property_value_length(r) == 4) active = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
            std::free(r);
            if (active && wmClassOf(c, active).find("XTerm") != std::string::npos) found.window = active;
            return found.window != 0;
        }, 20.0);
        if (!up) return std::nullopt;
        found.frame = found.window;
        for (;;) {
            auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, found.frame), nullptr);
            if (!tree) break;
            const bool top = tree->parent == tree->root;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (top) break;
            found.frame = parent;
        }
        return found;
    }

    static std::string wmClassOf(xcb_connection_t* c, xcb_window_t w) {
        auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        std::string s;
        if (r) s.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return s;
    }
};

} // namespace fenro::bench
