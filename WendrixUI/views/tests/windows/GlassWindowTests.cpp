/*
 * Exercises a window host through its whole life: showing, showing again, closing by the user or
 * by code, the question before closing, and a height that follows the content. The fixture hands
 * the host closures that count their calls, and the tests compare these counts with the state of
 * the window after each step. Helper widgets supply content whose wanted height changes, and an
 * event filter notes the height at which a window appears. Layout changes and deletions are
 * queued, so the tests call settle() before they look at the results. The last tests cover panel
 * sizes, step dots, window margins and the settings opener.
 */
#include "ViewTest.h"

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/windows/GlassWindow.h"
#include "wendrix/views/panels/HostedPanel.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/StepDots.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowPadding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace wendrix {
namespace {

// Content whose wanted height the test sets.
class TallContent : public QWidget {
public:
    int wanted = 200;
    QSize sizeHint() const override { return QSize(300, wanted); }
    void grow(int to) {
        wanted = to;
        // Tells the layout above that the size hint has changed; without it nothing would ask for
        // the new height.
        updateGeometry();
    }
};

// A part whose wanted height follows the width it was laid out at, as a wrapped text or a scrolled
// page measures itself: 30000 / width, so 100 at a width of 300 and far more at a child's first width.
class WidthBound : public QWidget {
public:
    // The lower bound of 1 keeps a width of zero from dividing by zero.
    QSize sizeHint() const override { return QSize(100, 30000 / std::max(width(), 1)); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The hint depends on the width, so each resize makes the old one stale and the layout has
        // to ask again.
        updateGeometry();
    }
};

// The height of each window at the moment it shows (what the window manager maps first).
class ShowHeights : public QObject {
public:
    // A filter on the application sees the events of every widget, so no window has to be known
    // beforehand. Destroying this object removes the filter, which ends the recording with its
    // scope.
    ShowHeights() { QApplication::instance()->installEventFilter(this); }
    std::vector<int> heights;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Child widgets get show events as well; only those of windows count.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            heights.push_back(static_cast<QWidget*>(watched)->height());
        // Returning false lets the event go on to its receiver, so watching changes nothing.
        return false;
    }
};

// Counts what the host does with its callbacks: content built, closes reported, questions asked.
struct GlassWindowTest : ViewTest {
    int built = 0;
    int closed = 0;
    int asked = 0;
    bool answer = true;

    GlassWindow::Content content() {
        return [this](QWidget&) {
            ++built;
            return new QWidget;
        };
    }
    GlassWindow::Ask ask() {
        return [this](QWidget&) {
            ++asked;
            // The answer is read when the question is put, so a test can change it while the
            // window is open.
            return answer;
        };
    }
    void settle() {
        QApplication::processEvents();
        // Running the event loop's pending work does not by itself carry out deferred deletions
        // here, so they are sent explicitly. Without this, closed content could linger into the
        // next step.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void press(QWidget* window, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes straight to the window, so the test needs no keyboard focus. sendEvent does
        // not take the event over, so it can live on the stack.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, modifiers);
        QApplication::sendEvent(window, &event);
    }
};

TEST_F(GlassWindowTest, ASecondShowOfAnOpenWindowChangesOnlyItsTitle) {
    GlassWindow host(false, false);
    EXPECT_FALSE(host.window());
    EXPECT_FALSE(host.isVisible());
    host.show(QStringLiteral("First"), [this] { ++closed; }, ask(), content(), 320, 240);
    QWidget* window = host.window();
    ASSERT_TRUE(window);
    QWidget* hosted = host.content();
    const QRect frame = window->geometry();
    EXPECT_EQ(frame.size(), QSize(320, 240));
    // Every argument but the title differs or is empty here, and none of them may take effect: the
    // window, its content and its frame stay, and the content callback is not called again.
    host.show(QStringLiteral("Second"), nullptr, nullptr, content(), 600, 600);
    EXPECT_EQ(host.window(), window);
    EXPECT_EQ(host.content(), hosted);
    EXPECT_EQ(window->geometry(), frame);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Second"));
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(host.isVisible());
}

TEST_F(GlassWindowTest, AUserCloseRunsOnCloseOnceAndALaterShowReusesTheWindow) {
    GlassWindow host(true, false);
    host.show(QStringLiteral("Log"), [this] { ++closed; }, nullptr, content(), 320, 240);
    QWidget* window = host.window();
    // Moves and resizes the window as a user might, away from the 320 by 240 it was shown with.
    // The later show has to bring back this frame and not its own size.
    window->setGeometry(40, 50, 500, 300);
    const QRect last = window->geometry();
    window->close();
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(host.isVisible());
    EXPECT_FALSE(host.content());
    // Closing a host that is already closed does nothing, so onClose is not run a second time.
    host.close();
    EXPECT_EQ(closed, 1);

    host.show(QStringLiteral("Log"), nullptr, nullptr, content(), 320, 240);
    EXPECT_EQ(host.window(), window);
    EXPECT_EQ(window->geometry(), last);
    // The window is kept, but its content was given up on closing and is built anew, then placed
    // inside the same window.
    EXPECT_EQ(built, 2);
    ASSERT_TRUE(host.content());
    EXPECT_EQ(host.content()->parentWidget(), window);
    host.close();
    EXPECT_EQ(closed, 1) << "the first onClose was used up";
}

TEST_F(GlassWindowTest, AClosingQuestionThatSaysNoKeepsTheWindowOpenExceptForClose) {
    answer = false;
    GlassWindow host(false, true);
    host.show(QStringLiteral("Settings"), [this] { ++closed; }, ask(), content(), 320, 240);
    host.window()->close();
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(asked, 1);
    // Escape takes the same way as a close by the user and puts the question too.
    press(host.window());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(asked, 2);
    press(host.window(), Qt::ShiftModifier);
    EXPECT_EQ(asked, 2) << "Shift+Escape goes to the standard handling";
    press(host.window(), Qt::KeypadModifier);
    EXPECT_EQ(asked, 3) << "only Shift, Control, Alt and Meta count";
    // A close from code skips the question, so the count stays at 3, but still runs onClose.
    host.close();
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(closed, 1);

    answer = true;
    // This show passes no question, so Escape closes at once.
    host.show(QStringLiteral("Settings"), nullptr, nullptr, content(), 320, 240);
    press(host.window());
    EXPECT_FALSE(host.isVisible());
}

TEST_F(GlassWindowTest, WithoutCloseOnEscapeEscapeNeverCloses) {
    GlassWindow host(false, false);
    host.show(QStringLiteral("Onboarding"), nullptr, ask(), content(), 320, 240);
    press(host.window());
    EXPECT_TRUE(host.isVisible());
    // The key is not even treated as an attempt to close, so the question is not put.
    EXPECT_EQ(asked, 0);
    host.close();
}

TEST(GlassWindowFit, TheOuterFrameFollowsTheContentWithinTheVisibleFrame) {
    const QRectF visible(0, 30, 1200, 900);
    const QRectF outer(100, 200, 600, 330);  // 30 of title bar and borders
    // 2000 of content and 30 of frame make 2030, more than the 900 visible. The height is cut to
    // 900 and the top moves up from 200 to 30, where the visible area begins.
    const auto tall = GlassWindow::fittedFrame(outer, 30, 2000, visible);
    ASSERT_TRUE(tall);
    EXPECT_EQ(*tall, QRectF(100, 30, 600, 900));
    // 250.2 is rounded up to 251, and 30 more gives 281.
    const auto shorter = GlassWindow::fittedFrame(outer, 30, 250.2, visible);
    ASSERT_TRUE(shorter);
    EXPECT_EQ(*shorter, QRectF(100, 200, 600, 281)) << "the top edge stays";
    // The new height is 430. From a top of 800 it would end at 1230, past the visible bottom of
    // 930, so the frame moves up to a top of 500.
    const auto pulledUp = GlassWindow::fittedFrame(QRectF(100, 800, 600, 100), 30, 400, visible);
    ASSERT_TRUE(pulledUp);
    EXPECT_EQ(pulledUp->bottom(), visible.bottom());
    EXPECT_FALSE(GlassWindow::fittedFrame(outer, 30, 300, visible));
    EXPECT_FALSE(GlassWindow::fittedFrame(outer, 30, 299.6, visible)) << "rounded up, it is the same";
    // The outer height is off by half a pixel from the 330 wanted. So small a difference counts as
    // no change, which keeps rounding from setting off endless resizing.
    EXPECT_FALSE(GlassWindow::fittedFrame(QRectF(100, 200, 600, 330.5), 30, 300, visible));
    EXPECT_FALSE(GlassWindow::fittedFrame(outer, 30, 0, visible));
    // With no visible frame known there is no limit, and the full 2030 stands.
    EXPECT_EQ(GlassWindow::fittedFrame(outer, 30, 2000, std::nullopt)->height(), 2030);
}

TEST_F(GlassWindowTest, AFixedWindowsHeightFollowsItsContentAndAResizableOneDoesNot) {
    TallContent* fixedContent = nullptr;
    GlassWindow fixed(false, false);
    fixed.show(QStringLiteral("Fixed"), nullptr, nullptr, [&](QWidget&) { return fixedContent = new TallContent; }, 300, 100);
    EXPECT_EQ(fixed.window()->height(), 200);
    EXPECT_EQ(fixed.window()->width(), 300);
    // Far taller than the screen, so the window may only grow to the available height, title bar
    // and borders included.
    fixedContent->grow(4000);
    settle();
    const QRect available = fixed.window()->screen()->availableGeometry();
    EXPECT_EQ(fixed.window()->frameGeometry().height(), available.height());
    EXPECT_TRUE(available.contains(fixed.window()->frameGeometry()));
    // Equal limits mean that the user still cannot change the height after the host has done so.
    EXPECT_EQ(fixed.window()->minimumHeight(), fixed.window()->maximumHeight());
    EXPECT_EQ(fixed.window()->width(), 300);

    TallContent* freeContent = nullptr;
    GlassWindow resizable(true, false);
    resizable.show(QStringLiteral("Free"), nullptr, nullptr, [&](QWidget&) { return freeContent = new TallContent; }, 300, 100);
    freeContent->grow(4000);
    settle();
    // The height given to show stays, whatever the content wants.
    EXPECT_EQ(resizable.window()->height(), 100);
    fixed.close();
    resizable.close();
}

TEST_F(GlassWindowTest, AFixedWindowShowsAtItsContentsHeightFromItsFirstFrame) {
    // Each show builds content wanting another height than the window had: the first guess, the
    // height it closed with, and content that knows its height only once laid out at its width.
    struct Case {
        const char* what;
        std::function<QWidget*()> content;
        int height;
    };
    // The order matters, because one host runs through the cases: each starts from the height the
    // one before left behind, first the guess of 100, then 200, then 120.
    const std::vector<Case> cases{
        {"the first show, content taller than the first guess", [] { return new TallContent; }, 200},
        {"a show after a close, content shorter than the last", [] {
             auto* c = new TallContent;
             c->wanted = 120;
             return c;
         }, 120},
        {"content measured by its laid-out width", [] {
             auto* c = new QWidget;
             auto* column = new QVBoxLayout(c);
             column->setContentsMargins(0, 0, 0, 0);
             column->addWidget(new WidthBound);
             return c;
         }, 100},
    };
    GlassWindow host(false, false);
    for (const Case& c : cases) {
        // Made anew for each case, so it holds only the shows of that case.
        ShowHeights shown;
        host.show(QStringLiteral("Fixed"), nullptr, nullptr, [&](QWidget&) { return c.content(); }, 300, 100);
        settle();
        // The list must have exactly one entry. A window shown at a wrong height and corrected
        // afterwards, or shown twice, fails here even if it ends up right.
        EXPECT_EQ(shown.heights, std::vector<int>{c.height}) << c.what;
        EXPECT_EQ(host.window()->height(), c.height) << c.what << ": the height it settled at";
        host.close();
        settle();
    }
}

TEST(HostedPanelSize, RoundsUpAndKeepsTheMinimum) {
    QWidget empty;
    // A widget without content has no size to offer, so the minimum of 100 by 60 applies. Width
    // and height are bounded separately: 120.2 by 30 becomes 121 by 60.
    EXPECT_EQ(HostedPanel::fittingSize(empty), QSize(100, 60));
    EXPECT_EQ(HostedPanel::fittingSize(QSizeF(120.2, 30)), QSize(121, 60));
    EXPECT_EQ(HostedPanel::fittingSize(QSizeF(300, 200.01)), QSize(300, 201));
}

TEST_F(GlassWindowTest, StepDotsShowDoneCurrentAndAheadAndReadAsOneStep) {
    StepDots dots(3, 1);
    // Steps count from 0 in the code and from 1 in the spoken name.
    EXPECT_EQ(dots.accessibleName(), QStringLiteral("Step 2 of 3"));
    EXPECT_EQ(StepDots::kindOf(0, 1), StepDots::Kind::done);
    EXPECT_EQ(StepDots::kindOf(1, 1), StepDots::Kind::current);
    EXPECT_EQ(StepDots::kindOf(2, 1), StepDots::Kind::ahead);
    // Dots of 7 and a capsule of 22 for the current step, with gaps of 6: the capsule starts at 7
    // + 6 = 13 and ends at 35, the last dot runs from 41 to 48, and 48 is the whole width.
    const auto rects = StepDots::dotRects(3, 1, 7);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], QRectF(0, 0, 7, 7));
    EXPECT_EQ(rects[1], QRectF(13, 0, 22, 7));
    EXPECT_EQ(rects[2], QRectF(41, 0, 7, 7));
    EXPECT_EQ(dots.sizeHint(), QSize(48, 7));

    // On black, the dark look's white tones show as greys of their opacity.
    QWidget back;
    back.setAutoFillBackground(true);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    back.setPalette(black);
    dots.setParent(&back);
    ViewEnvironment::setAppearance(&back, Appearance::dark);
    ViewEnvironment::setAccent(&back, Accent(AccentPair::fenro()));
    back.resize(dots.sizeHint());
    dots.resize(dots.sizeHint());
    const QImage image = ViewHarness::grab(back);
    // x = 24 is the middle of the capsule, and y = 3 the middle row of the 7.
    const QColor capsule = pixel(image, 24, 3);
    EXPECT_GT(capsule.red(), capsule.blue() + 100) << "the accent's orange";
    // White at an opacity of alpha over black gives 255 times alpha in each channel.
    const auto grey = [](double alpha) { const int v = int(std::lround(255 * alpha)); return QColor(v, v, v); };
    EXPECT_TRUE(near(pixel(image, 3, 3), grey(Ink::secondary().dark.alpha), 3)) << pixel(image, 3, 3).name().toStdString();
    EXPECT_TRUE(near(pixel(image, 44, 3), grey(Surface::track().dark.alpha), 3)) << pixel(image, 44, 3).name().toStdString();
    // x = 9 lies in the gap between 7 and 13, where the background has to show through.
    EXPECT_EQ(pixel(image, 9, 3), QColor(Qt::black));
    // The dots live on the stack, and back, declared after them, is destroyed first. As their
    // parent it would delete them, so they are detached before that.
    dots.setParent(nullptr);
}

TEST_F(GlassWindowTest, StepDotsSpringToTheNextStepUnlessMotionIsReduced) {
    StepDots dots(3, 0);
    dots.setCurrent(1);
    EXPECT_EQ(dots.accessibleName(), QStringLiteral("Step 2 of 3"));
    // Shortly after the change the position lies between the two steps, while the name has already
    // moved on to the new one.
    harness.advance(0.05);
    EXPECT_GT(dots.position(), 0);
    EXPECT_LT(dots.position(), 1);
    harness.advance(1);
    EXPECT_EQ(dots.position(), 1);

    harness.systemReduceMotion = true;
    dots.setCurrent(2);
    // With reduced motion the position jumps to the step without any time passing.
    EXPECT_EQ(dots.position(), 2);
}

TEST(WindowPaddingMargins, AtLeast18AndTheTopOnlyWhenAsked) {
    // The inset of 10 is raised to 18. An inset of 28 is kept, but the top, when asked for, stays
    // at 18.
    EXPECT_EQ(WindowPadding::margins(false, 10), QMargins(18, 0, 18, 18));
    EXPECT_EQ(WindowPadding::margins(true, 28), QMargins(28, 18, 28, 28));
    WindowPadding padded(new QWidget, false, 10);
    EXPECT_EQ(padded.layout()->contentsMargins(), QMargins(18, 0, 18, 18));
}

TEST_F(GlassWindowTest, ReplacingOneSettingsOpenerByAnotherIsNoChange) {
    QWidget window;
    QWidget inside(&window);
    int first = 0, second = 0;
    EXPECT_FALSE(ViewEnvironment::showSettings(&inside));
    EXPECT_TRUE(ViewEnvironment::setShowSettings(&window, SettingsOpener{[&] { ++first; }}));
    // Two openers compare equal whatever they call, so replacing one by another is reported as no
    // change.
    EXPECT_EQ(SettingsOpener{[&] { ++first; }}, SettingsOpener{[&] { ++second; }});
    EXPECT_FALSE(ViewEnvironment::setShowSettings(&window, SettingsOpener{[&] { ++second; }}));
    // The new opener was stored all the same: asking from the child finds the window's opener, and
    // opening it counts on second.
    ViewEnvironment::showSettings(&inside)->open();
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(ViewEnvironment::setShowSettings(&window, std::nullopt));
    EXPECT_FALSE(ViewEnvironment::showSettings(&inside));
}

} // namespace
} // namespace wendrix
