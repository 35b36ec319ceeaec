/*
 * Follows a panel through the fades and the growth that PanelMotion runs on it, with time moved on
 * by hand so that opacity can be read part way. A show animates the panel in; a hide fades it out
 * and orders it out later, unless another show or hide comes first. Tests that hide a showing
 * panel call showOpaque first, as hiding an unshown one takes a shorter path.
 */
#include "ViewTest.h"

#include "wendrix/views/panels/PanelMotion.h"

#include <QApplication>

namespace wendrix {
namespace {

struct PanelMotionTest : ViewTest {
    MotionPanel panel;
    PanelMotion motion;
    const QPointF centre{0.5, 0.5};

    void SetUp() override {
        ViewTest::SetUp();
        panel.setContent(new QWidget);
        panel.resize(200, 100);
    }
    // The second after the hide lets what is still running or waiting come to its end before
    // ViewTest's own teardown.
    void TearDown() override {
        panel.hide();
        harness.advance(1);
        ViewTest::TearDown();
    }
    // One second outlasts the fade and the growth, so the panel is at rest, fully opaque, when
    // this returns.
    void showOpaque() {
        motion.show(panel, false, false, 0.96, centre);
        harness.advance(1);
    }
};

TEST_F(PanelMotionTest, AShowGrowsAndFadesInFromHidden) {
    motion.show(panel, false, false, 0.96, centre);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.hasAnimation(PanelMotion::fadeInKey));
    EXPECT_TRUE(panel.hasAnimation(PanelMotion::growKey));
    EXPECT_EQ(panel.presentationOpacity(), 0);
    EXPECT_EQ(panel.effect()->scale(), 0.96);
    EXPECT_EQ(panel.effect()->anchor(), centre);
    harness.advance(0.09);
    EXPECT_NEAR(panel.presentationOpacity(), 0.685, 0.01);
    harness.advance(1);
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::fadeInKey));
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::growKey));
    EXPECT_EQ(panel.effect()->opacity(), 1);
    EXPECT_EQ(panel.effect()->scale(), 1);
    EXPECT_EQ(motion.generation(), 1);
}

TEST_F(PanelMotionTest, AShowSoonAfterAHideKeepsThePanelAndFadesInFromWhereItWas) {
    showOpaque();
    motion.hide(panel, false);
    EXPECT_TRUE(panel.hasAnimation(PanelMotion::fadeOutKey));
    harness.advance(0.1);
    // Kept for comparison: the new fade must start from this opacity. Starting from 0 would make
    // the panel blink.
    const double seen = panel.presentationOpacity();
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, 1);
    motion.show(panel, false, false, 0.96, centre);
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::fadeOutKey));
    EXPECT_TRUE(panel.hasAnimation(PanelMotion::fadeInKey));
    EXPECT_NEAR(panel.presentationOpacity(), seen, 1e-9);
    // This makes 0.25 s since the hide. The panel still showing means the show cancelled the
    // order-out.
    harness.advance(0.15);  // past the hide's 0.22 s
    EXPECT_TRUE(panel.isVisible());
    harness.advance(1);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.effect()->opacity(), 1);
}

TEST_F(PanelMotionTest, ASecondShowOfAVisibleOpaquePanelAddsNoAnimation) {
    showOpaque();
    motion.show(panel, false, false, 0.96, centre);
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::fadeInKey));
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::growKey));
    // The generation counts this show too, although it starts no animation.
    EXPECT_EQ(motion.generation(), 2);
}

TEST_F(PanelMotionTest, AReducedShowIsAShortFadeAtFullSize) {
    // With both flags set the 0.96 has no effect: the scale stays at 1 throughout.
    motion.show(panel, true, true, 0.96, centre);
    EXPECT_TRUE(panel.hasAnimation(PanelMotion::fadeInKey));
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::growKey));
    EXPECT_EQ(panel.effect()->scale(), 1);
    harness.advance(0.05);
    EXPECT_GT(panel.presentationOpacity(), 0);
    EXPECT_LT(panel.presentationOpacity(), 1);
    harness.advance(0.07);  // the first frame past its 0.1 s ends it
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::fadeInKey));
    EXPECT_EQ(panel.effect()->opacity(), 1);
}

TEST_F(PanelMotionTest, HidingImmediatelyOrdersOutAtOnceAndNothingLater) {
    showOpaque();
    motion.hide(panel, true);
    EXPECT_FALSE(panel.isVisible());
    // Nothing may be left waiting, as a late order-out could take away a panel shown again in the
    // meantime.
    EXPECT_EQ(harness.queue.waiting(), 0u);
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::fadeOutKey));
}

TEST_F(PanelMotionTest, HidingAPanelThatIsNotShownOrdersItOutAtOnce) {
    motion.hide(panel, false);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(harness.queue.waiting(), 0u);
}

TEST_F(PanelMotionTest, TheFadeOutKeepsTheContentClearUntilTheOrderOut) {
    showOpaque();
    motion.hide(panel, false);
    // 0.21 s is just short of the order-out at 0.22 s, and the 0.02 s further down goes just past
    // it. The effect's own opacity is already 0 under the fade, so the content cannot flash back
    // if the fade ends first.
    harness.advance(0.21);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.effect()->opacity(), 0);
    EXPECT_TRUE(panel.hasAnimation(PanelMotion::fadeOutKey));
    harness.advance(0.02);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(panel.hasAnimation(PanelMotion::fadeOutKey));
    EXPECT_EQ(panel.effect()->opacity(), 1) << "the content's own opacity is back for the next show";
}

TEST_F(PanelMotionTest, OfTwoHidesOnlyTheSecondOrdersOut) {
    showOpaque();
    motion.hide(panel, false);
    harness.advance(0.1);
    motion.hide(panel, false);
    // 0.23 s after the first hide, but only 0.13 s after the second, which brings the panel's
    // order-out at its own 0.22 s.
    harness.advance(0.13);  // the first hide's time
    EXPECT_TRUE(panel.isVisible());
    harness.advance(0.1);  // the second's
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(PanelMotionTest, AGoneMotionOrPanelOrdersNothingOut) {
    showOpaque();
    {
        // The motion is destroyed at the end of this block with its order-out still due; 0.3 s
        // later the panel must still be there.
        PanelMotion shortLived;
        shortLived.hide(panel, false);
    }
    harness.advance(0.3);
    EXPECT_TRUE(panel.isVisible());
    auto* gone = new MotionPanel;
    gone->setContent(new QWidget);
    motion.show(*gone, false, true, 1, centre);
    motion.hide(*gone, false);
    // Now the panel goes and the motion stays. The advance that follows must get past the pending
    // order-out without touching the deleted panel.
    delete gone;
    harness.advance(0.3);
}

TEST(PanelGrow, StartsScaledAboutTheAnchor) {
    const QTransform centre = PanelMotion::growStart(QSizeF(200, 100), 0.96, QPointF(0.5, 0.5));
    // 0.96 shrinks 200 by 100 to 192 by 96. About the centre, the 8 and 4 lost are split evenly,
    // which puts the corner at 4, 2; with the anchor at the top, all 4 of the height come off the
    // bottom and y stays 0.
    EXPECT_EQ(centre.mapRect(QRectF(0, 0, 200, 100)), QRectF(4, 2, 192, 96));
    EXPECT_EQ(centre.map(QPointF(100, 50)), QPointF(100, 50));
    const QTransform top = PanelMotion::growStart(QSizeF(200, 100), 0.96, QPointF(0.5, 0));
    EXPECT_EQ(top.mapRect(QRectF(0, 0, 200, 100)), QRectF(4, 0, 192, 96));
    EXPECT_EQ(top.map(QPointF(100, 0)), QPointF(100, 0));
}

} // namespace
} // namespace wendrix
