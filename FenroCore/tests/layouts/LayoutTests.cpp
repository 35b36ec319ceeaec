/*
 * Checks the path from a command to a window frame: choosing a display, reducing it to its usable
 * area, then placing the window there with gaps, splits and size options applied. Display tests
 * cover ordering, joining several displays into one and carrying a window from one to another.
 * Most tests share one sample window and compare exact rectangles. An empty result means the
 * command has no frame to give.
 */
#include "fenro/layouts/Layout.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

using fenro::Command;
using fenro::Desk;
using fenro::Display;
using fenro::Options;
using wendrix::Rect;
namespace Layout = fenro::Layout;
using fixtures::screen;

namespace {
// Commands that keep a position or size read it from here: centring keeps 400 by 300, and the full
// height keeps x 100.
const Rect someWindow{100, 100, 400, 300};

std::optional<Rect> frameOf(Command c, const Desk& d, const Options& o, const Rect& window = someWindow) {
    return Layout::frame(c, d, o, window);
}
} // namespace

// The insets shrink the second display to x 1000 + 20, width 1000 - 60 and height 800 - 40. The
// notch value replaces the top inset rather than adding to it, so that height is 800 - 50 - 30 =
// 720. The last argument of the call decides whether insets count at all.
TEST(LayoutUsableArea, InsetsStageStripSideAppAndFallback) {
    Options insets;
    insets.edgeTop = 10;
    insets.edgeLeft = 20;
    insets.edgeBottom = 30;
    insets.edgeRight = 40;
    Options notch = insets;
    notch.notchTop = 50;
    // The side application and, with this option set, the edge insets apply to the display at
    // index 0 only.
    Options mainOnly = insets;
    mainOnly.edgeGapsMainOnly = true;
    Options side;
    side.sideApp = fenro::SideApp::choose(std::nullopt, "a", "A", true);
    Options sideOff = side;
    sideOff.sideApp->on = false;
    Options huge;
    huge.edgeLeft = 200;
    huge.edgeRight = 200;

    Desk two = fixtures::desk({screen(0, 0, 1000, 800, true), screen(1000, 0, 1000, 800)});
    Desk staged = fixtures::single();
    staged.stageStrip = true;
    // Dock on the left: the visible frame starts 60 points right of the screen's edge.
    Desk dockLeft = fixtures::desk({{{0, 0, 1000, 800}, {60, 0, 940, 800}, false}});
    // The stage strip takes 160 points from the left, but from the right when the dock already
    // holds the left side. Here x stays 60 and the width is 940 - 160 = 780.
    dockLeft.stageStrip = true;
    // Insets of 200 on both sides would leave 50 of these 450 points, which is under 100, so the
    // whole visible area is used instead.
    Desk small = fixtures::desk({screen(0, 0, 450, 800)});

    struct Case { const char* name; Desk desk; std::size_t index; Options o; bool gaps; Rect want; };
    const Case cases[] = {
        {"plain", two, 1, {}, true, {1000, 0, 1000, 800}},
        {"insets", two, 1, insets, true, {1020, 10, 940, 760}},
        {"insets not asked for", two, 1, insets, false, {1000, 0, 1000, 800}},
        {"notch inset on the notched display", two, 0, notch, true, {20, 50, 940, 720}},
        {"edge top elsewhere", two, 1, notch, true, {1020, 10, 940, 760}},
        {"main only: main keeps insets", two, 0, mainOnly, true, {20, 10, 940, 760}},
        {"main only: second has none", two, 1, mainOnly, true, {1000, 0, 1000, 800}},
        {"stage strip on the left", staged, 0, {}, true, {160, 0, 840, 800}},
        {"stage strip right of a left dock", dockLeft, 0, {}, true, {60, 0, 780, 800}},
        {"side app on the main display", two, 0, side, true, {0, 0, 600, 800}},
        {"side app leaves other displays", two, 1, side, true, {1000, 0, 1000, 800}},
        {"side app switched off", two, 0, sideOff, true, {0, 0, 1000, 800}},
        {"under 100 wide falls back", small, 0, huge, true, {0, 0, 450, 800}},
    };
    for (const Case& c : cases) EXPECT_EQ(Layout::usableArea(c.index, c.desk, c.o, c.gaps), c.want) << c.name;
}

// The largest overlap wins: 950 to 1350 covers 50 points of the first display and 150 of the
// second. Without overlap the centres decide. A window centred at x 1060 is 560 across from the
// first centre at 500 and 640 from the second at 1700.
TEST(LayoutDisplays, BestDisplayByOverlapThenNearestCentre) {
    const Desk d = fixtures::desk({screen(0, 0, 1000, 800), screen(1200, 0, 1000, 800)});
    EXPECT_EQ(Layout::bestDisplay(d.displays, {900, 0, 200, 100}), 0u);
    EXPECT_EQ(Layout::bestDisplay(d.displays, {950, 0, 400, 100}), 1u);
    EXPECT_EQ(Layout::bestDisplay(d.displays, {1010, 0, 100, 100}), 0u);  // in the gap, nearer A
    EXPECT_EQ(Layout::bestDisplay(d.displays, {1090, 0, 100, 100}), 1u);  // in the gap, nearer B
    EXPECT_EQ(Layout::bestDisplay({}, {0, 0, 10, 10}), std::nullopt);
}

// Displays side by side join over the heights they share, here y 100 to 700, and across their full
// widths. The frame is the box around both, so it is taller than the visible part. Stacked
// displays do the same with the axes swapped.
TEST(LayoutDisplays, CombinedDeskNeedsASharedBandOf200) {
    Desk side = fixtures::desk({screen(0, 0, 1000, 800), screen(1000, 100, 800, 600)});
    side.pointer = wendrix::Point{5, 5};
    const auto c = Layout::combinedDesk(side);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->displays.size(), 1u);
    EXPECT_EQ(c->displays[0].visible, (Rect{0, 100, 1800, 600}));
    EXPECT_EQ(c->displays[0].frame, (Rect{0, 0, 1800, 800}));
    // The pointer has to be carried over, since the options can let it pick the display.
    EXPECT_EQ(c->pointer, side.pointer);

    const Desk stacked = fixtures::desk({screen(0, 0, 1000, 800), screen(100, 800, 800, 600)});
    EXPECT_EQ(Layout::combinedDesk(stacked)->displays[0].visible, (Rect{100, 0, 800, 1400}));

    const Desk corner = fixtures::desk({screen(0, 0, 1000, 800), screen(1000, 800, 1000, 800)});
    EXPECT_FALSE(Layout::combinedDesk(corner));
    EXPECT_FALSE(Layout::combinedDesk(fixtures::single()));

    // Touching at a corner only: the command acts on the best display alone.
    Options combine;
    combine.combineDisplays = true;
    EXPECT_EQ(frameOf(Command::leftHalf, corner, combine), (Rect{0, 0, 500, 800}));
    // The halves are taken of the joined area, so the left half is 1800 / 2 = 900 wide and stays
    // within the shared heights.
    EXPECT_EQ(frameOf(Command::leftHalf, side, combine), (Rect{0, 100, 900, 600}));
}

// Covers the placing rules on a single display, with the sample window supplying whatever a
// command keeps.
TEST(LayoutPlacement, FramesOnOneDisplay) {
    Options gap10;
    gap10.gap = 10;
    Options split;
    // The split is stored for a 1000 by 800 display, the size of the one used here. It moves the
    // borders of halves and quarters but not of thirds.
    split.setSplit(60, 50, 1000, 800);
    Options noFullGaps = gap10;
    noFullGaps.gapsForFull = false;
    // With gaps off for the full frame, this inset has to vanish as well, leaving the full frame
    // at y 0.
    noFullGaps.edgeTop = 30;
    Options keepAxis;
    keepAxis.halvesKeepOtherAxis = true;
    Options setSize;
    // Wider than the display on purpose: the width is cut to 1000, while the height of 600 fits
    // and is centred at y 100.
    setSize.setWidth = 1280;
    setSize.setHeight = 600;

    const Desk one = fixtures::single();
    const Desk portrait = fixtures::desk({screen(0, 0, 600, 900)});
    struct Case { const char* name; Command c; Desk d; Options o; Rect want; };
    const Case cases[] = {
        {"left half with gap", Command::leftHalf, one, gap10, {10, 10, 485, 780}},
        {"right half with gap", Command::rightHalf, one, gap10, {505, 10, 485, 780}},
        {"split left half", Command::leftHalf, one, split, {0, 0, 600, 800}},
        {"split right half", Command::rightHalf, one, split, {600, 0, 400, 800}},
        {"split top right quarter", Command::topRight, one, split, {600, 0, 400, 400}},
        {"thirds ignore splits", Command::leftThird, one, split, {0, 0, 333, 800}},
        {"portrait left third is the top third", Command::leftThird, portrait, {}, {0, 0, 600, 300}},
        {"portrait left half stays left", Command::leftHalf, portrait, {}, {0, 0, 300, 900}},
        {"portrait centre two thirds runs down", Command::centerTwoThirds, portrait, {}, {0, 150, 600, 600}},
        {"portrait centre half stays across", Command::centerHalf, portrait, {}, {150, 0, 300, 900}},
        {"full keeps gaps", Command::full, one, gap10, {10, 10, 980, 780}},
        {"full without gaps ignores insets", Command::full, one, noFullGaps, {0, 0, 1000, 800}},
        {"almost full", Command::almostFull, one, {}, {50, 40, 900, 720}},
        {"large", Command::centerLarge, one, {}, {125, 100, 750, 600}},
        {"set size fits the area", Command::setSize, one, setSize, {0, 100, 1000, 600}},
        {"center keeps the size", Command::center, one, {}, {300, 250, 400, 300}},
        {"full height keeps x and width", Command::fullHeight, one, gap10, {100, 10, 400, 780}},
        {"halves keep the other axis", Command::leftHalf, one, keepAxis, {0, 100, 500, 300}},
        {"top half keeps the width", Command::topHalf, one, keepAxis, {100, 0, 400, 400}},
        {"sixth 5", Command::sixth5, one, {}, {333, 400, 334, 400}},
        {"column eighth 8", Command::column8th8, one, {}, {875, 0, 125, 800}},
    };
    // Cells are rounded by their edges, not their widths. The fifth sixth runs from 333.3 to
    // 666.7, so it becomes 333 to 667 and is 334 wide, leaving no seam to its neighbours.
    for (const Case& c : cases) EXPECT_EQ(frameOf(c.c, c.d, c.o), c.want) << c.name;

    // These commands do something other than place one window, so they must give no frame, even
    // with a display present.
    for (Command c : {Command::restore, Command::showShortcuts, Command::tileAll, Command::nextInStack,
                      Command::sideAppLeft})
        EXPECT_EQ(frameOf(c, one, {}), std::nullopt) << c.rawValue();
    EXPECT_EQ(frameOf(Command::leftHalf, fixtures::desk({}), {}), std::nullopt);
}

// The width 1001 divides evenly by none of the column counts, and gaps of 1 and 7 have no whole
// half. The rounding of cells and of gap shares must still add up, so that the distance between
// two neighbours is exactly the gap and not one point off.
TEST(LayoutPlacement, GapKeepsNeighboursExactlyApart) {
    const Rect area{0, 0, 1001, 777};
    for (double gap : {1.0, 7.0, 10.0}) {
        for (int cols : {3, 4, 6}) {
            double lastRight = 0;
            for (int i = 0; i < cols; ++i) {
                // A span holds fractions of the area: start and end across, then start and end
                // down.
                const Layout::Span s{double(i) / cols, double(i + 1) / cols, 0, 1};
                const Rect r = Layout::applyGap(Layout::cellRect(s, area), area, gap);
                // The first column is measured from the area's edge, later ones from the right
                // side of the column before.
                const double before = i == 0 ? r.minX() - area.minX() : r.minX() - lastRight;
                EXPECT_EQ(before, gap) << cols << " " << i;
                if (i == cols - 1) {
                    EXPECT_EQ(area.maxX() - r.maxX(), gap);
                }
                lastRight = r.maxX();
            }
        }
    }
    // A gap larger than the cell must not give a negative size: the corner moves in by the full 40
    // and both sides stop at 1.
    EXPECT_EQ(Layout::applyGap({0, 0, 10, 10}, {0, 0, 10, 10}, 40), (Rect{40, 40, 1, 1}));
}

// Displays whose vertical middle falls within another's height count as one row, read from left to
// right. D spans y -300 to 700 with its middle at 200, inside A, so it comes first in A's row
// although its top is much higher.
TEST(LayoutDisplays, OrderByRowsOrByLeftEdge) {
    // Row one: A (main) and B to its right; C below A; D above-left, tall, with its middle in A.
    const std::vector<Display> ds{screen(0, 0, 1000, 800), screen(1000, 100, 1000, 800), screen(0, 800, 1000, 800),
                                  screen(-800, -300, 800, 1000)};
    Options rows;
    EXPECT_EQ(Layout::orderDisplays(ds, rows), (std::vector<std::size_t>{3, 0, 1, 2}));
    Options byX;
    byX.displayOrder = fenro::DisplayOrder::byX;
    // By left edge the order is -800, 0, 0, 1000. A and C share the edge 0, and A comes out before
    // C.
    EXPECT_EQ(Layout::orderDisplays(ds, byX), (std::vector<std::size_t>{3, 0, 2, 1}));
}

// A window that matches a known layout gets the same layout on the target, so a left half becomes
// 250 by 400 on the 500 by 400 display. Others keep their size and the relative place of their
// centre.
TEST(LayoutDisplays, DisplayCommandsMoveBetweenDisplays) {
    const Desk two = fixtures::pair();
    const Desk three = fixtures::desk({screen(0, 0, 1000, 800), screen(1000, 0, 1000, 800), screen(2000, 0, 500, 400)});
    Options keep;
    Options centre;
    centre.keepLayoutOnDisplay = false;
    const Rect leftHalfA{0, 0, 500, 800};
    // The centre lies 30% across and 37.5% down. On the third display that is (2150, 150), which
    // would put the left side at 1950, so the window is pushed right to 2000.
    const Rect loose{100, 200, 400, 200};  // centre (300, 300)

    struct Case { const char* name; Command c; Desk d; Options o; Rect window; std::optional<Rect> want; };
    const Case cases[] = {
        {"left half stays a left half", Command::nextDisplay, two, keep, leftHalfA, Rect{1000, 0, 500, 800}},
        {"wraps back", Command::nextDisplay, two, keep, {1000, 0, 500, 800}, leftHalfA},
        {"previous wraps", Command::previousDisplay, three, keep, leftHalfA, Rect{2000, 0, 250, 400}},
        {"numbered", Command::display3, three, keep, leftHalfA, Rect{2000, 0, 250, 400}},
        {"numbered beyond the count", Command::display3, two, keep, leftHalfA, std::nullopt},
        {"numbered current display", Command::display1, two, keep, leftHalfA, std::nullopt},
        {"one display", Command::nextDisplay, fixtures::single(), keep, leftHalfA, std::nullopt},
        {"centred when not keeping", Command::nextDisplay, two, centre, leftHalfA, Rect{1250, 0, 500, 800}},
        {"proportional without a layout", Command::nextDisplay, two, keep, loose, Rect{1100, 200, 400, 200}},
        {"proportional, fitted in a smaller display", Command::display3, three, keep, loose, Rect{2000, 50, 400, 200}},
    };
    // Numbers count from 1. A target that doesn't exist or is already the window's own display
    // gives no frame, so the window stays put.
    for (const Case& c : cases) EXPECT_EQ(frameOf(c.c, c.d, c.o, c.window), c.want) << c.name;
}

// The window sits on the first display and the pointer on the second, so the result shows which of
// them decided.
TEST(LayoutDisplays, PointerPicksTheDisplayWhenAsked) {
    Desk two = fixtures::pair();
    two.pointer = wendrix::Point{1500, 10};
    Options o;
    EXPECT_EQ(frameOf(Command::leftHalf, two, o), (Rect{0, 0, 500, 800}));
    o.pointerPicksDisplay = true;
    EXPECT_EQ(frameOf(Command::leftHalf, two, o), (Rect{1000, 0, 500, 800}));
    two.pointer = wendrix::Point{5000, 10};  // off every display: the window's display
    EXPECT_EQ(frameOf(Command::leftHalf, two, o), (Rect{0, 0, 500, 800}));
}

TEST(LayoutDisplays, PointerTargetAndFitSize) {
    const Desk two = fixtures::pair();
    // The target is the centre of the new frame, and only when the window changes display. Moving
    // within the same display leaves the pointer alone.
    EXPECT_EQ(Layout::pointerTarget(two.displays, {0, 0, 100, 100}, {1000, 0, 200, 100}), (wendrix::Point{1100, 50}));
    EXPECT_EQ(Layout::pointerTarget(two.displays, {0, 0, 100, 100}, {500, 0, 100, 100}), std::nullopt);

    // Fitting places a size the window insists on as near the target as possible. A target
    // touching one bound keeps that side, one touching both is centred, and a size beyond the
    // bounds starts at their low edge.
    const Rect b{0, 0, 1000, 800};
    struct Case { Rect target; wendrix::Size size; Rect want; };
    const Case cases[] = {
        {{0, 0, 500, 800}, {450, 700}, {0, 50, 450, 700}},        // leans on the left, centred vertically
        {{500, 0, 500, 800}, {450, 700}, {550, 50, 450, 700}},    // leans on the right
        {{200, 0, 500, 800}, {1200, 700}, {0, 50, 1200, 700}},    // wider than the bounds
        {{900, 300, 100, 100}, {300, 100}, {700, 300, 300, 100}}, // kept inside
    };
    for (const Case& c : cases) EXPECT_EQ(Layout::fitSize(c.target, c.size, b), c.want) << c.target;
}

TEST(LayoutDisplays, FromAppKitFlipsAgainstTheMainHeight) {
    const Rect r{10, 20, 300, 200};
    // AppKit counts y upwards from the bottom, so the new y is 900 - 20 - 200 = 680. Applying the
    // same flip twice gives the frame back.
    EXPECT_EQ(Layout::toAppKit(r, 900), (Rect{10, 680, 300, 200}));
    EXPECT_EQ(Layout::fromAppKit(Layout::toAppKit(r, 900), 900), r);
    // The height differs by 4, yet the frames match because each edge is within 2 of its
    // counterpart: the bottom is 102 against 100. In the next check the right edge is off by 3,
    // which is too much.
    EXPECT_TRUE(Layout::sameFrame({0, 0, 100, 100}, {2, -2, 98, 104}));
    EXPECT_FALSE(Layout::sameFrame({0, 0, 100, 100}, {0, 0, 103, 100}));
}

TEST(LayoutPlacement, PlacingCommandsEndWithCenter) {
    const auto cmds = Layout::placingCommands();
    EXPECT_EQ(cmds.front(), Command::leftHalf);
    EXPECT_EQ(cmds.back(), Command::center);
    // The last entry is left out of the loop, since centring keeps the window's size instead of
    // filling a cell.
    for (Command c : cmds.first(cmds.size() - 1)) EXPECT_EQ(c.kind().tag, Command::Kind::Case::place);
}

TEST(LayoutDisplays, DegenerateDisplaysGiveFiniteFrames) {
    const std::vector<Display> ds{screen(0, 0, 0, 0), screen(1000, 0, 1000, 800)};
    // The first display has no width or height, so a relative position on it would divide by zero.
    // The window is centred on the target instead: 1000 + (1000 - 300) / 2 = 1350.
    const auto moved = Layout::moveToDisplay(0, 1, ds, false, {}, {0, 0, 300, 200});
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, (Rect{1350, 300, 300, 200}));
    // An index past the end gives an empty area or no frame rather than reading beyond the list.
    EXPECT_EQ(Layout::usableArea(ds, 5, false, {}, true), Rect{});
    EXPECT_EQ(Layout::frameOnDisplay(Command::leftHalf, 5, ds, false, {}, {}), std::nullopt);
}
