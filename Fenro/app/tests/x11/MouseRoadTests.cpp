// Mouse-button commands, the title-bar double-click command and new-window placement, each
// turned on in the settings file the program starts from.

#include "RoadTest.h"

#include <cstring>

namespace fenro::roads {
namespace {

// Super with the back button (X button 8) puts the window under the pointer into the left half;
// a double-click on a title bar puts the window into the right half.
constexpr const char* mouseSettings = R"({"triggers": {"mouseOn": true,
    "mouse": [{"button": 3, "modifiers": 8, "command": "leftHalf"}],
    "titleBarOn": true, "titleBarCommand": "rightHalf"}})";

class MouseRoad : public RoadTest {
protected:
    // The desktop's double-click time is a second, long enough that the double-click's second
    // press can wait for a loaded window manager to be done with the first.
    static void SetUpTestSuite() {
        openDesktop([](RoadDesktop& desktop) {
            desktop.publishDoubleClickTime(1000);
            return std::string(mouseSettings);
        });
    }

    // The buttons the test client heard (its _FENRO_TEST_BUTTONS property).
    std::string heard(xcb_window_t w) {
        xcb_connection_t* c = desk().connection();
        const char* name = "_FENRO_TEST_BUTTONS";
        auto* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, a ? a->atom : 0, XCB_ATOM_STRING, 0, 1024), nullptr);
        std::string t = r ? std::string(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r)) : "";
        std::free(a);
        std::free(r);
        return t;
    }
};

TEST_F(MouseRoad, ABoundButtonWithSuperPlacesTheWindowAndTheWindowNeverHearsIt) {
    const auto client = desk().openClient({"--geometry", "400x300+600+300", "--report-buttons"});
    ASSERT_TRUE(client);
    ASSERT_TRUE(desk().bringToFront(client->window));
    settle();
    const auto f = desk().inner(client->window).value_or(Frame{});
    desk().moveTo(f.centreX(), f.centreY());
    desk().hold("super", true);
    desk().input().button(8, true);
    desk().input().button(8, false);
    desk().hold("super", false);
    const Frame u = desk().usable();
    landsIn(client->window, Frame{u.x, u.y, u.width / 2, u.height});
    EXPECT_EQ(heard(client->window), "") << "the window heard the bound button";
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("leftHalf: "); })) << log();
    desk().shot("mouse-button");
}

TEST_F(MouseRoad, ADoubleClickOnATitleBarRunsItsCommandInPlaceOfMaximizing) {
    if (desk().windowManager() == "xfwm4")
        GTEST_SKIP() << "xfwm4 holds the pointer for its own double-click time after a press on a title bar, so the second "
                        "press never reaches the program's button grab";
    const auto xterm = desk().openXterm("80x24+300+200");
    ASSERT_TRUE(xterm);
    if (!desk().hasTitleBar(*xterm)) GTEST_SKIP() << desk().windowManager() << " gave the xterm no title bar";
    const auto [px, py] = desk().titleBarPoint(*xterm);
    // The first double-click on the new window's title bar: the program has taken the window in,
    // but no button has gone down since it opened.
    settle();
    desk().doubleClick(px, py);
    const Frame u = desk().usable();
    const Frame right{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height};
    landsIn(*xterm, right);
    // The window manager's own double-click would maximize: the window stays in its half.
    desktopAtRest();
    const auto now = desk().frame(*xterm);
    EXPECT_TRUE(now && now->width < u.width / 2 + 4) << text(now);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("rightHalf: "); })) << log();
    desk().shot("mouse-title-bar");
}

// New windows go into the right half a moment after they appear.
constexpr const char* placementSettings = R"({"triggers": {"newWindowsOn": true, "newWindowsCommand": "rightHalf"}})";

class PlacementRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(placementSettings); }
};

TEST_F(PlacementRoad, AWindowAnotherProgramOpensIsPlaced) {
    const auto xterm = desk().openXterm("80x24+300+200", "opened by another program");
    ASSERT_TRUE(xterm);
    const Frame u = desk().usable();
    const Frame right{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height};
    landsIn(*xterm, right);
    desk().shot("placement-new-window");
}

} // namespace
} // namespace fenro::roads
