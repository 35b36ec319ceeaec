/*
 * Checks when a LoopLayerView runs its loop, when it takes it away, and what it draws in either
 * case. The fixture puts a view with a one-second opacity loop over a plain widget; tests change
 * the window, the loop or the reduced-motion flag, run the queued work where needed, and read
 * isLooping, loopTime and presentation. Window states come partly from Qt and partly from the
 * harness's visibility object, which can mark a window as covered. The last tests need no such
 * view: they check the arithmetic of LoopAnimation, the dash handling of LoopLayer and the answers
 * of QtWindowVisibility.
 */
#include "ViewTest.h"

#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/windows/QtWindowVisibility.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <memory>

namespace wendrix {
namespace {

// A shown top-level window holding one looping view over a plain widget.
struct LoopLayerViewTest : ViewTest {
    QWidget window;
    // Needs window as its parent, so it must be declared after it. It is created before the
    // looping view and therefore lies below it.
    QWidget* beneath = new QWidget(&window);
    LoopLayerView* view = nullptr;
    int draws = 0;

    void SetUp() override {
        ViewTest::SetUp();
        window.resize(80, 80);
        beneath->setGeometry(0, 0, 80, 80);
        view = make(LoopAnimation::basic("opacity", 1, 0.5, 1), false, &window);
    }

    // The draw callback captures the fixture, so a view made here must not outlive it; a parent
    // that dies no later than the fixture ensures that.
    LoopLayerView* make(std::optional<LoopAnimation> loop, bool reduce, QWidget* parent) {
        auto* v = new LoopLayerView(LoopLayer{}, std::move(loop), reduce, parent);
        v->setGeometry(0, 0, 80, 80);
        v->setDraw([this](LoopLayerView& drawn) {
            ++draws;
            drawn.loopLayer().background = Qt::red;
        });
        return v;
    }

    void showWindow() {
        window.show();
        settle();
    }
    // Tests call this after changing a window's visibility and before reading isLooping, so that
    // queued reactions have run.
    void settle() { harness.queue.runPending(); }
};

TEST_F(LoopLayerViewTest, AViewNeverInAShownWindowNeverLoopsButStillDraws) {
    // Has no parent and is never shown; grabbing it still renders it.
    LoopLayerView alone(LoopLayer{}, LoopAnimation::basic("opacity", 1, 0.5, 1), false);
    int drawn = 0;
    alone.setDraw([&](LoopLayerView& v) {
        ++drawn;
        v.loopLayer().background = Qt::red;
    });
    alone.resize(30, 20);
    const QImage image = ViewHarness::grab(alone);
    // Queued work and a second of time give a loop the chance to start, so the check below means
    // more than that nothing has run yet.
    settle();
    harness.advance(1);
    EXPECT_FALSE(alone.isLooping());
    // A lower bound, so additional redraws do not fail the test.
    EXPECT_GE(drawn, 2);
    EXPECT_EQ(alone.loopLayer().frame, QRectF(0, 0, 30, 20));
    EXPECT_TRUE(near(pixel(image, 15, 10), Qt::red));
}

TEST_F(LoopLayerViewTest, HidingCoveringOrMinimizingTheWindowRemovesTheLoopAndShowingItAddsItAgain) {
    showWindow();
    ASSERT_TRUE(view->isLooping());
    harness.visibility.setCovered(&window, true);
    settle();
    EXPECT_FALSE(view->isLooping());
    harness.visibility.setCovered(&window, false);
    settle();
    EXPECT_TRUE(view->isLooping());

    window.setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_FALSE(view->isLooping());
    window.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_TRUE(view->isLooping());

    window.hide();
    settle();
    EXPECT_FALSE(view->isLooping());
    window.show();
    settle();
    EXPECT_TRUE(view->isLooping());
}

TEST_F(LoopLayerViewTest, TheTimeLimitKeepsCountingWhileHiddenAndEndsTheLoopForGood) {
    // Set before the loop is set again and before the window is shown, so the first run already
    // has the limit.
    view->setStopsAfter(3);
    view->setLoop(LoopAnimation::basic("opacity", 1, 0.5, 1));
    showWindow();
    ASSERT_TRUE(view->isLooping());
    harness.advance(1);
    window.hide();
    settle();
    // One second shown and three hidden make 4 s, past the limit of 3, so showing the window again
    // must not bring the loop back.
    harness.advance(3);
    window.show();
    settle();
    EXPECT_FALSE(view->isLooping());
    EXPECT_TRUE(view->expired());
    EXPECT_FALSE(view->hasDeadline());
}

TEST_F(LoopLayerViewTest, ASecondSyncWhileRunningNeitherRestartsNorAddsADeadline) {
    view->setStopsAfter(3);
    view->setLoop(LoopAnimation::basic("opacity", 1, 0.5, 1));
    showWindow();
    harness.advance(0.5);
    // A second deadline would raise this count of waiting work.
    const std::size_t waiting = harness.queue.waiting();
    view->sync(false);
    EXPECT_EQ(harness.queue.waiting(), waiting);
    EXPECT_NEAR(*view->loopTime(), 0.5, 1e-9);
    // 0.5 + 2.6 = 3.1 s is past the first deadline. Had sync restarted the run, its limit would
    // end at 3.5 s and the loop would still be going here.
    harness.advance(2.6);
    EXPECT_FALSE(view->isLooping());
}

TEST_F(LoopLayerViewTest, ReducedMotionDrawsWithoutLooping) {
    // The flag belongs to the single view: the fixture's view in the same window keeps looping.
    LoopLayerView* reduced = make(LoopAnimation::basic("opacity", 1, 0.5, 1), true, &window);
    showWindow();
    EXPECT_FALSE(reduced->isLooping());
    EXPECT_TRUE(view->isLooping());
    EXPECT_TRUE(near(pixel(ViewHarness::grab(*reduced), 40, 40), Qt::red));

    // The same value again changes nothing: the running loop is not restarted.
    harness.advance(0.4);
    view->setReduceMotion(false);
    EXPECT_NEAR(*view->loopTime(), 0.4, 1e-9);
    view->setReduceMotion(true);
    EXPECT_FALSE(view->isLooping());
    view->setReduceMotion(false);
    EXPECT_TRUE(view->isLooping());
}

TEST_F(LoopLayerViewTest, NoLoopRemovesItAndANewLoopReplacesItAtOnceWithAFreshLimit) {
    view->setStopsAfter(3);
    view->setLoop(LoopAnimation::basic("opacity", 1, 0.5, 1));
    showWindow();
    harness.advance(2);
    const LoopAnimation other = LoopAnimation::basic("transform.scale", 1, 2, 0.5);
    view->setLoop(other);
    EXPECT_TRUE(view->isLooping());
    EXPECT_EQ(view->loop(), other);
    EXPECT_NEAR(*view->loopTime(), 0, 1e-9);
    // Four seconds after the first loop began but two after its replacement, so the limit of 3
    // counts from the new loop. Another 1.1 s makes 3.1 and ends it.
    harness.advance(2);
    EXPECT_TRUE(view->isLooping());
    harness.advance(1.1);
    EXPECT_FALSE(view->isLooping());

    // Setting an equal loop after the limit has ended it starts it again, unlike showing the
    // window again.
    view->setLoop(other);
    EXPECT_TRUE(view->isLooping());
    view->setLoop(std::nullopt);
    EXPECT_FALSE(view->isLooping());
}

TEST_F(LoopLayerViewTest, PaintsTheLoopsValuesWhileItRunsAndClicksPassThrough) {
    showWindow();
    harness.advance(0.5);
    // Halfway from 1 to 0.5 is 0.75. The animated value appears in the presentation, while the
    // layer's own opacity stays 1.
    EXPECT_NEAR(view->presentation().opacity, 0.75, 1e-9);
    EXPECT_EQ(view->loopLayer().opacity, 1);
    EXPECT_EQ(window.childAt(40, 40), beneath);
}

TEST_F(LoopLayerViewTest, AViewMovedIntoAnotherWindowFollowsThatWindow) {
    showWindow();
    QWidget other;
    other.resize(80, 80);
    // The new parent owns the view from here and deletes it when the test ends. Qt hides a widget
    // when its parent changes, hence the explicit show.
    view->setParent(&other);
    view->show();
    settle();
    EXPECT_FALSE(view->isLooping());
    other.show();
    settle();
    EXPECT_TRUE(view->isLooping());
    // Covering the window it left must no longer affect the view.
    harness.visibility.setCovered(&window, true);
    settle();
    EXPECT_TRUE(view->isLooping());
}

TEST(LoopAnimation, ValuesRunThereAndBackAndRepeat) {
    LoopAnimation pulse = LoopAnimation::basic("opacity", 1, 0.35, 0.9);
    // The duration of 0.9 is one way, so there and back takes 1.8 s. At 0.45 the value is 1 - 0.65
    // / 2 = 0.675, and 2.25 s, which is 1.8 + 0.45, gives the same.
    pulse.autoreverses = true;
    struct Case {
        double at;
        double opacity;
    };
    for (const Case c : {Case{0, 1}, Case{0.45, 0.675}, Case{0.9, 0.35}, Case{1.35, 0.675}, Case{1.8, 1}, Case{2.25, 0.675}})
        EXPECT_NEAR(pulse.valuesAt(c.at).at("opacity"), c.opacity, 1e-9) << c.at;
    const LoopAnimation phase = LoopAnimation::basic("lineDashPhase", 0, -24, 1.2);
    EXPECT_NEAR(phase.valuesAt(0.6).at("lineDashPhase"), -12, 1e-9);
    // Without reversing, 1.8 s is 0.6 s into the second run, hence -12 again; 2.4 s is the start
    // of the third run, hence 0 rather than -24.
    EXPECT_NEAR(phase.valuesAt(1.8).at("lineDashPhase"), -12, 1e-9);
    EXPECT_NEAR(phase.valuesAt(2.4).at("lineDashPhase"), 0, 1e-9);
}

TEST(LoopLayerTest, APatternWithNoLengthDrawsASolidLine) {
    // The entries add up to 0, to -3 and to nothing at all, so none of these patterns has a
    // positive length to repeat.
    for (const QVector<double>& pattern : {QVector<double>{0, 0}, QVector<double>{-3, 0}, QVector<double>{}}) {
        LoopLayer layer = LoopLayer::shape(Qt::FlatCap);
        layer.frame = QRectF(0, 0, 40, 10);
        layer.path.moveTo(0, 5);
        layer.path.lineTo(40, 5);
        layer.lineWidth = 4;
        layer.lineDashPattern = pattern;
        QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        layer.paint(painter);
        painter.end();
        // Samples the middle row at 2, 7 and so on up to 37, so a break in the line at one of
        // these points shows.
        for (int x = 2; x < 38; x += 5) EXPECT_TRUE(near(pixel(image, x, 5), Qt::black)) << x;
    }
}

TEST(QtWindowVisibilityTest, AHiddenOrMinimizedWindowCannotBeSeen) {
    // This test has no fixture, so it reaches for the shared harness before making a QWidget,
    // which Qt allows only once a QApplication exists.
    ViewHarness::shared();
    QtWindowVisibility qt;
    QWidget window;
    EXPECT_FALSE(qt.canBeSeen(&window));
    // A null window counts as not visible.
    EXPECT_FALSE(qt.canBeSeen(nullptr));
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(qt.canBeSeen(&window));
}

} // namespace
} // namespace wendrix
