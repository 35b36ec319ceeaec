/*
 * Checks the numbers a layout glyph is drawn from, without painting one. A command or a shape,
 * with the size of the glyph, goes in; a plan comes out whose kind says which of its rectangles,
 * symbol or number count. Most tests use a glyph of 43 by 31, whose area inside the border is
 * (3.1, 3.1, 36.8, 24.8), and the worked numbers below refer to it. Placements are compared with
 * what the real layout engine gives for that area, so the pictures follow the engine. The last
 * test goes through the whole list of commands, so a new one is covered without being added here.
 */
#include "fenro/app/glyphs/GlyphGeometry.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/layouts/Layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fenro {
namespace {

namespace GG = GlyphGeometry;
using wendrix::Rect;

// The sides are checked one by one, so a failure names the ones that differ. The default tolerance
// takes up no more than the rounding of doubles.
void expectRect(const Rect& actual, const Rect& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual;
}

TEST(GlyphGeometry, SizesFollowTheHeightAndKeepTheirMinimums) {
    struct Case {
        double w, h;
        // In the order of the metrics read below: screen radius, inner radius, inset, symbol size,
        // number font, gap.
        double R, r, g, s, number, gap;
    };
    // Shares of the height: 0.16 for the screen radius, half of that for the inner one, 0.1 for
    // the inset, 0.42 for symbol and number, 0.05 for the gap. At a height of 8 the radius would
    // be 1.28 and is raised to 3, the inset goes from 0.8 to 2, the number from 3.36 to 11 and the
    // gap from 0.4 to 1. The symbol size has no minimum and stays at 3.36.
    const Case cases[] = {
        {43, 31, 4.96, 2.48, 3.1, 13.02, 13.02, 1.55},
        {100, 80, 12.8, 6.4, 8, 33.6, 33.6, 4},
        // A tiny glyph keeps every minimum.
        {12, 8, 3, 1.5, 2, 3.36, 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        const GG::Metrics m = GG::metrics(c.w, c.h);
        EXPECT_NEAR(m.screenRadius, c.R, 1e-9);
        EXPECT_NEAR(m.innerRadius, c.r, 1e-9);
        EXPECT_NEAR(m.inset, c.g, 1e-9);
        EXPECT_NEAR(m.symbolSize, c.s, 1e-9);
        EXPECT_NEAR(m.numberFont, c.number, 1e-9);
        EXPECT_NEAR(m.gap, c.gap, 1e-9);
        expectRect(m.area, Rect(c.g, c.g, c.w - 2 * c.g, c.h - 2 * c.g));
    }
    // The same rule with its numbers written out, as a check on the formula used in the loop: 43 -
    // 6.2 = 36.8 and 31 - 6.2 = 24.8.
    expectRect(GG::metrics(43, 31).area, Rect(3.1, 3.1, 36.8, 24.8));
}

TEST(GlyphGeometry, PlacementsAreInsetOnlyAlongTheSidesTheyDoNotFill) {
    const Rect a = GG::metrics(43, 31).area;
    // `full` fills the area exactly.
    const auto full = GG::afterRect(Command::full, a);
    ASSERT_TRUE(full);
    expectRect(*full, a);

    const auto left = GG::afterRect(Command::leftHalf, a);
    ASSERT_TRUE(left);
    // Runs the real engine on a desk whose one display is the glyph's own area, with the options
    // the glyph uses. The expected rectangle therefore follows the engine if its rounding changes.
    const auto rawLeft = Layout::frame(Command::leftHalf, Desk{{Display{a, a, false}}, false, std::nullopt},
                                       GG::modelOptions(a), a);
    // Fatal, as the result is dereferenced next; the engine may return no frame.
    ASSERT_TRUE(rawLeft);
    // The engine's whole-point edges, kept to the area, then inset on the left and right only.
    const Rect keptLeft = *rawLeft->intersection(a);
    // y and height come from the area itself, not from the engine's rounded frame: along the sides
    // a placement fills, it meets the border exactly. Across, 0.75 is taken off at each end.
    expectRect(*left, Rect(keptLeft.x + 0.75, a.y, keptLeft.width - 1.5, a.height));
    EXPECT_LT(left->width, a.width / 2);

    const auto top = GG::afterRect(Command::topHalf, a);
    // The same check turned by a quarter: now the width is the area's own and the inset is at top
    // and bottom.
    const auto rawTop = Layout::frame(Command::topHalf, Desk{{Display{a, a, false}}, false, std::nullopt},
                                      GG::modelOptions(a), a);
    ASSERT_TRUE(top && rawTop);
    const Rect keptTop = *rawTop->intersection(a);
    expectRect(*top, Rect(a.x, keptTop.y + 0.75, a.width, keptTop.height - 1.5));
}

TEST(GlyphGeometry, TheModelOptionsFitTheArea) {
    // The shares are cut down to whole points, not rounded to the nearest: 8.93 gives 8 and 20.6
    // gives 20.
    const Options o = GG::modelOptions(Rect(3.1, 3.1, 36.8, 24.8));
    EXPECT_EQ(o.step, 8);             // 24.8 × 0.36 = 8.93
    EXPECT_EQ(o.smallestPercent, 10);
    EXPECT_EQ(o.setWidth, 20);        // 36.8 × 0.56 = 20.6
    EXPECT_EQ(o.setHeight, 15);       // 24.8 × 0.62 = 15.4
    // 4 × 0.36 = 1.44 would be cut to 1, too small a step to see, so 2 is used.
    EXPECT_EQ(GG::modelOptions(Rect(2, 2, 8, 4)).step, 2) << "never below 2";
}

TEST(GlyphGeometry, BeforeRectanglesAreSharesOfTheAreaRoundedOutward) {
    // Rounding outward takes the near edges down and the far ones up: 6.04 to 6 and 21.5 to 22
    // give a width of 16, 5.58 to 5 and 17.98 to 18 a height of 13.
    const Rect a = GG::metrics(43, 31).area;
    // center: 0.08, 0.1, 0.42, 0.5 of (3.1, 3.1, 36.8, 24.8): 6.04 … 21.5 across, 5.58 … 17.98 down.
    expectRect(*GG::beforeRect(Command::center, a), Rect(6, 5, 16, 13));
    EXPECT_FALSE(GG::beforeRect(Command::leftHalf, a)) << "placements start from nothing";
    // Growing and shrinking steps start apart; width and height flags do not change the start.
    EXPECT_EQ(GG::beforeRect(Command::larger, a), GG::beforeRect(Command::largerWidth, a));
    // If both started from the same rectangle, one of the two steps would have no room to show its
    // direction.
    EXPECT_NE(GG::beforeRect(Command::larger, a), GG::beforeRect(Command::smaller, a));
    EXPECT_EQ(GG::beforeRect(Command::smallerHeight, a), GG::beforeRect(Command::smaller, a));
}

TEST(GlyphGeometry, CenterStartsUpperLeftAndLightsTheCentredFrame) {
    const GG::Plan plan = GG::plan(Command::center, std::nullopt, 43, 31);
    // The kind is settled first, and fatally, since it decides which fields of the plan mean
    // anything.
    ASSERT_EQ(plan.kind, GG::Plan::Kind::place);
    ASSERT_TRUE(plan.before && plan.after);
    const Rect a = GG::metrics(43, 31).area;
    EXPECT_LT(plan.before->midX(), a.midX());
    EXPECT_LT(plan.before->midY(), a.midY());
    // A whole point of slack, because the engine puts frames on whole points while the area's
    // middle lies at 21.5 by 15.5.
    EXPECT_NEAR(plan.after->midX(), a.midX(), 1);
    EXPECT_NEAR(plan.after->midY(), a.midY(), 1);
    EXPECT_FALSE(plan.beforeInside) << "the start sticks out of the centred frame";
}

TEST(GlyphGeometry, AnOutlineIsWhiteOnlyInsideTheAfterRectangleGrownByAPoint) {
    // Grown by a point it reaches from 9 to 31 across and from 9 to 21 down.
    const Rect after(10, 10, 20, 10);
    struct Case {
        Rect before;
        std::optional<Rect> after;
        bool inside;
    };
    // The second row fills the grown rectangle exactly and still counts as inside; the third
    // starts 0.1 left of it and does not. With no after rectangle there is nothing to lie inside
    // of, so the answer is false.
    const Case cases[] = {
        {Rect(12, 12, 5, 5), after, true},
        {Rect(9, 9, 22, 12), after, true},     // exactly on the grown edge
        {Rect(8.9, 10, 5, 5), after, false},   // past it
        {Rect(12, 12, 5, 5), std::nullopt, false},
    };
    for (const Case& c : cases) EXPECT_EQ(GG::outlineInside(c.before, c.after), c.inside) << c.before;
    // A growing step's start lies inside its result; a shrinking step's does not.
    EXPECT_TRUE(GG::plan(Command::larger, std::nullopt, 43, 31).beforeInside);
    // The start of a shrinking step is the larger of the two rectangles, so its outline runs
    // outside the lit one.
    EXPECT_FALSE(GG::plan(Command::smaller, std::nullopt, 43, 31).beforeInside);
}

TEST(GlyphGeometry, CustomReferencesAndShapes) {
    // Two layouts with one id and opposite halves, so the shape that comes back shows which of
    // them was taken.
    const std::vector<CustomLayout> layouts{
        CustomLayout{"0a1b2c3d", "Right", LayoutShape::grid(Cell{2, 1, 1, 0, 1, 1}), std::nullopt},
        CustomLayout{"0a1b2c3d", "Shadowed", LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}), std::nullopt}};
    // A custom layout has no command of its own, so `full` stands in that field and the shape
    // decides the picture.
    const auto known = LayoutGlyph::faceForRef(LayoutRef::custom("0a1b2c3d"), true, layouts);
    EXPECT_EQ(known.command, Command::full);
    EXPECT_TRUE(known.lit);
    EXPECT_EQ(known.shape, layouts[0].shape) << "the first layout of the id";

    // A reference in no list draws only the screen and its border.
    const auto unknown = LayoutGlyph::faceForRef(LayoutRef::custom("ffffffff"), false, layouts);
    // The shape is present but not valid, which differs from having none: with no shape the plan
    // would draw the command, here `full`, and an unknown reference would look like a real layout.
    ASSERT_TRUE(unknown.shape);
    EXPECT_FALSE(unknown.shape->isValid());
    EXPECT_EQ(GG::plan(unknown.command, unknown.shape, 43, 31).kind, GG::Plan::Kind::empty);

    const auto command = LayoutGlyph::faceForRef(LayoutRef::command(Command::topLeft), false, layouts);
    // No shape at all, so the command is what gets drawn.
    EXPECT_EQ(command, (LayoutGlyph::Face{Command::topLeft, false, std::nullopt}));
    const LayoutShape shape = LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100);
    EXPECT_EQ(LayoutGlyph::faceForRef(LayoutRef::shape(shape), false, layouts), (LayoutGlyph::Face{Command::full, false, shape}));
}

TEST(GlyphGeometry, PointsShapesAreMeasuredAgainstTheReferenceScreenAndKeptInside) {
    struct Case {
        LayoutShape points;
        double x, y, w, h;
    };
    // 756 points come out as 50 %, so the reference is 1512 wide. An origin of 0 becomes 1 %,
    // while the size may still be 100 %, so the two can add up to 101; the check after the loop
    // sees to it that the rectangle drawn stays within the area.
    const Case cases[] = {
        {LayoutShape::frame(LayoutUnit::points, 756, 0, 756, 887), 50, 1, 50, 100},
        // Larger than the reference: the size fills what is left.
        {LayoutShape::frame(LayoutUnit::points, 0, 0, 3000, 2000), 1, 1, 100, 100},
        // Past the reference's far corner: the origin stops at 99 %, the size is at least 1 %.
        {LayoutShape::frame(LayoutUnit::points, 5000, 5000, 300, 300), 99, 99, 1, 1},
    };
    for (const Case& c : cases) {
        const LayoutShape percent = GG::referenceShape(c.points);
        const auto* f = percent.frameValue();
        // Null when the shape is not a frame, so the check has to end the test before the fields
        // are read.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->unit, LayoutUnit::percent);
        EXPECT_NEAR(f->x, c.x, 1e-9);
        EXPECT_NEAR(f->y, c.y, 1e-9);
        EXPECT_NEAR(f->width, c.w, 1e-9);
        EXPECT_NEAR(f->height, c.h, 1e-9);
    }
    const Rect a = GG::metrics(43, 31).area;
    const auto lit = GG::shapeRect(LayoutShape::frame(LayoutUnit::points, 100, 50, 3000, 2000), a);
    ASSERT_TRUE(lit);
    // A negative inset grows the area, here by 0.01, so that a shape lying on the edge is not
    // failed by rounding.
    EXPECT_TRUE(a.insetBy(-0.01, -0.01).contains(*lit)) << *lit;
    // A shape without a size gives no rectangle at all, not an empty one, so callers have to test
    // the result.
    EXPECT_FALSE(GG::shapeRect(LayoutShape::frame(LayoutUnit::percent, 0, 0, 0, 0), a));
}

TEST(GlyphGeometry, DisplayStepsDrawTwoScreensOrANumber) {
    const GG::Plan next = GG::plan(Command::nextDisplay, std::nullopt, 43, 31);
    ASSERT_EQ(next.kind, GG::Plan::Kind::twoScreens);
    EXPECT_EQ(next.symbol, "arrow.right");
    // The three parts may not touch: empty screen, arrow and lit screen from left to right, with
    // space between them.
    EXPECT_LT(next.emptyScreen.maxX(), next.arrowBox.minX());
    EXPECT_LT(next.arrowBox.maxX(), next.litScreen.minX()) << "the lit screen right of the arrow";

    const GG::Plan previous = GG::plan(Command::previousDisplay, std::nullopt, 43, 31);
    EXPECT_EQ(previous.symbol, "arrow.left");
    EXPECT_LT(previous.litScreen.maxX(), previous.arrowBox.minX());
    // Equality without tolerance: the two directions share the same places and only swap which
    // screen is lit.
    EXPECT_EQ(previous.litScreen, next.emptyScreen) << "mirrored";

    const GG::Plan third = GG::plan(Command::display3, std::nullopt, 43, 31);
    ASSERT_EQ(third.kind, GG::Plan::Kind::numbered);
    EXPECT_EQ(third.number, 3);
    // 3.44 points further in at the sides and 1.24 at top and bottom, shares of the whole glyph
    // and not of the area.
    expectRect(third.numberRect, GG::metrics(43, 31).area.insetBy(0.08 * 43, 0.04 * 31));
}

TEST(GlyphGeometry, ManyWindowPicturesLightWhatTheyMove) {
    struct Case {
        Command command;
        std::size_t count;
        std::size_t lit;
        // The number lit does not say which ones are; for the cascades this pins it to the last in
        // the list.
        bool lastLit;
    };
    // Tiling moves all its windows, so all are lit. A cascade lights one and leaves those behind
    // it dark. Reversing exchanges two, so both are lit.
    const Case cases[] = {
        {Command::tileAll, 4, 4, true},   {Command::tileApp, 2, 2, true},   {Command::tileColumns, 3, 3, true},
        {Command::tileRows, 3, 3, true},  {Command::cascadeAll, 3, 1, true}, {Command::cascadeApp, 2, 1, true},
        {Command::reverseAll, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command.rawValue()));
        const GG::Plan plan = GG::plan(c.command, std::nullopt, 43, 31);
        ASSERT_EQ(plan.kind, GG::Plan::Kind::windows);
        // Fatal, because back() and front() below need a list that is not empty.
        ASSERT_EQ(plan.windows.size(), c.count);
        std::size_t lit = 0;
        for (const auto& w : plan.windows) lit += w.lit ? 1 : 0;
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(plan.windows.back().lit, c.lastLit);
    }
    // The cascade's front window, drawn last, is the one furthest down and right.
    const GG::Plan cascade = GG::plan(Command::cascadeAll, std::nullopt, 43, 31);
    EXPECT_GT(cascade.windows.back().rect.x, cascade.windows.front().rect.x);
    EXPECT_EQ(GG::plan(Command::reverseAll, std::nullopt, 43, 31).symbol, "arrow.left.arrow.right");
}

TEST(GlyphGeometry, TheSideStripAndTheRestAreThreePointsApart) {
    const Rect a = GG::metrics(43, 31).area;
    // 36.8 × 0.3 = 11.04, rounded to 11. The strip is one point narrower, 10, and lies from 29.9
    // to 39.9 on the right; the rest ends 3 points before it, at 26.9.
    const double f = std::round(a.width * 0.3);
    const GG::Plan right = GG::plan(Command::sideAppRight, std::nullopt, 43, 31);
    ASSERT_EQ(right.kind, GG::Plan::Kind::strip);
    EXPECT_NEAR(right.stripRect.maxX(), a.maxX(), 1e-9);
    EXPECT_NEAR(right.stripRect.width, f - 1, 1e-9);
    EXPECT_NEAR(right.stripRect.minX() - right.restRect.maxX(), 3, 1e-9);
    // The same strip at the other side: from 3.1 to 13.1, with the rest from 16.1 to the area's
    // right edge.
    const GG::Plan left = GG::plan(Command::sideAppLeft, std::nullopt, 43, 31);
    EXPECT_NEAR(left.stripRect.minX(), a.minX(), 1e-9);
    EXPECT_NEAR(left.restRect.minX() - left.stripRect.maxX(), 3, 1e-9);
    EXPECT_NEAR(left.restRect.maxX(), a.maxX(), 1e-9);
}

TEST(GlyphGeometry, CommandsWithoutAPictureOfTheirOwnDrawSymbols) {
    const std::pair<Command, std::string> cases[] = {
        {Command::nextInStack, "square.stack.3d.up.fill"},
        {Command::previousInStack, "square.stack.3d.down.right.fill"},
        {Command::restore, "arrow.uturn.backward"},
        {Command::showShortcuts, "keyboard"},
    };
    // These act on a stack, on history or on the application and have no target rectangle to show,
    // so the plan carries a symbol's name instead.
    for (const auto& [command, symbol] : cases) {
        const GG::Plan plan = GG::plan(command, std::nullopt, 43, 31);
        EXPECT_EQ(plan.kind, GG::Plan::Kind::symbol);
        EXPECT_EQ(plan.symbol, symbol);
    }
}

TEST(GlyphGeometry, EveryCommandHasAPictureWithinTheScreen) {
    // The whole glyph and not the inset area, so a rectangle may reach into the border but not out
    // of the picture.
    const Rect whole(0, 0, 43, 31);
    for (Command command : Command::allCases()) {
        SCOPED_TRACE(std::string(command.rawValue()));
        const GG::Plan plan = GG::plan(command, std::nullopt, 43, 31);
        // A command added without a picture ends up as empty and fails here under its own name.
        EXPECT_NE(plan.kind, GG::Plan::Kind::empty);
        // Which rectangles a plan has depends on its kind, so both are optional and tested before
        // they are read.
        if (plan.after) {
            EXPECT_TRUE(whole.contains(*plan.after)) << *plan.after;
        }
        if (plan.before) {
            EXPECT_TRUE(whole.contains(*plan.before)) << *plan.before;
        }
        for (const auto& w : plan.windows) EXPECT_TRUE(whole.contains(w.rect)) << w.rect;
    }
}

} // namespace
} // namespace fenro
