/*
 * Pins down three sets of plain geometry with worked numbers: where a panel hangs from a menu-bar
 * item, which area at the top of a display counts as the notch, and which shapes belong to a
 * selection. Each test passes in rectangles and sizes and checks what comes back, so no window is
 * needed. Coordinates grow downwards, so a larger y is lower on the screen.
 */
#include "wendrix/views/panels/MenuBarPlacement.h"
#include "wendrix/views/panels/NotchGeometry.h"
#include "wendrix/views/filetools/SelectionGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace wendrix {
namespace {

// ---- menu-bar panel placement ----

struct PlacementCase {
    const char* what;
    Rect item;
    Size size;
    // The last value is the y of the panel's edge at the item: its top when it hangs down, its
    // bottom when it opens upwards, as in 670 + 100 = 770.
    MenuBarPlacement expected;
};

TEST(MenuBarPlacement, HangsCentredUnderOrAboveTheItemInsideTheVisibleFrame) {
    const Rect screen(0, 0, 1000, 800);
    const Rect visible(0, 24, 1000, 776);
    // x is the item's centre less half the panel's width, then held inside: for the item at 970,
    // 980 - 160 = 820 becomes 1000 - 8 - 320 = 672. For the 1200 wide panel the right limit, 1000
    // - 8 - 1200 = -208, wins over the left one of 8. At the top, 24 + 6 = 30 is pushed down to 24
    // + 8 = 32.
    const std::vector<PlacementCase> cases = {
        {"centred under the item, 6 below it", {490, 100, 20, 24}, {200, 100}, {{400, 130, 200, 100}, false, 130}},
        {"held 8 below the top panel", {490, 0, 20, 24}, {200, 100}, {{400, 32, 200, 100}, false, 32}},
        {"an item near the left edge: 8 inside, not -60", {90, 0, 20, 24}, {320, 100}, {{8, 32, 320, 100}, false, 32}},
        {"an item near the right edge: 8 inside", {970, 0, 20, 24}, {320, 100}, {{672, 32, 320, 100}, false, 32}},
        {"wider than the visible frame: ends 8 inside on the right", {490, 0, 20, 24}, {1200, 100},
         {{-208, 32, 1200, 100}, false, 32}},
        {"an item at the bottom opens upwards, 6 above it", {490, 776, 20, 24}, {200, 100},
         {{400, 670, 200, 100}, true, 770}},
        {"too high: held 8 inside, the top limit winning", {490, 0, 20, 24}, {200, 900}, {{400, 32, 200, 900}, false, 32}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuBarPlacement::place(c.item, c.size, screen, visible), c.expected) << c.what;
}

TEST(MenuBarPlacement, WithoutAScreenThePanelIsOnlyCentred) {
    const auto p = MenuBarPlacement::place({90, 0, 20, 24}, {320, 100}, std::nullopt, std::nullopt);
    // 100 - 160 = -60 stays as it is, since there is no frame to hold the panel in.
    EXPECT_EQ(p.frame, Rect(-60, 30, 320, 100));
    EXPECT_FALSE(p.upwards);
}

TEST(MenuBarPlacement, RefittingKeepsTheEdgeAtTheItem) {
    const Rect screen(0, 0, 1000, 800);
    const auto down = MenuBarPlacement::place({490, 0, 20, 24}, {200, 100}, screen, screen);
    EXPECT_EQ(down.refit({200, 300}), Rect(400, 30, 200, 300));
    const auto up = MenuBarPlacement::place({490, 776, 20, 24}, {200, 100}, screen, screen);
    // The bottom edge stays at 770, so growing from 100 to 300 high moves the top from 670 to 470.
    EXPECT_EQ(up.refit({200, 300}), Rect(400, 470, 200, 300));
}

// ---- notch geometry ----

TEST(NotchGeometry, ADisplayWithANotchCentresOnIt) {
    // The second display's side areas leave 1512 - 661 - 661 = 190 for the notch, centred at 661 +
    // 95 = 756. The first has no inset and is passed over, although it leads the list.
    const std::vector<NotchGeometry::Display> displays = {
        {{-1920, 0, 1920, 1080}, {-1920, 25, 1920, 1055}, 0, {}, {}},
        {{0, 0, 1512, 982}, {0, 38, 1512, 944}, 38, 661, 661},
    };
    const auto g = NotchGeometry::measure(displays);
    EXPECT_TRUE(g.hasNotch);
    EXPECT_EQ(g.notch, (Size{190, 38}));
    EXPECT_EQ(g.centerX, 756);
    EXPECT_EQ(g.screen, Rect(0, 0, 1512, 982));
    EXPECT_EQ(g.notchRect(), Rect(661, 0, 190, 38));
    EXPECT_EQ(g.panelFrame({300, 40}), Rect(606, 0, 300, 40));
}

TEST(NotchGeometry, WithoutANotchTheTopCentreOfThePrimaryScreen) {
    const std::vector<platform::Screen> screens = {
        {{100, 0, 1600, 900}, {100, 30, 1600, 870}, 0, {}, "primary"},
        {{1700, 0, 1280, 1024}, {1700, 0, 1280, 1024}, 0, {}, "second"},
    };
    const auto g = NotchGeometry::measure(screens);
    EXPECT_FALSE(g.hasNotch);
    EXPECT_EQ(g.centerX, 900);
    // The height is the gap between the screen's top and its visible frame, 30 here; the bare
    // screen below has no gap and gets 24. The width is 24 either way.
    EXPECT_EQ(g.notch, (Size{24, 30})) << "as high as the top panel";
    EXPECT_EQ(g.notchRect(), Rect(888, 0, 24, 30));

    const std::vector<platform::Screen> noPanel = {{{0, 0, 1000, 700}, {0, 0, 1000, 700}, 0, {}, "bare"}};
    EXPECT_EQ(NotchGeometry::measure(noPanel).notch, (Size{24, 24}));
}

TEST(NotchGeometry, AnInsetWithoutItsSideAreasFallsBackAndNoScreenIs1440By900) {
    // The first display has an inset but only one of its two side areas, so its notch cannot be
    // measured. The second has both, yet the result stays centred on the first.
    const std::vector<NotchGeometry::Display> missing = {
        {{0, 0, 1512, 982}, {0, 38, 1512, 944}, 38, 661, std::nullopt},
        {{1512, 0, 1512, 982}, {1512, 38, 1512, 944}, 38, 661, 661},
    };
    const auto g = NotchGeometry::measure(missing);
    EXPECT_FALSE(g.hasNotch) << "the remaining screens are not examined";
    EXPECT_EQ(g.centerX, 756);

    const auto none = NotchGeometry::measure(std::span<const platform::Screen>());
    EXPECT_EQ(none.screen, Rect(0, 0, 1440, 900));
    EXPECT_EQ(none.centerX, 720);
    EXPECT_EQ(none.notch, (Size{24, 24}));
    EXPECT_FALSE(none.hasNotch);
}

// ---- the selection's shapes ----

TEST(SelectionGeometry, TheDimPathLeavesOnlyTheSelectionsPartOnTheScreenClear) {
    const QRectF bounds(0, 0, 400, 300);
    // The selection runs from 350 to 550 but the bounds end at 400, so the hole spans 350 to 400.
    const auto dim = SelectionGeometry::dimPath(bounds, QRectF(350, 100, 200, 50));
    EXPECT_FALSE(dim.contains(QPointF(375, 125)));
    EXPECT_TRUE(dim.contains(QPointF(300, 125)));
    EXPECT_TRUE(dim.contains(QPointF(375, 200)));
    // A selection on another screen leaves no hole.
    const auto full = SelectionGeometry::dimPath(bounds, QRectF(500, 100, 200, 50));
    EXPECT_TRUE(full.contains(QPointF(200, 150)));
    EXPECT_TRUE(SelectionGeometry::dimPath(bounds, std::nullopt).contains(QPointF(1, 1)));
}

TEST(SelectionGeometry, TheLabelSits8BelowTheSelectionsRightEdgeHeldInsideTheBounds) {
    const QSizeF text(60, 14);
    struct Case {
        const char* what;
        QRectF selection;
        QRectF box;
        QRectF bounds = QRectF(0, 0, 400, 300);
    };
    // The box is the text plus 16 by 8. Its right edge follows the selection's, 250 - 76 = 174,
    // and its top is 150 + 8 = 158. On the small screen the limits cross: 50 - 8 - 76 = -34 is
    // taken over the left margin of 8.
    const std::vector<Case> cases = {
        {"below, right edges aligned", {50, 50, 200, 100}, {174, 158, 76, 22}},
        {"no room below: held 8 above the bottom", {50, 200, 200, 95}, {174, 270, 76, 22}},
        {"a selection off the right: held at the right margin", {450, 50, 200, 100}, {316, 158, 76, 22}},
        {"a selection off the left: held at the left margin", {-300, 50, 100, 100}, {8, 158, 76, 22}},
        {"too small a screen: the top and right limits win", {0, 0, 50, 10}, {-34, 8, 76, 22}, {0, 0, 50, 20}},
    };
    for (const auto& c : cases) EXPECT_EQ(SelectionGeometry::labelBox(c.selection, text, c.bounds), c.box) << c.what;
}

TEST(SelectionGeometry, TheHintIsCentredAndHeldInside) {
    EXPECT_EQ(SelectionGeometry::hintBox(QSizeF(100, 20), QRectF(0, 0, 400, 300)), QRectF(134, 131, 132, 38));
    // Centring would give -16, but the right limit of 100 - 8 - 132 = -40 wins.
    EXPECT_EQ(SelectionGeometry::hintBox(QSizeF(100, 20), QRectF(0, 0, 100, 300)).x(), -40);
    EXPECT_EQ(SelectionGeometry::outline(QRectF(10, 10, 20, 20)), QRectF(9.5, 9.5, 21, 21));
}

} // namespace
} // namespace wendrix
