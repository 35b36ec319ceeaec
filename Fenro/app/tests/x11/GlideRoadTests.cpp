// A shortcut with window motion turned on in the settings file: the window glides through frames
// between where it was and where it goes, and ends on the right frame. The file also keeps the
// green button's switch on, as a settings file brought from elsewhere may: where windows carry no
// zoom button it holds no glide back.

#include "RoadTest.h"

#include <chrono>
#include <cstdlib>
#include <set>

namespace fenro::roads {
namespace {

class GlideRoad : public RoadTest {
protected:
    // The root's child that holds `w` (the window manager's frame, or `w` itself).
    static xcb_window_t topLevel(xcb_connection_t* c, xcb_window_t w) {
        for (;;) {
            auto tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
            if (!tree) return w;
            const xcb_window_t parent = tree->parent, root = tree->root;
            std::free(tree);
            if (parent == root || parent == XCB_WINDOW_NONE) return w;
            w = parent;
        }
    }

    static void SetUpTestSuite() { openDesktop(R"({"layout": {"animate": true}, "triggers": {"greenButtonOn": true}})"); }
};

TEST_F(GlideRoad, AGlideEndsOnTheRightFrame) {
    const auto xterm = desk().openXterm("80x24+900+500");
    ASSERT_TRUE(xterm);
    const Frame start = *desk().frame(*xterm);
    const Frame u = desk().usable();
    const Frame left{u.x, u.y, u.width / 2, u.height};
    // The frames on the way, from the server's notices of the moves of the xterm's frame (the
    // root's child that holds it) on a connection of its own: each move the window manager made
    // is told, however late this process gets to look.
    xcb_connection_t* moves = desk().session().connect();
    ASSERT_TRUE(moves);
    const xcb_window_t top = topLevel(moves, *xterm);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(moves, top, XCB_CW_EVENT_MASK, &mask);
    auto roundTrip = [&] { std::free(xcb_get_input_focus_reply(moves, xcb_get_input_focus(moves), nullptr)); };
    roundTrip();
    auto geometry = xcb_get_geometry_reply(moves, xcb_get_geometry(moves, top), nullptr);
    ASSERT_TRUE(geometry);
    const int offset = start.x - geometry->x; // the frame's left edge from the top window's
    std::free(geometry);
    desk().press("ctrl+alt+super+Left");
    std::set<int> xs;
    std::optional<Frame> now;
    const bool arrived = RoadDesktop::waitFor([&] {
        now = desk().frame(*xterm);
        return now && RoadDesktop::fills(*now, left, desk().steps(*xterm));
    });
    EXPECT_TRUE(arrived) << "ended at " << text(now) << ", wanted " << text(left) << "\n" << log();
    roundTrip();
    while (xcb_generic_event_t* e = xcb_poll_for_event(moves)) {
        if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
            const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            if (c->window == top) xs.insert(c->x + offset);
        }
        std::free(e);
    }
    xcb_disconnect(moves);
    // Besides the start and the end, the window was seen on its way.
    xs.erase(start.x);
    xs.erase(now ? now->x : 0);
    EXPECT_FALSE(xs.empty()) << "no frame between " << text(start) << " and " << text(now) << ": it jumped\n" << log();
    // And it stays there once the glide is over.
    desktopAtRest();
    now = desk().frame(*xterm);
    EXPECT_TRUE(now && RoadDesktop::fills(*now, left, desk().steps(*xterm))) << text(now);
    desk().shot("glide");
}

} // namespace
} // namespace fenro::roads
