// The shelf port and the new-window watch over the real desktop: window notices found by the X11
// desktop's watcher turned into port events, and port writes landing, against openbox and our
// test client.

#include "DesktopScene.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "fenro/windows/NewWindowWatch.h"
#include "platform/sim/SimSessionNotices.h"

#include <gtest/gtest.h>

#include <xcb/xcb_icccm.h>

#include <cmath>
#include <cstring>

namespace platform::testing {
namespace {

using fenro::DesktopShelfPort;
using fenro::AppWindow;
using fenro::ShelfPortEvent;
using wendrix::Rect;

class ShelfPortOnX11 : public ::testing::Test {
protected:
    // The program's tests share one desktop (see X11Scene::startShared); openbox restarted by a
    // test is the same process, and the put-back finds the desktop as it came up.
    void SetUp() override {
        std::string why;
        scene = X11Scene::startShared(&why);
        if (!scene) GTEST_SKIP() << why;
        platform.emplace(fenro::WindowLayer{*scene->desktop, *scene->desktop, *scene->desktop, noOwnWindows, scene->clock});
        x = scene->session->connect();
        ASSERT_NE(x, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    }
    // The port and the test's connection go before the scene's, which closes as the desktop is
    // put back.
    void TearDown() override {
        port.reset();
        if (x) xcb_disconnect(x);
        x = nullptr;
        platform.reset();
        scene.reset();
    }
    xcb_atom_t atom(const char* name) {
        auto r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    // A client message about `window`, to the window itself or to the root (as window managers want).
    void message(xcb_window_t window, const char* type, std::array<std::uint32_t, 5> data, bool toRoot = true) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = atom(type);
        std::memcpy(e.data.data32, data.data(), sizeof(e.data.data32));
        xcb_send_event(x, 0, toRoot ? root : window,
                       toRoot ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(x);
    }
    // The last event of kind T so far for which `match` holds.
    template <class T>
    std::optional<T> latest(const std::function<bool(const T&)>& match) const {
        std::optional<T> found;
        for (const auto& e : events)
            if (const T* t = e.as<T>(); t && match(*t)) found = *t;
        return found;
    }
    // Runs the main queue until an event of kind T for which `match` holds has come.
    template <class T>
    std::optional<T> await(const std::function<bool(const T&)>& match = [](const T&) { return true; }) {
        std::optional<T> found;
        scene->until([&] {
            found = latest<T>(match);
            return found.has_value();
        });
        return found;
    }
    // One window opened, and the port made and watching with it listed: the window and its key.
    void watchOneWindow(std::optional<SceneWindow>& w, int& key) {
        w = scene->open({.frame = {100, 100, 400, 300}});
        ASSERT_TRUE(w);
        makePort();
        const auto listed = port->windowsInArea({0, 0, 1920, 1080});
        ASSERT_EQ(listed.size(), 1u);
        key = listed[0].key;
        port->observe(true);
    }
    void makePort() {
        port = std::make_unique<DesktopShelfPort>(*platform, DesktopShelfPort::Notices{*scene->desktop, session, scene->queue},
                                             [](fenro::ShelfPort::Pid) { return true; });
        port->onEvent = [this](const ShelfPortEvent& e) { events.push_back(e); };
        port->onLanded = [this](int key, Rect frame) { landed.emplace_back(key, frame); };
    }

    std::unique_ptr<X11Scene> scene;
    SimDesktop noOwnWindows;
    SimSessionNotices session;
    std::optional<fenro::WindowLayer> platform;
    std::unique_ptr<DesktopShelfPort> port;
    std::vector<ShelfPortEvent> events;
    std::vector<std::pair<int, Rect>> landed;
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
};

TEST_F(ShelfPortOnX11, WindowNoticesBecomePortEventsAndWritesLand) {
    std::optional<SceneWindow> w;
    int key = 0;
    ASSERT_NO_FATAL_FAILURE(watchOneWindow(w, key));

    // The application opens a second window: it is opened on the shelf with a key of its own.
    message(static_cast<xcb_window_t>(w->window.id & 0xffffffffu), "_FENRO_TEST_OPEN", {0, 0, 0, 0, 0}, false);
    const auto opened = await<ShelfPortEvent::Opened>();
    ASSERT_TRUE(opened) << "no opened event for the second window";
    EXPECT_NE(opened->window.key, key);

    // A move asked of the window manager by another program is seen with the new frame.
    const xcb_window_t id = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
    message(id, "_NET_MOVERESIZE_WINDOW", {1u | (1u << 8) | (1u << 9) | (2u << 12), 600, 300, 0, 0});
    const auto moved = await<ShelfPortEvent::Moved>([&](const auto& m) { return m.key == key && m.frame.x > 500; });
    ASSERT_TRUE(moved) << "no moved event";
    // The window manager may settle the frame again (its decorations drawn after the move): the
    // last frame reported comes to agree with the port's own.
    std::optional<Rect> lastReported;
    EXPECT_TRUE(scene->until([&] {
        if (const auto last = latest<ShelfPortEvent::Moved>([&](const auto& m) { return m.key == key; })) lastReported = last->frame;
        return lastReported && port->frameOf(key) == lastReported;
    })) << "the port's frame " << ::testing::PrintToString(port->frameOf(key)) << " against the last reported "
        << ::testing::PrintToString(lastReported);

    // A write of the port lands and is reported with the frame read back.
    port->setPosition(key, {200, 150});
    ASSERT_TRUE(port->waitForWrites());
    ASSERT_TRUE(scene->until([&] { return !landed.empty(); }));
    EXPECT_EQ(landed.back().first, key);
    EXPECT_NEAR(landed.back().second.x, 200, 1);
    EXPECT_NEAR(landed.back().second.y, 150, 1);

    // Iconified and restored, where the window manager minimizes windows at all.
    const auto noMinimizing = scene->noMinimizing();
    if (!noMinimizing) {
        message(id, "WM_CHANGE_STATE", {XCB_ICCCM_WM_STATE_ICONIC, 0, 0, 0, 0});
        EXPECT_TRUE(await<ShelfPortEvent::Hid>([&](const auto& h) { return h.key == key; })) << "no hid event";
        message(id, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0, 0, 0});
        EXPECT_TRUE(await<ShelfPortEvent::Shown>([&](const auto& s) { return s.key == key; })) << "no shown event";
    }

    // The application ends: each of its keyed windows is closed.
    scene->quit(*w);
    EXPECT_TRUE(await<ShelfPortEvent::Closed>([&](const auto& c) { return c.key == key; })) << "no closed event";
    EXPECT_TRUE(await<ShelfPortEvent::Closed>([&](const auto& c) { return c.key == opened->window.key; }));
    EXPECT_EQ(port->frameOf(key), std::nullopt);
    if (noMinimizing) GTEST_SKIP() << "hiding and showing not checked: " << *noMinimizing;
}

// The window manager writes what it supports again (as xfwm4 does once it has started): its
// notice tells of nothing new, and the shelf's windows are not held. Openbox restarted in its
// place, under its name and its window's number, lets go of the window: the window is held, and
// the port goes on once openbox manages it again.
TEST_F(ShelfPortOnX11, AWindowManagersWordOfNothingNewHoldsNothingAndARestartHoldsTheWindows) {
    std::optional<SceneWindow> w;
    int key = 0;
    ASSERT_NO_FATAL_FAILURE(watchOneWindow(w, key));
    int notices = 0;
    const auto told = scene->desktop->onWindowManagerChanged([&] { ++notices; });

    const xcb_atom_t supported = atom("_NET_SUPPORTED");
    auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    ASSERT_NE(r, nullptr);
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(xcb_get_property_value_length(r) / 4), xcb_get_property_value(r));
    std::free(r);
    xcb_flush(x);
    ASSERT_TRUE(scene->until([&] { return notices > 0; })) << "the window manager's notice never came";
    for (const auto& e : events) EXPECT_FALSE(e.as<ShelfPortEvent::ManagerChanging>()) << "the windows were held";
    EXPECT_FALSE(port->managerChanging());

    if (scene->session->windowManager() != "openbox") GTEST_SKIP() << "restarts openbox, not " << scene->session->windowManager();
    scene->session->spawn({"openbox", "--restart"});
    EXPECT_TRUE(await<ShelfPortEvent::ManagerChanging>()) << "the restart held nothing";
    const auto settled = await<ShelfPortEvent::ManagerSettled>();
    ASSERT_TRUE(settled) << "the port did not go on";
    EXPECT_EQ(*settled, (ShelfPortEvent::ManagerSettled{true, "Openbox"}));
    for (const auto& e : events) EXPECT_FALSE(e.as<ShelfPortEvent::Closed>()) << "the window closed on the way";
    EXPECT_EQ(port->keyOf({w->window, w->pid}), std::optional<int>(key));
}

TEST_F(ShelfPortOnX11, ANewlyStartedProgramsFirstWindowReachesTheWatch) {
    fenro::NewWindowWatch watch(*scene->desktop, scene->queue);
    std::vector<AppWindow> reported;
    watch.onWindow = [&](const AppWindow& window) { reported.push_back(window); };
    const auto launched = scene->desktop->onLaunched([&](const RunningApp& app) { watch.watch(app.pid, 5); });
    const auto w = scene->open({.frame = {100, 100, 400, 300}});
    ASSERT_TRUE(w);
    ASSERT_TRUE(scene->until([&] { return !reported.empty(); })) << "the first window was not reported";
    EXPECT_EQ(reported[0].ref, w->window);
    EXPECT_EQ(reported[0].pid, w->pid);
}

} // namespace
} // namespace platform::testing
