/*
 * Checks three motion pieces, Shimmer, BreathingShape and FlowStream, inside one small window. A
 * test creates a piece as a child of the window, shows the window, then moves time forward through
 * the harness and reads back the state of the inner view. Time advances add up within a test, so
 * the expected values depend on the order of the steps. The environment settings for reduced
 * motion and offscreen drawing are placed on the window and reach the pieces inside it.
 */
#include "ViewTest.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/motion/BreathingShape.h"
#include "wendrix/views/motion/FlowStream.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/motion/Shimmer.h"
#include "wendrix/views/motion/ShimmerView.h"
#include "wendrix/views/paint/ViewEnvironment.h"

namespace wendrix {
namespace {

struct LayerPieces : ViewTest {
    QWidget window;

    void SetUp() override {
        ViewTest::SetUp();
        window.resize(120, 40);
    }
    void showWindow() {
        window.show();
        harness.queue.runPending();
    }
    // A flat line at half height, so in a piece 40 high it runs along row 20, the row sampled by
    // the offscreen test.
    static QPainterPath wave(const QRectF& r) {
        QPainterPath p;
        p.moveTo(r.left(), r.center().y());
        p.lineTo(r.right(), r.center().y());
        return p;
    }
    static QPainterPath disc(const QRectF& r) {
        QPainterPath p;
        p.addEllipse(r);
        return p;
    }
};

TEST_F(LayerPieces, ShimmerSweepsOncePerChangeOfItsTrigger) {
    auto* shimmer = new Shimmer(1, &window);
    shimmer->resize(120, 40);
    showWindow();
    ShimmerView* view = shimmer->shimmerView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sweepCount(), 0);
    EXPECT_EQ(view->presentedLocations(), ShimmerView::resting);
    shimmer->setTrigger(2);
    EXPECT_EQ(view->sweepCount(), 1);
    EXPECT_TRUE(view->isSweeping());
    // At 0.2 s the first location is still below 1; at 0.5 s in total the sweep is over and the
    // locations are back at rest.
    harness.advance(0.2);
    EXPECT_LT(view->presentedLocations()[0], 1);
    harness.advance(0.3);
    EXPECT_FALSE(view->isSweeping());
    EXPECT_EQ(view->presentedLocations(), ShimmerView::resting);
    // Setting the value it already has is not a change, so the count stays at 1.
    shimmer->setTrigger(2);
    EXPECT_EQ(view->sweepCount(), 1);

    ViewEnvironment::setReduceMotionOverride(&window, true);
    shimmer->setTrigger(3);
    EXPECT_EQ(view->sweepCount(), 1);
    EXPECT_FALSE(view->isSweeping());

    // Set before the next Shimmer is made, which then has no inner view, even after its trigger
    // changes.
    ViewEnvironment::setOffscreen(&window, true);
    auto* still = new Shimmer(1, &window);
    still->setTrigger(2);
    EXPECT_EQ(still->shimmerView(), nullptr);
}

TEST_F(LayerPieces, BreathingRestartsWithANewPlayAndTakesANewLimitOnlyThen) {
    auto* shape = new BreathingShape(disc, Ink::primary(), 0, 2, &window);
    shape->resize(30, 30);
    showWindow();
    LoopLayerView* view = shape->layerView();
    ASSERT_TRUE(view->isLooping());
    harness.advance(1.5);
    EXPECT_NEAR(view->presentation().translationY, 1, 1e-6);
    // The new limit leaves the running loop alone: 1.5 + 0.6 = 2.1 s is past the original limit of
    // 2, so it still ends.
    shape->setStopsAfter(5);
    harness.advance(0.6);
    EXPECT_FALSE(view->isLooping());

    // A new play value starts a fresh run under the limit of 5: still looping at 4.9 s, ended at
    // 5.1 s.
    shape->setPlay(1);
    EXPECT_TRUE(view->isLooping());
    harness.advance(4.9);
    EXPECT_TRUE(view->isLooping());
    harness.advance(0.2);
    EXPECT_FALSE(view->isLooping());
    shape->setPlay(1);
    EXPECT_FALSE(view->isLooping());
    EXPECT_EQ(BreathingShape::breath().maxFramesPerSecond, 30);
}

TEST_F(LayerPieces, StreamWidthPatternAndFlow) {
    auto* stream = new FlowStream(Ink::primary(), false, wave, 6, 10, std::nullopt, &window);
    stream->resize(120, 40);
    showWindow();
    LoopLayerView* view = stream->layerView();
    EXPECT_DOUBLE_EQ(view->loopLayer().lineWidth, 6);
    EXPECT_FALSE(view->loop());
    EXPECT_EQ(view->loopLayer().lineDashPattern, (QVector<double>{6, 10}));

    stream->setSize(18);
    stream->setGap(6);
    EXPECT_EQ(view->loopLayer().lineDashPattern, (QVector<double>{6, 10}));
    stream->setRunning(true);
    ASSERT_TRUE(view->isLooping());
    EXPECT_DOUBLE_EQ(view->loop()->duration, 1.2);
    // Half of the 1.2 s cycle gives -12, so a full cycle covers 24, the new size 18 plus the new
    // gap 6.
    harness.advance(0.6);
    EXPECT_NEAR(view->presentation().lineDashPhase, -12, 1e-9);
    // At 1.8 s, one and a half cycles, the phase is -12 again and not -36, because each cycle
    // starts over.
    harness.advance(1.2);
    EXPECT_NEAR(view->presentation().lineDashPhase, -12, 1e-9);
    stream->setRunning(false);
    EXPECT_FALSE(view->isLooping());
    EXPECT_EQ(view->presentation().lineDashPhase, 0);
}

TEST_F(LayerPieces, OffScreenTheStreamAndTheBreathAreStill) {
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    ViewEnvironment::setOffscreen(&window, true);
    auto* stream = new FlowStream(Ink::primary(), true, wave, 6, 10, std::nullopt, &window);
    stream->resize(120, 40);
    auto* shape = new BreathingShape(disc, Ink::primary(), 0, 2, &window);
    shape->resize(30, 30);
    showWindow();
    EXPECT_TRUE(window.findChildren<LoopLayerView*>().isEmpty());
    // The stream fades in at its left end and is fully drawn in its middle.
    const QImage image = ViewHarness::grab(*stream);
    // Sums how far the three channels fall below 255: white gives 0, pure red 510 and black 765.
    const auto ink = [&](int x) { return 3 * 255 - image.pixelColor(x, 20).red() - image.pixelColor(x, 20).green() - image.pixelColor(x, 20).blue(); };
    EXPECT_LT(ink(1), ink(50) / 4);
    EXPECT_GT(ink(50), 200);
}

} // namespace
} // namespace wendrix
