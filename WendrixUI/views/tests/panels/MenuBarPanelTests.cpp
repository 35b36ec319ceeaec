#include "ViewTest.h"

#include "wendrix/views/panels/MenuBarPanel.h"
#include "wendrix/views/panels/MenuBarCard.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/windows/WindowShape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <map>

namespace wendrix {
namespace {

struct FakeItem : StatusItem {
    std::optional<Rect> where;
    std::optional<Rect> geometry() const override { return where; }
    void click() { Q_EMIT activated(); }
};

struct FakeDesktops : platform::DesktopSwitches {
    std::map<int, std::function<void()>> handlers;
    int next = 0;
    int subscriptions = 0;
    platform::Subscription onDesktopSwitched(std::function<void()> handler) override {
        const int id = next++;
        ++subscriptions;
        handlers.emplace(id, std::move(handler));
        return platform::Subscription([this, id] { handlers.erase(id); });
    }
    void switchDesktop() {
        auto copy = handlers;
        for (auto& [id, h] : copy) h();
    }
};

struct MenuBarPanelTest : ViewTest {
    FakeItem item;
    FakeDesktops desktops;
    QWidget* content = new QWidget;
    std::unique_ptr<MenuBarPanel> panel;
    int closes = 0;
    QRect screen;

    void SetUp() override {
        ViewTest::SetUp();
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        item.where = Rect(90, screen.top(), 20, 20);
        content->setMinimumSize(320, 200);
        panel = std::make_unique<MenuBarPanel>(item, content, desktops);
        panel->onClose = [this] { ++closes; };
    }
    void TearDown() override {
        panel.reset();
        harness.advance(1);
        ViewTest::TearDown();
    }
    // The panel shown for an item near the screen's bottom; its window.
    QWindow* shownNearTheBottom() {
        item.where = Rect(400, screen.bottom() - 19, 20, 20);
        panel->show();
        return panel->panel().windowHandle();
    }
    // The frame the panel's window carries for what places it.
    static QRect publishedFrame(const QWindow* window) { return window->property(OverlayPanel::placedFrameProperty).toRect(); }
};

TEST_F(MenuBarPanelTest, ShowsUnderTheItemHeldInsideTheScreenWithTheKeyboard) {
    panel->show();
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(panel->shownPanel(), &panel->panel());
    const QRect frame = panel->panel().geometry();
    EXPECT_EQ(frame, QRect(screen.left() + 8, screen.top() + 26, 320, 200)) << "left edge 8, not -60";
    EXPECT_TRUE(panel->panel().isVisible());
    EXPECT_TRUE(panel->panel().hasAnimation(PanelMotion::growKey));
    EXPECT_EQ(panel->panel().effect()->anchor(), QPointF(0.5, 0)) << "grows from its top centre";
    EXPECT_TRUE(panel->observesDesktops());
}

TEST_F(MenuBarPanelTest, AnItemWithoutAPlaceShowsNothingAndCloseWhileHiddenDoesNothing) {
    item.where.reset();
    panel->show();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(panel->shownPanel(), nullptr);
    panel->close();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(desktops.subscriptions, 0);
}

TEST_F(MenuBarPanelTest, GrowingContentKeepsTheTopEdge) {
    panel->show();
    harness.advance(1);
    const int top = panel->panel().geometry().top();
    content->setMinimumSize(320, 300);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(panel->panel().height(), 300);
    EXPECT_EQ(panel->panel().geometry().top(), top);
}

TEST_F(MenuBarPanelTest, ABottomTrayOpensUpwardsAndKeepsTheBottomEdge) {
    item.where = Rect(400, screen.bottom() - 19, 20, 20);
    panel->show();
    ASSERT_TRUE(panel->placement());
    EXPECT_TRUE(panel->placement()->upwards);
    const int bottom = screen.bottom() - 19 - 6;
    EXPECT_EQ(panel->panel().geometry().bottom() + 1, bottom);
    EXPECT_EQ(panel->panel().effect()->anchor(), QPointF(0.5, 1));
    content->setMinimumSize(320, 260);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(panel->panel().height(), 260);
    EXPECT_EQ(panel->panel().geometry().bottom() + 1, bottom);
}

// Where a window cannot place itself, what places it reads the frame asked of it from the window:
// the placement's, also after the content grows and after the toolkit lost the window's place.
TEST_F(MenuBarPanelTest, ItsWindowCarriesTheFrameOfItsPlacementAsTheContentChanges) {
    QWindow* window = shownNearTheBottom();
    ASSERT_NE(window, nullptr);
    const auto published = [window] { return publishedFrame(window); };
    const int bottom = screen.bottom() - 19 - 6;
    const int left = 410 - 160;
    EXPECT_EQ(published(), QRect(left, bottom - 200, 320, 200));
    // A Wayland window's toolkit does not keep where the window was put.
    panel->panel().move(0, panel->panel().y());
    content->setMinimumSize(320, 260);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(published(), QRect(left, bottom - 260, 320, 260));
    EXPECT_EQ(panel->panel().geometry(), published());
}

// A size made from outside (a Wayland compositor's configure for a frame asked before the
// content changed) gives way to the content's, and is never published as the frame asked; three
// times for each size of the content, so a window manager that holds the window to a size of
// its own has it rather than the two resizing it in turn.
TEST_F(MenuBarPanelTest, ASizeMadeFromOutsideGivesWayToTheContentsSizeAFewTimesForEachSize) {
    QWindow* window = shownNearTheBottom();
    ASSERT_NE(window, nullptr);
    const auto published = [window] { return publishedFrame(window); };
    const int bottom = screen.bottom() - 19 - 6;
    const auto placed = [bottom](int height) { return QRect(410 - 160, bottom - height, 320, height); };
    ASSERT_EQ(published(), placed(200));
    struct Case {
        int content;
        QSize outside;
    };
    const Case cases[] = {{200, QSize(320, 297)}, {260, QSize(320, 200)}, {230, QSize(360, 230)}, {200, QSize(320, 150)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        content->setMinimumSize(320, c.content);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_EQ(panel->panel().size(), QSize(320, c.content));
        panel->panel().resize(c.outside);
        QApplication::processEvents();
        EXPECT_EQ(panel->panel().size(), QSize(320, c.content));
        EXPECT_EQ(published(), placed(c.content));
    }
    // Made that other size again and again for the same content, the panel keeps it the fourth
    // time.
    for (int time = 2; time <= 3; ++time) {
        SCOPED_TRACE(time);
        panel->panel().resize(320, 180);
        QApplication::processEvents();
        EXPECT_EQ(panel->panel().size(), QSize(320, 200));
    }
    panel->panel().resize(320, 180);
    QApplication::processEvents();
    EXPECT_EQ(panel->panel().size(), QSize(320, 180));
    EXPECT_EQ(published(), placed(180));
    // Shown anew, it goes back to its content's size again.
    panel->show();
    panel->panel().resize(320, 297);
    QApplication::processEvents();
    EXPECT_EQ(panel->panel().size(), QSize(320, 200));
}

TEST_F(MenuBarPanelTest, LosingTheKeyboardClosesUnlessTheItemWasClickedMeanwhile) {
    panel->show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&panel->panel(), &deactivate);
    item.click();
    harness.queue.runPending();
    EXPECT_TRUE(panel->isShown()) << "the click on the item is left to the item's own action";
    EXPECT_EQ(closes, 0);

    QApplication::sendEvent(&panel->panel(), &deactivate);
    harness.queue.runPending();
    EXPECT_FALSE(panel->isShown()) << "focus moved to another window";
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuBarPanelTest, AHandOffOfTheKeyboardKeepsThePanelOnceAndIsForgottenByACloseAndAShow) {
    QEvent deactivate(QEvent::WindowDeactivate);
    panel->show();
    panel->handOffKeyboard();
    QApplication::sendEvent(&panel->panel(), &deactivate);
    harness.queue.runPending();
    EXPECT_TRUE(panel->isShown()) << "the window the content brought forward took the keyboard";
    EXPECT_EQ(closes, 0);
    QApplication::sendEvent(&panel->panel(), &deactivate);
    harness.queue.runPending();
    EXPECT_FALSE(panel->isShown()) << "the next loss is the user's";

    // A hand-off that no loss followed does not outlive the panel's showing.
    panel->show();
    panel->handOffKeyboard();
    panel->close();
    panel->show();
    QApplication::sendEvent(&panel->panel(), &deactivate);
    harness.queue.runPending();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(closes, 3);
}

// The content's run was refused after it handed the keyboard off: nothing came forward, so the
// next loss of the keyboard is the user's click elsewhere and closes the panel.
TEST_F(MenuBarPanelTest, AKeyboardKeptAfterAHandOffClosesThePanelAtTheNextLoss) {
    QEvent deactivate(QEvent::WindowDeactivate);
    panel->show();
    panel->handOffKeyboard();
    panel->keepKeyboard();
    QApplication::sendEvent(&panel->panel(), &deactivate);
    harness.queue.runPending();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuBarPanelTest, EscapeAndDismissClose) {
    panel->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&panel->panel(), &escape);
    EXPECT_FALSE(panel->isShown());
    panel->show();
    panel->dismiss();
    EXPECT_FALSE(panel->isShown());
    // The Close command closes the window as Escape does, through its owner.
    panel->show();
    panel->panel().close();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(closes, 3);
}

// Where nothing composes translucent windows the panel is cut to its rounded card: a corner pixel
// is outside, the middle of an edge inside.
TEST_F(MenuBarPanelTest, TheCutKeepsTheRoundedCardAndLeavesTheCorners) {
    const QRegion cut = WindowShape::region(WindowShape::roundedRect(MenuBarCard::radius)(QSize(320, 200)));
    for (const QPoint out : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 199), QPoint(319, 199), QPoint(3, 3)})
        EXPECT_FALSE(cut.contains(out)) << out.x() << "," << out.y();
    for (const QPoint in : {QPoint(160, 0), QPoint(0, 100), QPoint(319, 100), QPoint(160, 199), QPoint(24, 24)})
        EXPECT_TRUE(cut.contains(in)) << in.x() << "," << in.y();
}

TEST_F(MenuBarPanelTest, ADesktopSwitchClosesOnceAndTwoShowsKeepOneObserver) {
    panel->show();
    panel->show();
    EXPECT_EQ(desktops.subscriptions, 1);
    EXPECT_EQ(desktops.handlers.size(), 1u);
    desktops.switchDesktop();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(desktops.handlers.empty()) << "the observer goes with the close";
    desktops.switchDesktop();
    EXPECT_EQ(closes, 1);
    panel->show();
    EXPECT_EQ(desktops.subscriptions, 2) << "added again at the next show";
}

TEST_F(MenuBarPanelTest, ReducedMotionShowsWithoutGrowingAndClosesAtOnce) {
    harness.systemReduceMotion = true;
    panel->show();
    EXPECT_TRUE(panel->panel().hasAnimation(PanelMotion::fadeInKey));
    EXPECT_FALSE(panel->panel().hasAnimation(PanelMotion::growKey));
    harness.advance(1);
    panel->close();
    EXPECT_FALSE(panel->panel().isVisible()) << "ordered out at once";
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuBarPanelTest, CloseFadesOutThenOrdersOut) {
    panel->show();
    harness.advance(1);
    panel->close();
    EXPECT_TRUE(panel->panel().isVisible());
    EXPECT_TRUE(panel->panel().hasAnimation(PanelMotion::fadeOutKey));
    harness.advance(1);
    EXPECT_FALSE(panel->panel().isVisible());
}

} // namespace
} // namespace wendrix
