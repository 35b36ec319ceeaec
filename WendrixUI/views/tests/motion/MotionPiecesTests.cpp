/*
 * Checks PulseDot, PulseGlyph, FlowDashes and CheckDraw, mostly by grabbing a piece as an image
 * and testing single pixels against the accent, the ink or the white window. The environment set
 * on the window decides which form a piece takes: a live inner view, a live view without the loop
 * or with just a fade, or a still picture with no view at all. Tests set offscreen or reduced
 * motion before creating the piece concerned. Queued work is run by hand and time moves through
 * the harness, so the moment between creating a piece and its first animation can be inspected.
 */
#include "ViewTest.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/motion/CheckDrawView.h"
#include "wendrix/views/motion/FlowDashes.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/motion/PulseDot.h"
#include "wendrix/views/motion/PulseGlyph.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

namespace wendrix {
namespace {

// A shown window the pieces go into, in the light look.
struct MotionPieces : ViewTest {
    QWidget window;

    void SetUp() override {
        ViewTest::SetUp();
        // Fixes the look, so that pixels can be compared with colours resolved for the light
        // appearance, as accentTop does.
        ViewEnvironment::setAppearance(&window, Appearance::light);
        window.resize(120, 60);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
    }
    // Something is drawn there over the white window.
    static bool inked(const QImage& image, int x, int y) { return !near(pixel(image, x, y), Qt::white, 20); }
    void showWindow() {
        window.show();
        harness.queue.runPending();
    }
    QColor accentTop() const { return qColor(Accent().top, Appearance::light); }
};

TEST_F(MotionPieces, OffScreenNoLiveViewExistsAndEachPieceShowsItsStillPicture) {
    ViewEnvironment::setOffscreen(&window, true);
    auto* dot = new PulseDot(20, &window);
    auto* glyph = new PulseGlyph("plus", 20, Ink::primary(), &window);
    // The end points are fractions of the piece's size: with a height of 20, 0.5 puts the line on
    // row 10, where the pixels are read.
    auto* dashes = new FlowDashes({0, 0.5}, {1, 0.5}, Ink::primary(), 2, 2, &window);
    dashes->setGeometry(0, 30, 100, 20);
    auto* check = new CheckDraw(30, &window);
    check->move(60, 0);
    showWindow();
    EXPECT_TRUE(window.findChildren<LoopLayerView*>().isEmpty());
    EXPECT_EQ(check->drawView(), nullptr);
    EXPECT_TRUE(near(pixel(ViewHarness::grab(*dot), 10, 10), accentTop()));
    // A glyph of size 20 takes up 28 by 28, so this is its centre. The wider tolerance of 40
    // allows for softened edges.
    EXPECT_TRUE(near(pixel(ViewHarness::grab(*glyph), 14, 14), qColor(Ink::primary(), Appearance::light), 40));
    const QImage line = ViewHarness::grab(*dashes);
    EXPECT_TRUE(inked(line, 1, 10));   // a dash from the start
    EXPECT_FALSE(inked(line, 8, 10));  // then a gap
    const QImage disc = ViewHarness::grab(*check);
    EXPECT_TRUE(near(pixel(disc, 15, 3), accentTop(), 40));
}

TEST_F(MotionPieces, UnderReducedMotionTheDotIsASteadyFullDisc) {
    ViewEnvironment::setReduceMotionOverride(&window, true);
    auto* dot = new PulseDot(20, &window);
    showWindow();
    // A running pulse would be partway to its low opacity by now, so a full accent colour shows
    // that the dot is steady.
    harness.advance(0.45);
    ASSERT_NE(dot->layerView(), nullptr);
    EXPECT_FALSE(dot->layerView()->isLooping());
    EXPECT_TRUE(near(pixel(ViewHarness::grab(*dot), 10, 10), accentTop()));

    ViewEnvironment::setReduceMotionOverride(&window, false);
    auto* live = new PulseDot(20, &window);
    // Qt does not show a child added to a window that is already visible, so this dot must be
    // shown by hand.
    live->show();
    harness.queue.runPending();
    EXPECT_TRUE(live->layerView()->isLooping());
    harness.advance(0.9);
    EXPECT_NEAR(live->layerView()->presentation().opacity, 0.35, 1e-6);
}

TEST_F(MotionPieces, FlowDashesLoopFollowsCyclesPerSecond) {
    auto* dashes = new FlowDashes({0, 0.5}, {1, 0.5}, Ink::primary(), 0, 2, &window);
    dashes->setGeometry(0, 0, 100, 20);
    showWindow();
    LoopLayerView* view = dashes->layerView();
    // At zero cycles per second there is a live view but no loop, and the dashes are still drawn.
    EXPECT_FALSE(view->loop());
    EXPECT_FALSE(view->isLooping());
    EXPECT_TRUE(inked(ViewHarness::grab(*dashes), 1, 10));

    dashes->setCyclesPerSecond(2);
    // The duration is one divided by the rate: 2 per second gives 0.5 s and 4 per second gives
    // 0.25 s.
    EXPECT_DOUBLE_EQ(view->loop()->duration, 0.5);
    dashes->setCyclesPerSecond(4);
    EXPECT_DOUBLE_EQ(view->loop()->duration, 0.25);
    EXPECT_TRUE(view->isLooping());
    harness.advance(0.1);
    // The same rate again must not restart the loop, so its time stays at 0.1.
    dashes->setCyclesPerSecond(4);
    EXPECT_NEAR(*view->loopTime(), 0.1, 1e-9);

    // A horizontal line through the middle whose dashes move towards its end.
    EXPECT_EQ(FlowDashes::linePath({0, 0.5}, {1, 0.5}, QSizeF(100, 20)).boundingRect(), QRectF(0, 10, 100, 0));
    harness.advance(0.025);  // half a period in: the phase is −7
    // 0.1 + 0.025 = 0.125 s is half of the 0.25 s cycle, so a whole cycle moves the dashes by 14.
    EXPECT_NEAR(view->presentation().lineDashPhase, -7, 1e-9);
    const QImage moved = ViewHarness::grab(*dashes);
    // The reverse of the unshifted pattern, which has a dash at 1 and a gap at 8: half a period
    // swaps the two.
    EXPECT_TRUE(inked(moved, 8, 10));
    EXPECT_FALSE(inked(moved, 1, 10));
}

TEST_F(MotionPieces, AGlyphWithAnUnknownNameIsEmptyAndKeepsItsSpace) {
    auto* glyph = new PulseGlyph("no.such.symbol", 20, Ink::primary(), &window);
    showWindow();
    EXPECT_EQ(glyph->size(), QSize(28, 28));
    const QImage image = ViewHarness::grab(*glyph);
    // Looks at the whole image, and the fatal assert stops at the first drawn pixel instead of
    // reporting thousands.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_FALSE(inked(image, x, y)) << x << "," << y;
    // The loop runs even though there is nothing to draw.
    EXPECT_TRUE(glyph->layerView()->isLooping());
}

TEST_F(MotionPieces, CheckIsSettledFromPlayOnAndItsLineFollowsItsSize) {
    CheckDrawView view({Accent().top, Accent().bottom, Ink::onAccent()}, false);
    view.resize(40, 40);
    EXPECT_FALSE(view.isSettled());
    // Settled describes the state the view is heading for and is true at once; the animations
    // change just the presented values, which is why the stroke can still be below 1 while the
    // view is settled.
    view.play();
    EXPECT_TRUE(view.isSettled());
    EXPECT_TRUE(view.isAnimating("grow"));
    EXPECT_TRUE(view.isAnimating("stroke"));
    harness.advance(0.1);
    EXPECT_TRUE(view.isSettled());
    EXPECT_LT(view.presentedStrokeEnd(), 1);
    harness.advance(2);
    EXPECT_FALSE(view.isAnimating("stroke"));
    EXPECT_DOUBLE_EQ(view.presentedStrokeEnd(), 1);

    EXPECT_DOUBLE_EQ(CheckDrawView::checkLineWidth(40), 4);
    // A tenth of 10 would be 1, but the line is 1.5 wide, so small checks do not thin out in
    // proportion as the one at 40 does.
    EXPECT_DOUBLE_EQ(CheckDrawView::checkLineWidth(10), 1.5);
}

TEST_F(MotionPieces, CheckDrawPlaysOnTheNextPassAndUnderReducedMotionOnlyFadesIn) {
    auto* check = new CheckDraw(40, &window);
    // The view exists as soon as the piece is constructed, but play waits for the queue. The
    // window is never shown in this test, so playing does not depend on that.
    ASSERT_NE(check->drawView(), nullptr);
    EXPECT_FALSE(check->drawView()->isSettled());
    harness.queue.runPending();
    EXPECT_TRUE(check->drawView()->isSettled());

    // Gone before its pass: the deferred play finds nothing.
    delete new CheckDraw(40, &window);
    harness.queue.runPending();

    ViewEnvironment::setReduceMotionOverride(&window, true);
    auto* reduced = new CheckDraw(40, &window);
    harness.queue.runPending();
    CheckDrawView* view = reduced->drawView();
    EXPECT_TRUE(view->isAnimating("fade"));
    EXPECT_FALSE(view->isAnimating("grow"));
    EXPECT_FALSE(view->isAnimating("stroke"));
    // The check is complete from the start, since under reduced motion no stroke is drawn out.
    EXPECT_DOUBLE_EQ(view->presentedStrokeEnd(), 1);
    harness.advance(0.075);
    // Wide bounds show that the fade is under way at 0.075 s without fixing its curve; by 0.175 s
    // in total it has finished.
    EXPECT_GT(view->presentedDiscOpacity(), 0.1);
    EXPECT_LT(view->presentedDiscOpacity(), 0.9);
    harness.advance(0.1);
    EXPECT_FALSE(view->isAnimating("fade"));
    EXPECT_DOUBLE_EQ(view->presentedDiscOpacity(), 1);
}

} // namespace
} // namespace wendrix
