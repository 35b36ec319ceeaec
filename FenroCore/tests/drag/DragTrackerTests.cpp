#include "fenro/drag/DragSnap.h"
#include "fenro/drag/DragTracker.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;
using T = DragTracker;
using TrackerEffects = T::Effects;

// Main display with a second one to its right: the main display's right edge is shared.
using fixtures::mainDisplay;
const Display rightDisplay{Rect{1440, 0, 1920, 1080}, Rect{1440, 0, 1920, 1080}};
const Rect trackedWindow{300, 200, 600, 400};

const Rect leftHalfTarget{0, 25, 720, 815};
const T::Show leftHalfShow{DragSnap::previewRect(leftHalfTarget), leftHalfTarget, Command::leftHalf, Zone::left};

class DragTrackerTest : public testing::Test {
protected:
    DragTrackerTest() : tracker(twoDisplays(), onSettings(), noGap(), SystemTiling::off()) {}

    static Desk twoDisplays() {
        Desk desk;
        desk.displays = {mainDisplay, rightDisplay};
        return desk;
    }

    static DragSettings onSettings() {
        DragSettings s;
        s.on = true;
        return s;
    }
    static Options noGap() {
        Options o;
        o.gap = 0;
        return o;
    }

    // Presses on the window at `at` and drags it so that it starts moving with the pointer at `to`.
    TrackerEffects pressAndMove(Point at, Point to, double t = 1, std::optional<Size> restore = std::nullopt) {
        EXPECT_EQ(tracker.handle(T::Down{at, T::Start{trackedWindow, restore}, t}), TrackerEffects{});
        EXPECT_TRUE(tracker.isPressed());
        return tracker.handle(T::Dragged{to, trackedWindow.offsetBy(to.x - at.x, to.y - at.y), t});
    }
    TrackerEffects drag(Point p, double t) { return tracker.handle(T::Dragged{p, std::nullopt, t}); }

    DragTracker tracker;
};

TEST_F(DragTrackerTest, ShowsANonSharedZoneAtOnce) {
    EXPECT_EQ(pressAndMove({600, 210}, {400, 300}), TrackerEffects{});
    EXPECT_EQ(tracker.phase(), T::Phase::moving);
    EXPECT_EQ(drag({2, 450}, 1.1), (TrackerEffects{leftHalfShow, T::Haptic{}}));

    // Further along the same zone the target is the same: nothing to do.
    EXPECT_EQ(drag({2, 460}, 1.2), TrackerEffects{});
    EXPECT_EQ(tracker.shown()->hit.along, 460.0 / 900);

    EXPECT_EQ(drag({500, 450}, 1.3), TrackerEffects{T::Hide{}});
    EXPECT_FALSE(tracker.shown());

    tracker.drag.haptic = false;
    EXPECT_EQ(drag({2, 450}, 1.4), TrackerEffects{leftHalfShow});
}

TEST_F(DragTrackerTest, MovingAlongAnEdgeShowsAnotherThird) {
    pressAndMove({600, 210}, {400, 300});
    const auto first = drag({100, 898}, 1.1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(std::get<T::Show>(first[0]).command, Command::leftThird);
    EXPECT_EQ(drag({200, 898}, 1.2), TrackerEffects{});
    const auto second = drag({720, 898}, 1.3);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(std::get<T::Show>(second[0]).command, Command::centerThird);
    EXPECT_EQ(std::get<T::Show>(second[0]).zone, Zone::bottom);
}

TEST_F(DragTrackerTest, SharedEdgesWaitBeforeShowing) {
    pressAndMove({600, 210}, {400, 300});
    // t = 1 makes (t + 0.15) - t fall just short of 0.15 in floating point: a tick at the
    // promised time must still show.
    const double t = 1.0;
    EXPECT_EQ(drag({1438, 450}, t), TrackerEffects{T::Wait{t + T::showDelay}});
    EXPECT_EQ(drag({1438, 460}, t + 0.05), TrackerEffects{});
    EXPECT_EQ(tracker.handle(T::Tick{t + 0.14}), TrackerEffects{});
    const auto shown = tracker.handle(T::Tick{t + T::showDelay});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::get<T::Show>(shown[0]).command, Command::rightHalf);
    // Once shown, moving within the zone needs no new wait.
    EXPECT_EQ(drag({1438, 470}, t + 0.3), TrackerEffects{});
}

TEST_F(DragTrackerTest, LeavingAShownZoneForASharedOneHidesThenWaits) {
    pressAndMove({600, 210}, {400, 300});
    drag({2, 450}, 1.0);
    // The right display's left edge borders the main display.
    EXPECT_EQ(drag({1442, 540}, 1.5), (TrackerEffects{T::Hide{}, T::Wait{1.5 + T::showDelay}}));
    // Leaving before the wait is over forgets it.
    EXPECT_EQ(drag({2000, 540}, 1.55), TrackerEffects{});
    EXPECT_EQ(tracker.handle(T::Tick{1.65}), TrackerEffects{});
}

TEST_F(DragTrackerTest, WindowThatDoesNotMoveIsGivenUp) {
    tracker.handle(T::Down{{600, 210}, T::Start{trackedWindow, std::nullopt}, 0});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(tracker.handle(T::Dragged{{600.0 + 12 + i, 210}, trackedWindow, 0.2 * i}), TrackerEffects{});
        EXPECT_EQ(tracker.phase(), T::Phase::pressed) << i;
    }
    tracker.handle(T::Dragged{{600, 211}, trackedWindow, 1.1});  // near the press: does not count
    EXPECT_EQ(tracker.phase(), T::Phase::pressed);
    tracker.handle(T::Dragged{{620, 210}, trackedWindow, 0.2 + T::stillPatience});
    EXPECT_EQ(tracker.phase(), T::Phase::ignored);
    EXPECT_EQ(tracker.handle(T::Dragged{{2, 450}, trackedWindow.offsetBy(-600, 0), 1.3}), TrackerEffects{});
    EXPECT_EQ(tracker.phase(), T::Phase::ignored);
}

// A window manager held up on a loaded machine starts moving the window pressed on its title bar
// well after the pointer: many steps away from the press with the window still, within the
// patience, and the drag is still the window's.
TEST_F(DragTrackerTest, AWindowThatStartsMovingLateIsStillDragged) {
    tracker.handle(T::Down{{600, 210}, T::Start{trackedWindow, std::nullopt}, 0});
    for (int i = 1; i <= 3 * T::stillLimit; ++i) {
        tracker.handle(T::Dragged{{600.0 - 12 - 2 * i, 210}, trackedWindow, 0.03 * i});
        ASSERT_EQ(tracker.phase(), T::Phase::pressed) << i;
    }
    tracker.handle(T::Dragged{{560, 215}, trackedWindow.offsetBy(-40, 5), 0.6});
    EXPECT_EQ(tracker.phase(), T::Phase::moving);
    EXPECT_FALSE(drag({2, 450}, 1.2).empty()) << "the left edge's zone shows";
}

TEST_F(DragTrackerTest, PressedStepDecidesBetweenMovingAndResizing) {
    struct Case {
        std::optional<Rect> frame;
        T::Phase phase;
    };
    const Case cases[] = {
        {trackedWindow.offsetBy(1.5, 1.5), T::Phase::moving},
        {trackedWindow.offsetBy(1, 1), T::Phase::pressed},
        {trackedWindow.offsetBy(0, 2), T::Phase::moving},
        {Rect{300, 200, 603, 400}, T::Phase::ignored},
        {Rect{290, 200, 601, 400}, T::Phase::moving},  // within a point of the size
        {Rect{300, 200, 600, 398.5}, T::Phase::ignored},
        {std::nullopt, T::Phase::pressed},
    };
    for (const Case& c : cases) {
        tracker.handle(T::Down{{600, 210}, T::Start{trackedWindow, std::nullopt}, 0});
        tracker.handle(T::Dragged{{640, 210}, c.frame, 0.1});
        EXPECT_EQ(tracker.phase(), c.phase) << (c.frame ? c.frame->x : -1);
    }
    tracker.handle(T::Down{{600, 210}, std::nullopt, 0});
    EXPECT_EQ(tracker.phase(), T::Phase::ignored);
    EXPECT_EQ(tracker.handle(T::Dragged{{2, 450}, trackedWindow.offsetBy(-600, 0), 0.1}), TrackerEffects{});
}

TEST_F(DragTrackerTest, DraggingAwayFromAPlaceRestoresTheSize) {
    const Rect placed{0, 25, 1440, 875};
    const Size restore{800, 600};
    tracker.handle(T::Down{{700, 32}, T::Start{placed.offsetBy(0, -3), restore}, 0});
    EXPECT_EQ(tracker.handle(T::Dragged{{700, 35}, placed, 0.1}), (TrackerEffects{T::Unsnap{{311, 25, 800, 600}}}));

    // Read ahead of its pointer (a window manager on a loaded machine already carried the window
    // 60 points on): the size goes where the press held the window, not below the pointer.
    tracker.handle(T::Down{{700, 32}, T::Start{placed.offsetBy(0, -3), restore}, 0});
    EXPECT_EQ(tracker.handle(T::Dragged{{700, 35}, placed.offsetBy(0, 60), 0.1}), (TrackerEffects{T::Unsnap{{311, 25, 800, 600}}}));

    struct Case {
        bool restoreOnDragAway;
        Size size;
        bool unsnaps;
    };
    const Case cases[] = {
        {true, {1440.5, 874.2}, false},  // already that size
        {false, restore, false},
        {true, {1440, 874}, true},
    };
    for (const Case& c : cases) {
        tracker.drag.restoreOnDragAway = c.restoreOnDragAway;
        tracker.handle(T::Down{{700, 32}, T::Start{placed.offsetBy(0, -3), c.size}, 0});
        const auto effects = tracker.handle(T::Dragged{{700, 35}, placed, 0.1});
        EXPECT_EQ(!effects.empty() && std::holds_alternative<T::Unsnap>(effects[0]), c.unsnaps);
    }
}

// The earlier size keeps the grab point under the pointer: from the frame the pointer lies in,
// else from where the drag took hold of the window, else centred across and just below the top.
TEST(DragUnsnapFrame, KeepsTheGrabPointUnderThePointer) {
    const Rect placed{0, 25, 1440, 875};
    const T::Hold pressed{placed, {360, 35}};  // a quarter across, 10 points into the top
    struct Case {
        const char* name;
        Rect frame;
        Point pointer;
        std::optional<T::Hold> hold;
        Rect expected;
        Size size = {800, 600};
    };
    const Case cases[] = {
        {"in the frame, within the new height: the same top", placed, {700, 35}, std::nullopt, {311, 25, 800, 600}},
        {"in the frame, below the new height: centred on the pointer", placed, {700, 725}, std::nullopt, {311, 425, 800, 600}},
        {"at the frame's left edge", placed, {0, 35}, std::nullopt, {0, 25, 800, 600}},
        {"in the frame, a hold does not count", placed, {700, 35}, pressed, {311, 25, 800, 600}},
        {"a frame of no size", Rect{0, 0, 0, 0}, {500, 10}, std::nullopt, {100, 0, 800, 600}},
        {"left of the frame", placed, {-50, 35}, std::nullopt, {-450, 25, 800, 600}},
        {"at the frame's right edge, which is outside it", placed, {1440, 35}, std::nullopt, {1040, 25, 800, 600}},
        {"above the frame", placed, {700, 5}, std::nullopt, {300, -5, 800, 600}},
        {"below the frame", placed, {700, 1000}, std::nullopt, {300, 990, 800, 600}},
        {"a small size: at most halfway down", placed, {700, 5}, std::nullopt, {690, 0, 20, 10}, {20, 10}},
        {"outside, held: where the press held it", placed, {1600, 1000}, pressed, {1400, 990, 800, 600}},
        {"outside, held off its frame: centred", placed, {1600, 1000}, T::Hold{placed, {360, 5}}, {1200, 990, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(T::unsnapFrame(c.frame, c.size, c.pointer, c.hold), c.expected) << c.name;
}

// A window manager may put a placed window on its application's steps (a terminal's whole cells)
// as it starts to move it: at the size the window keeps it is still the window moved, and it
// gets its earlier size back; at any other size it is being resized.
TEST_F(DragTrackerTest, AWindowPutOnItsStepsAsItStartsToMoveIsStillDragged) {
    const Rect placed{0, 24, 960, 1036};
    const Size restore{486, 340};
    struct Case {
        const char* name;
        std::optional<Size> kept;
        Size first;  // the size read at the first step
        bool unsnaps;
    };
    const Case cases[] = {
        {"on the steps kept", Size{960, 1029}, {960, 1029}, true},
        {"at the size pressed", Size{960, 1029}, {960, 1036}, true},
        {"nothing kept: a resize", std::nullopt, {960, 1029}, false},
        {"another size: a resize", Size{960, 1029}, {960, 1016}, false},
    };
    for (const Case& c : cases) {
        tracker.handle(T::Down{{300, 30}, T::Start{placed, restore, c.kept}, 0});
        const auto effects = tracker.handle(T::Dragged{{310, 40}, Rect{10, 34, c.first.width, c.first.height}, 0.1});
        EXPECT_EQ(!effects.empty() && std::holds_alternative<T::Unsnap>(effects[0]), c.unsnaps) << c.name;
        EXPECT_EQ(tracker.phase(), c.unsnaps ? T::Phase::moving : T::Phase::ignored) << c.name;
        tracker.handle(T::Up{{310, 40}, 0.2});
    }
}

TEST_F(DragTrackerTest, TheUnsnappedFrameIsTheBaseOfTheTarget) {
    tracker.drag.setAction(Zone::left, ZoneAction::run(Command::center), false);
    const Rect placed{0, 25, 1440, 875};
    tracker.handle(T::Down{{700, 32}, T::Start{placed.offsetBy(0, -3), Size{800, 600}}, 0});
    tracker.handle(T::Dragged{{700, 35}, placed, 0.1});
    const auto effects = drag({2, 450}, 0.2);
    ASSERT_FALSE(effects.empty());
    // Centred with the restored size, not the size the window had at the press.
    EXPECT_EQ(std::get<T::Show>(effects[0]).target, (Rect{320, 133, 800, 600}));
}

TEST_F(DragTrackerTest, KeysGateSnapping) {
    tracker.drag.keys = DragKeys::command();
    pressAndMove({600, 210}, {400, 300});
    EXPECT_EQ(drag({2, 450}, 1.1), TrackerEffects{});
    EXPECT_EQ(tracker.handle(T::Keys{DragKeys::command() | DragKeys::shift(), 1.2}), (TrackerEffects{leftHalfShow, T::Haptic{}}));
    EXPECT_EQ(tracker.handle(T::Keys{DragKeys::shift(), 1.3}), TrackerEffects{T::Hide{}});

    // Option held while the system tiles with option: nothing snaps.
    tracker.drag.keys = DragKeys{};
    tracker.system.optionDrag = true;
    EXPECT_EQ(tracker.handle(T::Keys{DragKeys::option(), 1.4}), TrackerEffects{});
    EXPECT_EQ(tracker.handle(T::Keys{DragKeys{}, 1.5}), (TrackerEffects{leftHalfShow, T::Haptic{}}));

    tracker.drag.on = false;
    EXPECT_EQ(tracker.handle(T::Tick{1.6}), TrackerEffects{T::Hide{}});
}

TEST_F(DragTrackerTest, ZonesLeftToOthersAreNoZone) {
    pressAndMove({600, 210}, {400, 300});
    tracker.shelfDisplays = {0};
    EXPECT_EQ(drag({2, 450}, 1.1), TrackerEffects{});
    tracker.shelfDisplays.clear();
    tracker.system.edgeDrag = true;
    EXPECT_EQ(drag({2, 451}, 1.2), TrackerEffects{});
    tracker.system.edgeDrag = false;
    EXPECT_EQ(drag({2, 452}, 1.3).size(), 2u);
}

TEST_F(DragTrackerTest, ReleaseDropsWhatIsShown) {
    pressAndMove({600, 210}, {400, 300});
    drag({2, 450}, 1.1);
    EXPECT_FALSE(tracker.guardsTopEdge());
    EXPECT_EQ(tracker.handle(T::Up{{3, 451}, 1.2}),
              (TrackerEffects{T::Hide{}, T::Drop{Command::leftHalf, Zone::left, 0, {3, 451}, leftHalfTarget}}));
    EXPECT_EQ(tracker.phase(), T::Phase::idle);
    EXPECT_FALSE(tracker.shown());

    pressAndMove({600, 210}, {400, 300});
    EXPECT_EQ(tracker.handle(T::Up{{400, 300}, 1.3}), TrackerEffects{});
    EXPECT_EQ(tracker.phase(), T::Phase::idle);
}

TEST_F(DragTrackerTest, CancelHidesAndIgnoresTheRest) {
    pressAndMove({600, 210}, {400, 300});
    drag({2, 450}, 1.1);
    EXPECT_EQ(tracker.handle(T::Cancel{}), TrackerEffects{T::Hide{}});
    EXPECT_EQ(tracker.phase(), T::Phase::ignored);
    EXPECT_EQ(drag({2, 460}, 1.2), TrackerEffects{});
    EXPECT_EQ(tracker.handle(T::Cancel{}), TrackerEffects{});
    EXPECT_EQ(tracker.handle(T::Up{{2, 460}, 1.3}), TrackerEffects{});
    EXPECT_EQ(tracker.phase(), T::Phase::idle);

    tracker.handle(T::Down{{600, 210}, T::Start{trackedWindow, std::nullopt}, 2});
    EXPECT_EQ(tracker.handle(T::Cancel{}), TrackerEffects{});
    EXPECT_EQ(tracker.phase(), T::Phase::ignored);
}

TEST_F(DragTrackerTest, TopEdgeGuardHoldsOnlyWhileMoving) {
    tracker.drag.topEdgeGuard = true;
    tracker.handle(T::Down{{600, 210}, T::Start{trackedWindow, std::nullopt}, 0});
    EXPECT_FALSE(tracker.guardsTopEdge());
    tracker.handle(T::Dragged{{640, 210}, trackedWindow.offsetBy(40, 0), 0.1});
    EXPECT_TRUE(tracker.guardsTopEdge());
    tracker.drag.on = false;
    EXPECT_FALSE(tracker.guardsTopEdge());
}

} // namespace
} // namespace fenro
