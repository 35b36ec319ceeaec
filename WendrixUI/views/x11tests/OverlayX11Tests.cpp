// The overlays and the on-screen watcher on a real X server: a private Xvfb with openbox, the Qt
// application on it.

#include "../../../Platform/qt/tests/QtOnXvfb.h"
#include "XvfbSession.h"

#include "platform/qt/QtMainQueue.h"
#include "platform/qt/X11DesktopSwitches.h"
#include "platform/qt/X11WindowHints.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/views/panels/NotchPanel.h"
#include "wendrix/views/windows/OnScreen.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace wendrix {
namespace {

struct OverlayX11Test : platform::testing::QtOnXvfbSuite {
    // gtest calls this once before the first test of the suite, so the tests share one Qt
    // application.
    static void SetUpTestSuite() { startQt({}, "OverlayX11Tests"); }
};

TEST_F(OverlayX11Test, AnAllDesktopsNotchPanelIsOnEveryDesktop) {
    NotchPanel all(new QWidget, 0, true);
    all.setGeometry(100, 0, 200, 30);
    all.show();
    ASSERT_NE(all.windowHandle(), nullptr);
    // 0xFFFFFFFF is the desktop number that EWMH gives to a window on all desktops. The window
    // manager works in its own process and time, so the test polls for it.
    EXPECT_TRUE(waitFor([&] { return platform::qt::X11WindowHints::desktopOf(*all.windowHandle()) == 0xFFFFFFFFu; }));

    NotchPanel one(new QWidget, 0, false);
    one.setGeometry(400, 0, 200, 30);
    one.show();
    // An empty optional would also differ from 0xFFFFFFFF, so the test first waits for a desktop
    // number to be there.
    waitFor([&] { return platform::qt::X11WindowHints::desktopOf(*one.windowHandle()).has_value(); });
    EXPECT_NE(platform::qt::X11WindowHints::desktopOf(*one.windowHandle()), 0xFFFFFFFFu);
}

TEST_F(OverlayX11Test, ADesktopSwitchIsNoticedAndNoCompositorRuns) {
    platform::qt::X11DesktopSwitches switches;
    int noticed = 0;
    auto subscription = switches.onDesktopSwitched([&] { ++noticed; });

    xcb_connection_t* c = session->connect();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_CURRENT_DESKTOP";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    ASSERT_NE(reply, nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    const std::uint32_t desktop = 0;
    auto switchDesktop = [&] {
        // The value written is 0 each time. The X server sends PropertyNotify for a replaced
        // property even when the value is the same, so the test needs no second desktop.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom, XCB_ATOM_CARDINAL, 32, 1, &desktop);
        // xcb queues requests; without the flush the change might not leave this process.
        xcb_flush(c);
    };
    switchDesktop();
    EXPECT_TRUE(waitFor([&] { return noticed > 0; }));

    subscription.cancel();
    const int before = noticed;
    switchDesktop();
    waitFor([] { return false; }, 300); // lets the notice arrive, were it to come
    EXPECT_EQ(noticed, before) << "no notice after the subscription ends";
    xcb_disconnect(c);

    EXPECT_FALSE(platform::qt::X11WindowHints::compositing()) << "Xvfb with openbox composes nothing";
}

TEST_F(OverlayX11Test, AWindowCoveredByAnotherIsNotOnScreen) {
    platform::qt::QtMainQueue queue;
    // The queue is a local handed over by pointer, so the services are reset at the end of the
    // test, before it is destroyed.
    KitServices::install({&queue, nullptr, {}, {}, {}});
    QWidget window;
    window.setGeometry(60, 60, 240, 140);
    auto* inside = new QWidget(&window);
    std::vector<bool> told;
    OnScreen::watch(inside, [&](bool seen) { told.push_back(seen); });
    window.show();
    ASSERT_TRUE(waitFor([&] { return told == std::vector<bool>{true}; })) << told.size();

    // An xterm over the whole top left of the screen.
    const pid_t xterm = session->spawn({"xterm", "-geometry", "200x70+0+0"});
    // The limit is longer here, as another program has to start and map its window first.
    EXPECT_TRUE(waitFor([&] { return told == std::vector<bool>{true, false}; }, 10000)) << told.size();
    session->stop(xterm);
    EXPECT_TRUE(waitFor([&] { return told == std::vector<bool>{true, false, true}; })) << told.size();
    KitServices::install({});
}

} // namespace
} // namespace wendrix
