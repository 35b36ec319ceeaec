/*
 * Checks how windows are found on a simulated desktop, both as a list and under a point. The list
 * joins two views: the server's front-to-back entries, and the windows each application has under
 * the window manager; a window is listed only when both are readable and their frames agree.
 * Lookups of entries at a point use the server's view alone, so they still answer without a window
 * manager. The mover's lookups go through a hit test, and under() also knows the program's own
 * windows and can fall back to matching frames. Windows added later stand in front, and the
 * expected orders rest on that.
 */
#include "WindowScene.h"
#include "fenro/windows/WindowList.h"
#include "fenro/windows/WindowMover.h"

#include <gtest/gtest.h>

using fenro::AppWindow;
using fenro::ListedWindow;
using fenro::WindowList;
using fenro::WindowMover;
using platform::SimAsk;
using platform::SimValue;
using platform::WindowKind;
using platform::WindowRef;
using platform::Pid;
using wendrix::Point;
using wendrix::Rect;

namespace {

// Lets every process in, so that only a window's own state decides whether it is listed.
auto everyone = [](Pid) { return true; };

std::vector<WindowRef> windowsOf(const std::vector<ListedWindow>& list) {
    std::vector<WindowRef> out;
    for (const auto& l : list) out.push_back(l.window.ref);
    return out;
}

} // namespace

TEST(WindowList, ListsMovableNormalWindowsFrontToBack) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const Pid b = s.desk.addApp("");
    const WindowRef back = s.desk.addWindow(a, {0, 0, 400, 300});
    const WindowRef other = s.desk.addWindow(b, {500, 0, 400, 300});
    const WindowRef front = s.desk.addWindow(a, {100, 100, 400, 300});
    const auto list = WindowList::windows(s.p, everyone);
    ASSERT_EQ(list.size(), 3u);
    // The windows of one application stay apart when another's lies between them: the order is the
    // desktop's, not grouped by process.
    EXPECT_EQ(windowsOf(list), (std::vector<WindowRef>{front, other, back}));
    EXPECT_EQ(list[0], (ListedWindow{AppWindow{front, a}, {100, 100, 400, 300}, std::string("org.example.a")}));
    EXPECT_EQ(list[1].appId, std::nullopt);

    // The include rule picks processes.
    EXPECT_EQ(windowsOf(WindowList::windows(s.p, [b](Pid pid) { return pid == b; })), std::vector<WindowRef>{other});
}

// Each case changes one property of the same window in a fresh scene. The ordinary case shows that
// the unchanged window is listed, so a false result comes from the change alone.
TEST(WindowList, WindowsThatAreNeverListed) {
    struct Case {
        const char* name;
        std::function<void(platform::SimWindow&)> change;
        bool listed;
    };
    // A missing value is not treated alike everywhere: without an alpha the window still counts as
    // visible, but without a layer or a kind it is left out.
    const std::vector<Case> cases = {
        {"ordinary", [](auto&) {}, true},
        {"alpha 0", [](auto& w) { w.alpha = 0.0; }, false},
        {"no alpha given", [](auto& w) { w.alpha = std::nullopt; }, true},
        {"another layer (a dock)", [](auto& w) { w.layer = 20; }, false},
        {"no layer given", [](auto& w) { w.layer = std::nullopt; }, false},
        {"minimized", [](auto& w) { w.minimized = true; }, false},
        {"full screen", [](auto& w) { w.fullScreen = true; }, false},
        {"a dialog", [](auto& w) { w.kind = WindowKind::dialog; }, false},
        {"kind unreadable", [](auto& w) { w.kind = std::nullopt; }, false},
        {"position fixed", [](auto& w) { w.positionSettable = false; }, false},
        {"frame unreadable", [](auto& w) { w.overrides[SimAsk::position] = std::nullopt; }, false},
        {"managed frame 2 points off the server's", [](auto& w) {
             // The server has the window at {10, 10}, so this is 2 points off on both axes and
             // still within the tolerance.
             w.overrides[SimAsk::position] = SimValue(Point{12, 8});
         }, true},
        {"managed frame 3 points off the server's", [](auto& w) {
             // Three points off on x alone is enough to break the match, though y agrees.
             w.overrides[SimAsk::position] = SimValue(Point{13, 10});
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScene s;
        const WindowRef w = s.desk.addWindow(s.desk.addApp("org.example.a"), {10, 10, 300, 200});
        c.change(s.desk.window(w));
        EXPECT_EQ(WindowList::windows(s.p, everyone).size(), c.listed ? 1u : 0u);
    }
}

TEST(WindowList, SameFrameWindowsOfOneApplicationPairInOrder) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const WindowRef first = s.desk.addWindow(a, {0, 0, 400, 300});
    // One point from the first window, so within the frame tolerance either managed window fits
    // either entry. Each managed window is used once, or the first would appear twice.
    const WindowRef second = s.desk.addWindow(a, {1, 1, 400, 300});
    // The front entry (the second window) takes the first managed window in the application's order.
    EXPECT_EQ(windowsOf(WindowList::windows(s.p, everyone)), (std::vector<WindowRef>{first, second}));
}

TEST(WindowList, NothingWithoutTrustOrWithoutTheServersList) {
    WindowScene s;
    s.desk.addWindow(s.desk.addApp("org.example.a"), {0, 0, 400, 300});
    s.desk.windowListFails = true;
    EXPECT_TRUE(WindowList::windows(s.p, everyone).empty());
    // The entries come from the server's list too, so they fail along with it.
    EXPECT_TRUE(WindowList::entriesAt(s.p, {5, 5}).empty());
    s.desk.windowListFails = false;
    s.desk.setWindowManagerPresent(false);
    EXPECT_TRUE(WindowList::windows(s.p, everyone).empty());
    // The server's list is back, and an entry needs nothing from the window manager.
    EXPECT_EQ(WindowList::entriesAt(s.p, {5, 5}).size(), 1u);
}

TEST(WindowList, ManagedWindowsAreReadOncePerProcess) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    // Origins 10 points apart exceed the frame tolerance, so each entry has just one managed
    // window to pair with.
    for (int i = 0; i < 3; ++i) s.desk.addWindow(a, {i * 10.0, 0, 100, 100});
    EXPECT_EQ(WindowList::windows(s.p, everyone).size(), 3u);
    int windowReads = 0;
    // The comparison adds 1 for each request that asks for an application's windows.
    for (const auto& r : s.desk.requests()) windowReads += r.ask == SimAsk::windowsOf;
    EXPECT_EQ(windowReads, 1);
}

TEST(WindowList, NormalWindowsCountThoseInFullScreen) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const WindowRef full1 = s.desk.addWindow(a, {0, 0, 100, 100});
    const WindowRef full2 = s.desk.addWindow(a, {0, 0, 100, 100});
    const WindowRef plain = s.desk.addWindow(a, {10, 10, 100, 100});
    const WindowRef fullMini = s.desk.addWindow(a, {0, 0, 100, 100});
    const WindowRef dialog = s.desk.addWindow(a, {0, 0, 100, 100});
    s.desk.window(full1).fullScreen = true;
    s.desk.window(full2).fullScreen = true;
    s.desk.window(fullMini).fullScreen = true;
    s.desk.window(fullMini).minimized = true;
    s.desk.window(dialog).kind = WindowKind::dialog;
    s.desk.window(dialog).fullScreen = true;
    // Of the four full-screen windows, the minimized one and the dialog do not count, which leaves
    // 2. The plain window is the only one returned with a frame.
    const auto standard = WindowList::standardWindows(s.p, a);
    EXPECT_EQ(standard.fullScreen, 2);
    ASSERT_EQ(standard.windows.size(), 1u);
    EXPECT_EQ(standard.windows[0].first, (AppWindow{plain, a}));
    EXPECT_EQ(standard.windows[0].second, (Rect{10, 10, 100, 100}));
    EXPECT_EQ(WindowList::appWindows(s.p, a).size(), 1u);
    // A process the desktop does not know gives an empty list, not an error.
    EXPECT_TRUE(WindowList::appWindows(s.p, 9999).empty());
}

TEST(WindowList, EntriesAtAPoint) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const Pid b = s.desk.addApp("org.example.b");
    // The two windows overlap from {100, 100} to {200, 200}, so {150, 150} lies in both and {10,
    // 10} in this one alone.
    const WindowRef low = s.desk.addWindow(b, {0, 0, 200, 200});
    const WindowRef top = s.desk.addWindow(a, {100, 100, 200, 200});
    const WindowRef dock = s.desk.addWindow(b, {0, 0, 1000, 50});
    s.desk.window(dock).layer = 20;
    const auto numberOf = [&](WindowRef w) { return s.desk.window(w).number; };

    EXPECT_EQ(WindowList::entriesAt(s.p, {150, 150}),
              (std::vector<WindowList::Entry>{{{100, 100, 200, 200}, numberOf(top), a},
                                              {{0, 0, 200, 200}, numberOf(low), b}}));
    // Max edges are outside.
    EXPECT_EQ(WindowList::entriesAt(s.p, {200, 150}).size(), 1u);
    // This is the max corner of the top window, and the lower one ended at 200.
    EXPECT_TRUE(WindowList::entriesAt(s.p, {300, 300}).empty());
    // The dock is never an entry: the pointer over it finds the window behind.
    EXPECT_EQ(WindowList::frameAt(s.p, 0, {10, 10}), std::optional<Rect>(Rect{0, 0, 200, 200}));
    // The process given is passed over: without a's top window the lower one is found. A 0 passes
    // over nobody.
    EXPECT_EQ(WindowList::frameAt(s.p, a, {150, 150}), std::optional<Rect>(Rect{0, 0, 200, 200}));
    EXPECT_EQ(WindowList::topAt(s.p, 0, {150, 150}),
              std::optional<WindowList::Top>(WindowList::Top{{100, 100, 200, 200}, numberOf(top)}));
    // With b passed over, its normal window drops out, and the dock would not count in any case.
    EXPECT_FALSE(WindowList::topAt(s.p, b, {10, 10}));
}

TEST(WindowMoverHit, FindsTheWindowUnderThePoint) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const WindowRef w = s.desk.addWindow(a, {100, 100, 400, 300});
    // The button spans x 140 to 152 and y 105 to 117, so {145, 110} is on it and {152, 110} just
    // past its right edge.
    s.desk.window(w).zoomButton = Rect{140, 105, 12, 12};
    s.desk.window(w).frameTop = 22.0;

    const auto body = WindowMover::hit(s.p, {300, 300});
    ASSERT_TRUE(body);
    EXPECT_EQ(body->window, (AppWindow{w, a}));
    EXPECT_EQ(body->window.pid, a);
    EXPECT_EQ(body->frame, (Rect{100, 100, 400, 300}));
    EXPECT_EQ(body->kind, std::optional<WindowKind>(WindowKind::normal));
    EXPECT_FALSE(body->onZoomButton);
    EXPECT_EQ(body->zoomButton, std::optional<Rect>(Rect{140, 105, 12, 12}));
    EXPECT_EQ(body->appId, std::optional<std::string>("org.example.a"));
    EXPECT_EQ(body->frameTop, std::optional<double>(22.0));

    // On the button: the window is the button's window, and the point is on its zoom button.
    const auto button = WindowMover::hit(s.p, {145, 110});
    ASSERT_TRUE(button);
    EXPECT_EQ(button->window, (AppWindow{w, a}));
    EXPECT_TRUE(button->onZoomButton);
    EXPECT_EQ(button->kind, std::optional<WindowKind>(WindowKind::normal));
    // The button's max edges are outside it.
    EXPECT_FALSE(WindowMover::hit(s.p, {152, 110})->onZoomButton);

    // The window's kind, whatever it is.
    s.desk.window(w).kind = WindowKind::dialog;
    // Unlike the window list, the hit test does not filter by kind; it reports the kind and leaves
    // the choice to the caller.
    EXPECT_EQ(WindowMover::hit(s.p, {300, 300})->kind, std::optional<WindowKind>(WindowKind::dialog));

    EXPECT_FALSE(WindowMover::hit(s.p, {10, 10}));
    s.desk.windowAtFails = true;
    // hit() has no second way to find a window when the hit test fails; under() does.
    EXPECT_FALSE(WindowMover::hit(s.p, {300, 300}));
    s.desk.windowAtFails = false;
    s.desk.setWindowManagerPresent(false);
    EXPECT_FALSE(WindowMover::hit(s.p, {300, 300}));
}

TEST(WindowMoverUnder, OwnWindowsAndOtherApplications) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const WindowRef theirs = s.desk.addWindow(a, {0, 0, 800, 600});
    const WindowRef own = s.desk.addOwnWindow({500, 0, 300, 300});
    // The overlay covers {100, 100} and the other own window covers {600, 100}, both in front of
    // the application's window, so each point tries one of them.
    const WindowRef overlay = s.desk.addOwnWindow({0, 0, 400, 400}, true);
    const auto number = [&](WindowRef w) { return s.desk.window(w).number; };

    // Through the click-through overlay to the other application's window, by the hit test.
    auto under = WindowMover::under(s.p, {100, 100});
    ASSERT_TRUE(under && under->other());
    EXPECT_EQ(under->other()->window, (AppWindow{theirs, a}));
    EXPECT_EQ(under->other()->number, number(theirs));

    // An own window that takes clicks.
    under = WindowMover::under(s.p, {600, 100});
    ASSERT_TRUE(under && under->own());
    EXPECT_EQ(under->own()->window.id, own.id);

    // A hidden own window does not count either.
    s.desk.window(own).visible = false;
    under = WindowMover::under(s.p, {600, 100});
    ASSERT_TRUE(under && under->other());

    // Without trust only own windows are found.
    s.desk.window(own).visible = true;
    s.desk.setWindowManagerPresent(false);
    EXPECT_TRUE(WindowMover::under(s.p, {600, 100}));
    // The overlay lets clicks through, and the application's window behind it cannot be reached
    // without the window manager.
    EXPECT_FALSE(WindowMover::under(s.p, {100, 100}));
    (void)overlay;
}

TEST(WindowMoverUnder, FallsBackToFrameMatchingWhenTheHitTestMisses) {
    WindowScene s;
    const Pid a = s.desk.addApp("org.example.a");
    const WindowRef first = s.desk.addWindow(a, {0, 0, 800, 600});
    const WindowRef second = s.desk.addWindow(a, {0, 0, 400, 300});
    // With the hit test failing, only the frames can tell the two windows apart: they share an
    // origin but differ in size.
    s.desk.windowAtFails = true;
    // The front entry is the second window; frame matching finds it among the application's windows.
    auto under = WindowMover::under(s.p, {100, 100});
    ASSERT_TRUE(under && under->other());
    EXPECT_EQ(under->other()->window, (AppWindow{second, a}));
    EXPECT_EQ(under->other()->number, s.desk.window(second).number);

    // A front window that is not normal cannot be matched by frame: nothing, and the walk
    // does not go on to the window behind.
    s.desk.window(second).kind = WindowKind::utility;
    EXPECT_FALSE(WindowMover::under(s.p, {100, 100}));
    // Through the hit test a window of another kind is found when its frame matches the entry.
    s.desk.windowAtFails = false;
    under = WindowMover::under(s.p, {100, 100});
    ASSERT_TRUE(under && under->other());
    EXPECT_EQ(under->other()->window, (AppWindow{second, a}));
    (void)first;
}

// Both an empty desktop and one with only a click-through own window give no result.
TEST(WindowMoverUnder, NothingUnderThePoint) {
    WindowScene s;
    EXPECT_FALSE(WindowMover::under(s.p, {10, 10}));
    s.desk.addOwnWindow({0, 0, 100, 100}, true);
    EXPECT_FALSE(WindowMover::under(s.p, {10, 10}));
}
