/*
 * Pins down how the simulated desktop, task queue and defaults store behave. Each test builds its
 * own objects, so no state passes from one to the next. Windows are named by WindowRef, and a test
 * gives a window its quirks by writing the fields behind `d.window(w)` before it asks the desktop
 * about it. Where time matters, the test makes a SimClock, hands it in and reads it back.
 */
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

using platform::SimAsk;
using platform::SimDesktop;
using platform::SimRequest;
using platform::SimValue;
using platform::WindowRef;
using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

// Each case asks a fresh window at (10, 20), 500 by 400, for a size of 300 by 200. The minimum of
// 800 by 0 lifts the width alone, giving 800 by 200; a size refused or not settable stays 500 by
// 400; the shift of (5, -5) also carries the origin to (15, 15).
TEST(SimDesktop, SizeWritesFollowTheApplicationsPolicies) {
    struct Case {
        const char* name;
        std::function<void(platform::SimWindow&)> policy;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"plain", [](auto&) {}, {10, 20, 300, 200}},
        {"minimum width", [](auto& w) { w.minSize = Size{800, 0}; }, {10, 20, 800, 200}},
        {"refuses size", [](auto& w) { w.refusesSize = true; }, {10, 20, 500, 400}},
        {"not settable", [](auto& w) { w.sizeSettable = false; }, {10, 20, 500, 400}},
        {"moves while resizing", [](auto& w) { w.shiftOnResize = Point{5, -5}; }, {15, 15, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop d;
        const WindowRef w = d.addWindow(d.addApp("a.b"), {10, 20, 500, 400});
        c.policy(d.window(w));
        d.resize(w, Size{300, 200});
        EXPECT_EQ(d.frame(w), c.expected);
    }
}

TEST(SimDesktop, FaultsAndVanishedWindows) {
    SimDesktop d;
    const auto pid = d.addApp("a.b");
    const WindowRef w = d.addWindow(pid, {0, 0, 100, 100});
    // An override stands in for what the read would give: a value is returned, nullopt makes the
    // read fail, and a value of the wrong type fails as well.
    d.window(w).overrides[SimAsk::fullScreen] = SimValue(true);
    d.window(w).overrides[SimAsk::size] = std::nullopt;
    d.window(w).overrides[SimAsk::frameTop] = SimValue(Point{1, 2}); // of another type than the read gives
    // The error is tied to one question, so canMove fails while canResize still says yes.
    d.window(w).checkErrors.insert(SimAsk::canMove);
    EXPECT_EQ(d.fullScreen(w), std::optional<bool>(true));
    EXPECT_FALSE(d.size(w));
    EXPECT_FALSE(d.frameTop(w));
    EXPECT_FALSE(d.canMove(w));
    EXPECT_TRUE(d.canResize(w));

    // A vanished window answers no reads and drops out of its application's focus. The window list
    // is still given, only empty, unlike the failed list in the front-to-back test.
    d.window(w).vanished = true;
    EXPECT_FALSE(d.position(w));
    EXPECT_FALSE(d.processOf(w));
    EXPECT_EQ(d.onScreenWindows()->size(), 0u);
    EXPECT_FALSE(d.focusedWindowOf(pid));
}

// As the X server does, a closed window's reference can name a later window: of another
// application, with its own frame and none of the closed one's faults; an open window's cannot.
TEST(SimDesktop, AClosedWindowsReferenceNamesALaterWindow) {
    SimDesktop d;
    const auto first = d.addApp("a.b");
    const auto second = d.addApp("c.d");
    const WindowRef w = d.addWindow(first, {0, 0, 100, 100});
    d.window(w).checkErrors.insert(SimAsk::canMove);
    EXPECT_THROW(d.reuseWindow(w, second, {50, 50, 200, 100}), std::out_of_range);
    d.closeWindow(w);
    EXPECT_EQ(d.reuseWindow(w, second, {50, 50, 200, 100}), w);
    EXPECT_EQ(d.processOf(w), std::optional<platform::Pid>(second));
    EXPECT_EQ(d.position(w), std::optional<Point>(Point{50, 50}));
    EXPECT_TRUE(d.canMove(w));
    EXPECT_TRUE(d.windowsOf(first).empty());
    EXPECT_EQ(d.windowsOf(second), (std::vector<WindowRef>{w}));
    // The window that takes over the reference is its application's focused one, though nothing
    // here focused it.
    EXPECT_EQ(d.focusedWindowOf(second), std::optional<WindowRef>(w));
}

TEST(SimDesktop, SlowWritesTakeTimeOnTheClock) {
    platform::SimClock clock;
    SimDesktop d(&clock);
    const WindowRef w = d.addWindow(d.addApp("a.b"), {0, 0, 100, 100});
    d.window(w).writeDelay = 0.05;
    // The write alone costs time: the move puts the clock on by its delay of 0.05 seconds, and the
    // read after it adds nothing.
    d.move(w, Point{1, 1});
    d.position(w);
    EXPECT_DOUBLE_EQ(clock.monotonic().count(), 0.05);
    // Adding the window leaves no request behind, so the log holds the move and the read, in the
    // order they were made.
    const auto reqs = d.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].kind, SimRequest::Kind::write);
    EXPECT_EQ(reqs[0].ask, SimAsk::move);
    EXPECT_EQ(reqs[0].value, SimValue(Point{1, 1}));
    EXPECT_EQ(reqs[1].kind, SimRequest::Kind::read);
    EXPECT_EQ(reqs[1].ask, SimAsk::position);
}

// A window added later lies in front of earlier ones, so `front` is listed before `back`. Of the
// four windows, the minimized one and the one of the hidden application are left out.
TEST(SimDesktop, WindowServerListsVisibleWindowsFrontToBack) {
    SimDesktop d;
    const auto a = d.addApp("a");
    const auto b = d.addApp("b");
    const WindowRef back = d.addWindow(a, {0, 0, 10, 10});
    const WindowRef mini = d.addWindow(a, {0, 0, 10, 10});
    const WindowRef hiddenApp = d.addWindow(b, {0, 0, 10, 10});
    const WindowRef front = d.addWindow(a, {5, 5, 10, 10});
    d.window(mini).minimized = true;
    d.app(b).info.hidden = true;
    (void)hiddenApp;
    auto list = d.onScreenWindows();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].number, d.window(front).number);
    EXPECT_EQ((*list)[1].number, d.window(back).number);

    d.raise(back);
    EXPECT_EQ(d.stacking().front(), back);
    // The point (1, 1) lies in `back` but not in `front`, which starts at (5, 5).
    EXPECT_EQ(d.windowAt({1, 1}), std::optional<WindowRef>(back));
    // A list that cannot be read is no list at all, which a caller can tell from an empty one.
    d.windowListFails = true;
    EXPECT_FALSE(d.onScreenWindows());
}

// `trust` ends at 1 for two reasons: the second setWindowManagerPresent(false) changes nothing and
// tells nobody, and the change back to true comes after s1 was cancelled.
TEST(SimDesktop, NoticesStopWithTheirSubscription) {
    SimDesktop d;
    int trust = 0, activated = 0, terminated = 0;
    auto s1 = d.onWindowManagerChanged([&] { ++trust; });
    auto s2 = d.onActivated([&](const platform::RunningApp&) { ++activated; });
    auto s3 = d.onTerminated([&](const platform::RunningApp&) { ++terminated; });
    const auto pid = d.addApp("a");
    d.setWindowManagerPresent(false);
    d.setWindowManagerPresent(false);
    EXPECT_TRUE(d.activate(pid));
    EXPECT_EQ(d.frontmost()->pid, pid);
    s1.cancel();
    d.setWindowManagerPresent(true);
    // Quitting the frontmost application leaves none in front, and its pid can no longer be
    // activated, so `activated` stays at 1.
    d.quit(pid);
    EXPECT_FALSE(d.activate(pid));
    EXPECT_EQ(trust, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(d.frontmost());
}

TEST(SimMainQueue, RunsTasksInTheOrderOfTheirTimes) {
    platform::SimClock clock;
    platform::SimMainQueue q(clock);
    std::vector<std::string> ran;
    q.after(0.3, [&] { ran.push_back("c"); });
    const auto cancelled = q.after(0.1, [&] { ran.push_back("x"); });
    // This task posts another while it runs. The new one is due at once, at 0.2, so it runs in the
    // same advance and before "c".
    q.after(0.2, [&] {
        ran.push_back("b");
        q.post([&] { ran.push_back("b2"); });
    });
    q.post([&] { ran.push_back("a"); });
    q.cancel(cancelled);
    // At time zero the posted task alone is due, though it was queued last.
    EXPECT_EQ(q.runPending(), 1u);
    // "b" and "b2" make the two; "c" at 0.3 is still ahead of the clock. The next advance goes
    // from 0.25 to 1.25 and reaches it.
    EXPECT_EQ(q.advance(0.25), 2u);
    EXPECT_DOUBLE_EQ(clock.monotonic().count(), 0.25);
    q.advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "b2", "c"}));
    EXPECT_EQ(q.waiting(), 0u);
}

TEST(SimDefaults, SetReadAndRemove) {
    platform::SimDefaults d;
    d.set("onboarded", true);
    d.set("count", 3);
    EXPECT_EQ(d.boolean("onboarded"), std::optional<bool>(true));
    // A number is not turned into a boolean: 3 gives nothing, not true.
    EXPECT_FALSE(d.boolean("count"));
    d.remove("onboarded");
    EXPECT_FALSE(d.value("onboarded"));
    EXPECT_EQ(d.values().size(), 1u);
}

TEST(SimDesktop, OwnWindows) {
    SimDesktop d;
    const WindowRef settings = d.addOwnWindow({10, 10, 600, 400});
    // The last argument makes the window ignore the mouse, as `own[1]` shows below.
    const WindowRef overlay = d.addOwnWindow({0, 0, 1440, 900}, true);
    // Another application's window, there to show that ownWindows leaves it out.
    d.addWindow(d.addApp("a.b"), {0, 0, 100, 100});
    const auto own = d.ownWindows();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1].ignoresMouse, true);
    EXPECT_EQ(own[0].number, d.window(settings).number);
    EXPECT_FALSE(d.keyOwnWindow());
    d.keyWindow = settings;
    EXPECT_EQ(d.keyOwnWindow()->id, settings.id);
    EXPECT_TRUE(d.setOwnFrame(settings.id, {0, 0, 300, 300}));
    EXPECT_EQ(d.ownWindow(settings.id)->frame, (Rect{0, 0, 300, 300}));
    // Clicks pass through the overlay.
    EXPECT_EQ(d.windowAt({700, 700}), std::nullopt);
    // The overlay covers this point too and was added later, yet the answer is the window beneath
    // it, whose new frame runs from 0 to 300 each way.
    EXPECT_EQ(d.windowAt({200, 200}), std::optional<WindowRef>(settings));
    (void)overlay;
}
