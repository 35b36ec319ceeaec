/*
 * Checks the window that carries notch content: the flags and attributes that keep it on top
 * without taking focus, and how its container turns enter, move and leave events into callbacks.
 * The events go straight to the container with sendEvent, so the hover test never shows the panel.
 * That test depends on its order: enter, move, leave, then a second enter that a reset ends.
 */
#include "ViewTest.h"

#include "wendrix/views/panels/NotchPanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <climits>
#include <vector>

namespace wendrix {
namespace {

using NotchPanelTest = ViewTest;

TEST_F(NotchPanelTest, AClearPanelAboveEverythingThatNeverTakesTheKeyboard) {
    NotchPanel panel(new QWidget, 2, true);
    // The level comes out as the second argument plus 24, so the INT_MAX - 24 below is the largest
    // argument whose sum still fits an int.
    EXPECT_EQ(panel.level(), 26);
    EXPECT_TRUE(panel.allDesktops());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(NotchPanel(new QWidget, INT_MAX - 24, false).level(), INT_MAX);

    panel.resize(300, 40);
    const QImage image = ViewHarness::grab(panel);
    EXPECT_EQ(panel.container().geometry(), QRect(0, 0, 300, 40)) << "the container fills the panel";
    EXPECT_EQ(pixel(image, 150, 20).alpha(), 0) << "clear where the content draws nothing";
}

TEST_F(NotchPanelTest, EnteringAndLeavingReportHoverWithInsideBetween) {
    NotchPanel panel(new QWidget, 0, false);
    panel.resize(300, 40);
    NotchContainer& c = panel.container();
    EXPECT_TRUE(c.hasMouseTracking());
    std::vector<bool> hovers;
    std::vector<bool> insideSeen;
    std::vector<QPointF> moves;
    c.onHover = [&](bool in) {
        hovers.push_back(in);
        // Read from within the callback, this records what a handler would see at that moment,
        // which the final state could not show.
        insideSeen.push_back(c.inside());
    };
    c.onMove = [&](QPointF p) { moves.push_back(p); };

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&c, &enter);
    EXPECT_TRUE(c.inside());
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 5), QPointF(20, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&c, &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&c, &leave);

    EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
    EXPECT_EQ(insideSeen, (std::vector<bool>{true, false})) << "set before the action runs";
    EXPECT_EQ(moves, (std::vector<QPointF>{QPointF(20, 5)}));
    EXPECT_FALSE(c.inside());

    QApplication::sendEvent(&c, &enter);
    // The second enter is the third recorded hover; the reset clears inside() without adding a
    // fourth.
    c.resetHover();
    EXPECT_FALSE(c.inside());
    EXPECT_EQ(hovers.size(), 3u) << "a reset calls nothing";
}

} // namespace
} // namespace wendrix
