/*
 * Drives the area selector against a simulated desktop with two screens of different heights.
 * Mouse events are sent straight to the overlay of a chosen screen, the selector turns them into
 * an optional rectangle, and the callback from record() stores the outcome in a list. A rectangle
 * arrives after a settling wait on the harness clock, whereas a cancelled or too small pick
 * reports nothing at once; the tests tell the two apart by looking at the list before and after
 * advancing time. The list also shows that a pick reports once, so a test with two picks clears it
 * in between.
 */
#include "ViewTest.h"

#include "platform/sim/SimDesktop.h"
#include "wendrix/views/filetools/AreaSelector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace wendrix {
namespace {

// Counts the key presses that reach it.
struct KeyCounter : QObject {
    int escapes = 0;
    // Returning false lets the event carry on to its receiver, so the counter observes without
    // changing the outcome. A filter that consumes the key earlier keeps the count at zero.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++escapes;
        return false;
    }
};

// The desktop is declared before the selector, which is given references to it, so it is also
// destroyed later.
struct AreaSelectorTest : ViewTest {
    platform::SimDesktop desktop;
    std::unique_ptr<AreaSelector> selector;
    std::vector<std::optional<Rect>> results;
    platform::Pid other = 0;
    std::size_t base = 0;
    // Screen A 1000 × 800 at the origin, screen B 800 × 600 to its right.
    const Rect a{0, 0, 1000, 800};
    const Rect b{1000, 0, 800, 600};

    void SetUp() override {
        ViewTest::SetUp();
        other = desktop.addApp("org.example.Editor", "Editor");
        desktop.addWindow(other, {100, 100, 400, 300});
        desktop.activate(other);
        // Remembers how many activations the set-up itself caused, so activated() can leave them
        // out.
        base = desktop.activations().size();
        desktop.setScreens({{a, a, 0, {}, "A"}, {b, b, 0, {}, "B"}});
        desktop.setPointer(Point{500, 400});
        // The simulated desktop fills both constructor parameters.
        selector = std::make_unique<AreaSelector>(desktop, desktop);
        selector->needsBackdrop = [] { return false; };
    }
    void TearDown() override {
        // The selector goes first, then time runs on so that whatever it left on the clock plays
        // out while the harness and the desktop still exist.
        selector.reset();
        harness.advance(1);
        ViewTest::TearDown();
    }
    // The applications brought to the front since the test began.
    std::vector<platform::Pid> activated() {
        const auto all = desktop.activations();
        return std::vector<platform::Pid>(all.begin() + static_cast<std::ptrdiff_t>(base), all.end());
    }
    AreaSelector::Done record() {
        return [this](std::optional<Rect> r) { results.push_back(r); };
    }
    void start(QString hint = {}) { selector->pick({QColor(0, 122, 255), hint}, record()); }

    void mouse(QEvent::Type type, int screen, Point global, Qt::MouseButton button = Qt::LeftButton) {
        // The view is looked up by position, and at() throws when no overlay is up, so a pick must
        // be running.
        SelectionView* view = selector->views().at(static_cast<std::size_t>(screen));
        const QPointF g(global.x, global.y);
        // Overlays cover their screens, so subtracting the view's corner gives the local position:
        // global (1200, 200) on B becomes (200, 200).
        const QPointF local = g - view->geometry().topLeft();
        // Qt reports the buttons still held after the event, so a release carries none while a
        // press or a move carries the button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, local, g, button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    // The move and the release go to the view of the second screen even when the press was on the
    // first, so the selector has to join events from two widgets into one drag.
    void drag(int from, Point p, int to, Point q) {
        mouse(QEvent::MouseButtonPress, from, p);
        mouse(QEvent::MouseMove, to, q);
        mouse(QEvent::MouseButtonRelease, to, q);
    }
    // The outcome once the settling wait is over.
    std::optional<Rect> settled() {
        harness.advance(AreaSelector::settleSeconds);
        // Exactly one outcome must be there by now, neither missing nor doubled. Clear the list
        // before a second pick in the same test.
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? std::nullopt : results.back();
    }
};

TEST_F(AreaSelectorTest, APickLaysAnOverlayOnEveryScreenWithTheHintUnderThePointer) {
    start(QStringLiteral("Drag to choose an area"));
    ASSERT_EQ(selector->views().size(), 2u);
    EXPECT_TRUE(selector->picking());
    EXPECT_EQ(selector->views()[0]->geometry(), QRect(0, 0, 1000, 800));
    EXPECT_EQ(selector->views()[1]->geometry(), QRect(1000, 0, 800, 600));
    // The pointer was placed at (500, 400) in the set-up, which lies on A, so the hint belongs
    // there and not on B.
    EXPECT_TRUE(selector->views()[0]->showsHint());
    EXPECT_FALSE(selector->views()[1]->showsHint());
    EXPECT_TRUE(selector->views()[0]->hintBox());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    mouse(QEvent::MouseButtonPress, 0, {100, 100});
    EXPECT_FALSE(selector->views()[0]->showsHint()) << "gone from all at the first press";
    EXPECT_FALSE(selector->views()[0]->hintBox());
}

TEST_F(AreaSelectorTest, TooSmallADragGivesNothingAndFourByFourARectangle) {
    start();
    // The width is 3.9, just under the limit of 4, so the height of 200 does not help.
    drag(0, {100, 100}, 0, {103.9, 300});
    EXPECT_EQ(results, (std::vector<std::optional<Rect>>{std::nullopt})) << "nothing at once, without the wait";

    results.clear();
    start();
    // Dragged up and to the left, so the corners must be put in order: from (104, 104) to (100,
    // 100) gives origin (100, 100) and size 4 by 4, the smallest accepted here.
    drag(0, {104, 104}, 0, {100, 100});
    EXPECT_TRUE(results.empty()) << "a rectangle waits for the overlays to go";
    EXPECT_EQ(settled(), Rect(100, 100, 4, 4));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "cursor restored";
    EXPECT_FALSE(selector->picking());
}

TEST_F(AreaSelectorTest, ADragAcrossScreensOfDifferentHeightsHoldsBothClippedParts) {
    start();
    drag(0, {900, 500}, 1, {1100, 700});
    // On A: (900, 500)–(1000, 700); on B: (1000, 500)–(1100, 600).
    EXPECT_EQ(settled(), Rect(900, 500, 200, 200));
}

TEST_F(AreaSelectorTest, WhereTheGlobalSpaceStartsAwayFromTheDesktopsCornerTheOverlaysAndTheAreaFollow) {
    // A third display left of A, the primary one: the toolkit's coordinates start 1920 further left.
    desktop.setRootOrigin({1920, 0});
    start();
    ASSERT_EQ(selector->views().size(), 2u);
    // Each overlay is moved right by 1920 and keeps its size, so A starts at 1920 and B at 1000 +
    // 1920 = 2920.
    EXPECT_EQ(selector->views()[0]->geometry(), QRect(1920, 0, 1000, 800));
    EXPECT_EQ(selector->views()[1]->geometry(), QRect(2920, 0, 800, 600));
    // The drag across both screens, in the toolkit's coordinates; the area in the global space.
    drag(0, {1920 + 900, 500}, 1, {1920 + 1100, 700});
    EXPECT_EQ(settled(), Rect(900, 500, 200, 200));
}

TEST_F(AreaSelectorTest, ADragPastTheOuterEdgeGivesTheOnScreenPart) {
    start();
    // B ends at x 1800 and y 600, so the 200 by 150 drag is cut to 100 by 100.
    drag(1, {1700, 500}, 1, {1900, 650});
    EXPECT_EQ(settled(), Rect(1700, 500, 100, 100));
}

TEST_F(AreaSelectorTest, EscapeGivesNothingAndReachesNoOtherHandlerWhileItWorksAgainAfter) {
    KeyCounter counter;
    start();
    QWidget elsewhere;
    elsewhere.installEventFilter(&counter);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to a widget that has nothing to do with the overlays, so the selector has to catch the
    // key wherever it is delivered in the application.
    QApplication::sendEvent(&elsewhere, &escape);
    EXPECT_EQ(counter.escapes, 0) << "swallowed by the selector";
    EXPECT_EQ(results, (std::vector<std::optional<Rect>>{std::nullopt}));
    EXPECT_EQ(activated(), (std::vector<platform::Pid>{other})) << "the editor comes back";

    // A new event is used, since the first one was already handled and carries that outcome with
    // it.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&elsewhere, &again);
    EXPECT_EQ(counter.escapes, 1) << "the monitor is gone with the pick";
}

TEST_F(AreaSelectorTest, ARightClickCancels) {
    start();
    // The press alone ends the pick; no release follows.
    mouse(QEvent::MouseButtonPress, 1, {1200, 200}, Qt::RightButton);
    EXPECT_EQ(results, (std::vector<std::optional<Rect>>{std::nullopt}));
    EXPECT_TRUE(selector->views().empty());
}

TEST_F(AreaSelectorTest, AReleaseWithoutAPressGivesNothing) {
    start();
    mouse(QEvent::MouseButtonRelease, 0, {300, 300});
    EXPECT_EQ(results, (std::vector<std::optional<Rect>>{std::nullopt}));
}

TEST_F(AreaSelectorTest, TheOwnApplicationInFrontActivatesNothing) {
    desktop.activate(platform::SimDesktop::kOwnPid);
    // Activating the own application was recorded too, so the starting point is moved past it.
    base = desktop.activations().size();
    start();
    drag(0, {10, 10}, 0, {60, 60});
    EXPECT_EQ(settled(), Rect(10, 10, 50, 50));
    EXPECT_TRUE(activated().empty());
}

TEST_F(AreaSelectorTest, ASecondPickGetsNothingAtOnceWhileTheFirstCompletes) {
    start();
    std::vector<std::optional<Rect>> second;
    // The refused pick must call its own callback at once and leave the running one alone, which
    // the drag below then finishes.
    selector->pick({}, [&](std::optional<Rect> r) { second.push_back(r); });
    EXPECT_EQ(second, (std::vector<std::optional<Rect>>{std::nullopt}));
    EXPECT_TRUE(selector->picking());
    drag(0, {10, 10}, 0, {60, 60});
    EXPECT_EQ(settled(), Rect(10, 10, 50, 50));
    EXPECT_EQ(activated(), (std::vector<platform::Pid>{other}));
}

TEST_F(AreaSelectorTest, CancelWhenIdleDoesNothingAndDuringAPickGivesNothingWithoutTheWait) {
    selector->cancel();
    EXPECT_TRUE(results.empty());
    start();
    mouse(QEvent::MouseButtonPress, 0, {10, 10});
    selector->cancel();
    EXPECT_EQ(results, (std::vector<std::optional<Rect>>{std::nullopt}));
    // The pick is over, so this call must not report a second time.
    selector->cancel();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AreaSelectorTest, TheOtherScreenDimsFullyWithTheLabelAtItsNearestMargin) {
    start();
    mouse(QEvent::MouseButtonPress, 0, {600, 300});
    // No release is sent, so the selection is still live and both overlays can be inspected while
    // it is drawn.
    mouse(QEvent::MouseMove, 0, {900, 500});
    SelectionView* onB = selector->views()[1];
    ASSERT_TRUE(onB->selection());
    // In B's own coordinates A's selection starts at 600 - 1000 = -400, so it lies wholly to the
    // left of the screen.
    EXPECT_EQ(*onB->selection(), QRectF(-400, 300, 300, 200));
    const auto box = onB->labelBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left(), 8) << "8 inside its edge nearest the selection";
    const QImage b = ViewHarness::grab(*onB);
    // Local (50, 400) would fall on the screen's dimmed area, and its alpha equals that of the
    // dimmed corner of A checked below.
    EXPECT_EQ(b.pixelColor(50, 400).alpha(), 82) << "dimmed where A's selection would be: no hole";
    const QImage onA = ViewHarness::grab(*selector->views()[0]);
    EXPECT_EQ(onA.pixelColor(750, 400).alpha(), 0) << "clear inside the selection";
    EXPECT_EQ(onA.pixelColor(100, 100).alpha(), 82);
}

TEST_F(AreaSelectorTest, DestroyingTheSelectorMidPickEndsThePickWithNothingOnce) {
    KeyCounter counter;
    QWidget elsewhere;
    elsewhere.installEventFilter(&counter);
    start();
    mouse(QEvent::MouseButtonPress, 0, {10, 10});
    selector.reset();
    EXPECT_EQ(results, (std::vector<std::optional<Rect>>{std::nullopt}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The keyboard grab must end with the selector, or later key presses would go on being sent to
    // one widget.
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&elsewhere, &escape);
    EXPECT_EQ(counter.escapes, 1) << "Escape reaches other handlers again";
    harness.advance(1);
    // Runs the deletions put off with deleteLater, which otherwise wait for an event loop.
    // Together with the advanced clock this brings out a late second callback.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(results.size(), 1u);
}

} // namespace
} // namespace wendrix
