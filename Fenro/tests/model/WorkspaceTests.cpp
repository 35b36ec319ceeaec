/*
 * Runs, saves, exports and imports workspaces on a simulated desktop and checks the frames, log
 * lines, toasts and waiting list that result. The fixture's start() builds the model and swaps in
 * recording system calls and dialogs; tests then add workspaces and running or installed
 * applications, and call workspaces(). A run places the windows that are there, may open closed
 * applications, and leaves entries waiting for windows that come later. Time moves only through
 * queue.advance(), so expiry of waiting entries and the delay of automatic runs are exact. The
 * shelf test builds its model by hand, because the shelf has to be among the services the model is
 * constructed with.
 */
#include "ModelFixture.h"
#include "IdleShelf.h"

#include "fenro/files/WorkspaceFile.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimInstalledApps.h"
#include "fenro/words/ShelfWords.h"

#include <deque>
#include <fstream>
#include <sstream>

namespace fenro::test {
namespace {

using Skip = Workspaces::Skip;

// The right half of the main display's visible frame {0, 25, 1440, 875}: 1440 / 2 = 720 wide,
// starting at x 720.
const wendrix::Rect rightHalf{720, 25, 720, 875};

// The display is a number counted from 1, so 2 means the second display; left out, the entry names
// none.
Workspace::Entry entry(std::string appId, std::string name, Command place, std::optional<int> display = std::nullopt) {
    return Workspace::Entry{std::move(appId), std::move(name), LayoutRef::command(place), display};
}

// The controller with recording system calls and dialogs, and a helper to add workspaces.
class Workspaces_ : public ModelFixture {
protected:
    // Call this before add() or any other use of the model, since it creates it. Within this class
    // the name hides the frame called start, and it is a different thing from the model's own
    // start(), which one test calls as well.
    FenroModel& start() {
        auto& m = make();
        m.dialogs.system = wendrix::SystemCalls::over({&calls, nullptr, nullptr, &installed}, false);
        m.dialogs.confirm = [this](const std::string& message, const std::string& informative, const std::string& button) {
            // The three texts are joined in the order message, explanation, button, so a test
            // compares a whole question as one string.
            asked.push_back(message + " | " + informative + " | " + button);
            if (!answers.empty()) {
                // Queued answers are used up one for each question. With {true, false} an import
                // is accepted and the question that follows it is declined.
                const bool answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return confirmAnswer;
        };
        m.dialogs.alert = [this](const std::string& message, const std::optional<std::string>& informative) {
            // A text without " | " in alerts means that the alert came with no explanation.
            alerts.push_back(message + (informative ? " | " + *informative : ""));
        };
        return m;
    }

    std::string add(Workspace w) {
        // ASSERT_TRUE returns from the function it stands in, which must be void, so it sits in
        // the lambda. When it fails, the test is marked as failed but add() still returns the id.
        model->change([&w](FenroSettings& s) { ASSERT_TRUE(s.addWorkspace(w)); });
        return w.id;
    }

    // An application that runs with one window.
    platform::WindowRef runningApp(const std::string& appId, const std::string& name, const wendrix::Rect& frame) {
        const auto app = desktop.addApp(appId, name);
        // The window is added before the launch, so the application already has it when its start
        // is announced.
        const auto window = desktop.addWindow(app, frame);
        desktop.launch(app);
        return window;
    }

    // An installed application that is not running; launching it starts it without a window.
    platform::Pid installedApp(const std::string& appId, const std::string& name) {
        // The callback runs later, at the launch, so it holds its own copy of appId. It adds the
        // process to the desktop and notes its pid, and opens no window.
        installed.add(appId, name, [this, appId] {
            started.push_back(desktop.addApp(appId, appId));
        });
        // No process exists until the launch, so there is no pid to hand out yet; the real one
        // lands in started.
        return 0;
    }

    // A second display, 1280×800 with no menu bar, to the right of the first.
    void twoDisplays() {
        desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                            platform::Screen{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, 0, "side", "Side"}});
    }
    // The main display has the same frames as in twoDisplays(), so switching between the two
    // changes nothing but the side display.
    void oneDisplay() { desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}}); }

    std::vector<std::string> toastTexts() const {
        std::vector<std::string> out;
        for (const auto& t : toasts) out.push_back(t.text);
        return out;
    }

    // Its saveAnswers and openAnswers are used up one for each panel; a panel that finds no answer
    // counts as cancelled.
    platform::SimDesktopCalls calls;
    platform::SimInstalledApps installed;
    // Pids of the applications whose launch callback ran, in that order. A launch that fails
    // leaves nothing here, though installed.launches still lists it.
    std::vector<platform::Pid> started;
    std::vector<std::string> asked;
    std::vector<std::string> alerts;
    bool confirmAnswer = true;
    // Answers to the next questions, in order, before `confirmAnswer`.
    std::deque<bool> answers;
};

// ---- running ----

TEST_F(Workspaces_, RunningApplicationsWindowsArePlacedAtOnce) {
    auto& m = start();
    const auto a = runningApp("org.a", "A", somewhere);
    const auto b = runningApp("org.b", "B", somewhere);
    const auto c = runningApp("org.c", "C", somewhere);
    add(Workspace::make("0000000a", "Desk", std::nullopt,
                        {entry("org.a", "A", Command::leftHalf), entry("org.b", "B", Command::rightHalf),
                         entry("org.c", "C", Command::topLeft)}));
    takeLines();

    std::vector<Intent::Outcome> outcomes;
    // The outcome arrives through the callback before runWorkspace returns, while the return value
    // is the plan. One outcome covers the whole run and lists the frames in the order of the
    // entries.
    const auto plan = m.workspaces().runWorkspace("0000000a", [&](const Intent::Outcome& o) { outcomes.push_back(o); });
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->moves.size(), 3u);
    EXPECT_EQ(outcomes, std::vector<Intent::Outcome>{Intent::Outcome::placed({leftHalf, rightHalf, topLeft})});
    EXPECT_EQ(frameOf(a), leftHalf);
    EXPECT_EQ(frameOf(b), rightHalf);
    EXPECT_EQ(frameOf(c), topLeft);
    EXPECT_EQ(count("workspace workspace.0000000a: 3 placed, 0 skipped, 0 opened"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Desk: 3 windows placed.");
    EXPECT_EQ(toasts[0].symbol, "rectangle.3.group");
    EXPECT_TRUE(m.waiting().empty());
    EXPECT_TRUE(installed.launches.empty());

    // The run's windows are the batch.
    EXPECT_TRUE(m.commands().batch().isIntact(m.commands().currentFramesOfBatch()));
    // The windows already stand on their places, yet the second run again reports 3 placed: what
    // counts is that a window is on its target, not that it had to move.
    runNamed(m, "workspace.0000000a");
    EXPECT_EQ(count("workspace workspace.0000000a: 3 placed, 0 skipped, 0 opened"), 2) << "its shortcut runs it too";
}

TEST_F(Workspaces_, ClosedApplicationsAreOpenedAndAwaitedWithoutRefusingTheRun) {
    auto& m = start();
    installedApp("org.a", "A");
    installedApp("org.b", "B");
    Workspace w = Workspace::make("0000000b", "Morning", std::nullopt,
                                  {entry("org.a", "A", Command::leftHalf), entry("org.b", "B", Command::rightHalf),
                                   entry("org.gone", "Gone", Command::topLeft)});
    // With this on, the run opens the applications that are closed. org.gone is not among the
    // installed ones, so its launch is tried and fails.
    w.launch = true;
    add(w);
    // Two entries join the waiting list below but the signal comes once, so a listener hears of
    // the run as one change.
    int changes = 0;
    QObject::connect(&m, &FenroModel::waitingChanged, [&changes] { ++changes; });

    std::vector<Intent::Outcome> outcomes;
    const auto plan = m.workspaces().runWorkspace("0000000b", [&](const Intent::Outcome& o) { outcomes.push_back(o); });
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->moves.empty());
    EXPECT_EQ(outcomes, std::vector<Intent::Outcome>{Intent::Outcome::placed()}) << "what it opened is no refusal";
    EXPECT_EQ(installed.launches, (std::vector<std::string>{"org.a", "org.b", "org.gone"}));
    EXPECT_EQ(started.size(), 2u);
    // Only what started counts as opened; the one not installed is skipped and not awaited.
    EXPECT_EQ(count("workspace workspace.0000000b: 0 placed, 1 skipped, 2 opened"), 1);
    // The toast takes the name from the entry, not the application id, and says nothing of the two
    // applications that are still awaited.
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"Morning: 0 windows placed. Gone isn't open."}));
    ASSERT_EQ(m.waiting().size(), 2u);
    EXPECT_EQ(m.waiting()[0].entry.appId, "org.a");
    EXPECT_EQ(m.waiting()[1].entry.appId, "org.b");
    EXPECT_EQ(changes, 1);
}

TEST_F(Workspaces_, AFailedStartCountsAsNotFound) {
    auto& m = start();
    // The last argument is the reason the launch fails with. It has to reach the log as a line of
    // its own, besides the summary of the run.
    installed.add("org.bad", "Bad", {}, "the command line of org.bad can't be used");
    // Both entries belong to one application, so its failed start is logged once, counts as one
    // skipped, and is named after the first entry: "Bad", not "Bad two".
    Workspace w = Workspace::make("0000000c", "W", std::nullopt,
                                  {entry("org.bad", "Bad", Command::leftHalf), entry("org.bad", "Bad two", Command::rightHalf)});
    w.launch = true;
    add(w);
    std::vector<Intent::Outcome> outcomes;
    ASSERT_TRUE(m.workspaces().runWorkspace("0000000c", [&](const Intent::Outcome& o) { outcomes.push_back(o); }));
    EXPECT_EQ(outcomes, std::vector<Intent::Outcome>{Intent::Outcome::refused("W: 0 windows placed. Bad isn't open.")})
        << "nothing placed, nothing opened and one skipped is a refusal";
    EXPECT_EQ(count("workspace: the command line of org.bad can't be used"), 1);
    EXPECT_EQ(count("workspace workspace.0000000c: 0 placed, 1 skipped, 0 opened"), 1);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"W: 0 windows placed. Bad isn't open."}));
    EXPECT_TRUE(m.waiting().empty());
}

TEST_F(Workspaces_, EveryMoveRefusedStopsBeforeOpeningAnything) {
    auto& m = start();
    const auto stuck = runningApp("org.stuck", "Stuck", somewhere);
    // The window can neither move nor change its size, so its move is refused altogether.
    desktop.window(stuck).positionSettable = false;
    desktop.window(stuck).refusesSize = true;
    const auto stuckPid = *desktop.processOf(stuck);
    // Answers the run's lookup of windows by application id: org.stuck has this one window, and
    // for other ids there is nothing to give.
    pretend.workspaceWindows = [&](const std::string& appId) -> std::optional<FenroModel::WorkspaceApp> {
        if (appId != "org.stuck") return std::nullopt;
        return FenroModel::WorkspaceApp{{AppWindow{stuck, stuckPid}}, 0};
    };
    installedApp("org.closed", "Closed");
    Workspace w = Workspace::make("0000000d", "W", std::nullopt,
                                  {entry("org.stuck", "Stuck", Command::leftHalf), entry("org.closed", "Closed", Command::rightHalf)});
    w.launch = true;
    add(w);

    std::vector<Intent::Outcome> outcomes;
    const auto plan = m.workspaces().runWorkspace("0000000d", [&](const Intent::Outcome& o) { outcomes.push_back(o); });
    ASSERT_TRUE(plan);
    EXPECT_EQ(outcomes, std::vector<Intent::Outcome>{Intent::Outcome::refused("W: 0 windows placed.")});
    EXPECT_EQ(frameOf(stuck), somewhere);
    // The move is tried before the launch, so with nothing placed the run ends here: org.closed is
    // not launched, nothing waits, and the toast does not mention it.
    EXPECT_EQ(count("workspace workspace.0000000d: every move refused, stopped"), 1);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"W: 0 windows placed."}));
    EXPECT_TRUE(installed.launches.empty());
    EXPECT_TRUE(m.waiting().empty());
    EXPECT_FALSE(m.commands().batch().isIntact(m.commands().currentFramesOfBatch())) << "the batch stays as it was: empty";

    // A window that moves off its place but not onto the target still counts.
    desktop.window(stuck).positionSettable = true;
    // The position can now change, but a window at least 900 wide cannot match the left half,
    // which is 720. It still counts as placed, so this run goes on and opens org.closed, which
    // gives "1 placed, 0 skipped, 1 opened".
    desktop.window(stuck).minSize = wendrix::Size{900, 500};
    ASSERT_TRUE(m.workspaces().runWorkspace("0000000d"));
    EXPECT_NE(frameOf(stuck), leftHalf);
    EXPECT_EQ(count("workspace workspace.0000000d: 1 placed, 0 skipped, 1 opened"), 1);
}

TEST_F(Workspaces_, AnUnknownIdOrNoAccessIsRefused) {
    auto& m = start();
    // An id that no workspace has gives a line and a beep but no toast.
    m.workspaces().runWorkspace("0000ffff");
    EXPECT_EQ(count("refused: no workspace with the id 0000ffff"), 1);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(toasts.empty());

    runningApp("org.a", "A", somewhere);
    add(Workspace::make("0000000a", "W", std::nullopt, {entry("org.a", "A", Command::leftHalf)}));
    desktop.setWindowManagerPresent(false);
    // Cleared just before the run, so an empty list proves that the window manager is checked
    // before a window is read. The result is nullopt, unlike a run whose moves were refused, which
    // still returns its plan.
    desktop.clearRequests();
    EXPECT_EQ(m.workspaces().runWorkspace("0000000a"), std::nullopt);
    EXPECT_EQ(count("refused: no window manager moves windows"), 1);
    EXPECT_TRUE(desktop.requests().empty()) << "nothing read";
}

// ---- late windows ----

TEST_F(Workspaces_, LateWindowsTakeTheOldestLiveEntryAndExpiredOnesAreReported) {
    auto& m = start();
    // Started, but not known as running before both runs.
    installed.add("org.slow", "Slow");
    // Without a callback a launch succeeds but no process appears on the desktop. The second run
    // therefore finds both applications closed again and adds its own three entries, which makes 3
    // waiting and then 6.
    installed.add("org.other", "Other");
    Workspace w = Workspace::make("0000000e", "W", std::nullopt,
                                  {entry("org.slow", "Slow", Command::leftHalf), entry("org.slow", "Slow", Command::rightHalf),
                                   entry("org.other", "Other", Command::topLeft)});
    w.launch = true;
    add(w);
    ASSERT_TRUE(m.workspaces().runWorkspace("0000000e"));
    ASSERT_EQ(m.waiting().size(), 3u);
    // The gap gives the two runs different deadlines: the first run's entries are checked at 15.1
    // s, the second's at 20.1 s.
    queue.advance(5);
    ASSERT_TRUE(m.workspaces().runWorkspace("0000000e"));
    ASSERT_EQ(m.waiting().size(), 6u);
    const auto app = desktop.addApp("org.slow", "Slow");
    desktop.launch(app);
    takeLines();

    // A dialog is not claimed; the entry keeps waiting.
    const auto dialog = desktop.addWindow(app, somewhere);
    desktop.window(dialog).kind = platform::WindowKind::dialog;
    // The test hands new windows to the model itself. False means that the window was not taken
    // and no entry was used up.
    EXPECT_FALSE(m.workspaces().claimLateWindow(dialog, app));
    EXPECT_EQ(m.waiting().size(), 6u);

    // The first standard window takes the first run's first entry (left half).
    const auto first = desktop.addWindow(app, somewhere);
    // This goes through the general way in for new windows rather than claimLateWindow, and the
    // waiting entry is still found.
    m.placeNewWindow(first, app);
    EXPECT_EQ(frameOf(first), leftHalf);
    EXPECT_EQ(count("workspace: a window of org.slow took its place"), 1);
    ASSERT_EQ(m.waiting().size(), 5u);
    EXPECT_EQ(m.waiting()[0].entry.place, LayoutRef::command(Command::rightHalf));

    // The check 15.1 s after the first run removes what is left of it.
    queue.advance(10.1);
    EXPECT_EQ(m.waiting().size(), 3u);
    EXPECT_EQ(count("workspace: no window in time from Slow, Other"), 1);
    EXPECT_EQ(toasts.back().text, "Slow opened no window in time. Other opened no window in time.");
    EXPECT_EQ(toasts.back().symbol, "rectangle.3.group");

    // The second run's entries are live: the next window takes the second run's first one.
    const auto second = desktop.addWindow(app, somewhere);
    EXPECT_TRUE(m.workspaces().claimLateWindow(second, app));
    EXPECT_EQ(frameOf(second), leftHalf);
    // This brings the clock to 20.1 s, 15.1 s after the second run. One of its three entries was
    // claimed just now, so the other two expire with the same line as before and the total becomes
    // 2.
    queue.advance(5);
    EXPECT_TRUE(m.waiting().empty());
    EXPECT_EQ(count("workspace: no window in time from Slow, Other"), 2);
}

TEST_F(Workspaces_, ALateWindowWhoseEntryCannotBeTargetedStaysAndSaysWhy) {
    auto& m = start();
    installed.add("org.slow", "Slow");
    Workspace w = Workspace::make("0000000f", "W", std::nullopt, {entry("org.slow", "Slow", Command::leftHalf, 2)});
    w.launch = true;
    add(w);
    // The second display has to be there during the run, so that the entry for display 2 is
    // accepted and waits. It is taken away before the window arrives, which leaves the entry
    // without a target.
    twoDisplays();
    ASSERT_TRUE(m.workspaces().runWorkspace("0000000f"));
    oneDisplay();
    const auto app = desktop.addApp("org.slow", "Slow");
    desktop.launch(app);
    const auto late = desktop.addWindow(app, somewhere);
    // True here means that the entry was used up, not that the window moved: the window stays
    // where it opened, the toast tells why, and nothing waits any longer.
    EXPECT_TRUE(m.workspaces().claimLateWindow(late, app));
    EXPECT_EQ(frameOf(late), somewhere);
    EXPECT_EQ(count("workspace: a window of org.slow stayed: Display 2 isn't connected."), 1);
    EXPECT_EQ(toasts.back().text, "Display 2 isn't connected.");
    EXPECT_TRUE(m.waiting().empty());
}

// ---- automatic runs ----

TEST_F(Workspaces_, ADisplayArrangementComingBackRunsItsWorkspaceOnceAfterTheChangesSettle) {
    auto& m = start();
    // This is the model's own start(), not the fixture's, and it comes before the display changes
    // that the model has to notice.
    m.start();
    const auto a = runningApp("org.a", "A", somewhere);
    Workspace w = Workspace::make("00000010", "Two screens", std::nullopt, {entry("org.a", "A", Command::leftHalf)});
    // Displays are matched by their full size, 1440x900, and not by the visible 1440x875. The list
    // is in a different order from the screens in twoDisplays(), so the order of the screens does
    // not matter.
    w.displays = std::vector<std::string>{"1280x800", "1440x900"};
    add(w);
    takeLines();

    twoDisplays();
    // Shorter than the 2 s the displays must be quiet, so each of these changes starts the wait
    // again and the three lead to one run.
    queue.advance(0.4);
    oneDisplay();
    queue.advance(0.4);
    twoDisplays();
    // 1.9 s after the last change nothing has run; the 0.1 s that follows completes the 2 s and
    // sets off the run.
    queue.advance(1.9);
    EXPECT_EQ(frameOf(a), somewhere) << "not before 2 s after the last change";
    queue.advance(0.1);
    EXPECT_EQ(count("displays now [\"1280x800\", \"1440x900\"]: workspace.00000010 runs by itself"), 1);
    EXPECT_EQ(frameOf(a), leftHalf);

    // The same arrangement seen again runs nothing.
    desktop.setScreens(desktop.screens());
    queue.advance(3);
    EXPECT_EQ(count("displays now [\"1280x800\", \"1440x900\"]: workspace.00000010 runs by itself"), 1);

    // Without a window manager only the line.
    oneDisplay();
    // Long enough for the single display to settle as an arrangement of its own. Without that, the
    // two displays coming back would be no change and nothing would be tried.
    queue.advance(3);
    // The earlier run left the window on the left half; moved away, it would show a run that
    // should not have happened.
    desktop.window(a).frame = somewhere;
    desktop.setWindowManagerPresent(false);
    twoDisplays();
    queue.advance(3);
    EXPECT_EQ(count("displays now [\"1280x800\", \"1440x900\"]: workspace.00000010 not run: no window manager moves windows"), 1);
    EXPECT_EQ(frameOf(a), somewhere);

    // No workspace runs by itself any more: the watch ends.
    m.change([](FenroSettings& s) { s.workspaces.clear(); });
    // The window manager is back, so only the cleared workspaces can explain why nothing runs. The
    // count stays at the 1 of the first run.
    desktop.setWindowManagerPresent(true);
    oneDisplay();
    twoDisplays();
    queue.advance(3);
    EXPECT_EQ(count("displays now [\"1280x800\", \"1440x900\"]: workspace.00000010 runs by itself"), 1);
}

// ---- the shelf step ----

// A shelf runtime that runs and has a shelf on the displays it is told about.
class FakeShelf : public test::IdleShelf {
public:
    bool running() const override { return true; }
    std::set<std::string> displaysWithShelf() const override { return shelves; }
    std::optional<std::vector<ShelfPlans::Offered>> activeShelf(const std::string& display) const override {
        // nullopt says that the display has no shelf, while an empty list would mean a shelf
        // without windows.
        if (!shelves.contains(display)) return std::nullopt;
        return windows;
    }
    // Records the call and moves nothing, so tests check which display was chosen and with which
    // plan.
    void arrange(const std::string& display, const ShelfPlan& plan) override { arranged.emplace_back(display, plan); }
    std::optional<ShelfPlan> shelfPlan(const std::string& display, std::optional<int> number) const override {
        if (!shelves.contains(display)) return std::nullopt;
        ShelfPlan plan = live;
        // The number is written into a copy of live, so a test can see from the saved plan which
        // number the caller asked for.
        plan.display = number;
        return plan;
    }

    // The ids of the displays that have a shelf, such as "main". Tests fill this and the fields
    // below directly.
    std::set<std::string> shelves;
    std::vector<ShelfPlans::Offered> windows;
    std::vector<std::pair<std::string, ShelfPlan>> arranged;
    ShelfPlan live;
};

TEST_F(Workspaces_, AShelfPlanForADisplayThatIsNotThereArrangesTheFirstScreensShelf) {
    // The test keeps its own share of the shelf, so it can change the shelf's windows and plan
    // after the model has taken the services.
    auto shelf = std::make_shared<FakeShelf>();
    context = makeContext();
    FenroModel::Services services{WindowLayer{desktop, desktop, desktop, desktop, clock}, desktop, desktop,
                                  queue, hotKeys};
    // This has to happen before the services are moved into the model, which gets its shelf at
    // construction.
    services.shelf = shelf;
    model = std::make_unique<FenroModel>(context, std::move(services), false, wendrix::ManagerPresence::Check{},
                                         std::vector<std::string>{});
    // make() is not used here, so the hook that collects toasts is set by hand; without it toasts
    // would stay empty and toasts.back() below would be undefined.
    model->hooks.note = [this](const std::string& text, const std::string& symbol, const wendrix::Rect& frame) {
        toasts.push_back({text, symbol, frame});
    };
    auto& m = *model;
    twoDisplays();
    shelf->shelves = {"main"};
    // The shelf offers windows of org.a and org.b and one whose application is not known.
    shelf->windows = {{1, std::string("org.a")}, {2, std::string("org.b")}, {3, std::nullopt}};

    Workspace w = Workspace::make("00000011", "Shelf", std::nullopt, {});
    ShelfPlan::Column one{{"org.a", "org.c"}, {"A", "C"}, 0.5, false, std::nullopt};
    // The plan asks for display 3 while two are connected, so the first screen's shelf, "main", is
    // used. The shelf has no window of org.c, so that one is skipped and named by its label, "C".
    w.shelf = ShelfPlan::make({one}, 3, false);
    m.change([&w](FenroSettings& s) { s.addWorkspace(w); });

    ASSERT_TRUE(m.workspaces().runWorkspace("00000011"));
    ASSERT_EQ(shelf->arranged.size(), 1u);
    EXPECT_EQ(shelf->arranged[0].first, "main");
    EXPECT_TRUE(m.settings().shelf.includesDisplay("main")) << "the shelf turned on for it";
    EXPECT_EQ(count("workspace workspace.00000011: 2 placed, 1 skipped, 0 opened"), 1);
    EXPECT_EQ(toasts.back().text, "Shelf: 2 windows placed. C isn't open.");

    // Saving while the only windows sit on the shelf's display keeps that shelf's plan.
    shelf->live = ShelfPlan::make({one}, std::nullopt, false);
    // This window lies on the main display, where the shelf is. It is therefore covered by the
    // shelf's plan and must not become an entry as well, which is why the saved workspace has 0
    // windows.
    pretend.openWindows = [] { return std::vector<Workspaces::OnScreen>{{"org.a", "A", {10, 40, 500, 600}}}; };
    const auto saved = m.workspaces().saveWorkspace();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->entries.empty());
    ASSERT_TRUE(saved->shelf);
    EXPECT_EQ(saved->shelf->display, 1) << "the first of two displays in the configured order";
    EXPECT_EQ(count("workspace saved: 0 windows"), 1);
}

// ---- new, saved, exported and imported workspaces ----

TEST_F(Workspaces_, NewAndSavedWorkspacesTakeTheFirstFreeName) {
    auto& m = start();
    add(Workspace::make("00000001", "Workspace 1", std::nullopt, {}));
    add(Workspace::make("00000003", "Workspace 3", std::nullopt, {}));
    // Numbers 1 and 3 are taken, so the gap at 2 comes first. Once newWorkspace has used it, the
    // next free number is 4.
    EXPECT_EQ(m.workspaces().freshWorkspaceName(), "Workspace 2");
    const auto made = m.workspaces().newWorkspace();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "Workspace 2");
    EXPECT_TRUE(CustomLayout::isValidId(made->id));
    EXPECT_TRUE(made->entries.empty());
    EXPECT_EQ(m.settings().workspaces.size(), 3u);

    std::vector<Workspaces::OnScreen> open;
    // 20 windows are open, but a saved workspace keeps 16 entries. The first ones in the order
    // given are kept, beginning with org.app0, and the log line counts what was kept.
    for (int i = 0; i < 20; ++i) open.push_back({"org.app" + std::to_string(i), "App", {10.0 + i, 40, 400, 300}});
    pretend.openWindows = [&open] { return open; };
    const auto saved = m.workspaces().saveWorkspace();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Workspace 4");
    EXPECT_EQ(saved->entries.size(), 16u);
    EXPECT_EQ(saved->entries.front().appId, "org.app0");
    EXPECT_EQ(count("workspace saved: 16 windows"), 1);
}

TEST_F(Workspaces_, SavingTheLiveWindowsLeavesOutIgnoredApplications) {
    auto& m = start();
    runningApp("org.a", "A", leftHalf);
    runningApp("org.b", "B", somewhere);
    m.change([](FenroSettings& s) { s.ignoreApp(IgnoredApp{"org.b", "B", IgnoreScope::everything}); });
    const auto saved = m.workspaces().saveWorkspace();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->entries.size(), 1u);
    // The place is worked out from the frame: a window that stands exactly on the left half is
    // saved as the leftHalf command. With one display connected, the entry carries no display
    // number.
    EXPECT_EQ(saved->entries[0], entry("org.a", "A", Command::leftHalf));
}

TEST_F(Workspaces_, NothingToSaveIsRefused) {
    auto& m = start();
    pretend.openWindows = [] { return std::vector<Workspaces::OnScreen>{}; };
    // With explanations off, a refusal still gives its line and its beep, and only the toast is
    // left out. The second attempt, with them on, shows the toast.
    m.change([](FenroSettings& s) { s.layout.explainRefusals = false; });
    EXPECT_EQ(m.workspaces().saveWorkspace(), std::nullopt);
    EXPECT_EQ(count("refused: no windows to save"), 1);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(toasts.empty());
    m.change([](FenroSettings& s) { s.layout.explainRefusals = true; });
    EXPECT_EQ(m.workspaces().saveWorkspace(), std::nullopt);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "No window to move");
    EXPECT_EQ(toasts[0].symbol, "exclamationmark.circle");
    EXPECT_TRUE(m.settings().workspaces.empty());
}

TEST_F(Workspaces_, AWorkspaceGoesToAFileAndComesBackAsANewOne) {
    auto& m = start();
    Workspace w = Workspace::make("00000020", "Focus",
                                  wendrix::Shortcut{0x0b, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option},
                                  {entry("org.a", "A", Command::leftHalf)});
    w.launch = true;
    w.displays = std::vector<std::string>{"1440x900"};
    add(w);
    const auto file = folder / "exported" / "Focus.json";
    // Opening an output file does not create its folder, so the folder has to exist before the
    // export.
    std::filesystem::create_directories(file.parent_path());

    calls.saveAnswers.push_back(file);
    m.workspaces().exportWorkspace("00000020");
    ASSERT_EQ(calls.saveAsks.size(), 1u);
    EXPECT_EQ(calls.saveAsks[0].name, "Focus.json");
    EXPECT_EQ(calls.saveAsks[0].types, std::vector<std::string>{"application/json"});
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    // The file is compared with the encoding of the workspace as the settings hold it, so the
    // export must write exactly those bytes.
    EXPECT_EQ(written.str(), WorkspaceFile::encode(*m.settings().workspace("00000020"), wendrix::AppContext::version()));
    m.workspaces().exportWorkspace("0000ffff");
    EXPECT_EQ(calls.saveAsks.size(), 1u) << "no workspace, no panel";
    m.workspaces().exportWorkspace("00000020");
    EXPECT_EQ(calls.saveAsks.size(), 2u) << "cancelled: nothing written, nothing said";
    // No file can be created at this path, so the panel is answered but the write fails. The lines
    // before it are taken away first, so the one that is left belongs to this export.
    calls.saveAnswers.push_back(std::filesystem::path("/proc/fenro-none/Focus.json"));
    takeLines();
    m.workspaces().exportWorkspace("00000020");
    const auto said = takeLines();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].starts_with("workspace not exported: ")) << said[0];

    // Declined, then cancelled: nothing added.
    calls.openAnswers.push_back({file});
    confirmAnswer = false;
    // The first import takes the queued file and is declined at the question. The second finds no
    // answer, counts as cancelled and asks nothing, so asked ends with one text.
    EXPECT_EQ(m.workspaces().importWorkspace(), std::nullopt);
    EXPECT_EQ(m.workspaces().importWorkspace(), std::nullopt);
    EXPECT_EQ(m.settings().workspaces.size(), 1u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Add the workspace Focus? | It places 1 window and lines up a shelf of 0 columns. It joins your "
                        "workspaces, and none of them changes. | Add");

    confirmAnswer = true;
    calls.openAnswers.push_back({file});
    const auto imported = m.workspaces().importWorkspace();
    ASSERT_TRUE(imported);
    // The exported workspace is still in the settings, so the import gets an id of its own while
    // the name may occur twice.
    EXPECT_NE(imported->id, "00000020");
    EXPECT_EQ(imported->name, "Focus");
    EXPECT_EQ(imported->shortcut, std::nullopt);
    EXPECT_EQ(imported->displays, std::nullopt) << "a file from elsewhere never runs by itself";
    EXPECT_TRUE(imported->launch);
    EXPECT_EQ(imported->entries, w.entries);
    EXPECT_EQ(m.settings().workspaces.size(), 2u);
    EXPECT_TRUE(alerts.empty());
}

// A file's workspace may open applications and hide every other one when it runs: the import
// names both and keeps them only when the user allows them.
TEST_F(Workspaces_, AnImportAsksByNameBeforeItKeepsOpeningAndHidingApps) {
    auto& m = start();
    // org.a has two entries, which shows that the question names an application once: "Atlas and
    // Brush", not Atlas twice.
    Workspace w = Workspace::make("00000030", "Studio", std::nullopt,
                                  {entry("org.a", "Atlas", Command::leftHalf), entry("org.b", "Brush", Command::rightHalf),
                                   entry("org.a", "Atlas", Command::bottomLeft)});
    w.launch = true;
    ShelfPlan::Column one{{"org.a"}, {"Atlas"}, 0.5, false, std::nullopt};
    // The last argument turns on hiding the other applications. Together with launch it gives the
    // question both of its sentences.
    w.shelf = ShelfPlan::make({one}, std::nullopt, true);
    const auto file = folder / "Studio.json";
    std::filesystem::create_directories(folder);
    std::ofstream(file) << WorkspaceFile::encode(w, wendrix::AppContext::version());

    const std::string question =
        "Let the workspace Studio open and hide apps? | When it runs, it opens Atlas and Brush if they are closed. When it "
        "runs, it hides every app that is not in it. Cancel adds it to place windows only. | Allow";
    struct Case {
        bool allow;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        asked.clear();
        // The first answer accepts the import itself, the second decides about opening and hiding.
        // Declining the second still adds the workspace, so both rounds return one.
        answers = {true, c.allow};
        calls.openAnswers.push_back({file});
        const auto imported = m.workspaces().importWorkspace();
        ASSERT_TRUE(imported);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1], question);
        EXPECT_EQ(imported->launch, c.allow);
        ASSERT_TRUE(imported->shelf);
        // One answer settles both: launch and hideOthers are kept together or turned off together.
        EXPECT_EQ(imported->shelf->hideOthers, c.allow);
        EXPECT_EQ(imported->entries, w.entries) << "its places are kept either way";
    }

    // One that only places windows asks once.
    Workspace plain = Workspace::make("00000031", "Plain", std::nullopt, {entry("org.a", "Atlas", Command::leftHalf)});
    std::ofstream(file, std::ios::trunc) << WorkspaceFile::encode(plain, wendrix::AppContext::version());
    asked.clear();
    calls.openAnswers.push_back({file});
    ASSERT_TRUE(m.workspaces().importWorkspace());
    // The plain workspace neither opens nor hides applications, so there is nothing to allow and
    // the second question is left out.
    EXPECT_EQ(asked.size(), 1u);

    // One application alone is named as one.
    EXPECT_EQ(Words::wsImportMore({"Atlas"}, false),
              std::optional<std::string>("When it runs, it opens Atlas if it is closed. Cancel adds it to place windows only."));
}

TEST_F(Workspaces_, AFileThatIsNoWorkspaceIsRefusedWithAnAlert) {
    auto& m = start();
    // The files differ in how they fail: another kind of file, a version newer than this one
    // reads, text that is not JSON, and more bytes than maxBytes allows.
    const struct {
        std::string bytes;
        std::string alert;
    } cases[] = {
        {SettingsFile::encode(FenroSettings::defaults(), "1.0"), "This isn't a Fenro settings file. Nothing was changed."},
        {R"({"kind": "fenro-workspace", "version": 2, "workspace": {}})",
         "This file is from a newer Fenro. Update Fenro, then import it."},
        {"{not json", "This file can't be read. Nothing was changed."},
        {std::string(SettingsFile::maxBytes + 10, ' '), "This file can't be read. Nothing was changed."},
    };
    const auto file = folder / "in.json";
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.bytes;
        calls.openAnswers.push_back({file});
        alerts.clear();
        EXPECT_EQ(m.workspaces().importWorkspace(), std::nullopt);
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
    }
    // This path is chosen in the panel but no file is there. Unlike a file with bad content, it
    // leads to no alert.
    calls.openAnswers.push_back({folder / "missing.json"});
    alerts.clear();
    EXPECT_EQ(m.workspaces().importWorkspace(), std::nullopt);
    EXPECT_TRUE(alerts.empty()) << "an unreadable file is dropped silently";
    // Not one of these files led to a question, so a file is read and checked before the user is
    // asked to add it.
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(m.settings().workspaces.empty());
}

} // namespace
} // namespace fenro::test
