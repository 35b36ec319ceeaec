/*
 * Exercises the path of a dragged screen area: two corner points become a rectangle, which is
 * flipped vertically, cut down to what the screens show, checked for a minimum size and described
 * as text. Each step is tested by itself on literal rectangles.
 */
#include "wendrix/geometry/ScreenArea.h"

#include <gtest/gtest.h>

#include <vector>

using wendrix::Point;
using wendrix::Rect;
namespace ScreenArea = wendrix::ScreenArea;

TEST(ScreenArea, SpanTakesThePointsInAnyOrder) {
    EXPECT_EQ(ScreenArea::span({10, 50}, {30, 20}), (Rect{10, 20, 20, 30}));
    EXPECT_EQ(ScreenArea::span({30, 20}, {10, 50}), (Rect{10, 20, 20, 30}));
}

TEST(ScreenArea, FlipIsItsOwnInverse) {
    const Rect r{0, 25, 800, 600};
    // The new y is the height minus the far edge: 1000 - (25 + 600) = 375.
    EXPECT_EQ(ScreenArea::flip(r, 1000), (Rect{0, 375, 800, 600}));
    EXPECT_EQ(ScreenArea::flip(ScreenArea::flip(r, 1000), 1000), r);
}

TEST(ScreenArea, VisibleIsTheUnionOfTheOnScreenParts) {
    const std::vector<Rect> screens{{0, 0, 1000, 800}, {1000, 0, 1000, 800}, {3000, 0, 500, 800}};
    struct Case { Rect r; std::optional<Rect> want; };
    const Case cases[] = {
        {{900, 100, 200, 100}, Rect{900, 100, 200, 100}},    // half on each of two screens
        {{-100, 100, 200, 100}, Rect{0, 100, 100, 100}},      // half off every screen
        {{2100, 100, 500, 100}, std::nullopt},               // in the gap between screens
        {{2000, 0, 1000, 100}, std::nullopt},                // touches edges only
        {{900, 700, 2300, 200}, Rect{900, 700, 2300, 100}},  // spans all three: union from the first on
    };
    // In the last row the result still includes the gap from 2000 to 3000, because the parts are
    // joined into one bounding rectangle; only the height shrinks, at 800.
    for (const Case& c : cases) EXPECT_EQ(ScreenArea::visible(c.r, screens), c.want) << c.r;
    EXPECT_EQ(ScreenArea::visible({0, 0, 10, 10}, {}), std::nullopt);
}

TEST(ScreenArea, UsableAndSizeText) {
    EXPECT_TRUE(ScreenArea::isUsable({0, 0, 4, 4}));
    EXPECT_FALSE(ScreenArea::isUsable({0, 0, 3.9, 100}));
    EXPECT_EQ(ScreenArea::sizeText({0, 0, 640.5, 479.4}), "641 \u00D7 479");
    EXPECT_EQ(ScreenArea::sizeText({0, 0, 2.5, 0}), "3 \u00D7 0");
    // A width too large for a 64-bit integer is shown as the largest one.
    EXPECT_EQ(ScreenArea::sizeText({0, 0, 1e30, 1}), "9223372036854775807 \u00D7 1");
}
