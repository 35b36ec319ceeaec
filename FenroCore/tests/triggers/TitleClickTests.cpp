/*
 * Checks which window, if there is one, a press on a title strip selects. A shared snapshot lists
 * the windows, some of them overlapping, and the tests vary the point, the click count or one
 * field of the snapshot. Our own windows are looked through, and the window found below decides by
 * its strip whether the press counts.
 */
#include "fenro/triggers/TitleClick.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;

// The list runs from front to back, and the order matters because windows 12 and 13 overlap window
// 15. Strip heights come from the zoom button, from a known frame, or are 28 points with neither.
TitleClick::Snapshot desk() {
    TitleClick::Snapshot s;
    s.triggers.titleBarOn = true;
    s.triggers.titleBarIgnored = {IgnoredApp{"org.ignored", "Ignored", IgnoreScope::everything}};
    s.ownPid = 1;
    s.windows = {
        {Rect{0, 0, 200, 100}, 11, 1, "app.fenro.Fenro", std::nullopt, std::nullopt},        // our own, in front
        {Rect{100, 50, 400, 300}, 12, 20, "org.editor", std::nullopt, std::nullopt},
        {Rect{600, 0, 400, 300}, 13, 30, "org.ignored", std::nullopt, std::nullopt},
        {Rect{0, 0, 1600, 900}, 15, 50, "org.back", Rect{20, 4, 14, 14}, std::nullopt},  // bar 22 high
        // The window manager's frame known: 18 points above one window, none around the other.
        {Rect{2000, 0, 300, 200}, 16, 60, "org.framed", std::nullopt, 18.0},
        {Rect{2000, 300, 300, 200}, 17, 70, "org.bare", std::nullopt, 0.0},
    };
    return s;
}

TEST(TitleClick, DecidesTheSecondPressOnATitleStripFromTheSnapshot) {
    struct Case {
        const char* name;
        Point p;
        int clicks;
        std::optional<std::int64_t> window;
    };
    // The ignored window at (700, 10) also ends the search: window 15 lies behind it, and its
    // 22-point bar would hold that point. That bar's height is twice the distance from the
    // window's top to the zoom button's centre, 2 * 11.
    const Case cases[] = {
        {"second press in the strip", {300, 60}, 2, 12},
        {"first press", {300, 60}, 1, std::nullopt},
        {"third press", {300, 60}, 3, std::nullopt},
        {"below the 28-point strip", {300, 78}, 2, std::nullopt},
        {"under our own window: the window below counts", {150, 60}, 2, 12},
        {"an ignored application", {700, 10}, 2, std::nullopt},
        {"a bar of 22 points from its zoom button", {1550, 21}, 2, 15},
        {"just below that bar", {1550, 23}, 2, std::nullopt},
        {"nothing there", {1700, 10}, 2, std::nullopt},
        {"in a known frame's 18 points", {2100, 17}, 2, 16},
        {"just below that frame: the window's own first line", {2100, 19}, 2, std::nullopt},
        {"a window without a frame has no strip", {2100, 302}, 2, std::nullopt},
    };
    const TitleClick::Snapshot s = desk();
    for (const Case& c : cases) {
        const TitleClick::Window* w = TitleClick::decide(s, c.p, c.clicks);
        EXPECT_EQ(w ? std::optional<std::int64_t>(w->number) : std::nullopt, c.window) << c.name;
    }
}

TEST(TitleClick, TitleBarsOffPassEverything) {
    TitleClick::Snapshot s = desk();
    s.triggers.titleBarOn = false;
    EXPECT_EQ(TitleClick::decide(s, {300, 60}, 2), nullptr);
}

TEST(TitleClick, PressesBelowTheTopSixtyPointsOfTheTopWindowPass) {
    TitleClick::Snapshot s = desk();
    // The window's top 60 points hold the press only where it is the topmost one.
    s.windows[1].zoomButton = Rect{110, 70, 14, 14};  // a 54-point bar
    EXPECT_NE(TitleClick::decide(s, {300, 100}, 2), nullptr);
    // 105 is within the window's top 60 points, 50 to 110, but past its bar, which ends at 50 + 54
    // = 104.
    EXPECT_EQ(TitleClick::decide(s, {300, 105}, 2), nullptr);
}

} // namespace
} // namespace fenro
