/*
 * Checks how a window command turns into a frame, on the first press and on repeated presses.
 * Expected frames come mostly from on(), which asks Layout::frameOnDisplay for a command's plain
 * frame. walk() drives fenro::resolve as a user would, feeding each resulting frame back in as the
 * window's current frame. No press count is passed: a step is found from the pressed command, the
 * options and where the window is now. Later tests call the helpers for anchors, mirroring, size
 * lists and overlap shifting directly.
 */
#include "fenro/layouts/Resolution.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using fenro::Command;
using fenro::Desk;
using fenro::Edge;
using fenro::Fraction;
using fenro::Options;
using fenro::Outcome;
using fenro::PressAgain;
using wendrix::Rect;
namespace Layout = fenro::Layout;
namespace Steps = fenro::PressAgainSteps;

namespace {

// The other options keep their defaults, so a test using this sees the effect of the press-again
// mode alone.
Options mode(PressAgain p) {
    Options o;
    o.pressAgain = p;
    return o;
}

// Dereferences the result unchecked, so the command must have a frame of its own on that display.
// The 10 by 10 window is a placeholder, which makes this unfit for commands whose frame depends on
// the current window.
Rect on(Command c, const Desk& d, std::size_t display, const Options& o = {}) {
    return *Layout::frameOnDisplay(c, display, d.displays, false, o, {0, 0, 10, 10});
}

// Presses `c` again and again, starting from `start`, and gives every frame it lands on.
std::vector<Rect> walk(Command c, const Desk& d, const Options& o, Rect start, int presses) {
    std::vector<Rect> out;
    Rect w = start;
    for (int i = 0; i < presses; ++i) {
        const auto r = fenro::resolve(c, d, o, true, w);
        // No outcome, or a restore, carries no frame to continue from. The list then comes out
        // shorter than the number of presses, and the caller's comparison fails.
        if (!r || r->isRestore()) break;
        w = r->rect;
        out.push_back(w);
    }
    return out;
}

} // namespace

TEST(Resolve, FirstPressRestoreAndNoDisplay) {
    const Desk one = fixtures::single();
    EXPECT_EQ(fenro::resolve(Command::leftHalf, one, {}, false, {1, 1, 5, 5}), Outcome::to({0, 0, 500, 800}));
    EXPECT_EQ(fenro::resolve(Command::restore, one, {}, false, {1, 1, 5, 5}), Outcome::restore());
    EXPECT_EQ(fenro::resolve(Command::restore, one, mode(PressAgain::cycleSizes), true, {1, 1, 5, 5}),
              Outcome::restore());
    // tileAll yields no single frame, so resolve gives nothing even though a display is present.
    EXPECT_EQ(fenro::resolve(Command::tileAll, one, {}, false, {1, 1, 5, 5}), std::nullopt);
    // Without displays there is nowhere to place the window, on a first press or a repeated one.
    EXPECT_EQ(fenro::resolve(Command::leftHalf, fixtures::desk({}), {}, false, {1, 1, 5, 5}), std::nullopt);
    EXPECT_EQ(fenro::resolve(Command::leftHalf, fixtures::desk({}), {}, true, {1, 1, 5, 5}), std::nullopt);
}

TEST(Resolve, GridFamiliesWalkInEveryMode) {
    const Desk one = fixtures::single();
    const Options nothing;
    // With default options a half has no next step, so it lands on its own frame again; the sixths
    // below still move.
    EXPECT_EQ(fenro::resolve(Command::leftHalf, one, nothing, true, on(Command::leftHalf, one, 0)),
              Outcome::to(on(Command::leftHalf, one, 0)));
    EXPECT_EQ(fenro::resolve(Command::sixth2, one, nothing, true, on(Command::sixth2, one, 0)),
              Outcome::to(on(Command::sixth3, one, 0)));
    // The last member walks backwards: pressed on sixth6 it goes to sixth5, and from sixth1 it
    // wraps round to sixth6. sixth2 above walks forwards, to sixth3.
    EXPECT_EQ(fenro::resolve(Command::sixth6, one, nothing, true, on(Command::sixth6, one, 0)),
              Outcome::to(on(Command::sixth5, one, 0)));
    EXPECT_EQ(fenro::resolve(Command::sixth6, one, nothing, true, on(Command::sixth1, one, 0)),
              Outcome::to(on(Command::sixth6, one, 0)));
    EXPECT_EQ(fenro::resolve(Command::column6th6, one, mode(PressAgain::flipSides), true, on(Command::column6th1, one, 0)),
              Outcome::to(on(Command::column6th6, one, 0)));
    // Somewhere else entirely: the pressed member.
    EXPECT_EQ(fenro::resolve(Command::ninth4, one, nothing, true, {3, 3, 50, 50}), Outcome::to(on(Command::ninth4, one, 0)));
}

TEST(Resolve, CycleSizesStepsThroughTheSizes) {
    const Desk one = fixtures::single();
    const Options cycle = mode(PressAgain::cycleSizes);
    const Rect half = on(Command::leftHalf, one, 0), twoThirds = on(Command::leftTwoThirds, one, 0),
               third = on(Command::leftThird, one, 0);
    // The command stays leftHalf throughout while the window changes, so the next size is read
    // from the window's current share: 1/2, then 2/3, 1/3 and back to 1/2.
    EXPECT_EQ(walk(Command::leftHalf, one, cycle, half, 3), (std::vector<Rect>{twoThirds, third, half}));
    EXPECT_EQ(walk(Command::leftThird, one, cycle, third, 3), (std::vector<Rect>{half, twoThirds, third}));

    // The command's own size stays in the cycle even when the chosen sizes leave it out, so the
    // third press still returns to the half.
    Options noHalf = cycle;
    noHalf.cycleSizes = {Fraction::twoThirds, Fraction::third};
    EXPECT_EQ(walk(Command::leftHalf, one, noHalf, half, 3), (std::vector<Rect>{twoThirds, third, half}));

    // Anchored at the bottom: the share runs up from the bottom edge.
    EXPECT_EQ(walk(Command::bottomHalf, one, cycle, on(Command::bottomHalf, one, 0), 1),
              (std::vector<Rect>{{0, 267, 1000, 533}}));
    // A cell without an anchor has no sizes: its own frame again.
    const Rect centre = on(Command::centerThird, one, 0);
    EXPECT_EQ(walk(Command::centerThird, one, cycle, centre, 1), (std::vector<Rect>{centre}));
}

// A press on the right half crosses to the next display and enters at its left half; the next
// press crosses that display to its right half. After the last display the walk wraps to the
// first.
TEST(Resolve, NextDisplayWalksSideLayoutsAcrossDisplays) {
    const Desk two = fixtures::pair();
    const Options next = mode(PressAgain::nextDisplay);
    EXPECT_EQ(walk(Command::rightHalf, two, next, on(Command::rightHalf, two, 0), 4),
              (std::vector<Rect>{on(Command::leftHalf, two, 1), on(Command::rightHalf, two, 1),
                                 on(Command::leftHalf, two, 0), on(Command::rightHalf, two, 0)}));

    // Displays are listed out of order here. The neighbour of the one at x 0 is the one at x 1000,
    // index 2, so the walk follows position and not list order.
    const Desk three = fixtures::desk({fixtures::screen(0, 0, 1000, 800), fixtures::screen(2000, 0, 1000, 800),
                                       fixtures::screen(1000, 0, 1000, 800)});
    EXPECT_EQ(walk(Command::rightHalf, three, next, on(Command::rightHalf, three, 0), 1),
              (std::vector<Rect>{on(Command::leftHalf, three, 2)}));

    const Desk one = fixtures::single();
    EXPECT_EQ(walk(Command::leftHalf, one, next, on(Command::leftHalf, one, 0), 1),
              (std::vector<Rect>{on(Command::leftHalf, one, 0)}));
}

// The half is not repeated after the third, as it would be with cycleSizes. That press moves to
// the other display instead, and a left layout arrives there on the right half, the side nearest
// to where it came from.
TEST(Resolve, SizesThenDisplayLeavesAtTheLastSize) {
    const Desk two = fixtures::pair();
    const Options o = mode(PressAgain::sizesThenDisplay);
    EXPECT_EQ(walk(Command::leftHalf, two, o, on(Command::leftHalf, two, 1), 3),
              (std::vector<Rect>{on(Command::leftTwoThirds, two, 1), on(Command::leftThird, two, 1),
                                 on(Command::rightHalf, two, 0)}));
}

TEST(Resolve, OtherModesAndSwitches) {
    const Desk one = fixtures::single();
    const Desk two = fixtures::pair();
    // Returns the outcome of one repeated press as it is. walk() stops at a restore, so it could
    // not show one.
    auto again = [](Command c, const Desk& d, const Options& o, const Rect& w) { return fenro::resolve(c, d, o, true, w); };

    EXPECT_EQ(again(Command::topHalf, one, mode(PressAgain::flipSides), on(Command::topHalf, one, 0)),
              Outcome::to(on(Command::bottomHalf, one, 0)));
    // A corner has a mirror on both axes; the left-right one is taken, so topLeft goes to topRight
    // and not to bottomLeft.
    EXPECT_EQ(again(Command::topLeft, one, mode(PressAgain::flipSides), on(Command::topLeft, one, 0)),
              Outcome::to(on(Command::topRight, one, 0)));
    EXPECT_EQ(again(Command::centerThird, one, mode(PressAgain::flipSides), on(Command::centerThird, one, 0)),
              Outcome::to(on(Command::centerThird, one, 0)));

    // Quarters go in reading order: the end of the top row leads to the start of the bottom row,
    // and the last quarter wraps to the first.
    EXPECT_EQ(walk(Command::topRight, one, mode(PressAgain::walkGrid), on(Command::topRight, one, 0), 3),
              (std::vector<Rect>{on(Command::bottomLeft, one, 0), on(Command::bottomRight, one, 0),
                                 on(Command::topLeft, one, 0)}));
    // A half is not walked as a grid cell in this mode; it steps through the sizes, from 1/2 to
    // 2/3.
    EXPECT_EQ(again(Command::leftHalf, one, mode(PressAgain::walkGrid), on(Command::leftHalf, one, 0)),
              Outcome::to(on(Command::leftTwoThirds, one, 0)));

    EXPECT_EQ(again(Command::leftThird, two, mode(PressAgain::sameLayoutNextDisplay), on(Command::leftThird, two, 1)),
              Outcome::to(on(Command::leftThird, two, 0)));

    // The restore switch takes precedence over the press-again mode for the full-size commands.
    Options restoreFull = mode(PressAgain::cycleSizes);
    restoreFull.againRestoresFull = true;
    EXPECT_EQ(again(Command::full, one, restoreFull, on(Command::full, one, 0)), Outcome::restore());
    EXPECT_EQ(again(Command::almostFull, one, restoreFull, on(Command::almostFull, one, 0)), Outcome::restore());

    // The window already touches the top edge (y is 0), so a further moveUp turns it into the top
    // half.
    Options halves;
    halves.moveAgainHalves = true;
    EXPECT_EQ(again(Command::moveUp, one, halves, {300, 0, 400, 300}), Outcome::to(on(Command::topHalf, one, 0)));

    Options centre;
    centre.centerHalfCycles = true;
    // The edges are rounded, not the width. Two thirds of 1000 runs from 166.67 to 833.33, giving
    // 167 to 833 and a width of 666; one third runs from 333 to 667, a width of 334.
    EXPECT_EQ(walk(Command::centerHalf, one, centre, on(Command::centerHalf, one, 0), 3),
              (std::vector<Rect>{{167, 0, 666, 800}, {333, 0, 334, 800}, {250, 0, 500, 800}}));
}

TEST(Resolve, AnchorsAndMirrors) {
    // An empty edge means the command has no anchor; its size is then 0, matching the fallback
    // used in the loop.
    struct Case { Command c; bool portrait; std::optional<Edge> edge; double size; };
    const Case cases[] = {
        {Command::leftHalf, false, Edge::left, 0.5},       {Command::bottomRight, false, Edge::right, 0.5},
        {Command::rightTwoThirds, false, Edge::right, 2.0 / 3}, {Command::leftThird, true, Edge::up, 1.0 / 3},
        {Command::bottomHalf, false, Edge::down, 0.5},     {Command::centerThird, false, std::nullopt, 0},
        {Command::centerHalf, false, std::nullopt, 0},     {Command::full, false, std::nullopt, 0},
        {Command::ninth5, false, std::nullopt, 0},         {Command::moveLeft, false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto a = fenro::anchor(c.c, c.portrait);
        EXPECT_EQ(a ? std::optional(a->edge) : std::nullopt, c.edge) << c.c.rawValue();
        EXPECT_DOUBLE_EQ(a ? a->size : 0.0, c.size) << c.c.rawValue();
    }

    // The first argument picks the axis: true swaps left and right, false swaps top and bottom. A
    // layout that looks the same after the swap, such as topHalf from left to right, has no
    // mirror.
    EXPECT_EQ(fenro::mirrored(true, Command::leftTwoThirds), Command::rightTwoThirds);
    EXPECT_EQ(fenro::mirrored(false, Command::topThird), Command::bottomThird);
    EXPECT_EQ(fenro::mirrored(true, Command::topHalf), std::nullopt);
    EXPECT_EQ(fenro::mirrored(true, Command::centerHalf), std::nullopt);
    EXPECT_EQ(fenro::mirrored(true, Command::sixth1), Command::sixth3);
    EXPECT_EQ(fenro::mirrored(true, Command::full), std::nullopt);
}

TEST(Resolve, SizesAfterLeavesTheCurrentShareOut) {
    const std::vector<Fraction> sizes{Fraction::half, Fraction::twoThirds, Fraction::third};
    // The list is read from just after the current share and wraps: after 2/3 come 1/3 and then
    // 1/2. A share found nowhere in it, such as 0.25, gives the whole list in its own order.
    EXPECT_EQ(Steps::sizesAfter(sizes, 2.0 / 3), (std::vector<double>{1.0 / 3, 0.5}));
    EXPECT_EQ(Steps::sizesAfter(sizes, 0.25), (std::vector<double>{0.5, 2.0 / 3, 1.0 / 3}));
    EXPECT_TRUE(Steps::sizesAfter({}, 0.5).empty());
    const Desk one = fixtures::single();
    EXPECT_EQ(Steps::sizeFrames(Command::centerThird, 0, one.displays, false, {}, {}), std::nullopt);
    EXPECT_EQ(Steps::sizeFrames(Command::leftHalf, 0, one.displays, false, {}, {})->size(), 3u);
}

TEST(Resolve, OffsetOverlapsShiftsPastExactCovers) {
    const std::vector<Rect> others{{24, 24, 100, 100}, {0, 0, 100, 100}, {500, 500, 10, 10}};
    // A cover may be a point off: (1, 1) counts as covering (0, 0) and moves to (25, 25), which
    // covers (24, 24) and moves to (49, 49). The window at (24, 24) comes first in the list, so
    // the list has to be searched again after a shift.
    EXPECT_EQ(fenro::offsetOverlaps(others, 3, {1, 1, 100, 100}, 24), (Rect{49, 49, 100, 100}));
    // The second argument limits the shifts. With 1 the frame stops at (24, 24), although another
    // window sits exactly there.
    EXPECT_EQ(fenro::offsetOverlaps(others, 1, {0, 0, 100, 100}, 24), (Rect{24, 24, 100, 100}));
    EXPECT_EQ(fenro::offsetOverlaps(others, 3, {300, 300, 100, 100}, 24), (Rect{300, 300, 100, 100}));
}

TEST(Resolve, HalvesKeepingTheOtherAxisKeepItThroughTheSizes) {
    const Desk one = fixtures::single();
    Options o = mode(PressAgain::cycleSizes);
    o.halvesKeepOtherAxis = true;
    const Rect half{0, 100, 500, 300};  // left half that kept the window's height
    EXPECT_EQ(fenro::resolve(Command::leftHalf, one, o, false, {200, 100, 400, 300}), Outcome::to(half));
    // Only x and width follow the sizes; y 100 and height 300 are taken from the window at each
    // press, so they survive the full cycle.
    EXPECT_EQ(walk(Command::leftHalf, one, o, half, 3),
              (std::vector<Rect>{{0, 100, 667, 300}, {0, 100, 333, 300}, half}));
}
