/*
 * Checks the change from screen rectangles measured upwards to displays measured downwards from
 * the top of the main screen, and the portrait test.
 */
#include "fenro/geometry/Display.h"

#include <gtest/gtest.h>

using fenro::Display;
using wendrix::Rect;

TEST(Display, FromScreensFlipsAgainstTheMainScreen) {
    // Main 1440x900 with a 25-point menu bar; a second screen above-right, 1920x1080.
    const std::vector<Display::Screen> screens{
        {{0, 0, 1440, 900}, {0, 0, 1440, 875}},
        {{1440, 500, 1920, 1080}, {1440, 500, 1920, 1080}},
    };
    // One entry for two screens: a screen without an entry has no notch.
    const bool notches[] = {true};
    const auto displays = Display::fromScreens(screens, notches);
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0], (Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, true}));
    // The top edge is 900 - (500 + 1080) = -680, above the main screen.
    EXPECT_EQ(displays[1], (Display{{1440, -680, 1920, 1080}, {1440, -680, 1920, 1080}, false}));
    EXPECT_TRUE(Display::fromScreens({}).empty());
}

TEST(Display, PortraitNeedsAStrictlyTallerVisibleFrame) {
    // The full frame is square here, so only the visible one can decide.
    EXPECT_TRUE((Display{{0, 0, 100, 100}, {0, 0, 800, 801}}).isPortrait());
    EXPECT_FALSE((Display{{0, 0, 800, 2000}, {0, 0, 800, 800}}).isPortrait());
}
