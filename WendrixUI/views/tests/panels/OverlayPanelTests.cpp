#include "ViewTest.h"

#include "platform/sim/SimDesktop.h"
#include "wendrix/views/panels/OverlayPanel.h"

#include <QWindow>

#include <optional>
#include <vector>

namespace wendrix {
namespace {

using OverlayPanelTest = ViewTest;

TEST_F(OverlayPanelTest, AFrameInTheGlobalSpaceLandsWhereTheDesksOriginSaysAmongTheToolkitsCoordinates) {
    struct Case {
        const char* what;
        std::optional<Point> origin; // none: a panel without a desk
        QRect placed;                // where the toolkit puts the panel asked at (10, 20)
    };
    const std::vector<Case> cases{
        {"without a desk the two spaces are one", std::nullopt, QRect(10, 20, 300, 200)},
        {"the primary display at the desktop's corner", Point{0, 0}, QRect(10, 20, 300, 200)},
        {"a display left of the primary one", Point{1920, 0}, QRect(1930, 20, 300, 200)},
        {"a display above and one left of the primary one", Point{1280, 1024}, QRect(1290, 1044, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SimDesktop desk;
        if (c.origin) desk.setRootOrigin(*c.origin);
        OverlayPanel panel(true, c.origin ? &desk : nullptr);
        panel.setGlobalFrame(QRect(10, 20, 300, 200));
        EXPECT_EQ(panel.geometry(), c.placed);
        EXPECT_EQ(panel.globalFrame(), QRect(10, 20, 300, 200)) << "read back in the global space";
    }
}

TEST_F(OverlayPanelTest, TheOriginIsReadAtEachPlacement) {
    platform::SimDesktop desk;
    OverlayPanel panel(false, &desk);
    panel.setGlobalFrame(QRect(10, 20, 300, 200));
    EXPECT_EQ(panel.geometry().topLeft(), QPoint(10, 20));
    // The displays were rearranged: a new one left of the primary.
    desk.setRootOrigin({2560, 0});
    EXPECT_EQ(panel.globalFrame().topLeft(), QPoint(-2550, 20)) << "where it stands now, seen from the new origin";
    panel.setGlobalFrame(QRect(10, 20, 300, 200));
    EXPECT_EQ(panel.geometry().topLeft(), QPoint(2570, 20));
}

// Where a window cannot place itself, what places it reads the frame asked of the panel from its
// window: set there at the first show (the window is made then) and at every placement after.
TEST_F(OverlayPanelTest, ItsWindowCarriesTheFrameLastAskedInTheToolkitsCoordinates) {
    platform::SimDesktop desk;
    desk.setRootOrigin({1920, 0});
    OverlayPanel panel(true, &desk);
    panel.setGlobalFrame(QRect(10, 20, 300, 200));
    panel.show();
    ASSERT_NE(panel.windowHandle(), nullptr);
    EXPECT_EQ(panel.windowHandle()->property(OverlayPanel::placedFrameProperty).toRect(), QRect(1930, 20, 300, 200));
    panel.setGlobalFrame(QRect(-5, 40, 120, 60));
    EXPECT_EQ(panel.windowHandle()->property(OverlayPanel::placedFrameProperty).toRect(), QRect(1915, 40, 120, 60));
    panel.hide();
    panel.setGlobalFrame(QRect(0, 0, 50, 50));
    panel.show();
    EXPECT_EQ(panel.windowHandle()->property(OverlayPanel::placedFrameProperty).toRect(), QRect(1920, 0, 50, 50));
}

} // namespace
} // namespace wendrix
