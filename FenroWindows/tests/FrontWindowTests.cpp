/*
 * Checks which window WindowMover picks as an application's front window, why it refuses one, and
 * how it tests and raises a single window. Apart from the last test, which compares plain
 * AppWindow values, each builds its own WindowScene, adds an application and a window to the
 * simulated desk, changes that state directly and then calls WindowMover through s.p. Results come
 * back as a window or a refusal. The desk also logs the requests it receives, and several tests
 * read that log to prove order, number or absence of requests. The log grows through a scene until
 * clearRequests, so counts cover all calls made so far.
 */
#include "WindowScene.h"
#include "fenro/windows/WindowMover.h"

#include <gtest/gtest.h>

#include <unordered_set>

using fenro::AppWindow;
using fenro::WindowMover;
using platform::SimAsk;
using platform::SimRequest;
using platform::SimWindow;
using platform::WindowKind;
using platform::WindowRef;
using Refusal = WindowMover::Refusal;
using Front = std::variant<AppWindow, Refusal>;

namespace {

// Wraps the window in the variant, so that an expected window and an expected refusal compare with
// front's result in the same way.
Front windowOrRefusal(WindowRef e, platform::Pid pid) { return AppWindow{e, pid}; }

} // namespace

// Each case starts from a fresh scene with one ordinary window and spoils it through setUp, so no
// state leaks from one row to the next.
TEST(WindowMoverFront, RefusalsInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(WindowScene&, platform::Pid, WindowRef)> setUp;
        std::optional<Refusal> refusal; // none: the window itself
    };
    const std::vector<Case> cases = {
        {"ordinary window", [](auto&, auto, auto) {}, std::nullopt},
        {"full screen and minimized", [](WindowScene& s, auto, WindowRef w) {
             // Two reasons apply at once, and the expected answer fixes their order: fullScreen
             // wins over the noWindow that minimized alone would give.
             s.desk.window(w).fullScreen = true;
             s.desk.window(w).minimized = true;
         }, Refusal::fullScreen},
        {"minimized", [](WindowScene& s, auto, WindowRef w) { s.desk.window(w).minimized = true; }, Refusal::noWindow},
        {"position not settable", [](WindowScene& s, auto, WindowRef w) { s.desk.window(w).positionSettable = false; },
         Refusal::fixed},
        {"move check fails", [](WindowScene& s, auto, WindowRef w) {
             // Here the question itself fails instead of being answered with no. Both count as
             // fixed, so a window is handed out only when the move check succeeds.
             s.desk.window(w).checkErrors.insert(SimAsk::canMove);
         }, Refusal::fixed},
        {"full screen unreadable", [](WindowScene& s, auto, WindowRef w) {
             // An unreadable full screen state counts as not full screen. Unlike a failed move
             // check, it does not cost the caller the window.
             s.desk.window(w).overrides[SimAsk::fullScreen] = std::nullopt;
         }, std::nullopt},
        {"no focused, no main window", [](WindowScene& s, platform::Pid pid, auto) {
             // Both have to be cleared, because the main window would otherwise stand in for the
             // missing focused one.
             s.desk.app(pid).focused.reset();
             s.desk.app(pid).main.reset();
         }, Refusal::noWindow},
        {"window vanished", [](WindowScene& s, auto, WindowRef w) { s.desk.window(w).vanished = true; }, Refusal::noWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScene s;
        const auto pid = s.desk.addApp("org.example.editor");
        const WindowRef w = s.desk.addWindow(pid, {100, 100, 400, 300});
        c.setUp(s, pid, w);
        const auto result = WindowMover::front(s.p, pid);
        if (c.refusal) EXPECT_EQ(result, Front(*c.refusal));
        else EXPECT_EQ(result, windowOrRefusal(w, pid));
    }
}

// The presence of the window manager is tested before anything else, so the request log stays
// empty even though the application has a window that could be found.
TEST(WindowMoverFront, UntrustedRefusesBeforeAskingTheApplication) {
    WindowScene s;
    const auto pid = s.desk.addApp("org.example.editor");
    s.desk.addWindow(pid, {0, 0, 100, 100});
    s.desk.setWindowManagerPresent(false);
    EXPECT_EQ(WindowMover::front(s.p, pid), Front(Refusal::noWindowManager));
    EXPECT_FALSE(WindowMover::frontFrame(s.p, pid));
    EXPECT_TRUE(s.desk.requests().empty());
}

// With two windows on the desk, getting the one set as main shows that the choice follows that
// setting and not the order in which windows were added.
TEST(WindowMoverFront, MainWindowStandsInForAMissingFocusedWindow) {
    WindowScene s;
    const auto pid = s.desk.addApp("org.example.editor");
    const WindowRef a = s.desk.addWindow(pid, {0, 0, 100, 100});
    s.desk.addWindow(pid, {50, 50, 200, 100});
    s.desk.app(pid).focused.reset();
    s.desk.app(pid).main = a;
    EXPECT_EQ(WindowMover::front(s.p, pid), windowOrRefusal(a, pid));
    EXPECT_EQ(WindowMover::frontFrame(s.p, pid), std::optional<wendrix::Rect>(wendrix::Rect{0, 0, 100, 100}));

    // frontFrame makes none of the refusal tests, but needs a readable frame.
    s.desk.window(a).minimized = true;
    // front would answer noWindow for this minimized window, while frontFrame still gives its
    // rectangle.
    EXPECT_TRUE(WindowMover::frontFrame(s.p, pid));
    // An empty override makes the size unreadable. A position without a size is no frame, so the
    // result is empty.
    s.desk.window(a).overrides[SimAsk::size] = std::nullopt;
    EXPECT_FALSE(WindowMover::frontFrame(s.p, pid));
}

// Clearing the focused window forces the longer road through mainWindowOf, which is what brings
// the count to five. The second call repeats the full sequence, so front keeps no answer from the
// first.
TEST(WindowMoverFront, FrontWindowMakesAtMostFiveRequests) {
    WindowScene s;
    const auto pid = s.desk.addApp("org.example.editor");
    const WindowRef w = s.desk.addWindow(pid, {0, 0, 100, 100});
    s.desk.app(pid).focused.reset();
    WindowMover::front(s.p, pid);
    WindowMover::front(s.p, pid);
    const auto reqs = s.desk.requests();
    ASSERT_EQ(reqs.size(), 10u); // five requests per call
    const std::vector<SimAsk> order = {SimAsk::focusedWindowOf, SimAsk::mainWindowOf, SimAsk::fullScreen,
                                       SimAsk::minimized, SimAsk::canMove};
    // Call 0 fills entries 0 to 4 and call 1 entries 5 to 9, so 5 * call + 4 is the move check
    // that closes each call.
    for (std::size_t call = 0; call < 2; ++call) {
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(reqs[5 * call + i].ask, order[i]);
        EXPECT_EQ(reqs[5 * call].pid, pid);
        EXPECT_EQ(reqs[5 * call + 4].kind, SimRequest::Kind::check);
        EXPECT_EQ(reqs[5 * call + 4].window, w);
    }
}

// The steps build on each other: a property is put back before the next one is spoilt when it
// would otherwise hide the reason under test.
TEST(WindowMover, WindowTests) {
    WindowScene s;
    const auto pid = s.desk.addApp("org.example.editor");
    const WindowRef w = s.desk.addWindow(pid, {0, 0, 100, 100});
    // A reference into the desk, so each assignment below changes what the next WindowMover call
    // sees.
    SimWindow& win = s.desk.window(w);

    EXPECT_EQ(WindowMover::movable(s.p, w, pid), std::optional<AppWindow>(AppWindow{w, pid}));
    EXPECT_TRUE(WindowMover::isResizableNormal(s.p, w));
    EXPECT_EQ(WindowMover::kind(s.p, w), std::optional<WindowKind>(WindowKind::normal));

    win.sizeSettable = false;
    EXPECT_FALSE(WindowMover::isResizableNormal(s.p, w));
    win.sizeSettable = true;
    win.kind = WindowKind::dialog;
    EXPECT_FALSE(WindowMover::isResizableNormal(s.p, w));
    // With no readable kind the window does not count as normal, even though its size can be set
    // again.
    win.kind = std::nullopt;
    EXPECT_FALSE(WindowMover::kind(s.p, w));
    EXPECT_FALSE(WindowMover::isResizableNormal(s.p, w));

    win.minimized = true;
    EXPECT_FALSE(WindowMover::movable(s.p, w, pid));
    // Minimized is cleared first, so that full screen alone explains the next refusal.
    win.minimized = false;
    win.fullScreen = true;
    EXPECT_TRUE(WindowMover::isFullScreen(s.p, w));
    EXPECT_FALSE(WindowMover::movable(s.p, w, pid));
    // Full screen is read first.
    const auto reqs = s.desk.requests();
    // The log ends with the full screen request, so movable stopped there and did not go on to ask
    // about minimized or the move check.
    EXPECT_EQ(reqs.back().ask, SimAsk::fullScreen);
    win.fullScreen = false;
    win.positionSettable = false;
    EXPECT_FALSE(WindowMover::movable(s.p, w, pid));
}

TEST(WindowMover, RaiseRaisesMakesMainAndActivates) {
    WindowScene s;
    const auto pid = s.desk.addApp("org.example.editor");
    const WindowRef back = s.desk.addWindow(pid, {0, 0, 100, 100});
    // A second window is needed here: with only one on the desk it would be at the front whatever
    // raise did.
    s.desk.addWindow(s.desk.addApp("org.example.other"), {0, 0, 100, 100});
    WindowMover::raise(s.p, back, pid);
    const auto writes = s.writesTo(back);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].ask, SimAsk::raise);
    EXPECT_EQ(writes[1].ask, SimAsk::activate);
    EXPECT_EQ(s.desk.stacking().front(), back);
    EXPECT_EQ(s.desk.activations(), std::vector<platform::Pid>{pid});

    // An application that quit in the meantime: the requests still go out, nothing is activated.
    s.desk.quit(pid);
    // Without emptying the log, the two writes of the first raise would be counted again below.
    s.desk.clearRequests();
    WindowMover::raise(s.p, back, pid);
    EXPECT_EQ(s.writesTo(back).size(), 2u);
    // The one activation is the earlier one; the second raise added none.
    EXPECT_EQ(s.desk.activations().size(), 1u);
}

// Equality and hash both ignore the pid. They have to agree, or a and b could land in the set as
// two entries; as it is, a and b collapse into one and c makes the second.
TEST(AppWindow, SameReferenceIsTheSameWindowWhateverThePid) {
    const AppWindow a{WindowRef{7}, 100};
    const AppWindow b{WindowRef{7}, 200};
    const AppWindow c{WindowRef{8}, 100};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(std::hash<AppWindow>{}(a), std::hash<AppWindow>{}(b));
    std::unordered_set<AppWindow> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}
