/*
 * Follows a state badge through changes of face: when a check is drawn, how long the old face
 * fades, how its ring turns and what is painted off screen. Each test puts badges into the
 * fixture's window, shows it, then changes the face and moves the harness's clock by hand. Because
 * the old face is remembered during a fade, tests that need a clean start let that time pass
 * first. A pixel counter checks the dashed ring where no ring widget exists.
 */
#include "ViewTest.h"

#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/motion/CheckDrawView.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/notices/StateSymbol.h"
#include "wendrix/views/motion/TurningRing.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <cmath>
#include <numbers>

namespace wendrix {
namespace {

struct StateSymbols : ViewTest {
    // Parent of the badges that the tests create with new, so Qt deletes them together with it.
    QWidget window;

    void SetUp() override {
        ViewTest::SetUp();
        ViewEnvironment::setAppearance(&window, Appearance::light);
        window.resize(100, 100);
    }
    // Runs the queued work after show(), so that what the views put off until then is done before
    // a test looks at them.
    void showWindow() {
        window.show();
        harness.queue.runPending();
    }
};

TEST_F(StateSymbols, LineAndCountSizesFollowTheBadgesSize) {
    EXPECT_DOUBLE_EQ(StateSymbol::lineWidth(12), 1.5);
    EXPECT_DOUBLE_EQ(StateSymbol::lineWidth(36), 3);
    // A single digit gets half of the badge's 40, two digits get 16, and a negative count is sized
    // like a single digit.
    EXPECT_DOUBLE_EQ(StateSymbol::countSize(9, 40), 20);
    EXPECT_DOUBLE_EQ(StateSymbol::countSize(10, 40), 16);
    EXPECT_DOUBLE_EQ(StateSymbol::countSize(-3, 40), 20);
    EXPECT_EQ(StateFace::found(3), StateFace::found(3));
    // The count is part of a face's identity, so going from 3 to 4 is a change that fades.
    EXPECT_NE(StateFace::found(3), StateFace::found(4));
    EXPECT_NE(StateFace::done(), StateFace::off());
}

TEST_F(StateSymbols, OnlyAChangeToDoneDrawsTheCheck) {
    auto* made = new StateSymbol(StateFace::done(), 36, 5, &window);
    auto* symbol = new StateSymbol(StateFace::waiting(), 36, 5, &window);
    showWindow();
    // A badge that is done from the start shows it without the drawing, which marks a change that
    // the user could see happen.
    EXPECT_FALSE(made->drawDone());
    EXPECT_EQ(made->check(), nullptr);

    symbol->setFace(StateFace::done());
    EXPECT_TRUE(symbol->drawDone());
    ASSERT_NE(symbol->check(), nullptr);
    harness.queue.runPending();
    EXPECT_TRUE(symbol->check()->drawView()->isSettled());
    // Kept to show that setting the same face again leaves the check alone; a new object would
    // play the drawing again.
    CheckDraw* drawn = symbol->check();

    symbol->setFace(StateFace::done());
    EXPECT_EQ(symbol->check(), drawn);
    EXPECT_TRUE(symbol->drawDone());

    symbol->setFace(StateFace::found(3));
    EXPECT_FALSE(symbol->drawDone());
    EXPECT_EQ(symbol->check(), nullptr);
    // Lets the fade away from done finish, so the next one starts from a settled 3.
    harness.advance(1);
    symbol->setFace(StateFace::found(4));
    EXPECT_EQ(symbol->fadingFrom(), StateFace::found(3));
    harness.advance(0.1);
    EXPECT_EQ(symbol->fadingFrom(), StateFace::found(3));
    // Brings the fade to 0.3 in all, by when the old face has to be forgotten.
    harness.advance(0.2);
    EXPECT_EQ(symbol->fadingFrom(), std::nullopt);
}

TEST_F(StateSymbols, UnderReducedMotionTheFaceCrossFadesQuickerAndTheRingStandsStill) {
    ViewEnvironment::setReduceMotionOverride(&window, true);
    auto* symbol = new StateSymbol(StateFace::waiting(), 36, 5, &window);
    showWindow();
    symbol->setFace(StateFace::working());
    ASSERT_NE(symbol->ring(), nullptr);
    ASSERT_NE(symbol->ring()->layerView(), nullptr);
    EXPECT_FALSE(symbol->ring()->layerView()->isLooping());
    // Standing still must not mean missing: the ring keeps its outline although it does not loop.
    EXPECT_FALSE(symbol->ring()->layerView()->loopLayer().path.isEmpty());
    harness.advance(0.14);
    EXPECT_EQ(symbol->fadingFrom(), StateFace::waiting());
    // The fade is still on at 0.14 and over at 0.17.
    harness.advance(0.03);
    EXPECT_EQ(symbol->fadingFrom(), std::nullopt);
}

TEST_F(StateSymbols, TheRingTurnsClockwiseForTheTimeItWasMadeWith) {
    auto* symbol = new StateSymbol(StateFace::working(), 36, 3, &window);
    showWindow();
    LoopLayerView* view = symbol->ring()->layerView();
    ASSERT_TRUE(view->isLooping());
    harness.advance(0.6);
    // A quarter turn after 0.6, which at an even speed makes a full turn in 2.4. Clockwise is
    // negative here.
    EXPECT_NEAR(view->presentation().rotation, -std::numbers::pi / 2, 1e-9);
    // Comes too late to matter: the ring keeps the 3 it was made with, and 0.6 + 2.5 = 3.1 is past
    // that.
    symbol->setTurnsFor(10);
    harness.advance(2.5);
    EXPECT_FALSE(view->isLooping());
}

// How many separate stretches of ink lie on a circle of `radius` about the image's centre.
int stretchesOnCircle(const QImage& image, double radius, const QColor& background) {
    const QPointF c(image.width() / 2.0, image.height() / 2.0);
    int stretches = 0;
    bool previous = false, first = false;
    // A sample every half degree. Up to a radius of 36 the circle is at most about 226 pixels
    // long, so each pixel is met about three times and no gap is stepped over.
    constexpr int samples = 720;
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * std::numbers::pi * i / samples;
        const QColor p = image.pixelColor(int(c.x() + radius * std::cos(a)), int(c.y() + radius * std::sin(a)));
        // Colours within 40 of the background count as bare, which keeps faint smoothed edges from
        // closing the gaps between dashes.
        const bool inked = !near(p, background, 40);
        if (i == 0) first = inked;
        else if (inked && !previous) ++stretches;
        previous = inked;
    }
    // Sample 0 has no predecessor in the loop. If it is inked and the last sample is not, a
    // stretch starts there and is added now; if both are inked, that stretch was counted where it
    // began. A circle inked all the way round has no beginning and gives 0.
    if (first && !previous) ++stretches;
    return stretches;
}

TEST_F(StateSymbols, OffScreenEveryFaceIsAStillPictureAndWorkingDrawsTenDashes) {
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    // Paints a plain white ground under the badge, so that the gaps can be compared with a known
    // colour.
    window.setAutoFillBackground(true);
    ViewEnvironment::setOffscreen(&window, true);
    auto* symbol = new StateSymbol(StateFace::waiting(), 72, 5, &window);
    showWindow();
    symbol->setFace(StateFace::working());
    EXPECT_EQ(symbol->ring(), nullptr);
    // Lets the fade from waiting end, so the old face leaves no ink in the picture.
    harness.advance(1);
    const QImage image = ViewHarness::grab(*symbol);
    // Measures along the middle of the line, which is drawn inside the badge's edge: half of 72
    // less half the line's width.
    EXPECT_EQ(stretchesOnCircle(image, 72 / 2.0 - StateSymbol::lineWidth(72) / 2, Qt::white), 10);

    symbol->setFace(StateFace::done());
    EXPECT_TRUE(symbol->drawDone());
    // The face counts as drawn, yet no check widget is made, since an animated child has no place
    // in a still picture.
    EXPECT_EQ(symbol->check(), nullptr);
    EXPECT_TRUE(window.findChildren<LoopLayerView*>().isEmpty());
    harness.advance(1);
    EXPECT_TRUE(near(pixel(ViewHarness::grab(*symbol), 36, 4), qColor(Accent().top, Appearance::light), 40));
}

} // namespace
} // namespace wendrix
