/*
 * Checks which windows count as one stack, how a stack is cycled and labelled, where its corner
 * responds, and how neighbours along a shared edge follow a resize. The stack functions work on
 * plain lists, with an empty result where there is no stack. The edge tests pass the old and the
 * new frame of the resized window and get one optional frame for each neighbour.
 */
#include "fenro/tiling/SharedEdge.h"
#include "fenro/tiling/Stacks.h"

#include <gtest/gtest.h>

using wendrix::Rect;
namespace Stacks = fenro::Stacks;

TEST(Stacks, MembersShareEveryEdgeWithinTwoPoints) {
    const Rect home{100, 100, 500, 400};
    struct Case { const char* name; Rect other; bool sameSize; bool stacks; };
    // The first element spells out its type so that the braced list has one to deduce.
    for (const Case c : {
             Case{"1.9 apart on every edge", {101.9, 98.1, 500, 400}, false, true},
             {"2.1 apart on the left edge", {97.9, 100, 502.1, 400}, false, false},
             {"same size, widths 0.4 apart", {100, 100, 500.4, 400}, true, true},
             {"same size, widths 0.5 apart", {100, 100, 500.5, 400}, true, false},
             {"any size, widths 0.5 apart", {100, 100, 500.5, 400}, false, true},
         }) {
        // The small rectangle at index 1 must stay out. When the other window does not match, the
        // result is empty, not the window asked about alone.
        const auto m = Stacks::members(0, {home, {0, 0, 10, 10}, c.other}, c.sameSize);
        EXPECT_EQ(m, c.stacks ? (std::vector<std::size_t>{0, 2}) : std::vector<std::size_t>{}) << c.name;
    }
    EXPECT_TRUE(Stacks::members(3, {home, home}, false).empty());
    EXPECT_TRUE(Stacks::members(0, {home}, false).empty());
    // The member list is in frame order, whichever window was asked about.
    EXPECT_EQ(Stacks::members(2, {home, {0, 0, 10, 10}, home}, false), (std::vector<std::size_t>{0, 2}));
}

TEST(Stacks, NextOrderCyclesThroughTheStack) {
    const std::vector<char> abc{'A', 'B', 'C'};
    // Brought to the front in turn, the returned windows make A B C into C A B one way and B C A
    // the other.
    EXPECT_EQ(Stacks::nextOrder(abc, true), std::vector<char>{'C'});
    EXPECT_EQ(Stacks::nextOrder(abc, false), (std::vector<char>{'C', 'B'}));
    EXPECT_TRUE(Stacks::nextOrder(std::vector<char>{'A'}, true).empty());
    EXPECT_TRUE(Stacks::nextOrder(std::vector<char>{'A'}, false).empty());
}

TEST(Stacks, CornerHitIncludesTopLeftEdgesOnly) {
    const Rect f{100, 100, 500, 400};
    EXPECT_TRUE(Stacks::cornerHit({100, 100}, f, 24));
    // The square runs from 100 up to but not including 124 on both axes.
    EXPECT_TRUE(Stacks::cornerHit({123.9, 123.9}, f, 24));
    EXPECT_FALSE(Stacks::cornerHit({124, 110}, f, 24));
    EXPECT_FALSE(Stacks::cornerHit({110, 99.9}, f, 24));
}

TEST(Stacks, LabelsNumberRepeatedNamesInListOrder) {
    EXPECT_EQ(Stacks::labels({"Files", "Terminal", "Files"}),
              (std::vector<std::string>{"Files 1", "Terminal", "Files 2"}));
    EXPECT_TRUE(Stacks::labels({}).empty());
}

TEST(SharedEdge, ANeighbourGivesUpRoomAndTakesItBack) {
    using fenro::SharedEdge::follow;
    const Rect left500{10, 10, 490, 780}, left600{10, 10, 590, 780};
    const Rect neighbour{511, 10, 479, 780};  // left edge at 510 + 1
    const auto grown = follow({neighbour}, left500, left600, 10, 100);
    ASSERT_TRUE(grown[0]);
    // The new left edge is 600 + 10 = 610, and the right edge stays at 990, leaving 380. Shrinking
    // back gives 510 and not the 511 it started from, since the edge is placed at the exact gap.
    EXPECT_EQ(*grown[0], (Rect{610, 10, 380, 780}));
    const auto back = follow({*grown[0]}, left600, left500, 10, 100);
    ASSERT_TRUE(back[0]);
    EXPECT_EQ(*back[0], (Rect{510, 10, 480, 780}));
    // Growing into a narrow neighbour leaves it exactly the minimum.
    const auto squeezed = follow({Rect{510, 10, 150, 780}}, left500, left600, 10, 100);
    // A left edge at 610 would leave 660 - 610 = 50 points, so it stops at 660 - 100 = 560.
    EXPECT_EQ(squeezed[0], (Rect{560, 10, 100, 780}));
}

TEST(SharedEdge, EachEdgeMovesOnlyTouchingOverlappingNeighbours) {
    using fenro::SharedEdge::follow;
    const Rect o{500, 300, 200, 200};
    struct Case { const char* name; Rect n; Rect w; std::optional<Rect> expected; };
    // In the first case the neighbour's right edge goes from 490 to 390, ten short of the new left
    // edge at 400, while its own left edge stays. Standing 3 points from the expected 710 is
    // already too far.
    for (const Case& c : std::vector<Case>{
             {"left edge grows left", {400, 300, 300, 200}, {100, 300, 390, 200}, Rect{100, 300, 290, 200}},
             {"bottom edge grows down", {500, 300, 200, 300}, {500, 510, 200, 300}, Rect{500, 610, 200, 200}},
             {"top edge grows up", {500, 250, 200, 250}, {500, 0, 200, 290}, Rect{500, 0, 200, 240}},
             {"no vertical overlap", {500, 300, 300, 200}, {710, 600, 100, 100}, std::nullopt},
             {"edge did not move", {500, 300, 200, 250}, {710, 300, 100, 200}, std::nullopt},
             {"neighbour too far", {500, 300, 300, 200}, {713, 300, 100, 200}, std::nullopt},
         }) {
        EXPECT_EQ(follow({c.w}, o, c.n, 10, 50)[0], c.expected) << c.name;
    }
}
