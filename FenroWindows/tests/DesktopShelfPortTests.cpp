/*
 * Drives the shelf's port against a simulated desktop, session and main queue, and checks the keys
 * it hands out, the events it sends and the writes it makes. A test sets up windows, usually gives
 * them keys, starts observing, changes the desktop and then compares the event log. Windows added
 * before observing starts leave no event, while those added afterwards may open with a key. The
 * simulated queue moves only when a test runs or advances it, so work posted there stays pending
 * until then.
 */
#include "WindowScene.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/sim/SimSessionNotices.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using fenro::DesktopShelfPort;
using fenro::AppWindow;
using fenro::ShelfPortEvent;
using fenro::ShelfWindow;
using platform::SimAsk;
using platform::WindowRef;
using platform::Pid;
using wendrix::Point;
using wendrix::Rect;
using Events = std::vector<ShelfPortEvent>;

namespace {

// A desktop with two applications, a port on it and a log of the events it sent. The queue, the
// session and the refused set are declared before the port because members are built in
// declaration order and the port is built from them.
struct PortScene : WindowScene {
    platform::SimMainQueue queue{clock};
    platform::SimSessionNotices session;
    std::set<Pid> refused;
    // The set is looked up at each call, so a test can refuse a process after the scene is built.
    DesktopShelfPort port{p, {desk, session, queue}, [this](Pid pid) { return !refused.contains(pid); }};
    Events events;
    Pid editor = desk.addApp("org.example.editor", "Editor");
    Pid mail = desk.addApp("org.example.mail", "Mail");

    PortScene() {
        port.onEvent = [this](const ShelfPortEvent& e) { events.push_back(e); };
    }
    std::vector<int> keysOf(const std::vector<ShelfWindow>& list) const {
        std::vector<int> out;
        for (const auto& w : list) out.push_back(w.key);
        return out;
    }
    // Gives the window a key when it holds none, where the port's keyOf only looks one up.
    int keyed(WindowRef w, Pid pid) { return port.key(AppWindow{w, pid}); }
};

} // namespace

TEST(DesktopShelfPort, KeysStartAtOneStayWithTheirWindowsAndAreNeverReused) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const WindowRef b = s.desk.addWindow(s.mail, {500, 0, 400, 300});
    const auto first = s.port.windowsInArea({0, 0, 1440, 900});
    // Keys are given in list order and the list begins with the window added last, so b gets 1 and
    // a gets 2.
    EXPECT_EQ(s.keysOf(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(s.keysOf(s.port.windowsInArea({0, 0, 1440, 900})), s.keysOf(first)) << "same windows, same keys";
    EXPECT_EQ(first[0].frame, (Rect{500, 0, 400, 300})) << "front to back";
    EXPECT_EQ(first[0].app, std::optional<std::string>("org.example.mail"));
    EXPECT_EQ(first[0].name, "Mail");
    EXPECT_TRUE(first[0].resizable);
    EXPECT_TRUE(first[0].standard);

    // Starting, stopping and starting again must leave the key table alone; a key dropped with the
    // observers would make the next lookup fail.
    s.port.observe(true);
    s.port.observe(false);
    s.port.observe(true);
    EXPECT_EQ(s.port.keyOf({a, s.editor}), std::optional<int>(2)) << "keys survive observation stopping and starting";

    s.port.forget(2);
    // The counter has passed 2, so a gets 3 although 2 is free, and b keeps its 1.
    EXPECT_EQ(s.keyed(a, s.editor), 3) << "a forgotten key is not handed out again";
    EXPECT_EQ(s.keyed(b, s.mail), 1);
}

TEST(DesktopShelfPort, WindowsInAreaTakesWindowsAtLeastHalfInside) {
    // The window is 100 wide and the area ends at 1000. At x 950 exactly 50 lie inside, which is
    // half and enough; at 951 only 49 do. On the left edge -50 leaves 50 inside and -51 leaves 49.
    // At 1000 the window merely touches the area.
    const struct {
        double x;
        bool inside;
    } cases[] = {{950, true}, {951, false}, {1000, false}, {-50, true}, {-51, false}};
    for (const auto& c : cases) {
        // A fresh scene for each case, so a window of an earlier case cannot be counted.
        PortScene s;
        s.desk.addWindow(s.editor, {c.x, 100, 100, 100});
        EXPECT_EQ(s.port.windowsInArea({0, 0, 1000, 800}).size(), c.inside ? 1u : 0u) << c.x;
    }
}

TEST(DesktopShelfPort, QueriesOfRefusedProcessesAndKeysNotHeldAnswerNothing) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    s.desk.addWindow(s.mail, {500, 0, 400, 300});
    // Refused after the windows exist: each query below then finds the editor's window alone, even
    // when the mail process is asked for by its pid.
    s.refused = {s.mail};
    EXPECT_EQ(s.port.windowsInArea({0, 0, 1440, 900}).size(), 1u);
    EXPECT_EQ(s.port.windowsOfProcesses({s.editor, s.mail}).size(), 1u);
    EXPECT_TRUE(s.port.windowsOfProcesses({}).empty());

    s.desk.activate(s.editor);
    // The area query above gave the editor's window its key, the first one, since the refused
    // window used none up.
    EXPECT_EQ(s.port.frontWindowKey(), std::optional<int>(1));
    const WindowRef unlisted = s.desk.addWindow(s.editor, {50, 50, 300, 200});
    // The new window has become the front one. Asking for the front key must not hand one out, or
    // windows the shelf never listed would get into its table.
    EXPECT_EQ(s.port.frontWindowKey(), std::nullopt) << "a front window never listed has no key";
    (void)unlisted;

    EXPECT_EQ(s.port.frameOf(1), (std::optional<Rect>(Rect{0, 0, 400, 300})));
    EXPECT_EQ(s.port.pidOf(1), std::optional<Pid>(s.editor));
    EXPECT_EQ(s.port.windowNumberOf(1), std::optional<int>(static_cast<int>(s.desk.window(a).number)));
    // Keys begin at 1, so 0 is below the range, and 99 has not been given out.
    for (int key : {0, 99}) {
        EXPECT_EQ(s.port.frameOf(key), std::nullopt);
        EXPECT_EQ(s.port.pidOf(key), std::nullopt);
        EXPECT_EQ(s.port.windowNumberOf(key), std::nullopt);
        EXPECT_FALSE(s.port.isSlow(key));
        EXPECT_FALSE(s.port.isFullScreen(key));
        // These calls have no result to check; the count of scheduled drains after the loop shows
        // that they came to nothing.
        s.port.setPosition(key, {1, 1});
        s.port.setFrame(key, {1, 1, 2, 2}, {0, 0, 10, 10});
        s.port.raise(key);
        s.port.makeFullScreen(key);
    }
    EXPECT_EQ(s.port.writer().drainsScheduled(), 0u) << "nothing queued for keys not held";
    s.desk.window(a).fullScreen = true;
    // The same question about a held key can answer true, so the false answers in the loop came
    // from the missing keys.
    EXPECT_TRUE(s.port.isFullScreen(1));
}

TEST(DesktopShelfPort, ObservingRegistersEachNoticeOnce) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    s.keyed(a, s.editor);
    s.port.observe(false); // nothing registered: nothing happens
    s.port.observe(true);
    // The second start must add nothing: 2 notices on the application and 5 on its one keyed
    // window make 7, and registering again would raise the count.
    s.port.observe(true);
    const auto registered = s.desk.registrations(s.editor);
    EXPECT_EQ(registered.size(), 7u) << "created and focus on the application, five on the window";
    EXPECT_EQ(s.desk.observerCount(s.editor), 1u);
    EXPECT_EQ(s.desk.observerCount(platform::SimDesktop::kOwnPid), 0u) << "never this process";
    s.port.observe(false);
    EXPECT_EQ(s.desk.observerCount(s.editor), 0u);
}

TEST(DesktopShelfPort, WindowNoticesBecomeEventsForKeyedWindowsOnly) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    // Present before observing starts and never given a key, so whatever happens to it must stay
    // out of the log.
    const WindowRef stranger = s.desk.addWindow(s.editor, {600, 0, 400, 300});
    s.desk.activate(s.editor);
    const int key = s.keyed(a, s.editor);
    s.port.observe(true);

    // Only the origin changes here, which makes a Moved; the next line keeps the origin and widens
    // the window from 400 to 500, which makes a Resized.
    s.desk.moveWindow(a, {20, 0, 400, 300});
    s.desk.moveWindow(a, {20, 0, 500, 300});
    s.desk.focusWindow(a);
    s.desk.minimizeWindow(a, true);
    s.desk.minimizeWindow(a, false);
    s.desk.moveWindow(stranger, {0, 0, 10, 10});
    s.desk.focusWindow(stranger);
    s.desk.closeWindow(stranger);
    // A second announcement of a keyed window must not send another Opened.
    s.desk.announce(a); // created again: already keyed
    s.desk.closeWindow(a);
    EXPECT_EQ(s.events, (Events{ShelfPortEvent::Moved{key, {20, 0, 400, 300}}, ShelfPortEvent::Resized{key, {20, 0, 500, 300}},
                                ShelfPortEvent::Focused{key}, ShelfPortEvent::Hid{key}, ShelfPortEvent::Shown{key},
                                ShelfPortEvent::Closed{key}}));
    // Closing also drops the key, so the table does not keep entries for windows that are gone.
    EXPECT_EQ(s.port.keyOf({a, s.editor}), std::nullopt);
}

TEST(DesktopShelfPort, CreatedWindowsOpenWithAKeyUnlessRefusedOwnOrUnreadable) {
    PortScene s;
    // Refused before observing starts, so the mail window added below is turned down at its
    // creation notice.
    s.refused = {s.mail};
    s.desk.activate(s.editor);
    s.port.observe(true);
    const WindowRef opened = s.desk.addWindow(s.editor, {10, 20, 300, 200});
    s.desk.addWindow(s.mail, {10, 20, 300, 200});
    s.desk.addOwnWindow({0, 0, 100, 100});
    const WindowRef unreadable = s.desk.addWindow(s.editor, {0, 0, 100, 100});
    // Four windows came and two events followed: the refused process and the own window gave none.
    // The two editor windows now hold keys 1 and 2.
    ASSERT_EQ(s.events.size(), 2u) << "the unreadable one was announced as it came, readable then";
    s.events.clear();
    // Makes the position unreadable from here on, so no frame can be put together for this window.
    s.desk.window(unreadable).overrides[SimAsk::position] = std::nullopt;
    // Without this the window would still be keyed, and its announcement would stay silent for
    // that reason instead of for the missing frame.
    s.port.forget(2);
    s.desk.announce(unreadable);
    EXPECT_TRUE(s.events.empty()) << "no frame, no event";
    EXPECT_EQ(s.port.keyOf({unreadable, s.editor}), std::nullopt) << "and no key";

    s.events.clear();
    const Pid late = s.desk.addApp("org.example.late");
    // The launch notice is what makes the port watch this application; its window is added only
    // after that.
    s.desk.launch(late);
    s.desk.addWindow(late, {0, 0, 100, 100});
    ASSERT_EQ(s.events.size(), 1u) << "an application launched while observing is observed";
    const auto* o = s.events[0].as<ShelfPortEvent::Opened>();
    ASSERT_TRUE(o);
    // The editor was activated at the start and is still in front.
    EXPECT_TRUE(o->background) << "not the frontmost application";
    EXPECT_EQ(s.port.keyOf({opened, s.editor}), std::optional<int>(1));
}

TEST(DesktopShelfPort, ApplicationNoticesReachEveryKeyedWindowOfTheApplication) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const WindowRef b = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const WindowRef m = s.desk.addWindow(s.mail, {0, 0, 400, 300});
    const int ka = s.keyed(a, s.editor), kb = s.keyed(b, s.editor), km = s.keyed(m, s.mail);
    // Minimized before observing, so no Hid is logged for it here. Hiding and unhiding the
    // application still report this window like the other one.
    s.desk.window(b).minimized = true;
    s.port.observe(true);

    s.desk.hide(s.editor);
    s.desk.unhide(s.editor);
    // Events come grouped by notice and in key order within each, and the mail window has no part
    // in them.
    EXPECT_EQ(s.events, (Events{ShelfPortEvent::Hid{ka}, ShelfPortEvent::Hid{kb}, ShelfPortEvent::Shown{ka},
                                ShelfPortEvent::Shown{kb}}));
    s.events.clear();

    s.desk.quit(s.editor);
    EXPECT_EQ(s.events, (Events{ShelfPortEvent::Closed{ka}, ShelfPortEvent::Closed{kb}}));
    // The observer goes with the application, without a call to stop observing.
    EXPECT_EQ(s.desk.observerCount(s.editor), 0u);
    s.events.clear();
    s.desk.activate(s.mail);
    // The mail window kept its key through the other application's end, and activation reports the
    // window in front, not the application.
    EXPECT_EQ(s.events, (Events{ShelfPortEvent::Focused{km}}));
}

TEST(DesktopShelfPort, ActivationSendsNothingWhenTheFrontWindowCannotBeTaken) {
    const struct {
        const char* what;
        std::function<void(platform::SimWindow&)> make;
        // The first three cases hold a key, so their silence comes from the window's state, one
        // that WindowMover::front refuses as well. The last is an ordinary window and is silent
        // only for want of a key.
        bool keyed;
    } cases[] = {
        {"full screen", [](platform::SimWindow& w) { w.fullScreen = true; }, true},
        {"minimized", [](platform::SimWindow& w) { w.minimized = true; }, true},
        {"fixed", [](platform::SimWindow& w) { w.positionSettable = false; }, true},
        {"unkeyed", [](platform::SimWindow&) {}, false},
    };
    for (const auto& c : cases) {
        PortScene s;
        const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
        if (c.keyed) s.keyed(a, s.editor);
        // Changed after the key is given and before observing starts, so the activation is the
        // only notice the port gets.
        c.make(s.desk.window(a));
        s.port.observe(true);
        s.desk.activate(s.editor);
        EXPECT_TRUE(s.events.empty()) << c.what;
    }
}

TEST(DesktopShelfPort, DesktopAndSessionNoticesBecomeTheirEvents) {
    PortScene s;
    s.port.observe(true);
    // Lock and unlock share one event type and differ by its flag; waking has a type of its own.
    s.session.lock();
    s.session.unlock();
    s.session.wake();
    s.desk.setScreens({});
    s.desk.changeSpace();
    EXPECT_EQ(s.events, (Events{ShelfPortEvent::Locked{true}, ShelfPortEvent::Locked{false}, ShelfPortEvent::Woke{},
                                ShelfPortEvent::ScreensChanged{}, ShelfPortEvent::SpaceChanged{}}));
    s.events.clear();
    // Stopping must let go of the session's notices as well as the desktop's, so one of each is
    // tried afterwards.
    s.port.observe(false);
    s.session.lock();
    s.desk.changeSpace();
    EXPECT_TRUE(s.events.empty());
}

TEST(DesktopShelfPort, WritesGoThroughTheWriterAndLandOnTheMainQueue) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const int key = s.keyed(a, s.editor);
    std::vector<std::pair<int, Rect>> landed;
    s.port.onLanded = [&](int k, Rect f) { landed.emplace_back(k, f); };
    s.port.setPosition(key, {100, 50});
    // Waits until the writer has finished. The write is done by then, but its report is still in
    // the main queue, which is why nothing has landed yet.
    ASSERT_TRUE(s.port.waitForWrites());
    EXPECT_TRUE(landed.empty());
    s.queue.runPending();
    // Only a position was asked for; the landed frame carries the size of 400 by 300 that the
    // window kept.
    EXPECT_EQ(landed, (std::vector<std::pair<int, Rect>>{{key, {100, 50, 400, 300}}}));
}

TEST(DesktopShelfPort, GlidingAsksNothingOfTheApplicationsOrTheirWindows) {
    PortScene s;
    for (int i = 0; i < 3; ++i) s.keyed(s.desk.addWindow(s.editor, {0, 0, 100, 100}), s.editor);
    s.keyed(s.desk.addWindow(s.mail, {0, 0, 100, 100}), s.mail);
    // Giving out the keys may have asked things of the windows; only requests made from here on
    // count.
    s.desk.clearRequests();
    // Both turning gliding on and turning it off are checked, each followed by a wait so that late
    // requests would show.
    for (bool on : {true, false}) {
        s.port.setGliding(on);
        ASSERT_TRUE(s.port.waitForWrites());
    }
    EXPECT_TRUE(s.desk.requests().empty());
}

TEST(DesktopShelfPort, HomesKeepOnlyHeldKeysAndGoBackFromAnyThread) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const WindowRef b = s.desk.addWindow(s.mail, {0, 0, 400, 300});
    const int ka = s.keyed(a, s.editor), kb = s.keyed(b, s.mail);
    // Must be harmless before any home was kept.
    s.port.putHomesBack(); // nothing kept: nothing written
    EXPECT_TRUE(s.desk.writes().empty());

    s.port.keepHomes({{ka, {10, 10, 300, 200}}, {99, {0, 0, 1, 1}}});
    // Each call replaces the whole list, so a's home from the call before is gone and only b goes
    // back. Keys 99 and 77 are not held and are dropped.
    s.port.keepHomes({{kb, {20, 20, 300, 200}}, {77, {0, 0, 1, 1}}});
    // Joined at once, so the frames below are read after the other thread has finished writing.
    std::thread([&] { s.port.putHomesBack(); }).join();
    EXPECT_EQ(s.desk.window(a).frame, (Rect{0, 0, 400, 300})) << "the first list was replaced";
    EXPECT_EQ(s.desk.window(b).frame, (Rect{20, 20, 300, 200}));
}

// A window the window manager let go of is held while it still exists; it then closes without a
// further word, and a window of another application opens: under the closed one's number (the X
// server hands numbers out again) or a number of its own. Either way the held window has closed,
// the shelf goes on, and the new window opens with a key of its own, not the closed one's.
TEST(DesktopShelfPort, AWindowOpenedAfterAHeldOneClosedIsNewAndEndsTheHold) {
    for (const bool sameNumber : {true, false}) {
        PortScene s;
        const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
        const int ka = s.keyed(a, s.editor);
        s.desk.launch(s.mail);
        s.port.observe(true);
        // The window still exists but is no longer managed, so the port holds it and reports a
        // change instead of a close.
        s.desk.withdrawWindow(a);
        ASSERT_TRUE(s.port.managerChanging()) << sameNumber;
        // Gone without a notice: the port can learn of it only when the next window opens.
        s.desk.window(a).vanished = true;
        const WindowRef opened = sameNumber ? s.desk.reuseWindow(a, s.mail, {500, 0, 400, 300})
                                            : s.desk.addWindow(s.mail, {500, 0, 400, 300});
        const auto key = s.port.keyOf({opened, s.mail});
        ASSERT_TRUE(key) << sameNumber;
        EXPECT_NE(*key, ka) << sameNumber;
        EXPECT_EQ(s.port.pidOf(*key), std::optional<Pid>(s.mail)) << sameNumber;
        // The order matters to whoever follows the events: the hold begins, the held window
        // closes, the hold ends, and only then does the new window open.
        ASSERT_EQ(s.events.size(), 4u) << sameNumber;
        EXPECT_EQ(s.events[0], ShelfPortEvent{ShelfPortEvent::ManagerChanging{}}) << sameNumber;
        EXPECT_EQ(s.events[1], ShelfPortEvent{ShelfPortEvent::Closed{ka}}) << sameNumber;
        // The test sets no name, so this is the one the simulated desktop starts with.
        EXPECT_EQ(s.events[2], (ShelfPortEvent{ShelfPortEvent::ManagerSettled{true, "Openbox"}})) << sameNumber;
        const auto* o = s.events[3].as<ShelfPortEvent::Opened>();
        ASSERT_TRUE(o) << sameNumber;
        EXPECT_EQ(o->window.key, *key);
        EXPECT_FALSE(s.port.managerChanging()) << sameNumber;
    }
}

// The same number under another application when the close was never heard (nothing watched):
// the known window has closed and the new one opens.
TEST(DesktopShelfPort, AKnownNumberUnderAnotherApplicationIsANewWindow) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const int ka = s.keyed(a, s.editor);
    // Closed before observing starts, so the port hears nothing and still keeps the key under this
    // number.
    s.desk.closeWindow(a);
    s.desk.launch(s.mail);
    s.port.observe(true);
    const WindowRef reused = s.desk.reuseWindow(a, s.mail, {500, 0, 400, 300});
    ASSERT_EQ(s.events.size(), 2u);
    // The old key closes before the new window opens, so the two never share the number in the
    // event stream.
    EXPECT_EQ(s.events[0], ShelfPortEvent{ShelfPortEvent::Closed{ka}});
    const auto* o = s.events[1].as<ShelfPortEvent::Opened>();
    ASSERT_TRUE(o);
    EXPECT_NE(o->window.key, ka);
    EXPECT_EQ(s.port.pidOf(o->window.key), std::optional<Pid>(s.mail));
    EXPECT_EQ(s.port.keyOf({reused, s.mail}), std::optional<int>(o->window.key));
}

// The close of the earlier window told only after the later one opened under its number: the
// later window stays on the shelf, neither closed nor held as though a window manager let it go.
TEST(DesktopShelfPort, AnEarlierWindowsCloseToldLateLeavesTheLaterWindowUnderItsNumber) {
    PortScene s;
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
    const int ka = s.keyed(a, s.editor);
    s.desk.launch(s.mail);
    s.port.observe(true);
    s.desk.window(a).vanished = true; // closed, not told yet
    const WindowRef reused = s.desk.reuseWindow(a, s.mail, {500, 0, 400, 300});
    ASSERT_EQ(s.events.size(), 2u);
    // The reuse itself already revealed the close, so the late notice below has nothing left to
    // report.
    EXPECT_EQ(s.events[0], ShelfPortEvent{ShelfPortEvent::Closed{ka}});
    const int kb = s.keyed(reused, s.mail);
    s.events.clear();

    // Tells the close with the earlier window and its application, though the number now belongs
    // to the mail window.
    s.desk.tellClosedLate(a, s.editor);
    EXPECT_TRUE(s.events.empty());
    EXPECT_FALSE(s.port.managerChanging());
    EXPECT_EQ(s.port.keyOf({reused, s.mail}), std::optional<int>(kb));
    // A real close of the later window must still get through; ignoring every close under this
    // number would pass the checks above and fail here.
    s.desk.closeWindow(reused);
    EXPECT_EQ(s.events, (Events{ShelfPortEvent::Closed{kb}}));
}

// After a change of window manager settled and the shelf went on, a notice that tells of nothing
// new (the change's own notices told late, or the window manager writing what it supports again)
// starts no change. One starts when the window manager restarted in its place, another one
// answers, one no longer moves windows, or it no longer lists a window that still exists; a
// window held through it is held until it is managed again.
TEST(DesktopShelfPort, AWindowManagersNoticeHoldsTheWindowsOnlyWhenSomethingChanged) {
    using Change = std::function<void(PortScene&, WindowRef)>;
    // Kept by name because the checks below also compare a case's last expected event with it.
    const ShelfPortEvent changing = ShelfPortEvent::ManagerChanging{};
    const struct {
        const char* what;
        Change change;
        Events events; // what follows once the port has looked again
    } cases[] = {
        {"the change told again", [](PortScene& s, WindowRef) { s.desk.retellWindowManager(); }, {}},
        // Under its name and its window's number, its windows let go of and not yet taken in.
        {"restarted in its place", [](PortScene& s, WindowRef w) {
             // Withdrawing starts the hold, and the notice after it must not announce a second
             // change: one event is expected from the two steps.
             s.desk.withdrawWindow(w);
             s.desk.retellWindowManager();
         }, {changing}},
        {"another window manager", [](PortScene& s, WindowRef) { s.desk.setWindowManagerName("Openbox"); },
         {changing, ShelfPortEvent::ManagerSettled{true, "Openbox"}}},
        {"moving windows no more", [](PortScene& s, WindowRef) { s.desk.setWindowManagerPresent(false); }, {changing}},
        {"a window let go of", [](PortScene& s, WindowRef w) {
             s.desk.window(w).managed = false;
             s.desk.retellWindowManager();
         }, {changing, ShelfPortEvent::ManagerSettled{true, "Xfwm4"}}},
    };
    for (const auto& c : cases) {
        PortScene s;
        const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 400, 300});
        s.keyed(a, s.editor);
        s.keyed(s.desk.addWindow(s.mail, {500, 0, 400, 300}), s.mail);
        s.port.observe(true);
        // A first change, brought to its end before the case begins, so each case starts from a
        // settled port that knows this name.
        s.desk.setWindowManagerName("Xfwm4");
        // Time has to pass on the simulated clock for the port to look again and settle.
        s.queue.advance(1.0);
        ASSERT_EQ(s.events, (Events{changing, ShelfPortEvent::ManagerSettled{true, "Xfwm4"}})) << c.what;
        s.events.clear();

        c.change(s, a);
        s.queue.advance(1.0);
        EXPECT_EQ(s.events, c.events) << c.what;
        // Still changing exactly when the expected list ends with the start of a change: true for
        // the restart and for the manager that moves windows no more, false for the empty list and
        // for those that end settled.
        EXPECT_EQ(s.port.managerChanging(), !c.events.empty() && c.events.back() == changing) << c.what;
        // Only the restart case goes on from here. The others have settled, or have no window
        // manager present that could take the window in.
        if (!s.port.managerChanging() || !s.desk.windowManagerPresent()) continue;
        // Taken in again, the held window ends the change.
        s.desk.announce(a);
        // The announcement alone ends the hold; the clock is not advanced again.
        EXPECT_EQ(s.events.back(), (ShelfPortEvent{ShelfPortEvent::ManagerSettled{true, "Xfwm4"}})) << c.what;
        EXPECT_FALSE(s.port.managerChanging()) << c.what;
    }
}
