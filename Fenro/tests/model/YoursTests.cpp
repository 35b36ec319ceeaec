/*
 * Runs user-saved layouts through the model against a simulated desktop and reads the outcome back
 * as window frames, recorded lines, outlines, toasts, beeps and activations. A layout has to be in
 * the settings before it can be run by binding name or shown by title; the placing tests then run
 * it as an intent, by its name "custom." plus id, or directly on a given window. Desktop state and
 * recordings carry over between the steps of one test, so later counts include earlier steps
 * unless they are cleared. The last tests leave windows aside and check titles, clash texts and
 * the undo of deletes.
 */
#include "ModelFixture.h"

#include "fenro/shelf/ShelfCommand.h"

namespace fenro::test {
namespace {

CustomLayout layoutOf(std::string id, std::string name, LayoutShape shape) {
    CustomLayout layout;
    layout.id = std::move(id);
    layout.name = std::move(name);
    layout.shape = std::move(shape);
    return layout;
}

// Holds the one layout the placing tests share. Its id is part of the binding name
// custom.0000abcd, so changing the id means changing the expected lines too.
class Yours : public ModelFixture {
protected:
    // Percentages are taken of the display's usable area. On the main display, 1440 by 875 below a
    // 25 point strip, half is 720 by 437.5, and the height comes out as 438: {0, 25, 720, 438}.
    const CustomLayout quarter = layoutOf("0000abcd", "Quarter", LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50));

    FenroModel& makeWithLayout() {
        auto& m = make();
        // ASSERT_TRUE needs a function returning void, which this lambda is and makeWithLayout is
        // not.
        m.change([&](FenroSettings& s) { ASSERT_TRUE(s.addCustomLayout(quarter)); });
        return m;
    }
    // Writes to a window, glide steps included.
    long writesTo(platform::WindowRef window) {
        // Kept in a local so that begin and end belong to the same container even if writes()
        // returns a new one at each call.
        const auto writes = desktop.writes();
        return std::count_if(writes.begin(), writes.end(), [&](const platform::SimRequest& r) { return r.window == window; });
    }
};

TEST_F(Yours, ALayoutOfYoursPlacesTheFrontWindowAndIsRememberedForRestore) {
    auto& m = makeWithLayout();
    const auto window = frontWindow(start);
    m.run({Intent::LayoutOfYours{quarter}});
    EXPECT_EQ(frameOf(window), topLeft);
    EXPECT_EQ(count("custom.0000abcd: {{100, 100}, {400, 300}} to {{0, 25}, {720, 438}}"), 1);
    EXPECT_EQ(outlines, (std::vector<wendrix::Rect>{topLeft}));
    // The book holds the frame from before the placing; this is what restore goes back to.
    EXPECT_EQ(m.commands().book().before(AppWindow{window, pid}), start);
    EXPECT_TRUE(desktop.activations().size() == 1u) << "from a shortcut the application is not activated";

    // The window already stands at topLeft, so this run must neither draw an outline nor replace
    // the remembered frame: the restore below still has to lead to start and not to topLeft.
    m.run({Intent::LayoutOfYours{quarter}});
    EXPECT_EQ(outlines.size(), 1u) << "no outline when the frame did not change";
    m.run({Command::restore});
    EXPECT_EQ(frameOf(window), start);
}

TEST_F(Yours, FromThePanelTheTargetApplicationsWindowMovesAndTheApplicationIsActivated) {
    auto& m = makeWithLayout();
    m.start();
    const auto window = frontWindow(start);
    ASSERT_TRUE(m.targetApp());
    // Bringing the window to the front may itself activate the application, so only the difference
    // made by the panel run is compared.
    const auto activations = desktop.activations().size();
    m.run({Intent::LayoutOfYours{quarter}, Intent::Front{}, Intent::From::panel});
    EXPECT_EQ(frameOf(window), topLeft);
    ASSERT_EQ(desktop.activations().size(), activations + 1);
    EXPECT_EQ(desktop.activations().back(), pid);
}

TEST_F(Yours, UnderThePointerWhenTheSettingIsOnAndTheFrontWindowWhenThePointerIsOverNone) {
    auto& m = makeWithLayout();
    m.change([](FenroSettings& s) { s.pointer.shortcutsUnderPointer = true; });
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto under = desktop.addWindow(otherPid, {800, 400, 300, 200});
    const auto front = frontWindow(start);
    // The point lies inside the viewer's window, which spans x 800 to 1100 and y 400 to 600, and
    // outside the front window at start, so the two candidates can be told apart.
    desktop.setPointer(wendrix::Point{900, 500});

    runNamed(m, "custom.0000abcd");
    EXPECT_EQ(frameOf(under), topLeft);
    EXPECT_EQ(frameOf(front), start);

    // Over neither window: the viewer's window now fills the top left quarter, and the front
    // window is still at start. The run falls back to the front window.
    desktop.setPointer(wendrix::Point{1300, 850});
    runNamed(m, "custom.0000abcd");
    EXPECT_EQ(frameOf(front), topLeft);
}

TEST_F(Yours, AThrowPlacesTheWindowOnTheDisplayUnderThePointer) {
    addSecondDisplay();
    auto& m = makeWithLayout();
    const auto window = frontWindow(start);
    m.commands().runLayoutOfYoursOnWindow(quarter, window, pid, 1, false);
    // The same percentages on the display with index 1: its origin is x 1440 and half its usable
    // area is 640 by 400, with no strip to leave free at the top.
    EXPECT_EQ(frameOf(window), (wendrix::Rect{1440, 0, 640, 400}));

    // Drops the lines of the successful throw, so that the comparison below sees the refusal
    // alone.
    takeLines();
    // Two displays have the indexes 0 and 1, so 2 leads nowhere. The refusal is a line and a beep,
    // without a toast.
    m.commands().runLayoutOfYoursOnWindow(quarter, window, pid, 2, false);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"refused: nothing to do for custom.0000abcd"}));
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Yours, RefusalsOfTheLayoutRoads) {
    auto& m = makeWithLayout();
    m.change([](FenroSettings& s) { s.ignoreApp(IgnoredApp{"com.example.viewer", "Viewer", IgnoreScope::everything}); });
    const auto ignoredPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto ignored = desktop.addWindow(ignoredPid, start);
    // The ignore list is checked even though the window is handed over directly, and the window
    // must keep its frame.
    m.commands().runLayoutOfYoursOnWindow(quarter, ignored, ignoredPid, 0, true);
    EXPECT_EQ(count("refused: ignored app"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Viewer is on your ignore list");
    EXPECT_EQ(frameOf(ignored), start);

    const auto window = frontWindow(start);
    // A minimized window does not count as the front window, so the run ends before any frame is
    // worked out.
    desktop.window(window).minimized = true;
    m.run({Intent::LayoutOfYours{quarter}});
    EXPECT_EQ(count("refused: noWindow"), 1);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].text, "No window to move");

    desktop.window(window).minimized = false;
    // The window is there again but gives no answer when asked for its position, so its current
    // frame cannot be read. That is a different refusal from having no window.
    desktop.window(window).overrides[platform::SimAsk::position] = std::nullopt;
    m.commands().runLayoutOfYoursOnWindow(quarter, window, pid, 0, true);
    EXPECT_EQ(count("refused: no frame"), 1);
    // One beep for each of the three refusals above; the count is never reset in between.
    EXPECT_EQ(desktop.beeps, 3);
}

TEST_F(Yours, OwnWindowsMoveThroughTheirOwnBooks) {
    auto& m = makeWithLayout();
    const auto own = desktop.addOwnWindow(start);
    desktop.activate(platform::SimDesktop::kOwnPid);
    // The application's own window is named by its id in the intent. Its earlier frame goes to
    // ownBook, keyed by that id alone, where other applications' windows are keyed by window and
    // pid.
    m.run({Intent::LayoutOfYours{quarter}, Intent::Front{std::nullopt, own.id}});
    EXPECT_EQ(frameOf(own), topLeft);
    EXPECT_EQ(m.commands().ownBook().before(own.id), start);
    EXPECT_EQ(count("custom.0000abcd: {{100, 100}, {400, 300}} to {{0, 25}, {720, 438}}"), 1);

    // The own process is still active, but this intent names no own window, so there is nothing to
    // move.
    m.run({Intent::LayoutOfYours{quarter}});
    EXPECT_EQ(count("refused: no window of its own in front"), 1) << "no key window";
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "No window to move");
}

TEST_F(Yours, TheGlideIsLeftOutWhileAClickTriggerIsOn) {
    auto& m = makeWithLayout();
    const auto window = frontWindow(start);
    m.run({Intent::LayoutOfYours{quarter}});
    // The number of writes of a placing without a glide, used as the yardstick for both runs
    // below.
    const long plain = writesTo(window);

    m.change([](FenroSettings& s) { s.layout.animate = true; });
    // Put back to start because a window already in place would need no move, and the requests are
    // cleared so that only the next run is counted.
    desktop.window(window).frame = start;
    desktop.clearRequests();
    m.run({Intent::LayoutOfYours{quarter}});
    queue.advance(1.0); // the glide's steps come by the clock
    EXPECT_GT(writesTo(window), plain) << "glide steps";

    // Animation stays switched on; the click trigger alone has to bring the writes back to the
    // plain number.
    m.change([](FenroSettings& s) { s.triggers.titleBarOn = true; });
    desktop.window(window).frame = start;
    desktop.clearRequests();
    m.run({Intent::LayoutOfYours{quarter}});
    EXPECT_EQ(writesTo(window), plain);
    // The clock is not advanced in this last part: the window must be in place as soon as the run
    // returns.
    EXPECT_EQ(frameOf(window), topLeft);
}

TEST_F(Yours, TheFrontWindowsPlaceNeedsAWindowManagerUnlessPretended) {
    auto& m = make();
    m.start();
    frontWindow(start);
    EXPECT_EQ(m.commands().frontWindowPlace(), (CommandRuns::Place{start, 0}));

    desktop.setWindowManagerPresent(false);
    // The model has to look again after the desktop changed before the answer can be expected to
    // differ.
    m.managerPresence().refresh();
    EXPECT_EQ(m.commands().frontWindowPlace(), std::nullopt);
    // Differs from start on purpose of the check: the answer can only come from the pretended
    // frame, which counts even with no window manager.
    pretend.frontFrame = wendrix::Rect{10, 20, 300, 200};
    EXPECT_EQ(m.commands().frontWindowPlace(), (CommandRuns::Place{{10, 20, 300, 200}, 0}));
}

TEST_F(Yours, TitlesOfReferencesAndBindingsAndTheTextsOfClashes) {
    auto& m = makeWithLayout();
    m.change([](FenroSettings& s) { ASSERT_TRUE(s.addWorkspace(Workspace::make("0000beef", "Work", std::nullopt, {}))); });

    // The suffix "#2" marks no separate title: the name resolves to the workspace's title as if it
    // were absent.
    EXPECT_EQ(m.conflictText(std::vector<std::string>{"leftHalf", "workspace.0000beef#2"}), "Also set for Left half and Work.");
    EXPECT_EQ(m.conflictText(std::nullopt), "The desktop uses these keys too.");

    // A bare shape is not matched against the saved layouts, so it reads "As saved" although
    // Quarter has the very same shape.
    EXPECT_EQ(m.layoutRefTitle(LayoutRef::shape(quarter.shape)), "As saved");
    EXPECT_EQ(m.layoutRefTitle(LayoutRef::custom("0000abcd")), "Quarter");
    EXPECT_EQ(m.layoutRefTitle(LayoutRef::custom("0000ffff")), std::nullopt);
    EXPECT_EQ(m.layoutRefTitle(LayoutRef::command(Command::leftHalf)), "Left half");
    EXPECT_EQ(m.layoutRefTitle(std::nullopt), std::nullopt);

    struct Case {
        std::string name;
        std::string title;
    };
    // A name whose target is unknown comes back as its own title, but still without the suffix:
    // workspace.00000000#2 gives workspace.00000000.
    const std::vector<Case> cases{
        {"rightHalf#2", "Right half"},
        {ShelfCommand(ShelfCommand::focusLeft).shortcutId(), "Focus left"},
        {"custom.0000abcd", "Quarter"},
        {"custom.0000ffff", "custom.0000ffff"},
        {"workspace.0000beef", "Work"},
        {"workspace.00000000#2", "workspace.00000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(m.bindingTitle(c.name), c.title) << c.name;
}

// Deleting a layout of yours empties its throw slot and turns the workspace entries that used it
// into its shape; the undo gives exactly that back and keeps every edit made in between.
TEST_F(Yours, TheUndoOfADeleteGivesBackOnlyWhatTheDeleteTook) {
    // Starts without the shared layout, so that the list holds just A, B and C and the positions
    // checked after the undo are exact.
    auto& m = make();
    const CustomLayout a = layoutOf("0000000a", "A", LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50));
    const CustomLayout b = layoutOf("0000000b", "B", LayoutShape::frame(LayoutUnit::percent, 50, 0, 50, 50));
    const CustomLayout c = layoutOf("0000000c", "C", LayoutShape::frame(LayoutUnit::percent, 0, 50, 50, 50));
    const ThrowSlot slot{ThrowRing::far, ThrowDirection::upRight};
    const ThrowSlot other{ThrowRing::far, ThrowDirection::downRight};
    m.change([&](FenroSettings& s) {
        ASSERT_TRUE(s.addCustomLayout(a));
        ASSERT_TRUE(s.addCustomLayout(b));
        ASSERT_TRUE(s.addCustomLayout(c));
        s.pointer.setSlot(slot, LayoutRef::custom(a.id));
        // Both slots and both workspace entries refer to A, so the delete touches all four. One of
        // each pair is edited afterwards and the other left alone, which separates what the undo
        // may give back from what it must leave.
        s.pointer.setSlot(other, LayoutRef::custom(a.id));
        ASSERT_TRUE(s.addWorkspace(Workspace::make(
            "0000beef", "Work", std::nullopt,
            {{"com.example.one", "One", LayoutRef::custom(a.id), std::nullopt},
             {"com.example.two", "Two", LayoutRef::custom(a.id), std::nullopt}})));
    });

    const auto note = m.edits().deleteLayoutOfYours(a.id);
    ASSERT_TRUE(note);
    EXPECT_FALSE(m.settings().pointer.layoutForSlot(slot));
    // The entry keeps its place as a plain shape, so the workspace does not depend on the deleted
    // layout.
    EXPECT_EQ(m.settings().workspace("0000beef")->entries[0].place, LayoutRef::shape(a.shape));

    // Edits in between: B renamed, C deleted, the second slot bound to B, the second entry moved.
    m.change([&](FenroSettings& s) {
        CustomLayout renamed = b;
        renamed.name = "B renamed";
        s.updateCustomLayout(renamed);
        s.pointer.setSlot(other, LayoutRef::custom(b.id));
        Workspace w = *s.workspace("0000beef");
        w.entries[1].place = LayoutRef::command(Command::rightHalf);
        s.updateWorkspace(w);
    });
    ASSERT_TRUE(m.edits().deleteLayoutOfYours(c.id));

    note->undo();
    const FenroSettings& s = m.settings();
    // The list goes from A, B, C to B, C, then to B, and the undo makes it A, B. Restoring a whole
    // earlier copy of the settings would bring C back and lose B's new name.
    ASSERT_EQ(s.customLayouts.size(), 2u);
    EXPECT_EQ(s.customLayouts[0], a) << "back at its old place";
    EXPECT_EQ(s.customLayouts[1].name, "B renamed");
    EXPECT_EQ(s.pointer.layoutForSlot(slot), LayoutRef::custom(a.id));
    // The undo fills a slot only if it is still as the delete left it; this one was bound to B
    // since.
    EXPECT_EQ(s.pointer.layoutForSlot(other), LayoutRef::custom(b.id));
    const auto& entries = s.workspace("0000beef")->entries;
    EXPECT_EQ(entries[0].place, LayoutRef::custom(a.id));
    EXPECT_EQ(entries[1].place, LayoutRef::command(Command::rightHalf));

    // An undo of a workspace delete puts it back where it stood, once.
    m.change([](FenroSettings& s2) { ASSERT_TRUE(s2.addWorkspace(Workspace::make("0000cafe", "Home", std::nullopt, {}))); });
    const auto gone = m.edits().deleteWorkspace("0000beef");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->text, "\u201cWork\u201d is removed.");
    gone->undo();
    // The second call must change nothing: Work is back in front of Home already, and the size
    // check below would show a duplicate.
    gone->undo();
    ASSERT_EQ(m.settings().workspaces.size(), 2u);
    EXPECT_EQ(m.settings().workspaces[0].id, "0000beef");
}

} // namespace
} // namespace fenro::test
