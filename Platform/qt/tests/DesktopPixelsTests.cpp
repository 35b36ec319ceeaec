#include "platform/qt/DesktopPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::qt {
namespace {

// Two screens as Qt gives them: the primary one at a scale of 2 (3840 × 2160 of the desktop's
// pixels), and right of it one at a scale of 1 (1920 × 1080), each keeping its top-left corner.
const DesktopPixels mixed({{QRect(0, 0, 1920, 1080), 2}, {QRect(3840, 0, 1920, 1080), 1}});

TEST(DesktopPixels, ConvertsEachRectangleByTheScaleOfTheScreenThatHoldsItsCentre) {
    struct Case {
        const char* what;
        QRect desktop;
        QRect toolkit;
    };
    const std::vector<Case> cases{
        {"the primary screen's left half", QRect(0, 0, 1920, 2160), QRect(0, 0, 960, 1080)},
        {"a window on the primary screen", QRect(200, 100, 800, 600), QRect(100, 50, 400, 300)},
        {"the second screen, unscaled, from its corner", QRect(3840, 0, 960, 1080), QRect(3840, 0, 960, 1080)},
        {"a window on the second screen", QRect(4000, 300, 640, 480), QRect(4000, 300, 640, 480)},
        {"a window over both, mostly on the primary one", QRect(3000, 0, 1000, 100), QRect(1500, 0, 500, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mixed.toToolkit(c.desktop), c.toolkit);
        EXPECT_EQ(mixed.toDesktop(c.toolkit), c.desktop);
    }
}

TEST(DesktopPixels, RoundsEachEdgeOnItsOwnSoNeighboursStayNeighbours) {
    const DesktopPixels two({{QRect(0, 0, 960, 540), 2}});
    // Odd pixels of the desktop fall between two of the toolkit's: each edge rounds away from zero.
    EXPECT_EQ(two.toToolkit(QRect(1, 24, 959, 1056)), QRect(1, 12, 479, 528));
    EXPECT_EQ(two.toToolkit(QRect(960, 24, 960, 1056)), QRect(480, 12, 480, 528)) << "starts where the left one ends";
    EXPECT_EQ(two.toToolkit(QRectF(1, 24, 959, 1056)), QRectF(0.5, 12, 479.5, 528)) << "unrounded";
    EXPECT_EQ(two.toDesktop(QPointF(0.5, 12)), QPointF(1, 24));
}

TEST(DesktopPixels, TellsTheRatioWhereAPlaceOfTheDesktopLies) {
    EXPECT_EQ(mixed.ratioAt(QPointF(100, 100)), 2);
    EXPECT_EQ(mixed.ratioAt(QPointF(3839, 2159)), 2) << "the primary screen spans 3840 × 2160 of the desktop's pixels";
    EXPECT_EQ(mixed.ratioAt(QPointF(3840, 0)), 1);
    EXPECT_EQ(mixed.ratioAt(QRectF(3700, 0, 1000, 100)), 1) << "by its centre";
    EXPECT_EQ(mixed.ratioAt(QPointF(-500, 3000)), 2) << "off every screen: the nearest one's";
    EXPECT_FALSE(mixed.unscaled());
    EXPECT_TRUE(DesktopPixels({{QRect(0, 0, 1920, 1080), 1}}).unscaled());
    EXPECT_TRUE(DesktopPixels({}).unscaled());
    EXPECT_EQ(DesktopPixels({}).toToolkit(QRect(5, 5, 7, 7)), QRect(5, 5, 7, 7)) << "without screens nothing is scaled";
}

// A screen away from the desktop's corner scales from its own corner, as the toolkit does: a
// display left of the primary one starts at a negative place and ends where the primary begins.
TEST(DesktopPixels, ScalesFromEachScreensOwnCorner) {
    const DesktopPixels left({{QRect(0, 0, 960, 540), 2}, {QRect(-1920, 0, 960, 540), 2}});
    EXPECT_EQ(left.toToolkit(QRect(-1920, 0, 1920, 1080)), QRect(-1920, 0, 960, 540)) << "the left screen whole";
    EXPECT_EQ(left.toToolkit(QRect(-200, 100, 100, 100)), QRect(-1060, 50, 50, 50));
    EXPECT_EQ(left.toDesktop(QRect(-1060, 50, 50, 50)), QRect(-200, 100, 100, 100));
}

// The tray icon's place as the X server gives it comes into Qt's space the panel is placed in: a
// screen at scale 2 is half as large from its top-left on, one at scale 1 beside it unchanged.
TEST(DesktopPixels, BringsTheTrayIconsPlaceIntoTheToolkitsSpace) {
    const std::vector<DesktopPixels::Screen> two{{QRect(0, 0, 960, 540), 2.0}, {QRect(1920, 0, 1920, 1080), 1.0}};
    struct Case {
        QRect desktop;
        std::vector<DesktopPixels::Screen> screens;
        QRect toolkit;
    };
    for (const Case& c : {Case{QRect(1860, 4, 44, 44), {{QRect(0, 0, 960, 540), 2.0}}, QRect(930, 2, 22, 22)},
                          Case{QRect(100, 10, 22, 22), {{QRect(0, 0, 1920, 1080), 1.0}}, QRect(100, 10, 22, 22)},
                          Case{QRect(1000, 6, 24, 24), two, QRect(500, 3, 12, 12)},
                          Case{QRect(2000, 6, 24, 24), two, QRect(2000, 6, 24, 24)},
                          // Beyond every screen: the nearest one's scale, here 1.
                          Case{QRect(5000, 6, 24, 24), two, QRect(5000, 6, 24, 24)}})
        EXPECT_EQ(DesktopPixels(c.screens).toToolkit(c.desktop), c.toolkit) << c.desktop.x() << "," << c.desktop.y();
}

} // namespace
} // namespace platform::qt
