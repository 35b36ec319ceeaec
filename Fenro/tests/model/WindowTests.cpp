/*
 * Drives the window commands of a model over a simulated desktop and checks where the windows end
 * up. The tests build the model with make(), add a window, call commands() or run(), and then read
 * frames from the desktop and refusals, toasts and outlines from what the fixture recorded. Steps
 * within a test build on each other: the books behind toggle and restore keep what earlier calls
 * left, and counts of lines and toasts are running totals. Windows of other applications are
 * addressed by window and pid, the application's own windows by an id.
 */
#include "ModelFixture.h"

namespace fenro::test {
namespace {

using Windows = ModelFixture;

TEST_F(Windows, ATitleBarDoubleClickTogglesBetweenTheLayoutAndTheFrameBefore) {
    auto& m = make();
    m.change([](FenroSettings& s) {
        s.triggers.titleBarOn = true;
        s.triggers.titleBarCommand = Command::leftHalf;
    });
    const auto window = frontWindow(start);
    std::vector<wendrix::Rect> frames;
    for (int i = 0; i < 3; ++i) {
        // The first click places the window on the left half, the second finds it still there and
        // puts start back, and the third places it again, so three rounds show that the cycle
        // repeats.
        m.commands().toggleClickedWindow(Command::leftHalf, window, pid);
        frames.push_back(frameOf(window));
    }
    EXPECT_EQ(frames, (std::vector<wendrix::Rect>{leftHalf, start, leftHalf}));
}

TEST_F(Windows, AWindowMovedByHandBetweenClicksIsPlacedAgain) {
    auto& m = make();
    const auto window = frontWindow(start);
    m.commands().toggleClickedWindow(Command::leftHalf, window, pid);
    // The frame changes without a command, so the next click no longer finds the window where the
    // toggle left it. It places the window again instead of putting start back, and this hand-set
    // frame becomes the one kept as the frame before.
    desktop.window(window).frame = {300, 300, 500, 500};
    m.commands().toggleClickedWindow(Command::leftHalf, window, pid);
    EXPECT_EQ(frameOf(window), leftHalf);

    // A click of restore puts a toggled window back even after it was moved by hand.
    desktop.window(window).frame = {50, 60, 700, 800};
    m.commands().toggleClickedWindow(Command::restore, window, pid);
    // What comes back is the frame from just before the second click, neither start nor the {50,
    // 60, 700, 800} set by hand after it.
    EXPECT_EQ(frameOf(window), (wendrix::Rect{300, 300, 500, 500}));
}

TEST_F(Windows, AClickOnAWindowWhoseFrameDoesNotReadStopsAfterTheRefusal) {
    auto& m = make();
    const auto window = frontWindow(start);
    desktop.window(window).overrides[platform::SimAsk::position] = std::nullopt;
    // Cleared after the setup, so that the check for writes below sees what the click did and
    // nothing earlier.
    desktop.clearRequests();
    m.commands().toggleClickedWindow(Command::leftHalf, window, pid);
    EXPECT_EQ(count("refused: no frame"), 1);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(desktop.writes().empty());
}

TEST_F(Windows, RunOnWindowRefusesIgnoredAndOwnWindows) {
    auto& m = make();
    m.change([](FenroSettings& s) { s.ignoreApp(IgnoredApp{"com.example.editor", "Editor", IgnoreScope::everything}); });
    const auto window = frontWindow(start);
    m.commands().runOnWindow(Command::leftHalf, window, pid);
    EXPECT_EQ(count("refused: ignored app (leftHalf)"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Editor is on your ignore list");

    const auto own = desktop.addOwnWindow({10, 10, 300, 200});
    m.commands().runOnWindow(Command::leftHalf, own, platform::SimDesktop::kOwnPid);
    // The own window is refused with the same line as the ignored application, so the total rises
    // to 2 while the toasts stay at 1.
    EXPECT_EQ(count("refused: ignored app (leftHalf)"), 2);
    EXPECT_EQ(toasts.size(), 1u) << "this application's own window gets no toast";
}

TEST_F(Windows, UnderPointerModeActsOnTheWindowUnderThePointer) {
    auto& m = make();
    const auto front = frontWindow(start);
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto other = desktop.addWindow(otherPid, {800, 100, 400, 300});
    // With the other window added later, this makes sure that the window in front and the one
    // under the pointer are two different targets.
    desktop.bringToFront(front);
    // The hook answers in place of a real pointer lookup. It captures other and otherPid by
    // reference, so it may be called only while this test runs.
    m.hooks.underPointer = [&] {
        return std::optional<WindowMover::Under>(WindowMover::Under{WindowMover::Under::Other{AppWindow{other, otherPid}, 7}});
    };
    m.run({Command::leftHalf, Intent::UnderPointer{}});
    EXPECT_EQ(frameOf(other), leftHalf);
    EXPECT_EQ(frameOf(front), start);

    // As for a key, the pointer setting decides.
    m.run({Command::rightHalf, m.keysWindow()});
    // The visible frame is 1440 wide, so the right half starts at x 720 and is 720 wide. That the
    // front window gets it shows that the pointer setting starts out off.
    EXPECT_EQ(frameOf(front), (wendrix::Rect{720, 25, 720, 875}));
    // The settings are copied, changed in one field and set as a whole, so the other pointer
    // settings keep their values. The target is asked for again afterwards, since keysWindow()
    // answers by the setting.
    PointerSettings pointer = m.settings().pointer;
    pointer.shortcutsUnderPointer = true;
    m.edits().setPointerSettings(pointer);
    m.run({Command::rightHalf, m.keysWindow()});
    EXPECT_EQ(frameOf(other), (wendrix::Rect{720, 25, 720, 875}));
}

TEST_F(Windows, AThrownWindowIsPlacedOnItsDisplayAndCountsForPressAgain) {
    auto& m = make();
    const auto window = frontWindow(start);
    m.commands().throwWindow(Command::leftHalf, window, pid, 0);
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(count("throw leftHalf: {{100, 100}, {400, 300}} to {{0, 25}, {720, 875}}"), 1);
    EXPECT_EQ(outlines, (std::vector<wendrix::Rect>{leftHalf}));
    // A throw leaves the same record as a key press, so a leftHalf shortcut right after it counts
    // as pressed again.
    EXPECT_TRUE(m.commands().presses().isAgain(AppWindow{window, pid}, Command::leftHalf, leftHalf));

    // Throwing it to where it already is shows no outline.
    m.commands().throwWindow(Command::leftHalf, window, pid, 0);
    EXPECT_EQ(outlines.size(), 1u);

    // A slot holding a display move runs the ordinary way.
    m.commands().throwWindow(Command::nextDisplay, window, pid, 0);
    EXPECT_EQ(count("refused: nothing to do for nextDisplay (nextDisplay)"), 1);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, "There is only 1 display");
}

TEST_F(Windows, AnApplicationIgnoredForDraggingCannotBeThrownButStillMovesByShortcut) {
    auto& m = make();
    m.change([](FenroSettings& s) { s.ignoreApp(IgnoredApp{"com.example.editor", "Editor", IgnoreScope::drag}); });
    const auto window = frontWindow(start);
    m.commands().throwWindow(Command::leftHalf, window, pid, 0);
    // The drag scope blocks the throw with a line and no toast, and the window stays at start. The
    // same window then obeys run(), which shows that the scope does not reach shortcuts.
    EXPECT_EQ(count("refused: not allowed to throw this window (leftHalf)"), 1);
    EXPECT_EQ(frameOf(window), start);
    EXPECT_TRUE(toasts.empty());

    m.run({Command::leftHalf});
    EXPECT_EQ(frameOf(window), leftHalf);
}

TEST_F(Windows, AThrownOwnWindowIsRememberedForRestore) {
    auto& m = make();
    desktop.addOwnWindow(start);
    // Own windows are addressed by this id and not by what addOwnWindow returns. Taking the front
    // one is enough, as there is a single own window here.
    const auto id = desktop.ownWindows().front().id;
    m.commands().throwOwnWindow(Command::leftHalf, id, 0);
    EXPECT_EQ(desktop.ownWindow(id)->frame, leftHalf);
    EXPECT_EQ(outlines, (std::vector<wendrix::Rect>{leftHalf}));
    // This works only if the throw wrote the frame before it into the book that runOnOwnWindow
    // reads.
    m.commands().runOnOwnWindow(Command::restore, id);
    EXPECT_EQ(desktop.ownWindow(id)->frame, start);
}

TEST_F(Windows, OwnWindowsMoveWithTheirOwnBooks) {
    auto& m = make();
    const auto window = desktop.addOwnWindow(start);
    const auto id = desktop.ownWindows().front().id;
    (void)window;

    m.commands().runOnOwnWindow(Command::restore, id);
    EXPECT_EQ(count("refused: nothing to do for restore (restore)"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Nothing to put back");
    EXPECT_EQ(toasts[0].frame, start);

    m.commands().runOnOwnWindow(Command::leftHalf, id);
    // Two placements in a row keep the first frame: the restore below goes back to start, not to
    // the left half the window had in between. It also uses the entry up, so the book holds
    // nothing afterwards.
    m.commands().runOnOwnWindow(Command::rightHalf, id);
    EXPECT_EQ(desktop.ownWindow(id)->frame, (wendrix::Rect{720, 25, 720, 875}));
    m.commands().runOnOwnWindow(Command::restore, id);
    EXPECT_EQ(desktop.ownWindow(id)->frame, start);
    EXPECT_FALSE(m.commands().ownBook().before(id));

    m.commands().runOnOwnWindow(Command::nextDisplay, id);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].text, "There is only 1 display");

    m.commands().runOnOwnWindow(Command::leftHalf, std::nullopt);
    EXPECT_EQ(count("refused: no window of its own in front (leftHalf)"), 1);
}

// A window of one size (the guide and the settings window) is placed as any window that keeps
// a smaller size: against the edges the layout touches, centred where it touches both, and kept
// inside the visible frame with its top (the title bar) never above it.
TEST_F(Windows, AnOwnWindowOfOneSizeLeansOnTheEdgesItsLayoutTouches) {
    struct Case {
        Command command;
        wendrix::Size size;
        // A 580 by 560 window on the left half touches the left edge, so x is 0, and touches both
        // top and bottom, so y is centred: 25 + (875 - 560) / 2 = 182.5, rounded to 183. On the
        // bottom right, x is 1440 - 580 = 860 and y is 900 - 560 = 340.
        wendrix::Rect expected;
    };
    // The visible frame is {0, 25, 1440, 875}.
    const std::vector<Case> cases{
        {Command::leftHalf, {580, 560}, {0, 183, 580, 560}},
        {Command::rightHalf, {580, 560}, {860, 183, 580, 560}},
        {Command::topHalf, {580, 560}, {430, 25, 580, 560}},
        {Command::bottomRight, {580, 560}, {860, 340, 580, 560}},
        {Command::leftHalf, {962, 1000}, {0, 25, 962, 1000}},
    };
    // The last case is taller than the visible frame: centring 1000 in 875 would give y = 25 -
    // 62.5, above the top, so y is held at 25 and the window runs over the bottom instead.
    for (const auto& c : cases) {
        auto& m = make();
        const auto window = desktop.addOwnWindow({200, 300, c.size.width, c.size.height});
        desktop.window(window).sizeSettable = false;
        // The desktop belongs to the fixture and outlives a round of the loop, so the newest
        // window is taken from the back of the list.
        const auto id = desktop.ownWindows().back().id;
        m.commands().runOnOwnWindow(c.command, id);
        EXPECT_EQ(desktop.ownWindow(id)->frame, c.expected) << c.command.rawValue();
        EXPECT_EQ(outlines.back(), c.expected) << c.command.rawValue();
    }
}

TEST_F(Windows, ADraggedAwayWindowGetsItsSizeBackOnlyFromWhereACommandPutIt) {
    auto& m = make();
    const auto window = frontWindow(start);
    m.run({Command::leftHalf});
    // A frame one point off in both directions still counts as where the command put the window,
    // and the size of start, 400 by 300, is given back. A width of 600 where the command left 720
    // does not match, so there is no size to give.
    EXPECT_EQ(m.commands().restoreSizeOnDragAway(window, pid, leftHalf.offsetBy(1, 1)), start.size());
    EXPECT_EQ(m.commands().restoreSizeOnDragAway(window, pid, {0, 25, 600, 875}), std::nullopt);
}

} // namespace
} // namespace fenro::test
