/*
 * Checks the frames of a cascade and of a mirrored display, and the pairing of live windows with
 * expected frames, against results worked out by hand.
 */
#include "fenro/tiling/TilingFrames.h"
#include "fenro/geometry/WindowMatch.h"

#include <gtest/gtest.h>

using wendrix::Rect;
namespace Tiling = fenro::Tiling;

TEST(Tiling, CascadeRunsStepDownAndRightEndingAtTheCorner) {
    const auto three = Tiling::cascadeFrames(3, {0, 0, 1000, 800}, 28);
    // Two steps of 28 make 56, and a size of 1000 - 56 = 944 by 800 - 56 = 744 lets the deepest
    // window, first in the list, end at the area's lower right corner.
    EXPECT_EQ(three, (std::vector<Rect>{{56, 56, 944, 744}, {28, 28, 944, 744}, {0, 0, 944, 744}}));

    // Smaller side 700: a run of floor(280 / 28) + 1 = 11, so of 12 windows the first and the
    // last both sit at the corner.
    const auto twelve = Tiling::cascadeFrames(12, {50, 20, 1000, 700}, 28);
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(twelve.front(), (Rect{50, 20, 720, 420}));
    EXPECT_EQ(twelve.back(), twelve.front());
    EXPECT_EQ(twelve[1].x, 50 + 280);

    EXPECT_TRUE(Tiling::cascadeFrames(0, {0, 0, 1000, 800}, 28).empty());
    EXPECT_EQ(Tiling::cascadeFrames(2, {0, 0, 1000, 800}, 0),
              (std::vector<Rect>{{0, 0, 1000, 800}, {0, 0, 1000, 800}}));
}

TEST(Tiling, MirrorKeepsTheDistanceFromTheOtherEdge) {
    // A window 10 points from the left edge ends up 10 from the right edge: 1100 - 10 - 300 = 790.
    EXPECT_EQ(Tiling::mirrorFrames({{110, 50, 300, 200}}, {100, 0, 1000, 800}),
              (std::vector<Rect>{{790, 50, 300, 200}}));
}

TEST(WindowMatch, PairsByProcessAndFrameUsingEachWindowOnce) {
    using fenro::WindowMatch::match;
    using fenro::WindowMatch::Pair;
    const Rect a{0, 0, 500, 400}, b{600, 0, 300, 300};
    const std::map<int, std::vector<Rect>> expected{{7, {b, a, a}}, {9, {a}}};
    // Pairs hold the live index, then the expected one. The third live window finds both frames a
    // of process 7 used up, and the fourth is 3 points off.
    EXPECT_EQ(match({{7, a}, {7, {1.5, 2, 500, 398}}, {7, a}, {9, {3, 0, 500, 400}}, {8, a}, {7, b}}, expected),
              (std::vector<Pair>{{0, 1}, {1, 2}, {5, 0}}));
    EXPECT_TRUE(match({}, expected).empty());
}
