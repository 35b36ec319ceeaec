// The window notices the desktop's watcher finds, on a bare server where the test plays the
// window manager: it lists the clients and marks them managed.

#include "ReusedId.h"
#include "X11Connection.h"
#include "X11WindowNotices.h"
#include "X11WindowWatches.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace platform::testing {
namespace {

using Posted = std::tuple<Pid, WindowNotice, xcb_window_t>;

// A client window is closed and a new one comes with its id (the server gives a closed client's
// ids to the next client) before the watcher reads the client list again, which names the id as
// before: the first window's end and the second one's creation are told, each with its process.
TEST(X11WindowNotices, AWindowClosedAndANewOneWithItsIdBetweenTwoReadsOfTheListAreBothTold) {
    std::string why;
    const auto session = bareServer(&why);
    if (!session) GTEST_SKIP() << why;
    const auto x = x11::X11Connection::open(session->display());
    ASSERT_TRUE(x);
    ReusedId client(*session);
    ASSERT_TRUE(client.connected());
    xcb_connection_t* manager = session->connect();
    ASSERT_NE(manager, nullptr);
    const x11::Atoms& a = x->atoms();
    // The window manager's part: the client's process, its state Normal, the list naming it.
    auto manage = [&](std::uint32_t pid) {
        const std::uint32_t normal[] = {1, 0};
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, client.id(), a._NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, client.id(), a.WM_STATE, a.WM_STATE, 32, 2, normal);
        const xcb_window_t listed = client.id();
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, x->root(), a._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 32, 1, &listed);
        roundTrip(manager);
    };

    std::vector<Posted> posted;
    x11::X11WindowNotices notices([&](Pid pid, WindowNotice notice, xcb_window_t w) { posted.emplace_back(pid, notice, w); },
                                  [] { return false; });
    client.create({10, 10, 200, 100});
    manage(111);
    notices.begin(*x);
    roundTrip(x->c());

    client.destroy();
    client.create({20, 30, 300, 150});
    manage(222);
    roundTrip(x->c());
    while (xcb_generic_event_t* e = xcb_poll_for_event(x->c())) {
        notices.take(*x, e);
        std::free(e);
    }
    notices.clientsChanged(*x, {client.id()});
    EXPECT_EQ(posted, (std::vector<Posted>{{111, WindowNotice::destroyed, client.id()}, {222, WindowNotice::created, client.id()}}));
    xcb_disconnect(manager);
}

// A moved client is read and told only while someone listens for moves and sizes: nobody does
// in most runs, and a frame is configured at every move of every window.
TEST(X11WindowNotices, AMovedClientIsReadAndToldOnlyWhileSomeoneListensForMoves) {
    std::string why;
    const auto session = bareServer(&why);
    if (!session) GTEST_SKIP() << why;
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "listening" : "not listening");
        const auto x = x11::X11Connection::open(session->display());
        ASSERT_TRUE(x);
        ReusedId client(*session);
        ASSERT_TRUE(client.connected());
        xcb_connection_t* manager = session->connect();
        ASSERT_NE(manager, nullptr);
        const x11::Atoms& a = x->atoms();
        std::vector<Posted> posted;
        x11::X11WindowNotices notices([&](Pid pid, WindowNotice notice, xcb_window_t w) { posted.emplace_back(pid, notice, w); },
                                      [&] { return listening; });
        client.create({10, 10, 200, 100});
        const std::uint32_t pid = 333, normal[] = {1, 0};
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, client.id(), a._NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, client.id(), a.WM_STATE, a.WM_STATE, 32, 2, normal);
        const xcb_window_t listed = client.id();
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, x->root(), a._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 32, 1, &listed);
        roundTrip(manager);
        notices.begin(*x);
        roundTrip(x->c());

        const auto trips = x->roundTrips();
        client.moveTo({40, 50});
        roundTrip(x->c());
        while (xcb_generic_event_t* e = xcb_poll_for_event(x->c())) {
            notices.take(*x, e);
            std::free(e);
        }
        if (listening) {
            EXPECT_EQ(posted, (std::vector<Posted>{{333, WindowNotice::moved, client.id()}}));
        } else {
            EXPECT_EQ(posted, std::vector<Posted>{});
            EXPECT_EQ(x->roundTrips(), trips) << "nothing read of the moved client";
        }
        client.destroy();
        xcb_disconnect(manager);
    }
}

// A tile moves several windows at once: the moves taken in together are read together, in one
// wait for the server, and each is told.
TEST(X11WindowNotices, ClientsMovedTogetherAreReadTogether) {
    std::string why;
    const auto session = bareServer(&why);
    if (!session) GTEST_SKIP() << why;
    const auto x = x11::X11Connection::open(session->display());
    ASSERT_TRUE(x);
    xcb_connection_t* manager = session->connect();
    ASSERT_NE(manager, nullptr);
    const x11::Atoms& a = x->atoms();
    std::vector<std::unique_ptr<ReusedId>> clients;
    std::vector<xcb_window_t> listed;
    for (std::uint32_t i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<ReusedId>(*session));
        ASSERT_TRUE(clients.back()->connected());
        clients.back()->create({10.0 + 50 * i, 10, 200, 100});
        const std::uint32_t pid = 400 + i, normal[] = {1, 0};
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, clients.back()->id(), a._NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, clients.back()->id(), a.WM_STATE, a.WM_STATE, 32, 2, normal);
        listed.push_back(clients.back()->id());
    }
    xcb_change_property(manager, XCB_PROP_MODE_REPLACE, x->root(), a._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 32,
                        static_cast<std::uint32_t>(listed.size()), listed.data());
    roundTrip(manager);
    std::vector<Posted> posted;
    x11::X11WindowNotices notices([&](Pid pid, WindowNotice notice, xcb_window_t w) { posted.emplace_back(pid, notice, w); },
                                  [] { return true; });
    notices.begin(*x);
    roundTrip(x->c());

    for (std::size_t i = 0; i < clients.size(); ++i) clients[i]->moveTo({300.0 + 10 * double(i), 400});
    roundTrip(x->c());
    const auto trips = x->roundTrips();
    notices.holdMoves();
    while (xcb_generic_event_t* e = xcb_poll_for_event(x->c())) {
        notices.take(*x, e);
        std::free(e);
    }
    EXPECT_EQ(posted, std::vector<Posted>{}) << "told before they were read";
    EXPECT_TRUE(notices.tellMoves(*x));
    std::vector<Posted> moved;
    for (std::uint32_t i = 0; i < 4; ++i) moved.emplace_back(400 + i, WindowNotice::moved, listed[i]);
    EXPECT_EQ(posted, moved);
    EXPECT_EQ(x->roundTrips() - trips, 1u) << "the moved clients were read one at a time";
    EXPECT_FALSE(notices.tellMoves(*x)) << "nothing moved since";
    xcb_disconnect(manager);
}

// The watcher reads geometry while an observer has a move or a size registered, and stops once
// the last such observer is gone; ends and focus changes alone never ask for it.
TEST(X11WindowWatches, GeometryIsWantedWhileAMoveOrASizeIsRegistered) {
    const auto watches = std::make_shared<x11::X11WindowWatches>();
    const WindowRef window{42};
    EXPECT_FALSE(watches->wantsGeometry());
    const auto ends = watches->make(1, {});
    ASSERT_TRUE(ends->watchWindow(window, WindowNotice::destroyed));
    ASSERT_TRUE(ends->watchApplication(WindowNotice::focusChanged));
    EXPECT_FALSE(watches->wantsGeometry()) << "ends and focus alone";
    auto moves = watches->make(2, {});
    ASSERT_TRUE(moves->watchWindow(window, WindowNotice::moved));
    ASSERT_TRUE(moves->watchWindow(window, WindowNotice::moved)); // the same registration again
    EXPECT_TRUE(watches->wantsGeometry());
    auto sizes = watches->make(2, {});
    ASSERT_TRUE(sizes->watchWindow(window, WindowNotice::resized));
    moves.reset();
    EXPECT_TRUE(watches->wantsGeometry()) << "the sizes are still watched";
    sizes.reset();
    EXPECT_FALSE(watches->wantsGeometry()) << "every move and size dropped with its observer";
}

} // namespace
} // namespace platform::testing
