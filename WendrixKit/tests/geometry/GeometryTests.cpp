/*
 * Pins down two rounding rules and the rectangle arithmetic with small numbers worked out by hand.
 */
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Rounding.h"

#include <gtest/gtest.h>

using wendrix::Rect;

TEST(Rounding, LayoutRoundSendsHalvesUpAndHalfAwaySendsThemOutward) {
    struct Case { double v, layout, away; };
    // The two negative halves tell the rules apart: -2.5 gives -2 in the first column and -3 in
    // the second.
    for (const Case c : {Case{2.5, 3, 3}, {-2.5, -2, -3}, {2.49, 2, 2}, {-0.5, 0, -1}, {7, 7, 7}}) {
        EXPECT_EQ(wendrix::layoutRound(c.v), c.layout) << c.v;
        EXPECT_EQ(wendrix::roundHalfAway(c.v), c.away) << c.v;
    }
}

TEST(Rect, IntersectionNeedsAPositiveArea) {
    const Rect a{0, 0, 100, 100};
    EXPECT_EQ(a.intersection({50, 50, 100, 100}), (Rect{50, 50, 50, 50}));
    EXPECT_FALSE(a.intersection({100, 0, 10, 10}));  // touching edges only
    EXPECT_EQ(a.overlapArea({90, 90, 20, 20}), 100);
    EXPECT_TRUE(a.contains(wendrix::Point{0, 0}));
    EXPECT_FALSE(a.contains(wendrix::Point{100, 50}));
    EXPECT_EQ((Rect{10, 10, -5, -5}).standardized(), (Rect{5, 5, 5, 5}));
    // The union covers x 0 to 160 and y -10 to 100, hence 160 by 110.
    EXPECT_EQ(a.unionWith({150, -10, 10, 10}), (Rect{0, -10, 160, 110}));
}
