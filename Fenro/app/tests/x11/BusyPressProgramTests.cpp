// Presses heard where and when they happened: the built program, busy arranging windows, still
// takes a title-bar drag from the point it was pressed at, and a click on its tray icon.

#include "ProgramDesktop.h"
#include "BuiltPaths.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace fenro::program {
namespace {

class BusyPress : public ProgramDesktop, public ::testing::WithParamInterface<std::string> {
protected:
    BusyPress() { serverOptions.windowManagerName = GetParam(); }

    // Opens an xterm at (x, y) and waits until it is managed; the new client.
    std::optional<xcb_window_t> openXterm(int px, int py) {
        const auto before = clients("XTerm");
        session->spawn({"xterm", "-geometry", "60x12+" + std::to_string(px) + "+" + std::to_string(py)});
        std::optional<xcb_window_t> opened;
        XvfbSession::waitFor([&] {
            for (auto w : clients("XTerm"))
                if (std::find(before.begin(), before.end(), w) == before.end() && frame(w)) opened = w;
            return opened.has_value();
        }, 20.0);
        return opened;
    }

    // Asks the window manager to keep `w` above the others, as an application asks it; whether it
    // does.
    bool keptAbove(xcb_window_t w) {
        const xcb_atom_t state = atom("_NET_WM_STATE"), above = atom("_NET_WM_STATE_ABOVE");
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = state;
        m.data.data32[0] = 1; // add
        m.data.data32[1] = above;
        m.data.data32[3] = 1; // asked by an application
        xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(x);
        return XvfbSession::waitFor([&] {
            const auto states = cardinals(w, state, XCB_ATOM_ATOM);
            return std::find(states.begin(), states.end(), above) != states.end();
        }, 10.0);
    }

    // Eight windows of one test client, the first at the top left; the client.
    void openEightWindows(std::optional<XvfbSession::Client>& tiled) {
        tiled = session->openClient({"--geometry", "300x200+40+80", "--title", "tiled"});
        ASSERT_TRUE(tiled) << "the test client";
        const xcb_atom_t openAnother = atom("_FENRO_TEST_OPEN");
        for (int i = 1; i < 8; ++i) {
            xcb_client_message_event_t m{};
            m.response_type = XCB_CLIENT_MESSAGE;
            m.format = 32;
            m.window = tiled->window;
            m.type = openAnother;
            xcb_send_event(x, 0, tiled->window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
            xcb_flush(x);
            ASSERT_TRUE(XvfbSession::waitFor([&] { return clients("FenroTestClient").size() == std::size_t(i + 1); }, 20.0))
                << "test client window " << i + 1;
        }
    }

    // Whether the program's panel shows within a while, as the server tells the windows shown
    // from when `shown` began to listen: mapped by the program on the root, or taken into the
    // window manager's frame (a panel the tile closes again at once is shown for too short a time
    // to be seen by looking).
    bool panelShows(xcb_connection_t* shown) {
        bool panel = false;
        auto isPanel = [&](xcb_window_t w) {
            if (wmClass(w).find("fenro") == std::string::npos) return false;
            auto* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr);
            const bool wide = g && g->width == 320;
            std::free(g);
            return wide;
        };
        return XvfbSession::waitFor([&] {
            while (xcb_generic_event_t* e = xcb_poll_for_event(shown)) {
                const std::uint8_t type = e->response_type & 0x7f;
                if (type == XCB_MAP_NOTIFY && isPanel(reinterpret_cast<xcb_map_notify_event_t*>(e)->window)) panel = true;
                if (type == XCB_REPARENT_NOTIFY && isPanel(reinterpret_cast<xcb_reparent_notify_event_t*>(e)->window)) panel = true;
                std::free(e);
            }
            for (auto w : clients("fenro"))
                if (viewable(w) && inner(w) && inner(w)->width == 320) panel = true;
            return panel;
        }, 15.0);
    }
};

// While `fenroctl tile` arranges eight windows, an xterm dragged by its title bar to the left
// edge fills the left half, and a click on the tray icon then opens the panel; the test waits for
// the program between none of them. The tile is of the front application's windows (eight of one
// test client), so it leaves the xterm, another application, alone; the xterm is kept above the
// others, so the windows the tile spreads over the screen never cover its title bar.
TEST_P(BusyPress, ATitleBarDragAndATrayClickWhileTilingAreHeardWhereTheyHappened) {
    onboarded();
    writeSettings(R"({"drag": {"on": true}})");
    const auto dragged = openXterm(700, 350);
    ASSERT_TRUE(dragged) << "the xterm";
    ASSERT_TRUE(keptAbove(*dragged)) << "the window manager did not keep the xterm above";
    std::optional<XvfbSession::Client> tiled;
    openEightWindows(tiled);
    if (HasFatalFailure()) return;
    // The test client in front: its windows are the front application's, the ones the tile takes.
    ASSERT_TRUE(session->bringToFront(tiled->window));
    auto fenro = start("first");
    ASSERT_TRUE(keysHeld(*fenro)) << fenro->log();
    ASSERT_TRUE(fenro::testing::started(*fenro)) << "the program does not answer on the bus\n" << fenro->log();

    const auto before = frame(*dragged);
    const auto body = inner(*dragged);
    ASSERT_TRUE(before && body);
    ASSERT_GT(body->y, before->y) << "a title bar to drag";
    const Box u = usable();
    const int grabX = before->x + before->width / 2, grabY = before->y + (body->y - before->y) / 2;

    // The tile is under way once the program has its request; the hand follows at once.
    session->spawn({fenro::testing::built::control(), "tile", "appGrid"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation TileWindows"); }, 30.0)) << fenro->log();
    drag(grabX, grabY, u.x, u.y + u.height / 2);
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);
    const auto at = inner(*icon);
    ASSERT_TRUE(at);
    // The windows shown from now on, as the server tells them: a panel the tile closes again at
    // once (it may take the keyboard from it) is shown for too short a time to be seen by looking.
    xcb_connection_t* shown = session->connect();
    ASSERT_NE(shown, nullptr);
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(shown, xcb_change_window_attributes_checked(shown, root, XCB_CW_EVENT_MASK, &substructure)));
    // A hand clicks once the window manager has let go of the pointer it held for the drag (a
    // loaded one hears the release late): a press before that is the window manager's own.
    ASSERT_TRUE(XvfbSession::waitFor([&] { return input->pointerFree(); }, 10.0)) << "the window manager still holds the pointer";
    click(at->x + 4, at->y + 4);

    // The panel shows: mapped by the program on the root, or taken into the window manager's frame.
    EXPECT_TRUE(panelShows(shown)) << "the click on the icon opened no panel\n" << fenro->log();
    xcb_disconnect(shown);
    // The drop was the program's, into the left half, and the xterm ends there: the frame the
    // server gives it, not the one the drop's line read back (a busy window manager may answer
    // the drop's write only as its own move ends, at the size the window had in it; the program
    // places the window again once the window manager lets go).
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("drop left leftHalf: "); }, 20.0)) << fenro->log();
    EXPECT_FALSE(fenro->logHas("drag not taken")) << fenro->log();
    Box f;
    EXPECT_TRUE(inLeftHalfWithinACell(*dragged, u, f)) << f.text() << " in " << u.text() << "\n" << fenro->log();
}

INSTANTIATE_TEST_SUITE_P(Pointer, BusyPress, ::testing::Values("openbox", "fluxbox"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace fenro::program
