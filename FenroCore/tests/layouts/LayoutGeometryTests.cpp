/*
 * Checks the arithmetic that turns stored shapes and the side application's strip into window
 * frames, and back again for captured windows. Shapes are resolved against a display of a desk
 * together with the options, so each test builds both and compares exact rectangles. Percent and
 * grid shapes take part in the gap, points shapes do not, and the strip carries its gap on the
 * outer sides.
 */
#include "fenro/layouts/Layout.h"
#include "fenro/layouts/LayoutShape.h"
#include "fenro/tiling/SideAppStrip.h"

#include <gtest/gtest.h>

using fenro::Cell;
using fenro::Desk;
using fenro::Display;
using fenro::LayoutShape;
using fenro::LayoutUnit;
using fenro::Options;
using wendrix::Rect;

namespace {

// Each display gets the same rectangle for its frame and its visible part, so nothing is lost to a
// dock or menu bar.
Desk deskOf(std::vector<Rect> visibles) {
    Desk d;
    for (const Rect& v : visibles) d.displays.push_back(Display{v, v, false});
    return d;
}

Options withGap(std::int64_t gap) {
    Options o;
    o.gap = gap;
    return o;
}

} // namespace

// With a gap of 10, an outer side loses 10 and a shared side 5. The left half is therefore 500 -
// 10 - 5 = 485 wide, and the top right quarter starts at 505 and is 400 - 10 - 5 = 385 high.
TEST(LayoutShapeGeometry, GridAndPercentShapesLineUpWithBuiltInCells) {
    const Desk desk = deskOf({{0, 0, 1000, 800}});
    const Options o = withGap(10);
    const Rect leftHalf = *fenro::Layout::frame(fenro::Command::leftHalf, desk, o, {0, 0, 300, 300});
    EXPECT_EQ(LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}).frame(0, desk, o), leftHalf);
    EXPECT_EQ(LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100).frame(0, desk, o), leftHalf);
    EXPECT_EQ(LayoutShape::frame(LayoutUnit::percent, 50, 0, 50, 50).frame(0, desk, o), (Rect{505, 10, 485, 385}));
}

// Positions count from the area's corner at x 100. The second shape would span 600 to 800, past
// the right edge at 700, so it moves back to 500 with its width kept. In the third, 110.5 rounds
// to 111 and the width 300.5 separately to 301. The gap of 10 is passed in to show it has no
// effect.
TEST(LayoutShapeGeometry, PointsShapesStayInsideTheAreaWithoutGap) {
    const Desk desk = deskOf({{100, 0, 600, 800}});
    struct Case { LayoutShape shape; Rect frame; };
    for (const Case& c : std::vector<Case>{
             {LayoutShape::frame(LayoutUnit::points, 0, 0, 800, 300), {100, 0, 600, 300}},
             {LayoutShape::frame(LayoutUnit::points, 500, 10, 200, 300), {500, 10, 200, 300}},
             {LayoutShape::frame(LayoutUnit::points, 10.5, 20.4, 300.5, 200), {111, 20, 301, 200}},
         }) {
        EXPECT_EQ(c.shape.frame(0, desk, withGap(10)), c.frame) << c.shape.text();
    }
}

TEST(LayoutShapeGeometry, FrameForWindowPicksTheWindowsDisplayOrThePointers) {
    Desk desk = deskOf({{0, 0, 1000, 800}, {1000, 0, 1000, 800}});
    const auto full = LayoutShape::grid(Cell{1, 1, 0, 0, 1, 1});
    EXPECT_EQ(full.frameForWindow(desk, withGap(0), {1200, 100, 300, 300}), (Rect{1000, 0, 1000, 800}));
    Options pointer = withGap(0);
    pointer.pointerPicksDisplay = true;
    desk.pointer = wendrix::Point{10, 10};
    EXPECT_EQ(full.frameForWindow(desk, pointer, {1200, 100, 300, 300}), (Rect{0, 0, 1000, 800}));
    // Without displays there is nothing to resolve against, so the result is empty.
    EXPECT_FALSE(full.frameForWindow(Desk{}, pointer, {0, 0, 10, 10}));
}

// Capture adds the gap back before computing percentages. The window from 343 to 667 has 5 added
// on both inner sides, giving 338 to 672, which is 33.8% and 33.4% of 1000.
TEST(LayoutShapeGeometry, CaptureUndoesTheGapAndGivesTheFrameBack) {
    const Desk desk = deskOf({{0, 0, 1000, 800}});
    const Options o = withGap(10);
    struct Case { Rect window; LayoutShape shape; };
    for (const Case& c : std::vector<Case>{
             {{10, 10, 485, 780}, LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100)},
             {{505, 10, 485, 385}, LayoutShape::frame(LayoutUnit::percent, 50, 0, 50, 50)},
             {{343, 10, 324, 780}, LayoutShape::frame(LayoutUnit::percent, 33.8, 0, 33.4, 100)},
         }) {
        const auto shape = LayoutShape::capture(0, desk, o, c.window);
        EXPECT_EQ(shape, c.shape) << shape.text();
        EXPECT_TRUE(shape.isValid());
        // Resolving the captured shape again has to land on the very same window, or a stored
        // layout would drift.
        EXPECT_EQ(shape.frame(0, desk, o), c.window) << shape.text();
    }
    // Wholly past the right edge: x 100, width 0, which callers must not store.
    const auto beyond = LayoutShape::capture(0, desk, o, {1200, 10, 100, 100});
    EXPECT_EQ(beyond.frameValue()->x, 100);
    EXPECT_EQ(beyond.frameValue()->width, 0);
    EXPECT_FALSE(beyond.isValid());
}

TEST(SideAppStrip, StripFrameKeepsTheGapOnTheOuterSideOnly) {
    const Desk desk = deskOf({{0, 0, 1000, 800}});
    Options o = withGap(10);
    EXPECT_FALSE(fenro::SideAppStrip::stripFrame(desk, o));
    o.sideApp = fenro::SideApp{"org.gnome.Terminal", "Terminal", true, 400, false, true};
    // The strip covers 600 to 1000. The gap is taken from the right, top and bottom, while the
    // side facing the other windows stays at 600.
    EXPECT_EQ(fenro::SideAppStrip::stripFrame(desk, o), (Rect{600, 10, 390, 780}));
    const auto split = fenro::SideAppStrip::areas(desk, o);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->rest, (Rect{0, 0, 600, 800}));
    o.sideApp->right = false;
    EXPECT_EQ(fenro::SideAppStrip::stripFrame(desk, o), (Rect{10, 10, 390, 780}));
    o.sideApp->on = false;
    EXPECT_FALSE(fenro::SideAppStrip::stripFrame(desk, o));
    o.sideApp->on = true;
    EXPECT_FALSE(fenro::SideAppStrip::stripFrame(Desk{}, o));
    // An area too narrow for a strip leaves no window frame at all.
    EXPECT_FALSE(fenro::SideAppStrip::stripFrame(deskOf({{0, 0, 350, 800}}), o));
}

// The result has one entry per window in order, empty where nothing needs to move. A window too
// wide for the rest is cut to 600, one that fits only slides left from 700 to 400, and reaching
// half a point into the strip is tolerated.
TEST(SideAppStrip, RefitMovesWindowsReachingIntoTheStrip) {
    const Rect strip{600, 0, 400, 800}, rest{0, 0, 600, 800};
    const auto r = fenro::SideAppStrip::refit({{100, 50, 900, 500}, {0, 0, 600.5, 300}, {700, 20, 200, 200}, {0, 0, 300, 300}},
                                              strip, rest);
    EXPECT_EQ(r, (std::vector<std::optional<Rect>>{Rect{0, 50, 600, 500}, std::nullopt, Rect{400, 20, 200, 200}, std::nullopt}));
}
