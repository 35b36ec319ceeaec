#pragma once

// The root's background in one colour, as a wallpaper setter leaves it: the root's tile and the
// properties a compositing manager draws the desktop from (where it draws none of its own, the
// root shows black or grey under it), so what shows through an overlay's corners is known.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace fenro::testing {

// The desktop's own colour, set as its wallpaper (which a compositing manager draws too): far from
// black, which a translucent window shows over where nothing composes it.
constexpr std::uint32_t wallpaper = 0x5d8a3c;

// How far apart two readings of one place may be and still show the same thing (per channel).
constexpr int sameWithin = 6;

// The largest difference of two colours' channels.
inline int apart(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (const int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

inline std::string hex(std::uint32_t v) {
    std::ostringstream out;
    out << "#" << std::hex << (v & 0xffffff);
    return out.str();
}

inline void paintWallpaper(xcb_connection_t* c, xcb_window_t root, std::uint32_t rgb) {
    const xcb_pixmap_t tile = xcb_generate_id(c);
    xcb_create_pixmap(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root_depth, tile, root, 1, 1);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, tile, XCB_GC_FOREGROUND, &rgb);
    const xcb_rectangle_t all{0, 0, 1, 1};
    xcb_poly_fill_rectangle(c, tile, gc, 1, &all);
    xcb_free_gc(c, gc);
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &tile);
    for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"}) {
        auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        if (!reply) continue;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, reply->atom, XCB_ATOM_PIXMAP, 32, 1, &tile);
        std::free(reply);
    }
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    xcb_flush(c);
}

} // namespace fenro::testing
