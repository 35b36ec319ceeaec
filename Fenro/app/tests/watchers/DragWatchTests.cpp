// Drag-to-edge snapping at run time, on the scripted desktop.

#include "fenro/app/watchers/DragWatch.h"

#include "ModelFixture.h"
#include "fenro/controller/model/RectText.h"
#include "RecordingPreview.h"
#include "platform/sim/SimInput.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;
using Mods = wendrix::Shortcut::Modifiers;

// The controller on the simulated desktop with an editor window, a scripted mouse and a drag
// watcher over both. `dragTo` moves the window with the pointer as a window manager does.
class DragWatchTest : public test::ModelFixture {
protected:
    DragWatchTest() : input(clock, &desktop) {
        // No window manager's edge tiling is known: Fenro takes every edge.
        make();
        window = frontWindow(Rect{300, 200, 600, 400});
        model->change([](FenroSettings& s) { s.drag.on = true; });
        watch.setModel(model.get());
        watch.setEnabled(true);
    }

    // Presses the left button on the title bar.
    void pressTitle(Point at = {400, 210}) {
        clock.advance(platform::Clock::Seconds(0.02));
        input.press(0, at);
    }
    // Drags in `steps` steps to `to`. The window manager moves a window grabbed by its title
    // bar with the pointer before the watcher hears of the step.
    void dragTo(Point to, int steps = 4, bool grabbed = true) {
        const Point from = input.pointer();
        for (int i = 1; i <= steps; ++i) {
            clock.advance(platform::Clock::Seconds(0.02));
            const Point before = input.pointer();
            const Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            if (grabbed) {
                const Rect f = desktop.window(window).frame;
                desktop.moveWindow(window, Rect{f.x + p.x - before.x, f.y + p.y - before.y, f.width, f.height});
            }
            input.moveTo(p);
            queue.runPending();
        }
    }
    void release() {
        clock.advance(platform::Clock::Seconds(0.02));
        input.release(0, input.pointer());
        queue.runPending();
    }
    // Drags the window by its title bar to the left edge and lets go: it fills the left half.
    void snapToTheLeftHalf() {
        pressTitle();
        dragTo({0, 450});
        release();
        ASSERT_EQ(frameOf(window), leftHalf);
    }
    // Drags the window by its title bar to the left edge and lets go, the window manager keeping
    // the size it had through the drop's write: it is where the drop read it, at 600 × 400.
    void dropKeepingTheOldSize() {
        pressTitle();
        dragTo({0, 450});
        desktop.window(window).refusesSize = true;
        release();
        desktop.window(window).refusesSize = false;
        ASSERT_EQ(frameOf(window).size(), (wendrix::Size{600, 400})) << "the drop's size was kept out";
    }
    // Drags the window off the left half by its title bar: it has its earlier size (600 × 400) back.
    void pullOffTheLeftHalf() {
        takeLines();
        pressTitle({300, 40});
        dragTo({500, 300});
        EXPECT_EQ(frameOf(window).size(), (wendrix::Size{600, 400}));
        EXPECT_GT(countStarting("drag away: {{"), 0) << ::testing::PrintToString(lines);
    }

    const Rect leftHalf{0, 25, 720, 875};
    testing::RecordingPreview preview;
    platform::SimInput input;
    DragWatch watch{input, preview, queue, clock};
    platform::WindowRef window;
};

TEST_F(DragWatchTest, ADragToTheLeftEdgeShowsTheLeftHalfAndTheReleasePutsTheWindowThere) {
    pressTitle();
    dragTo({0, 450});
    ASSERT_FALSE(preview.shows.empty());
    EXPECT_EQ(preview.shows.back().frame, leftHalf);
    EXPECT_EQ(preview.shows.back().below, std::optional<std::uint64_t>(desktop.window(window).number));
    EXPECT_EQ(desktop.haptics, 1) << "a tap as the zone under the pointer changed";
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_FALSE(preview.visible);
    EXPECT_EQ(count("drop left leftHalf: {{-100, 440}, {600, 400}} to {{0, 25}, {720, 875}}"), 1) << ::testing::PrintToString(lines);
}

TEST_F(DragWatchTest, PressesThatDoNotDragAWindowShowNothing) {
    // On the desktop.
    pressTitle({1200, 800});
    dragTo({0, 450}, 4, false);
    release();
    // A click on the window without a drag: the tracker hears only the release.
    pressTitle();
    EXPECT_EQ(watch.tracker().phase(), DragTracker::Phase::idle);
    release();
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_EQ(watch.frameReads(), 0);
    EXPECT_EQ(frameOf(window), (Rect{300, 200, 600, 400}));
}

TEST_F(DragWatchTest, EscapeOverAZoneHidesThePreviewAndTheReleaseMovesNothing) {
    pressTitle();
    dragTo({0, 450});
    ASSERT_TRUE(preview.visible);
    input.keyDown(DragWatch::escapeKey);
    EXPECT_FALSE(preview.visible);
    const Rect dropped = frameOf(window);
    release();
    EXPECT_EQ(frameOf(window), dropped);
}

// The dragged window closes over a zone: the drag ends with it, and the release drops nothing on
// the window that is given its number meanwhile.
TEST_F(DragWatchTest, ADraggedWindowThatClosesEndsTheDragAndItsNumberIsNotDropped) {
    pressTitle();
    dragTo({0, 450});
    ASSERT_TRUE(preview.visible);
    ASSERT_TRUE(watch.window());
    desktop.closeWindow(window);
    EXPECT_FALSE(preview.visible);
    EXPECT_FALSE(watch.window());
    const platform::Pid other = desktop.addApp("org.example.shell", "Shell");
    desktop.reuseWindow(window, other, Rect{500, 300, 400, 300});
    takeLines();
    release();
    EXPECT_EQ(frameOf(window), (Rect{500, 300, 400, 300}));
    EXPECT_EQ(countStarting("drop "), 0) << ::testing::PrintToString(lines);
}

// The window dropped closes at once, and before the close is told a window of another process is
// given its number: once the window manager has let go, the new window is not taken for the one
// dropped (its frame is neither remembered as the drop's place nor changed).
TEST_F(DragWatchTest, AWindowGivenTheNumberOfOneJustDroppedIsNotTakenForIt) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    desktop.window(window).vanished = true;
    const platform::Pid other = desktop.addApp("org.example.shell", "Shell");
    const Rect opened{500, 300, 400, 300};
    desktop.reuseWindow(window, other, opened);
    takeLines();
    queue.advance(DragWatch::settleAfterRelease * 4);
    EXPECT_EQ(frameOf(window), opened);
    EXPECT_EQ(countStarting("dropped, "), 0) << ::testing::PrintToString(lines);
    EXPECT_NE(model->commands().book().placed(AppWindow{window, other}), std::optional<Rect>(opened));

    // Dragged from where it opened to an edge, it shows the preview and lands as any window does:
    // the end of the earlier window under its number, found at the press, is not the drag's.
    pressTitle({opened.x + 100, opened.y + 10});
    dragTo({0, 450});
    EXPECT_TRUE(preview.visible) << ::testing::PrintToString(lines);
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
}

TEST_F(DragWatchTest, SwitchingSnappingOffMidDragHidesThePreviewAndLeavesTheWindow) {
    pressTitle();
    dragTo({0, 450});
    ASSERT_TRUE(preview.visible);
    watch.setEnabled(false);
    EXPECT_FALSE(preview.visible);
    const Rect dropped = frameOf(window);
    release();
    EXPECT_EQ(frameOf(window), dropped);
    EXPECT_EQ(input.monitorCount(), 0u);
}

TEST_F(DragWatchTest, AnApplicationIgnoredForDraggingNeverSnaps) {
    model->edits().changeIgnoredApp("com.example.editor", "Editor", true);
    model->edits().setIgnoreScope("com.example.editor", IgnoreScope::drag);
    pressTitle();
    dragTo({0, 450});
    release();
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_NE(frameOf(window), leftHalf);
    // The drag not taken is said once, with why.
    EXPECT_EQ(countStarting("drag not taken: "), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(count("drag not taken: com.example.editor is ignored for dragging"), 1) << ::testing::PrintToString(lines);
}

// A window that is not a normal one, or whose kind cannot be read, is never snapped; the log
// says its kind.
TEST_F(DragWatchTest, AWindowThatIsNotANormalOneNeverSnapsAndTheLogSaysItsKind) {
    struct Case {
        std::optional<platform::WindowKind> kind;
        const char* said;
    };
    const Case cases[] = {
        {platform::WindowKind::dialog, "dialog"},
        {platform::WindowKind::utility, "utility"},
        {platform::WindowKind::other, "other"},
        {std::nullopt, "unknown"},
    };
    for (const Case& c : cases) {
        desktop.window(window).kind = c.kind;
        desktop.moveWindow(window, Rect{300, 200, 600, 400});
        clock.advance(platform::Clock::Seconds(1));
        takeLines();
        pressTitle();
        dragTo({0, 450});
        release();
        EXPECT_TRUE(preview.shows.empty()) << c.said;
        EXPECT_NE(frameOf(window), leftHalf) << c.said;
        EXPECT_EQ(count(std::string("drag not taken: a window of com.example.editor that is not a normal window (") + c.said + ")"), 1)
            << ::testing::PrintToString(lines);
    }
}

TEST_F(DragWatchTest, AnApplicationIgnoredMidDragIsRefusedWithABeep) {
    pressTitle();
    dragTo({0, 450});
    ASSERT_TRUE(preview.visible);
    model->edits().changeIgnoredApp("com.example.editor", "Editor", true);
    model->edits().setIgnoreScope("com.example.editor", IgnoreScope::drag);
    const int beeps = desktop.beeps;
    release();
    EXPECT_EQ(count("refused: not allowed to snap this window (leftHalf)"), 1);
    EXPECT_EQ(desktop.beeps, beeps + 1);
    EXPECT_NE(frameOf(window), leftHalf);
}

TEST_F(DragWatchTest, AChangeOfHeldKeysWhileMovingDecidesTheZoneAtOnce) {
    model->change([](FenroSettings& s) { s.drag.keys = DragKeys::shift(); });
    pressTitle();
    dragTo({0, 450});
    EXPECT_TRUE(preview.shows.empty());
    input.setModifiers(Mods::shift);
    ASSERT_EQ(preview.shows.size(), 1u);
    EXPECT_EQ(preview.shows.back().frame, leftHalf);
    input.setModifiers(Mods{});
    EXPECT_FALSE(preview.visible);
}

TEST_F(DragWatchTest, APressedWindowsFrameIsReadAtMostEverySixteenMilliseconds) {
    pressTitle();
    // The pointer wanders over a control that drags nothing: the window stays, and steps come
    // every 5 ms.
    const Point at = input.pointer();
    for (int i = 1; i <= 8; ++i) {
        clock.advance(platform::Clock::Seconds(0.005));
        input.moveTo({at.x + i * 0.25, at.y});
    }
    // 8 steps over 40 ms: reads at 0, 20 and 40 ms at most.
    EXPECT_GE(watch.frameReads(), 2);
    EXPECT_LE(watch.frameReads(), 3);
    // Once moving, no frame is read at all.
    dragTo({0, 450});
    const int reads = watch.frameReads();
    dragTo({0, 500});
    EXPECT_EQ(watch.frameReads(), reads);
}

// A busy program hears a press late: the window manager may have carried the window pressed on
// its title bar away from the press point with the pointer meanwhile. It is dragged all the same;
// a press on the desktop heard once the pointer is over a window that stays drags nothing.
TEST_F(DragWatchTest, APressHeardAfterTheWindowLeftThePressPointStillDragsThatWindow) {
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLate(0, {100, 150}, {400, 300});
    dragTo({0, 450}, 4, false);
    release();
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_EQ(frameOf(window), (Rect{300, 200, 600, 400}));

    // Three steps of 25 points down and left before the press at (400, 210) is heard: nothing
    // lies there any more, and the pointer is on the title bar where it was pressed.
    desktop.moveWindow(window, Rect{225, 230, 600, 400});
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLate(0, {400, 210}, {325, 240});
    dragTo({0, 450});
    ASSERT_FALSE(preview.shows.empty());
    EXPECT_EQ(preview.shows.back().frame, leftHalf);
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
}

// A desktop that reads each press's window when it happens: the press drags that window however
// late it is heard, though another window lies at the press point and under the pointer by then;
// one of our own windows below it does not stop it, and a press on one of ours drags nothing.
TEST_F(DragWatchTest, APressDragsTheWindowItWasMadeOnNotTheOneThereWhenItIsHeard) {
    const std::int64_t pressed = desktop.window(window).number;
    desktop.addOwnWindow(Rect{350, 180, 500, 300});
    // Carried 100 points right and down before the press is heard; a window of another
    // application now lies where the press was made and where the pointer is.
    desktop.moveWindow(window, Rect{400, 300, 600, 400});
    const auto front = frontWindow(Rect{300, 200, 600, 400}, "com.example.viewer", "Viewer");
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLateOn(0, {400, 210}, {500, 310}, pressed);
    takeLines();
    dragTo({0, 450});
    ASSERT_FALSE(preview.shows.empty()) << ::testing::PrintToString(lines);
    EXPECT_EQ(preview.shows.back().below, std::optional<std::uint64_t>(static_cast<std::uint64_t>(pressed)));
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(frameOf(front), (Rect{300, 200, 600, 400}));

    // Pressed on our own window, topmost there: nothing is dragged.
    const auto own = desktop.ownWindows().front();
    preview.shows.clear();
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLateOn(0, {400, 210}, {400, 210}, own.number);
    dragTo({900, 450}, 4, false);
    release();
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_EQ(frameOf(front), (Rect{300, 200, 600, 400}));
}

// A busy program may get to a press only once the window manager has carried the window pressed
// on its title bar all the way to an edge with the pointer, and the pointer has stopped there.
// The desktop says how far the window had moved by the time the press was handed on: the drag
// starts from the frame at the press, so the one step heard after it shows the window moving and
// the preview comes; without that word the frame read at the press is the one at the edge, and
// the window is never seen to move.
TEST_F(DragWatchTest, APressHeardOnceTheWindowWasCarriedToTheEdgeStillShowsThePreview) {
    const std::int64_t pressed = desktop.window(window).number;
    // Pressed at (400, 210) on the title bar; carried to (1, 450) before the press is heard.
    desktop.moveWindow(window, Rect{-99, 440, 600, 400});
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLateOn(0, {400, 210}, {1, 450}, pressed, Point{-399, 240});
    takeLines();
    // The last point of the way, heard after the press.
    dragTo({0, 450}, 1);
    ASSERT_FALSE(preview.shows.empty()) << ::testing::PrintToString(lines);
    EXPECT_EQ(preview.shows.back().frame, leftHalf);
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
}

// A window manager held up on a busy machine starts moving the window pressed on its title bar
// only once the pointer has stopped over the left edge: no step comes after the move, and the
// watcher reads the pressed window's frame again on its own until it sees it move. Reads that find
// the window where it was count as no step of the pointer: the press is not given up as one on a
// control, and they end a while after the pointer's last step.
TEST_F(DragWatchTest, AWindowThatMovesOnlyAfterThePointerStoppedIsStillSeenMoving) {
    pressTitle();
    dragTo({0, 450}, 4, false);
    EXPECT_TRUE(preview.shows.empty());
    ASSERT_EQ(watch.tracker().phase(), DragTracker::Phase::pressed);
    queue.advance(0.5);
    EXPECT_EQ(watch.tracker().phase(), DragTracker::Phase::pressed) << "still reads are no steps";
    desktop.moveWindow(window, Rect{-100, 440, 600, 400});
    queue.advance(DragWatch::recheckInterval + 0.001);
    ASSERT_FALSE(preview.shows.empty());
    EXPECT_EQ(preview.shows.back().frame, leftHalf);
    release();
    EXPECT_EQ(frameOf(window), leftHalf);

    // Pressed on a control in the title bar, the window never moves: the reads stop once the
    // pointer has stayed put for a while, and the release moves nothing.
    desktop.moveWindow(window, Rect{300, 200, 600, 400});
    preview.shows.clear();
    pressTitle();
    dragTo({700, 500}, 4, false);
    queue.advance(DragWatch::recheckPatience + 0.1);
    const int reads = watch.frameReads();
    queue.advance(1.0);
    EXPECT_EQ(watch.frameReads(), reads);
    release();
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_EQ(frameOf(window), (Rect{300, 200, 600, 400}));
}

// A press that names its window reads that window alone: no other window's state is looked over
// for it (a command that moved every window has just made their states stale, and each would be
// waited for), and the drag that follows is the same.
TEST_F(DragWatchTest, APressThatNamesItsWindowLooksOverNoOtherWindow) {
    const std::int64_t pressed = desktop.window(window).number;
    const auto other = frontWindow(Rect{900, 200, 500, 400}, "com.example.viewer", "Viewer");
    desktop.addOwnWindow(Rect{350, 180, 500, 300}, true);
    const int before = desktop.windowsLookedOver();
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLateOn(0, {400, 210}, {400, 210}, pressed);
    EXPECT_EQ(desktop.windowsLookedOver(), before) << "at the press";
    takeLines();
    dragTo({0, 450});
    ASSERT_FALSE(preview.shows.empty()) << ::testing::PrintToString(lines);
    EXPECT_EQ(preview.shows.back().below, std::optional<std::uint64_t>(static_cast<std::uint64_t>(pressed)));
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(frameOf(other), (Rect{900, 200, 500, 400}));

    // The application it belongs to is still the one asked about dragging.
    model->edits().changeIgnoredApp("com.example.editor", "Editor", true);
    model->edits().setIgnoreScope("com.example.editor", IgnoreScope::drag);
    preview.shows.clear();
    takeLines();
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLateOn(0, {100, 40}, {100, 40}, pressed);
    dragTo({900, 450});
    release();
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_EQ(count("drag not taken: com.example.editor is ignored for dragging"), 1) << ::testing::PrintToString(lines);
}

TEST_F(DragWatchTest, APressThroughOurClickThroughOverlayDragsTheWindowBelow) {
    desktop.addOwnWindow(Rect{250, 150, 700, 500}, true);
    pressTitle();
    dragTo({0, 450});
    ASSERT_FALSE(preview.shows.empty());
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
}

TEST_F(DragWatchTest, AWindowPulledOffItsPlaceGetsItsEarlierSizeBack) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    pullOffTheLeftHalf();
}

// A window manager that gives a window the size asked and puts it on its application's steps a
// moment later (fluxbox, a terminal's cells) leaves the snapped window a few points shorter than
// the size placed: it is still the window placed there, and a drag away gives its earlier size
// back. A window of another size pressed there is not.
TEST_F(DragWatchTest, ASnappedWindowPutOnItsApplicationsStepsSinceStillGetsItsEarlierSizeBack) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    desktop.window(window).sizeSteps = wendrix::Size{6, 13};
    const Rect onSteps{leftHalf.x, leftHalf.y, leftHalf.width, 871};
    desktop.moveWindow(window, onSteps);
    pullOffTheLeftHalf();

    // Sized by another hand well past its steps: no earlier size is given back.
    release();
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    const Rect away = frameOf(window);
    pressTitle({away.x + 100, away.y + 10});
    dragTo({0, 450});
    release();
    ASSERT_EQ(frameOf(window), leftHalf);
    desktop.moveWindow(window, Rect{leftHalf.x, leftHalf.y, leftHalf.width, 800});
    takeLines();
    pressTitle({300, 40});
    dragTo({500, 300});
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{leftHalf.width, 800})) << ::testing::PrintToString(lines);
    EXPECT_EQ(countStarting("drag away: {{"), 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(countStarting("drag not taken: the window changed size as the drag began (a resize), {{"), 0)
        << "a window pressed at another size than its place is moved at that size" << ::testing::PrintToString(lines);
    release();
}

// A press on a window's corner that the window manager takes for a resize: the window grows with
// the pointer, no preview shows when the pointer reaches an edge, and the log says why, once.
TEST_F(DragWatchTest, AWindowResizedFromItsCornerIsNotDraggedAndTheLogSaysWhy) {
    takeLines();
    const Rect f = frameOf(window);
    pressTitle({f.x + f.width - 1, f.y + f.height - 1});
    for (int i = 1; i <= 4; ++i) {
        clock.advance(platform::Clock::Seconds(0.02));
        desktop.moveWindow(window, Rect{f.x, f.y, f.width + 40 * i, f.height + 30 * i});
        input.moveTo({f.x + f.width - 1 + 40 * i, f.y + f.height - 1 + 30 * i});
        queue.runPending();
    }
    dragTo({0, 450}, 4, false);
    EXPECT_TRUE(preview.shows.empty());
    release();
    EXPECT_EQ(countStarting("drag not taken: the window changed size as the drag began (a resize), {{"), 1)
        << ::testing::PrintToString(lines);
}

// A window manager that puts the window on its application's steps as it starts to move it
// (fluxbox, a terminal's whole cells) shortens it by a few points at the drag's first step: the
// window is moved, not resized, and the drag away gives its earlier size back.
TEST_F(DragWatchTest, ASnappedWindowPutOnItsApplicationsStepsAsTheDragStartsStillGetsItsEarlierSizeBack) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    desktop.window(window).sizeSteps = wendrix::Size{6, 13};
    takeLines();
    pressTitle({300, 40});
    clock.advance(platform::Clock::Seconds(0.02));
    desktop.moveWindow(window, Rect{leftHalf.x + 4, leftHalf.y + 4, leftHalf.width, 871});
    input.moveTo({304, 44});
    queue.runPending();
    dragTo({500, 300});
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{600, 400})) << ::testing::PrintToString(lines);
    EXPECT_GT(countStarting("drag away: {{"), 0) << ::testing::PrintToString(lines);
    release();
}

// On a busy machine a press on a snapped window is heard after the window manager has carried the
// window a few points with the pointer: it is still the window placed there, and a drag away gives
// its earlier size back.
TEST_F(DragWatchTest, ASnappedWindowCarriedBeforeItsPressIsHeardStillGetsItsEarlierSizeBack) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    takeLines();
    desktop.moveWindow(window, leftHalf.offsetBy(20, 15));
    clock.advance(platform::Clock::Seconds(0.02));
    input.pressHeardLate(0, {300, 40}, {320, 55});
    dragTo({500, 300});
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{600, 400})) << ::testing::PrintToString(lines);
}

// A window manager that moves a window with the pointer at the size it had when its move began
// (openbox does) undoes the earlier size given back mid-drag; once it has let go, the window gets
// that size again under the pointer. Dropped on a place, the place's frame stays.
TEST_F(DragWatchTest, AWindowManagerKeepingTheSnappedSizeThroughItsMoveStillEndsWithTheEarlierSize) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    takeLines();
    pressTitle({300, 40});
    dragTo({500, 300});
    ASSERT_EQ(frameOf(window).size(), (wendrix::Size{600, 400}));
    // The window manager's last step of its move, at the half's size.
    const Rect moved = desktop.window(window).frame;
    desktop.moveWindow(window, Rect{moved.x, moved.y, leftHalf.width, leftHalf.height});
    release();
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{leftHalf.width, leftHalf.height})) << "not before the window manager let go";
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{600, 400}));
    EXPECT_TRUE(frameOf(window).contains(input.pointer())) << rectText(frameOf(window));
    EXPECT_EQ(count("drag away, once let go: " + rectText(frameOf(window))), 1) << ::testing::PrintToString(lines);

    // Pulled off again and dropped on the right edge: the right half, nothing more.
    takeLines();
    const Rect kept = frameOf(window);
    pressTitle({kept.x + 100, kept.y + 10});
    dragTo({1439, 450});
    release();
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{720, 875}));
    EXPECT_EQ(countStarting("drag away, once let go"), 0) << ::testing::PrintToString(lines);
}

// On a loaded machine the frame read at the step that gives the earlier size back may be ahead of
// that step's pointer (the window manager already moved it with later motion): the pointer lies
// outside it, and the size given back goes where the press held the window. Once the window
// manager has let go, the earlier size goes where it left the window, under the pointer.
TEST_F(DragWatchTest, TheEarlierSizeOnceLetGoGoesWhereTheWindowManagerLeftTheWindow) {
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    takeLines();
    pressTitle({300, 40});
    // The window manager has moved the window 60 points down; the step heard is 5 points.
    desktop.moveWindow(window, Rect{0, 85, leftHalf.width, leftHalf.height});
    dragTo({300, 45}, 1, false);
    ASSERT_EQ(frameOf(window).size(), (wendrix::Size{600, 400}));
    EXPECT_EQ(frameOf(window), (Rect{50, 30, 600, 400})) << "15 points into the top, as pressed, not below the pointer";
    // Its move over, it holds the window at the half's size with the pointer 15 points into the top.
    desktop.moveWindow(window, Rect{0, 30, leftHalf.width, leftHalf.height});
    release();
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(frameOf(window).size(), (wendrix::Size{600, 400}));
    EXPECT_EQ(frameOf(window).minY(), 30) << "its top where the window manager left it";
    EXPECT_TRUE(frameOf(window).contains(input.pointer())) << rectText(frameOf(window)) << " " << input.pointer().x << "," << input.pointer().y;
}

// A window manager may stop carrying a window once the program gives it its earlier size mid-drag
// (icewm seemed to, on a loaded machine): the pointer goes on without it and is let go far from
// it. Once let go, a window given its earlier size back lies under the pointer, held where the
// press held it in its title bar; one the window manager carried on to the release is left where
// it is.
TEST_F(DragWatchTest, AWindowGivenItsEarlierSizeBackEndsUnderThePointerItIsLetGoAt) {
    const Point letGo{1000, 400};
    // Pressed at (300, 40) on the half {0, 25, 720, 875}: 300/720 of the way across and 15 points
    // into the top, the place the earlier size keeps under the pointer.
    const Rect underThePointer{750, 385, 600, 400};
    struct Case {
        const char* name;
        bool carried;        // the window manager carried the window on to the release
        bool halfSizeAgain;  // its last step gave the window the half's size again where it is
        std::optional<Rect> placed;  // where the window is put once let go; none: left as it is
    };
    const Case cases[] = {
        {"carried to the release at the earlier size", true, false, std::nullopt},
        {"left at the earlier size where the size was given back", false, false, underThePointer},
        {"left at the half's size where the size was given back", false, true, underThePointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.moveWindow(window, Rect{300, 200, 600, 400});
        ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
        queue.advance(10 * DragWatch::settleAfterRelease);
        pullOffTheLeftHalf();
        dragTo(letGo, 4, c.carried);
        if (c.halfSizeAgain) {
            const Rect left = frameOf(window);
            desktop.moveWindow(window, Rect{left.x, left.y, leftHalf.width, leftHalf.height});
        }
        ASSERT_EQ(frameOf(window).contains(letGo), c.carried) << rectText(frameOf(window));
        const Rect atRelease = frameOf(window);
        takeLines();
        release();
        queue.advance(DragWatch::settleAfterRelease + 0.01);
        EXPECT_EQ(frameOf(window), c.placed.value_or(atRelease)) << rectText(frameOf(window));
        EXPECT_EQ(countStarting("drag away, once let go: "), c.placed ? 1 : 0) << ::testing::PrintToString(lines);
    }
}

// On a loaded machine the frame read back as the drop places the window may be one the window
// manager gave it on its way, moving it with a pointer it has not yet heard let go; it puts the
// window in its place only after. The place it settles on is the one remembered, so a drag from
// there gives the earlier size back.
TEST_F(DragWatchTest, ADropReadBackMidMoveRemembersThePlaceTheWindowManagerSettlesOn) {
    const AppWindow handle{window, pid};
    pressTitle();
    dragTo({0, 450});
    desktop.window(window).overrides[platform::SimAsk::position] = platform::SimValue(Point{558, 354});
    release();
    desktop.window(window).overrides.clear();
    ASSERT_EQ(count("drop left leftHalf: {{558, 354}, {600, 400}} to {{558, 354}, {720, 875}}"), 1) << ::testing::PrintToString(lines);
    ASSERT_EQ(frameOf(window), leftHalf);
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(model->commands().book().placed(handle), std::optional<Rect>(leftHalf));
    EXPECT_EQ(model->commands().book().before(handle), std::optional<Rect>(Rect(300, 200, 600, 400)));
    EXPECT_EQ(count("dropped, once let go: " + rectText(leftHalf)), 1) << ::testing::PrintToString(lines);

    pullOffTheLeftHalf();
}

// A window manager that takes the drop's write while its own move of the window ends may keep the
// size the window had in it: once it has let go, the window is put into the drop's place again.
TEST_F(DragWatchTest, ADropLetGoAtItsOldSizeIsPutIntoItsPlaceOnceMore) {
    const AppWindow handle{window, pid};
    ASSERT_NO_FATAL_FAILURE(dropKeepingTheOldSize());
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(count("dropped, placed again once let go: " + rectText(leftHalf)), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(model->commands().book().placed(handle), std::optional<Rect>(leftHalf));
    queue.advance(10 * DragWatch::settleAfterRelease);
    EXPECT_EQ(frameOf(window), leftHalf);
    // A window that keeps its size for good is written once more, not again and again.
    pressTitle({300, 40});
    dragTo({1439, 450});
    desktop.window(window).refusesSize = true;
    release();
    queue.advance(10 * DragWatch::settleAfterRelease);
    EXPECT_EQ(countStarting("dropped, placed again once let go: "), 2) << ::testing::PrintToString(lines);
}

// Read back where the window manager keeps it, the drop's place is read again until it stays put,
// and then no more; a place given since by other means is left as it is.
TEST_F(DragWatchTest, ASettledDropIsReadAgainUntilItStaysAndAPlaceGivenSinceIsKept) {
    const AppWindow handle{window, pid};
    ASSERT_NO_FATAL_FAILURE(snapToTheLeftHalf());
    const auto dropped = desktop.requests().size();
    queue.advance(10 * DragWatch::settleAfterRelease);
    EXPECT_EQ(model->commands().book().placed(handle), std::optional<Rect>(leftHalf));
    const auto reads = desktop.requests().size();
    EXPECT_GT(reads, dropped) << "read again once let go";
    queue.advance(10 * DragWatch::settleAfterRelease);
    EXPECT_EQ(desktop.requests().size(), reads) << "no more reads once it stayed put";

    // Dropped on the right half, then placed in the top half by a shortcut before it is read again.
    pressTitle({300, 40});
    dragTo({1439, 450});
    release();
    const Rect rightHalf{720, 25, 720, 875};
    ASSERT_EQ(frameOf(window), rightHalf);
    std::optional<CommandRuns::ApplyResult> applied;
    model->commands().apply(Command::topHalf, handle, std::nullopt, [&](const CommandRuns::ApplyResult& r) { applied = r; });
    ASSERT_TRUE(applied && std::holds_alternative<CommandRuns::Moved>(*applied));
    const Rect topHalf = frameOf(window);
    // Moved on by hand before the read.
    desktop.moveWindow(window, topHalf.offsetBy(40, 40));
    queue.advance(10 * DragWatch::settleAfterRelease);
    EXPECT_EQ(model->commands().book().placed(handle), std::optional<Rect>(topHalf));
    EXPECT_EQ(countStarting("dropped, once let go"), 0) << ::testing::PrintToString(lines);
}

// On a loaded machine the window manager may answer a drop only once the window has been pressed
// again and is being dragged away. Where that drag lets the window go is where the user took it:
// the drop's place stays the one read back, and a drag from where the window was let go is a
// plain move.
TEST_F(DragWatchTest, ADropAnsweredOnlyOnceTheWindowIsDraggedAgainKeepsItsPlaceReadBack) {
    const AppWindow handle{window, pid};
    desktop.holdAnswers();
    pressTitle();
    dragTo({0, 450});
    release();
    ASSERT_GT(desktop.answersWaiting(), 0u) << "the drop's write is out";
    // Pressed again on its title bar and dragged off before the answer comes.
    pressTitle(input.pointer());
    dragTo({700, 500});
    takeLines();
    desktop.answerAll();
    ASSERT_EQ(model->commands().book().placed(handle), std::optional<Rect>(leftHalf)) << ::testing::PrintToString(lines);
    // The window manager goes on moving the window with the pointer from where the drop put it.
    dragTo({900, 600}, 2);
    const Rect away = frameOf(window);
    ASSERT_NE(away, leftHalf);
    release();
    for (int i = 0; i <= DragWatch::settleChecks; ++i) queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(model->commands().book().placed(handle), std::optional<Rect>(leftHalf));
    EXPECT_EQ(countStarting("dropped, "), 0) << ::testing::PrintToString(lines);

    pressTitle({away.x + 100, away.y + 10});
    dragTo({500, 300});
    desktop.answerAll();
    EXPECT_EQ(frameOf(window).size(), away.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(countStarting("drag away: "), 0) << ::testing::PrintToString(lines);
    release();
}

// The write that puts a drop let go at its old size into its place once more may be answered
// only once the window has been pressed again and dragged off: the frame read back then is where
// the user took it, and is not remembered as the window's place.
TEST_F(DragWatchTest, ADropPutIntoItsPlaceOnceMoreAndAnsweredOnlyOnceDraggedAgainKeepsItsPlaceReadBack) {
    const AppWindow handle{window, pid};
    ASSERT_NO_FATAL_FAILURE(dropKeepingTheOldSize());
    const Rect keptOut = frameOf(window);
    desktop.holdAnswers();
    queue.advance(DragWatch::settleAfterRelease + 0.01);
    ASSERT_GT(desktop.answersWaiting(), 0u) << "the write putting it into its place once more is out";
    pressTitle({keptOut.x + 100, keptOut.y + 10});
    dragTo({700, 500});
    takeLines();
    // Read back where the window manager's move has taken it by then.
    const Point moved = frameOf(window).origin();
    desktop.window(window).overrides[platform::SimAsk::position] = platform::SimValue(moved);
    desktop.answerAll();
    desktop.window(window).overrides.clear();
    const Rect away{moved.x, moved.y, leftHalf.width, leftHalf.height};
    desktop.moveWindow(window, away);
    release();
    for (int i = 0; i <= DragWatch::settleChecks; ++i) queue.advance(DragWatch::settleAfterRelease + 0.01);
    EXPECT_EQ(model->commands().book().placed(handle), std::optional<Rect>(keptOut));
    EXPECT_EQ(countStarting("dropped, "), 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(frameOf(window), away);
}

TEST_F(DragWatchTest, TheGuardHoldsThePointerBelowOpenTopEdgesOnlyWhileAWindowMoves) {
    model->change([](FenroSettings& s) { s.drag.topEdgeGuard = true; });
    ASSERT_TRUE(watch.setGuard(true));
    EXPECT_TRUE(input.barriers().empty());
    pressTitle();
    dragTo({500, 100});
    ASSERT_EQ(watch.tracker().phase(), DragTracker::Phase::moving);
    EXPECT_EQ(input.barriers(), (std::vector<platform::InputSource::Barrier>{{{0, 1}, {1440, 1}}}));
    EXPECT_EQ(input.moveTo({500, -20}).y, 1);
    release();
    EXPECT_TRUE(input.barriers().empty());
}

TEST_F(DragWatchTest, ATopEdgeWithADisplayAboveGetsNoBarrier) {
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                        platform::Screen{{0, -900, 1440, 900}, {0, -900, 1440, 900}, 0, "top", "Top"}});
    model->change([](FenroSettings& s) { s.drag.topEdgeGuard = true; });
    ASSERT_TRUE(watch.setGuard(true));
    pressTitle();
    dragTo({500, 100});
    EXPECT_EQ(input.barriers(), (std::vector<platform::InputSource::Barrier>{{{0, -899}, {1440, -899}}}));
}

TEST_F(DragWatchTest, WithoutBarriersTheGuardIsRefusedAndDraggingStillSnaps) {
    input.barriersSupported = false;
    model->change([](FenroSettings& s) { s.drag.topEdgeGuard = true; });
    EXPECT_FALSE(watch.setGuard(true));
    pressTitle();
    dragTo({0, 450});
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
}

// Two windows of one size side by side: a first drag step that the window manager has not
// followed yet may lie over the neighbour, which must not be taken for the pressed window.
TEST_F(DragWatchTest, AFirstStepOverANeighbourOfTheSameSizeStillDragsThePressedWindow) {
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const Rect beside{900, 200, 600, 400};
    const auto neighbour = desktop.addWindow(otherPid, beside);
    desktop.bringToFront(window);
    pressTitle({880, 210});
    dragTo({1000, 210}, 1, false);
    dragTo({0, 450});
    release();
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(frameOf(neighbour), beside);
}

TEST(DragWatchPress, TheWindowReadMustBeThePressedOneWhereverThePointerTookIt) {
    const Rect pressed{300, 200, 600, 400};
    struct Case {
        Rect read;
        Point moved;
        bool same;
    };
    const std::vector<Case> cases{
        {pressed, {40, -10}, true},                    // not moved yet
        {{340, 190, 600, 400}, {40, -10}, true},       // moved with the pointer
        {{320, 195, 600, 400}, {40, -10}, true},       // part of the way
        {{301, 201, 600, 400}, {0, 0}, true},          // within a point
        {{300, 203, 600, 400}, {2, 0}, true},          // snapped to an edge by the window manager
        {{310, 190, 600, 400}, {0, 0}, true},          // as far as a snap takes it
        {{311, 200, 600, 400}, {0, 0}, false},         // further
        {{900, 200, 600, 400}, {40, 0}, false},        // a neighbour of the same size
        {{300, 260, 600, 400}, {0, 40}, false},        // further than the pointer went
        {{300, 200, 602, 400}, {0, 0}, false},         // another size
        {{260, 200, 600, 400}, {40, 0}, false},        // moved against the pointer
    };
    for (const auto& c : cases)
        EXPECT_EQ(DragWatch::samePressedWindow(pressed, c.read, c.moved), c.same) << ::testing::PrintToString(c.read);
}

} // namespace
} // namespace fenro
