/*
 * Checks where a window can be parked so that a single point of it stays on its display and none
 * of it shows on a neighbour. Each case gives a display arrangement and the expected top left
 * point of an 800 by 600 window.
 */
#include "fenro/shelf/Parking.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Point;
using wendrix::Rect;

namespace {

// The usable area starts 25 points below the frame's top, which is why the top right corner below
// is expected at y 25 and not 0.
Display display(Rect frame) { return {frame, {frame.x, frame.y + 25, frame.width, frame.height - 25}, false}; }

} // namespace

TEST(Parking, FirstFreeCorner) {
    const wendrix::Size size{800, 600};
    const Display main = display({0, 0, 1440, 900});
    struct Case {
        const char* name;
        std::vector<Display> displays;
        std::optional<Point> expected;
    };
    // Bottom right is 1440 - 1 and 900 - 1. Bottom left is 1 - 800 = -799, which leaves one column
    // of points on the display.
    const Case cases[] = {
        {"lone display: bottom right", {main}, Point{1439, 899}},
        {"right neighbour: bottom left", {main, display({1440, 0, 1920, 1080})}, Point{-799, 899}},
        {"neighbours on both sides: nowhere",
         {main, display({1440, 0, 1920, 1080}), display({-1280, 0, 1280, 900})},
         std::nullopt},
        {"neighbour below on the right half: top right", {main, display({800, 900, 1920, 1080}), display({-1280, 0, 1280, 900})},
         Point{1439, 25}},
        {"a neighbour only touching along an edge does not count", {main, display({1440, -1, 1920, 900})}, Point{1439, 899}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parking::corner(0, c.displays, size), c.expected);
    }
    // An index beyond the list of displays gives no corner.
    EXPECT_EQ(Parking::corner(3, {main}, size), std::nullopt);
}
