// A window is known by its number and its life in the built program: the X server gives a closed
// window's number to a later window, and that window starts with nothing of the closed one's.

#include "ProgramDesktop.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fenro::program {
namespace {

class WindowLife : public ProgramDesktop {
protected:
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }

    // The restore shortcut: Control+Alt+Super+Z.
    void restore() { chord({control, alt, super, 0x7a}); }
    // The only xterm on the desktop, once there is exactly one and the window manager shows it.
    std::optional<xcb_window_t> onlyXterm() {
        std::optional<xcb_window_t> w;
        XvfbSession::waitFor([&] {
            const auto all = clients("XTerm");
            if (all.size() == 1 && viewable(all[0])) w = all[0];
            return w.has_value();
        }, 20.0);
        return w;
    }
    // Closes the window's connection to the server, as a window that ends with its program: the
    // server frees the connection's numbers at once (a program told to end may hold them a while).
    void close(xcb_window_t window) {
        xcb_kill_client(x, window);
        xcb_flush(x);
    }
    // Connections of the test's own holding every free connection number below the one
    // `window` was made under (the numbers other programs freed meanwhile).
    std::vector<xcb_connection_t*> holdNumbersBelow(xcb_window_t window) {
        std::vector<xcb_connection_t*> held;
        for (int i = 0; i < 64; ++i) {
            xcb_connection_t* c = session->connect();
            if (!c) break;
            const xcb_setup_t* setup = xcb_get_setup(c);
            if (!setup || (window & ~setup->resource_id_mask) <= setup->resource_id_base) {
                xcb_disconnect(c);
                break;
            }
            held.push_back(c);
        }
        return held;
    }
    // Whether the window manager still lists `window` among its clients.
    bool listed(xcb_window_t window) {
        const auto all = cardinals(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
        return std::find(all.begin(), all.end(), window) != all.end();
    }
    // The closed xterm is gone once the window manager has let go of its number too: until then
    // a new window given that number is found in the old one's place in the client list, before
    // the window manager has even taken the new one in. (Some leave the number as the active
    // window until another window takes the focus: the new one does, once taken in.)
    bool gone(xcb_window_t window) {
        return XvfbSession::waitFor([&] { return clients("XTerm").empty() && !listed(window); }, 20.0);
    }
};

// An xterm a shortcut moved closes; xterms open and close until one gets its window number (the
// server hands it out again); restore on that one leaves it where it is, refused as a window with
// nothing to put back, where it used to send it to the closed xterm's first place.
TEST_F(WindowLife, RestoreOnAWindowGivenAClosedOnesNumberLeavesItWhereItIs) {
    auto fenro = start("life");
    ASSERT_TRUE(keysHeld(*fenro)) << "the shortcuts were not registered; the program said:\n" << fenro->log();
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    const auto first = onlyXterm();
    ASSERT_TRUE(first) << "no xterm";
    ASSERT_TRUE(session->bringToFront(*first));
    const auto before = frame(*first);
    ASSERT_TRUE(before);

    leftHalf();
    const Box u = usable();
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        const auto f = frame(*first);
        return f && f->x == u.x && f->x != before->x;
    }, 10.0)) << "the shortcut did not move the xterm\n" << fenro->log();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("leftHalf: "); }, 10.0)) << fenro->log();

    close(*first);
    ASSERT_TRUE(gone(*first)) << "the xterm did not close";
    // A new xterm of its own process at another place, until one is given the closed one's number.
    const Box elsewhere{520, 360, 0, 0};
    bool reused = false;
    std::string seen;
    for (int attempt = 0; attempt < 24 && !reused; ++attempt) {
        // The server hands a new connection the lowest free number: the lower free ones are
        // held by connections of the test's own while the xterm starts, so it is to have the
        // closed one's.
        const auto held = holdNumbersBelow(*first);
        session->spawn(
            {"xterm", "-geometry", "80x24+" + std::to_string(elsewhere.x) + "+" + std::to_string(elsewhere.y)});
        const auto next = onlyXterm();
        for (xcb_connection_t* c : held) xcb_disconnect(c);
        ASSERT_TRUE(next) << "no xterm at attempt " << attempt;
        seen += " " + std::to_string(*next);
        if (*next == *first) {
            reused = true;
            break;
        }
        close(*next);
        ASSERT_TRUE(gone(*next)) << "the xterm did not close";
    }
    ASSERT_TRUE(reused) << "no new xterm was given the closed xterm's window number " << *first << "; they had" << seen
                        << "\n" << fenro->log();
    ASSERT_TRUE(session->bringToFront(*first));
    const auto placed = frame(*first);
    ASSERT_TRUE(placed);
    ASSERT_NE(placed->x, before->x) << "the new xterm opened where the closed one was";

    const std::string refused = "refused: nothing to do for restore";
    restore();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas(refused); }, 10.0))
        << "restore on the new xterm was not refused\n" << fenro->log();
    EXPECT_FALSE(fenro->logHas("] restore: ")) << fenro->log();
    const auto after = frame(*first);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->x, placed->x) << "restore moved the new xterm\n" << fenro->log();
    EXPECT_EQ(after->y, placed->y) << "restore moved the new xterm\n" << fenro->log();
    EXPECT_EQ(after->width, placed->width);
    EXPECT_EQ(after->height, placed->height);
}

} // namespace
} // namespace fenro::program
