/*
 * Checks how windows are pushed to an edge and resized in steps, halves or doublings, against one
 * fixed 1000 by 800 area. The window tests are tables of input and expected rectangle, with y
 * growing downwards, so "up" means y 0. The last test checks the one-axis arithmetic of growing
 * and shrinking directly, with plain low and high ends.
 */
#include "fenro/layouts/Layout.h"

#include <gtest/gtest.h>

using fenro::Edge;
using fenro::Options;
using fenro::Resize;
using wendrix::Rect;
namespace Layout = fenro::Layout;

namespace {
const Rect bounds{0, 0, 1000, 800};
} // namespace

// The flag centres the window on the other axis: moved up, a 400 wide window gets x (1000 - 400) /
// 2 = 300. The left case with the flag keeps y 300 because that already is the centre, (800 - 200)
// / 2. Size changes only when the window exceeds the bounds.
TEST(LayoutEdges, MoveToAnEdge) {
    const Rect w{100, 300, 400, 200};
    struct Case { Edge e; bool centres; Rect window; Rect want; };
    const Case cases[] = {
        {Edge::left, false, w, {0, 300, 400, 200}},
        {Edge::right, false, w, {600, 300, 400, 200}},
        {Edge::up, true, w, {300, 0, 400, 200}},
        {Edge::down, true, w, {300, 600, 400, 200}},
        {Edge::left, true, w, {0, 300, 400, 200}},
        {Edge::left, false, {100, 50, 400, 900}, {0, 0, 400, 800}},      // taller than the bounds
        {Edge::up, false, {900, 300, 400, 200}, {600, 0, 400, 200}},    // kept inside along the edge
    };
    for (const Case& c : cases) EXPECT_EQ(Layout::moveToEdge(c.e, c.centres, c.window, bounds), c.want) << c.window;
}

// A side touching the bounds stays anchored and the opposite side takes the whole step; otherwise
// the step is shared. For example, 300 to 701 grows by 24 at each end to 276 and 725, width 449.
TEST(LayoutEdges, ResizeSteps) {
    Options o;  // step 48, smallest 25%: 250 by 200 on these bounds
    const auto larger = Resize::step(true, true, true);
    const auto smaller = Resize::step(false, true, true);
    const auto largerWidth = Resize::step(true, true, false);
    struct Case { const char* name; Resize r; Rect window; Rect want; };
    const Case cases[] = {
        {"smaller at the smallest stays", smaller, {100, 100, 250, 200}, {100, 100, 250, 200}},
        {"larger at full width grows only the height", larger, {0, 100, 1000, 300}, {0, 76, 1000, 348}},
        {"larger at the left edge grows right", largerWidth, {0, 100, 400, 300}, {0, 100, 448, 300}},
        {"larger in the middle grows both sides", largerWidth, {300, 100, 401, 300}, {276, 100, 449, 300}},
        {"larger at the right edge grows left", largerWidth, {599, 100, 401, 300}, {551, 100, 449, 300}},
        {"larger stops at the bounds", largerWidth, {20, 100, 960, 300}, {0, 100, 1000, 300}},
        {"smaller touching both sides shrinks from both", smaller, {0, 0, 1000, 800}, {24, 24, 952, 752}},
        {"smaller at the left edge keeps it", Resize::step(false, true, false), {0, 100, 400, 300}, {0, 100, 352, 300}},
        {"smaller stops at the smallest", Resize::step(false, true, false), {500, 100, 260, 300}, {505, 100, 250, 300}},
        {"halve width left: not below the smallest", Resize::halve(Edge::left), {100, 100, 400, 300}, {100, 100, 250, 300}},
        {"halve width right keeps the right edge", Resize::halve(Edge::right), {100, 100, 600, 300}, {400, 100, 300, 300}},
        {"halve height up keeps the top", Resize::halve(Edge::up), {100, 100, 400, 600}, {100, 100, 400, 300}},
        {"halve height down keeps the bottom", Resize::halve(Edge::down), {100, 100, 400, 600}, {100, 400, 400, 300}},
        {"halve at the smallest stays", Resize::halve(Edge::left), {100, 100, 250, 300}, {100, 100, 250, 300}},
        {"double width right stops at the bounds", Resize::double_(Edge::right), {600, 0, 300, 800}, {600, 0, 400, 800}},
        {"double width left", Resize::double_(Edge::left), {600, 0, 300, 800}, {300, 0, 600, 800}},
        {"double height down", Resize::double_(Edge::down), {0, 100, 300, 300}, {0, 100, 300, 600}},
        {"double height up stops at the top", Resize::double_(Edge::up), {0, 100, 300, 300}, {0, 0, 300, 400}},
    };
    // Limits cut the change short. From 260 wide, only 10 can go before the smallest width of 250,
    // so each side gives 5 and x becomes 505. Halving 400 would give 200 and stops at 250 too.
    for (const Case& c : cases) EXPECT_EQ(Layout::resize(c.r, o, c.window, bounds), c.want) << c.name;
}

TEST(LayoutEdges, GrowAndShrinkOneAxis) {
    using P = std::pair<double, double>;
    // Arguments are the low and high ends, the two bounds, then the step.
    EXPECT_EQ(Layout::growSpan(0, 1000, 0, 1000, 48), (P{0, 1000}));
    EXPECT_EQ(Layout::growSpan(1, 500, 0, 1000, 48), (P{1, 548}));      // within 2 of the low bound
    EXPECT_EQ(Layout::growSpan(100, 200, 0, 1000, 49), (P{75, 224}));   // snap(24.5) = 25 on the left
    // The third argument of a shrink is the smallest length, so a span of 100 with a smallest of
    // 100 stays as it is.
    EXPECT_EQ(Layout::shrinkSpan(0, 100, 100, 0, 1000, 48), (P{0, 100}));
    EXPECT_EQ(Layout::shrinkSpan(500, 1000, 100, 0, 1000, 48), (P{548, 1000}));
    EXPECT_EQ(Layout::shrinkSpan(100, 300, 100, 0, 1000, 48), (P{124, 276}));
}
