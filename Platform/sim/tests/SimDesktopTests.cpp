#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

using platform::AXValue;
using platform::Attribute;
using platform::Element;
using platform::SimDesktop;
using platform::SimRequest;
using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

namespace {

Rect frameOf(SimDesktop& d, Element w) {
    auto p = d.copyAttribute(w, Attribute::position);
    auto s = d.copyAttribute(w, Attribute::size);
    return Rect(std::get<Point>(*p), std::get<Size>(*s));
}

} // namespace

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
        const Element w = d.addWindow(d.addApp("a.b"), {10, 20, 500, 400});
        c.policy(d.window(w));
        d.setAttribute(w, Attribute::size, Size{300, 200});
        EXPECT_EQ(frameOf(d, w), c.expected);
    }
}

TEST(SimDesktop, FaultsAndVanishedWindows) {
    SimDesktop d;
    const auto pid = d.addApp("a.b");
    const Element w = d.addWindow(pid, {0, 0, 100, 100});
    d.window(w).overrides[Attribute::fullScreen] = AXValue(std::string("yes"));
    d.window(w).overrides[Attribute::size] = std::nullopt;
    d.window(w).settableErrors.insert(Attribute::position);
    EXPECT_EQ(d.copyAttribute(w, Attribute::fullScreen), AXValue(std::string("yes")));
    EXPECT_FALSE(d.copyAttribute(w, Attribute::size));
    EXPECT_FALSE(d.isSettable(w, Attribute::position));

    d.window(w).vanished = true;
    EXPECT_FALSE(d.copyAttribute(w, Attribute::position));
    EXPECT_FALSE(d.processOf(w));
    EXPECT_EQ(d.onScreenWindows()->size(), 0u);
    EXPECT_FALSE(d.copyAttribute(d.applicationElement(pid), Attribute::focusedWindow));
}

TEST(SimDesktop, SlowWritesTakeTimeOnTheClock) {
    platform::SimClock clock;
    SimDesktop d(&clock);
    const Element w = d.addWindow(d.addApp("a.b"), {0, 0, 100, 100});
    d.window(w).writeDelay = 0.05;
    d.setAttribute(w, Attribute::position, Point{1, 1});
    d.copyAttribute(w, Attribute::position);
    EXPECT_DOUBLE_EQ(clock.monotonic().count(), 0.05);
    const auto reqs = d.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].kind, SimRequest::Kind::write);
    EXPECT_EQ(reqs[0].value, AXValue(Point{1, 1}));
    EXPECT_EQ(reqs[1].kind, SimRequest::Kind::read);
}

TEST(SimDesktop, WindowServerListsVisibleWindowsFrontToBack) {
    SimDesktop d;
    const auto a = d.addApp("a");
    const auto b = d.addApp("b");
    const Element back = d.addWindow(a, {0, 0, 10, 10});
    const Element mini = d.addWindow(a, {0, 0, 10, 10});
    const Element hiddenApp = d.addWindow(b, {0, 0, 10, 10});
    const Element front = d.addWindow(a, {5, 5, 10, 10});
    d.window(mini).minimized = true;
    d.app(b).info.hidden = true;
    (void)hiddenApp;
    auto list = d.onScreenWindows();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].number, d.window(front).number);
    EXPECT_EQ((*list)[1].number, d.window(back).number);

    d.performAction(back, platform::Action::raise);
    EXPECT_EQ(d.stacking().front(), back);
    EXPECT_EQ(d.elementAtPosition({1, 1}), std::optional<Element>(back));
    d.windowListFails = true;
    EXPECT_FALSE(d.onScreenWindows());
}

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
    q.after(0.2, [&] {
        ran.push_back("b");
        q.post([&] { ran.push_back("b2"); });
    });
    q.post([&] { ran.push_back("a"); });
    q.cancel(cancelled);
    EXPECT_EQ(q.runPending(), 1u);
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
    EXPECT_FALSE(d.boolean("count"));
    d.remove("onboarded");
    EXPECT_FALSE(d.value("onboarded"));
    EXPECT_EQ(d.values().size(), 1u);
}

TEST(SimDesktop, OwnWindows) {
    SimDesktop d;
    const Element settings = d.addOwnWindow({10, 10, 600, 400});
    const Element overlay = d.addOwnWindow({0, 0, 1440, 900}, true);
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
    EXPECT_EQ(d.elementAtPosition({700, 700}), std::nullopt);
    EXPECT_EQ(d.elementAtPosition({200, 200}), std::optional<Element>(settings));
    (void)overlay;
}

TEST(AXNames, RoundTrip) {
    for (const auto& [attribute, name] : platform::attributeNames) {
        EXPECT_EQ(platform::attributeFromRaw(name), attribute);
        EXPECT_EQ(platform::rawValue(attribute), name);
    }
    EXPECT_FALSE(platform::attributeFromRaw("AXTitle"));
    EXPECT_EQ(platform::actionFromRaw("AXRaise"), platform::Action::raise);
    EXPECT_FALSE(platform::actionFromRaw("AXPress"));
}
