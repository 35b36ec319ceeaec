/*
 * Drives an AppDelegate against a FakeController and checks the traffic both ways: application
 * events going in show up in the controller's `calls`, and values the fake publishes come back as
 * delegate state, window observers or switched runtimes. Each fixture passes a factory that keeps
 * a raw pointer to the controller it makes, so that pointer is null until the delegate first asks
 * for one, usually in didFinishLaunching. Most tests therefore launch first, clear what was
 * recorded, then publish and compare a whole list, which pins order and repeats as well as
 * content. Delayed work is tested by advancing a simulated queue, not by sleeping.
 */
#include "fenro/app/shell/AppDelegate.h"

#include "FakeController.h"
#include "FakeSheetController.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimMainQueue.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fenro {
namespace {

using testing::FakeController;
using Calls = std::vector<std::string>;

// The delegate with nothing but a controller factory. The lambdas capture `this`, so a Launch must
// stay where it was built. `model` does not own: the controller belongs to the delegate.
struct Launch {
    FakeController* model = nullptr;
    int made = 0;
    int published = 0;
    AppDelegate delegate{[this] {
        ++made;
        auto m = std::make_unique<FakeController>();
        model = m.get();
        return m;
    }};
    Launch() {
        // Counts notifications, not values, so a change that is announced twice would show.
        delegate.onPublishedChange = [this] { ++published; };
    }
};

TEST(AppDelegate, AddressesBeforeLaunchWaitForTheStartedControllerInOrder) {
    Launch l;
    l.delegate.openAddress("fenro://run?command=leftHalf", 42);
    l.delegate.openAddress("not an address", std::nullopt); // dropped without a line
    l.delegate.openAddress("fenro://pause", std::nullopt);
    EXPECT_EQ(l.made, 0) << "nothing is handled before launch";

    l.delegate.didFinishLaunching();
    ASSERT_EQ(l.made, 1);
    // "start" must come before the held addresses, and each address yields a log line followed by
    // its handling. Three addresses went in and two pairs come out, so the malformed one in the
    // middle does not disturb its neighbours.
    EXPECT_EQ(l.model->calls, (Calls{"start",
                                     "log: url sender pid 42, app none", "handle fenro://run?command=leftHalf",
                                     "log: url sender pid none, app none", "handle fenro://pause"}));
    EXPECT_TRUE(l.delegate.launched());

    // Once launched, an address goes through at once, with no further step needed to release it.
    l.model->calls.clear();
    l.delegate.openAddress("fenro://resume", 7);
    EXPECT_EQ(l.model->calls, (Calls{"log: url sender pid 7, app none", "handle fenro://resume"}));

    l.model->calls.clear();
    // The empty list proves two things: the controller is not started again, and the addresses
    // held earlier are not replayed.
    l.delegate.didFinishLaunching();
    EXPECT_EQ(l.model->calls, Calls{}) << "launch happens once";
    EXPECT_EQ(l.made, 1) << "the controller is made once";
}

TEST(AppDelegate, PublishedStateMirrorsTheControllerAndPassesOnlyChanges) {
    Launch l;
    EXPECT_TRUE(l.delegate.showIcon());
    EXPECT_FALSE(l.delegate.paused());
    EXPECT_EQ(l.delegate.shelfCount(), std::nullopt);

    // Values the controller already holds at launch arrive with the subscriptions.
    l.delegate.model();
    // Asking for the model made the controller ahead of launch, so the pointer is valid here. The
    // fields are set directly, without publishing, to stand for saved values.
    l.model->paused = true;
    l.model->showIcon = false;
    l.delegate.didFinishLaunching();
    EXPECT_TRUE(l.delegate.paused());
    EXPECT_FALSE(l.delegate.showIcon());
    // Paused went from false to true and the icon from true to false, which makes two. The shelf
    // count was absent and stays absent, so its subscription adds no notification.
    EXPECT_EQ(l.published, 2);

    // Each step starts from the state the previous one left, so the order of the rows matters: the
    // first expects 0 only because launch already set paused to true. `published` is the count for
    // that step alone.
    const struct {
        const char* what;
        std::function<void(FakeController&)> change;
        int published;
    } steps[] = {
        {"same paused again", [](FakeController& m) { m.publishPaused(true); }, 0},
        {"resumed", [](FakeController& m) { m.publishPaused(false); }, 1},
        {"icon back", [](FakeController& m) { m.publishShowIcon(true); }, 1},
        {"shelf count", [](FakeController& m) { m.publishShelfCount(ShelfCount{3, 4}); }, 1},
        {"same count", [](FakeController& m) { m.publishShelfCount(ShelfCount{3, 4}); }, 0},
        {"more columns", [](FakeController& m) { m.publishShelfCount(ShelfCount{3, 5}); }, 1},
        {"no shelf", [](FakeController& m) { m.publishShelfCount(std::nullopt); }, 1},
    };
    for (const auto& s : steps) {
        l.published = 0;
        s.change(*l.model);
        EXPECT_EQ(l.published, s.published) << s.what;
        // The mirrored values are compared even in steps that expect no notification, so a
        // suppressed change cannot hide a stale value.
        EXPECT_EQ(l.delegate.paused(), l.model->paused) << s.what;
        EXPECT_EQ(l.delegate.showIcon(), l.model->showIcon) << s.what;
        EXPECT_EQ(l.delegate.shelfCount(), l.model->shelfCount) << s.what;
    }
}

TEST(AppDelegate, TerminationStopsTheControllerAndActivationReachesIt) {
    Launch quitEarly;
    quitEarly.delegate.willTerminate();
    EXPECT_EQ(quitEarly.made, 0) << "no controller is made just to stop it";

    // Activation is sent twice, before and after launch, but the final list holds one "active":
    // the early one is dropped, not held as addresses are.
    Launch l;
    l.delegate.didBecomeActive();
    EXPECT_EQ(l.made, 0) << "activation before launch is not passed on";
    l.delegate.didFinishLaunching();
    l.delegate.didBecomeActive();
    l.delegate.willTerminate();
    EXPECT_EQ(l.model->calls, (Calls{"start", "active", "stop"}));
}

// The delegate over a simulated desktop, for its own watchers.
struct Watching {
    // Declared first because the desktop and the queue take it when they are built. The delegate
    // comes after all three, so it is destroyed while they still exist.
    platform::SimClock clock;
    platform::SimDesktop desk{&clock};
    platform::SimMainQueue queue{clock};
    FakeController* model = nullptr;
    AppDelegate delegate{[this] {
                             auto m = std::make_unique<FakeController>();
                             model = m.get();
                             return m;
                         },
                         AppDelegate::Desktop{desk, desk, queue, nullptr, nullptr, {}}};
    // Present before the delegate launches, which makes it the contrast to applications that tests
    // launch later.
    platform::Pid editor = desk.addApp("org.example.editor");

    // Changes one field of the controller's present triggers. Publishing a fresh Triggers instead
    // would also reset whatever a test had set before, such as titleBarOn. The controller must
    // exist, so launch first.
    void placement(bool on) {
        Triggers t = model->triggers;
        t.newWindowsOn = on;
        model->publishTriggers(t);
    }
    // Keeps the placement entries in order and leaves out the rest, so "start" and log lines do
    // not have to be listed in each expectation.
    std::vector<std::string> placed() const {
        std::vector<std::string> out;
        for (const auto& c : model->calls)
            if (c.starts_with("place ")) out.push_back(c);
        return out;
    }
    // The entry expected for one window: id 5 of process 9 gives "place 5 9".
    std::string place(platform::WindowRef w, platform::Pid pid) const {
        return "place " + std::to_string(w.id) + " " + std::to_string(pid);
    }
};

TEST(AppDelegate, NewWindowsAreHandedToTheControllerAMomentAfterTheyOpenWhilePlacementIsOn) {
    Watching w;
    w.delegate.didFinishLaunching();
    // This window opens while placement is off and is not picked up afterwards: the list checked
    // below holds just the two windows opened later.
    w.desk.addWindow(w.editor, {0, 0, 300, 200});
    EXPECT_EQ(w.desk.observerCount(w.editor), 0u) << "placement is off at first";

    w.placement(true);
    EXPECT_EQ(w.desk.observerCount(w.editor), 1u);
    EXPECT_EQ(w.desk.observerCount(platform::SimDesktop::kOwnPid), 0u) << "never this process";
    const auto first = w.desk.addWindow(w.editor, {0, 0, 300, 200});
    const auto second = w.desk.addWindow(w.editor, {10, 10, 300, 200});
    // The two advances bracket the delay: after 0.19 nothing is placed, after 0.19 + 0.01 = 0.20
    // both windows are. Each window keeps its own entry although they opened together.
    w.queue.advance(0.19);
    EXPECT_TRUE(w.placed().empty());
    w.queue.advance(0.01);
    EXPECT_EQ(w.placed(), (Calls{w.place(first, w.editor), w.place(second, w.editor)})) << "one placement each";

    // Other trigger changes add no second observer; a launched application is watched, a
    // terminated one no longer.
    Triggers t = w.model->triggers;
    t.titleBarOn = true;
    w.model->publishTriggers(t);
    EXPECT_EQ(w.desk.observerCount(w.editor), 1u);
    const auto late = w.desk.addApp("org.example.late");
    w.desk.launch(late);
    EXPECT_EQ(w.desk.observerCount(late), 1u);
    w.desk.quit(late);
    EXPECT_EQ(w.desk.observerCount(late), 0u);

    // Switching off has to undo both halves: the observers on running applications, and the watch
    // for launches that would add new ones.
    w.placement(false);
    EXPECT_EQ(w.desk.observerCount(w.editor), 0u);
    const auto again = w.desk.addApp("org.example.again");
    w.desk.launch(again);
    EXPECT_EQ(w.desk.observerCount(again), 0u) << "no launch watch while placement is off";
}

} // namespace
} // namespace fenro

namespace fenro {
namespace {

// While only a workspace waits for windows, the applications running already are not watched and
// those launched from then on are; when the wait ends, watching ends.
TEST(AppDelegate, AWaitingWorkspaceWatchesOnlyApplicationsLaunchedFromThenOn) {
    Watching w;
    w.delegate.didFinishLaunching();
    // Placement attaches an observer to applications that are already running; waiting arms the
    // launch watch and leaves those alone.
    w.model->publishWaiting(true);
    EXPECT_EQ(w.desk.observerCount(w.editor), 0u) << "running before the wait";
    const auto opened = w.desk.addApp("org.example.opened");
    w.desk.launch(opened);
    EXPECT_EQ(w.desk.observerCount(opened), 1u);
    const auto window = w.desk.addWindow(opened, {0, 0, 300, 200});
    w.queue.advance(AppDelegate::newWindowDelay);
    EXPECT_EQ(w.placed(), (Calls{w.place(window, opened)})) << "handed to the controller, which may claim it";

    // Placement turned on and off while the wait goes on keeps the launch watch.
    w.placement(true);
    // Placement widens the watch to the editor, which the wait by itself had left out.
    EXPECT_EQ(w.desk.observerCount(w.editor), 1u);
    w.placement(false);
    EXPECT_EQ(w.desk.observerCount(w.editor), 1u) << "nothing stops being watched while a workspace waits";
    const auto later = w.desk.addApp("org.example.later");
    w.desk.launch(later);
    EXPECT_EQ(w.desk.observerCount(later), 1u) << "still waiting: launches are watched";

    // With placement off already, this removes the last reason to watch. All three observers go,
    // whether they came from placement (editor) or from a launch (opened, later).
    w.model->publishWaiting(false);
    EXPECT_EQ(w.desk.observerCount(w.editor), 0u);
    EXPECT_EQ(w.desk.observerCount(opened), 0u);
    EXPECT_EQ(w.desk.observerCount(later), 0u);
    const auto after = w.desk.addApp("org.example.after");
    w.desk.launch(after);
    EXPECT_EQ(w.desk.observerCount(after), 0u);
}

} // namespace
} // namespace fenro

namespace fenro {
namespace {

// The mouse runtimes as the delegate switches them, in one list of calls; each answers what the
// test says.
struct RecordingRuntimes {
    // Shared by all recorders of a fixture, so the order of calls across different ports can be
    // compared too.
    std::vector<std::string> calls;
    // This flag and the next are what a recorder answers when asked to switch on; false plays a
    // tap that could not be created.
    bool clicksMade = true;
    bool guardMade = true;
};

struct ClickRecorder : ClickPort {
    RecordingRuntimes& r;
    explicit ClickRecorder(RecordingRuntimes& runtimes) : r(runtimes) {}
    bool setEnabled(bool on) override {
        r.calls.push_back(std::string("clicks ") + (on ? "on" : "off"));
        // Switching off succeeds whatever the flag says; only switching on can fail. With
        // clicksMade false, "off" still answers true and "on" answers false.
        return !on || r.clicksMade;
    }
};

// Only the guard reports a result. Switching dragging itself returns nothing, so there is no
// failure to simulate.
struct DragRecorder : DragPort {
    RecordingRuntimes& r;
    explicit DragRecorder(RecordingRuntimes& runtimes) : r(runtimes) {}
    void setEnabled(bool on) override { r.calls.push_back(std::string("drags ") + (on ? "on" : "off")); }
    bool setGuard(bool on) override {
        r.calls.push_back(std::string("guard ") + (on ? "on" : "off"));
        return !on || r.guardMade;
    }
};

// Member order matters: the recorders hold a reference to `runtimes`, and the delegate holds
// pointers to the recorders, so each must be built before its user and outlive it.
struct RuntimeLaunch {
    RecordingRuntimes runtimes;
    ClickRecorder clicks{runtimes};
    DragRecorder drags{runtimes};
    FakeController* model = nullptr;
    AppDelegate delegate{[this] {
                             auto m = std::make_unique<FakeController>();
                             model = m.get();
                             return m;
                         },
                         std::nullopt, AppDelegate::Overlays{}, AppDelegate::Runtimes{&clicks, &drags}};
};

TEST(AppDelegate, TheClickTapFollowsTheBindingsAndSaysWhenItCannotBeMade) {
    RuntimeLaunch l;
    l.delegate.didFinishLaunching();
    // Launch states the off position explicitly instead of assuming it, so every runtime is told
    // once even when its settings are off.
    EXPECT_EQ(l.runtimes.calls, (Calls{"clicks off", "drags off", "guard off"}));
    l.runtimes.calls.clear();

    Triggers t;
    t.mouseOn = true;
    t.mouse = {MouseBinding{3, wendrix::Shortcut::Modifiers::command, Command::leftHalf}};
    l.model->publishTriggers(t);
    // Another binding: the tap takes the new list.
    t.mouse.push_back(MouseBinding{4, {}, Command::full});
    l.model->publishTriggers(t);
    l.model->publishTriggers(t);  // no change: nothing again
    // A changed list is delivered by a second "on", without an "off" between. Three publishes give
    // two calls because the third was equal to the second.
    EXPECT_EQ(l.runtimes.calls, (Calls{"clicks on", "clicks on"}));

    l.runtimes.clicksMade = false;
    // Removing a binding makes the settings differ, so the tap is asked for again and can fail.
    // Changing the flag alone and publishing the same triggers would cause no call.
    t.mouse.pop_back();
    l.model->calls.clear();
    l.model->publishTriggers(t);
    EXPECT_EQ(l.model->calls, (Calls{"log: click tap not created"}));
}

TEST(AppDelegate, DraggingAndItsGuardFollowTheDragSettings) {
    RuntimeLaunch l;
    // Set before launch on purpose: the "guard off" sent there still answers true, since only
    // switching on consults this flag.
    l.runtimes.guardMade = false;
    l.delegate.didFinishLaunching();
    l.runtimes.calls.clear();
    DragSettings d;
    d.on = true;
    l.model->publishDrag(d);
    d.topEdgeGuard = true;
    // Cleared between the two publishes, so the log line can only come from the one that turns the
    // guard on.
    l.model->calls.clear();
    l.model->publishDrag(d);
    // Both switches are repeated on each change of the drag settings, even though the second
    // publish altered the guard alone.
    EXPECT_EQ(l.runtimes.calls, (Calls{"drags on", "guard off", "drags on", "guard on"}));
    EXPECT_EQ(l.model->calls, (Calls{"log: drag guard tap not created"}));
    // The guard alone means nothing while dragging is off.
    l.runtimes.calls.clear();
    // topEdgeGuard is still true in `d`, yet "guard off" is expected: the guard needs both options
    // to be on.
    d.on = false;
    l.model->publishDrag(d);
    EXPECT_EQ(l.runtimes.calls, (Calls{"drags off", "guard off"}));
}

// Unlike the click and drag ports, this one is given the settings and the pause separately, so the
// recorded text carries both: "pointer on paused" is on by its settings while paused.
struct PointerRecorder : PointerPort {
    RecordingRuntimes& r;
    explicit PointerRecorder(RecordingRuntimes& runtimes) : r(runtimes) {}
    void update(const PointerSettings& settings, bool paused) override {
        r.calls.push_back(std::string("pointer ") + (settings.anyOn() ? "on" : "off") + (paused ? " paused" : ""));
    }
    void cancel() override { r.calls.push_back("pointer cancel"); }
};

struct StackRecorder : StackListPort {
    RecordingRuntimes& r;
    explicit StackRecorder(RecordingRuntimes& runtimes) : r(runtimes) {}
    void setEnabled(bool on) override { r.calls.push_back(std::string("stacks ") + (on ? "on" : "off")); }
};

// The delegate with only the pointer watcher and the stack list.
struct GestureLaunch {
    // The first two runtime slots are null in this fixture, so the delegate has to skip ports it
    // was not given, and the lists below hold only stack and pointer entries.
    RecordingRuntimes runtimes;
    PointerRecorder pointer{runtimes};
    StackRecorder stacks{runtimes};
    FakeController* model = nullptr;
    AppDelegate delegate{[this] {
                             auto m = std::make_unique<FakeController>();
                             model = m.get();
                             return m;
                         },
                         std::nullopt, AppDelegate::Overlays{}, AppDelegate::Runtimes{nullptr, nullptr, &pointer, &stacks}};
};

TEST(AppDelegate, ThePointerWatcherFollowsItsSettingsAndThePauseAndCommandsCancelItsGesture) {
    GestureLaunch l;
    l.delegate.didFinishLaunching();
    EXPECT_EQ(l.runtimes.calls, (Calls{"stacks off", "pointer off"})) << "each switched to the saved settings at launch";
    l.runtimes.calls.clear();

    PointerSettings p;
    p.moveOn = true;
    l.model->publishPointer(p);
    l.model->publishPointer(p);  // no change: nothing again
    // A pause is passed on as another update with unchanged settings, not as an "off"; what
    // pausing means is left to the port.
    l.model->publishPaused(true);
    l.model->publishPaused(false);
    // The keys change while moveOn stays true, so the entry reads "pointer on" again. It shows
    // that a difference in the keys alone is enough to be delivered.
    p.moveKeys = DragKeys::control() | DragKeys::shift();
    l.model->publishPointer(p);
    EXPECT_EQ(l.runtimes.calls, (Calls{"pointer on", "pointer on paused", "pointer on", "pointer on"}));

    l.runtimes.calls.clear();
    // The delegate installs this hook on the controller. It is asserted first because calling an
    // empty std::function throws.
    ASSERT_TRUE(l.model->cancelPointer) << "the controller's cancel-pointer hook";
    l.model->cancelPointer();
    EXPECT_EQ(l.runtimes.calls, (Calls{"pointer cancel"}));
}

TEST(AppDelegate, TheStackListFollowsItsOption) {
    GestureLaunch l;
    l.delegate.didFinishLaunching();
    l.runtimes.calls.clear();
    l.model->publishStackList(true);
    l.model->publishStackList(true);
    l.model->publishStackList(false);
    // Three publishes and two calls: the repeated true is swallowed.
    EXPECT_EQ(l.runtimes.calls, (Calls{"stacks on", "stacks off"}));
}

struct ShelfInputRecorder : ShelfInputPort {
    RecordingRuntimes& r;
    explicit ShelfInputRecorder(RecordingRuntimes& runtimes) : r(runtimes) {}
    void setEnabled(bool on) override { r.calls.push_back(std::string("swipes ") + (on ? "on" : "off")); }
};

TEST(AppDelegate, TheSwipeInputIsOnWhileAShelfRunsAndShortcutsAreNotPaused) {
    // The recorder and its list are declared before the delegate, so they are still alive when it
    // is destroyed.
    RecordingRuntimes runtimes;
    ShelfInputRecorder swipes{runtimes};
    FakeController* model = nullptr;
    AppDelegate delegate(
        [&] {
            auto m = std::make_unique<FakeController>();
            model = m.get();
            return m;
        },
        std::nullopt, AppDelegate::Overlays{}, AppDelegate::Runtimes{nullptr, nullptr, nullptr, nullptr, &swipes});
    delegate.didFinishLaunching();
    EXPECT_EQ(runtimes.calls, (Calls{"swipes off"})) << "switched at launch: no shelf runs";
    runtimes.calls.clear();

    // Only changes of "shelf runs and not paused" reach the port. Shelf on: on. Repeat: nothing.
    // Pause: off. Shelf off while paused: already off, nothing. Resume without a shelf: nothing.
    // Shelf on: on. Shelf off: off. That is four calls from seven publishes.
    model->publishShelf(true);
    model->publishShelf(true);  // no change: nothing again
    model->publishPaused(true);
    model->publishShelf(false);
    model->publishPaused(false);  // still no shelf
    model->publishShelf(true);
    model->publishShelf(false);
    EXPECT_EQ(runtimes.calls, (Calls{"swipes on", "swipes off", "swipes on", "swipes off"}));
}

} // namespace
} // namespace fenro

namespace fenro {
namespace {

TEST(AppDelegateSheet, TheSheetsShortcutTogglesOneSheetForTheProcess) {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    platform::SimDesktop desktop(&clock);
    platform::SimKeyLabels keys;
    // Declared before the delegate because the controller made below keeps a pointer to it.
    testing::FakeSheetController sheetController;
    FakeController* model = nullptr;
    AppDelegate delegate(
        [&] {
            auto m = std::make_unique<FakeController>();
            m->sheet = &sheetController;
            model = m.get();
            return m;
        },
        AppDelegate::Desktop{desktop, desktop, queue, &desktop, &keys, {}});
    delegate.didFinishLaunching();
    ASSERT_TRUE(model->toggleSheet);
    // The sheet exists before the first toggle. Its pointer is kept to show at the end that hiding
    // did not replace the panel.
    ShortcutSheetPanel* sheet = delegate.sheet();
    ASSERT_TRUE(sheet);
    model->toggleSheet();
    EXPECT_TRUE(sheet->showing());
    EXPECT_EQ(sheet->window()->objectName(), QStringLiteral("shortcutSheetPanel"));
    model->toggleSheet();
    EXPECT_FALSE(sheet->showing());
    EXPECT_EQ(delegate.sheet(), sheet);

    // Without this application's windows and the key names there is no sheet, and the
    // controller keeps its own default.
    Launch bare;
    bare.delegate.didFinishLaunching();
    EXPECT_FALSE(bare.delegate.sheet());
    // An empty hook is how the controller can tell that the delegate offers no sheet.
    EXPECT_FALSE(bare.model->toggleSheet);
}

} // namespace
} // namespace fenro
