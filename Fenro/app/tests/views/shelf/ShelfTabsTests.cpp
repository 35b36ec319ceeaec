// The column tab strips: one panel per stacked column's row, kept while its row stays, with the
// front tab emphasised and underlined and a click on a tab selecting its window.

#include "fenro/app/shelf/ShelfTabs.h"
#include "fenro/app/shelf/ShelfTabsView.h"

#include "FixedScreens.h"
#include "fenro/app/shelf/UnplacedPanels.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QAbstractButton>
#include <QTest>

#include <QApplication>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using wendrix::Rect;

// Keys count up from the row's id: row 1 with three labels holds keys 1, 2 and 3. Ids within one
// update must therefore lie further apart than the number of labels, or two tabs would share a
// key. The front is an index into labels, not a key.
ShelfTabRow row(int id, Rect frame, std::vector<std::string> labels, int front) {
    ShelfTabRow r;
    r.id = id;
    r.frame = frame;
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.items.push_back({id + static_cast<int>(i), labels[i], std::nullopt, static_cast<int>(i) == front});
    return r;
}

// The harness is shared by all tests in the process, so it is reset before and after each one. The
// strips run on its queue, which is why harness.advance() moves their timers and springs.
struct ShelfTabsTest : ::testing::Test {
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    testing::FixedScreens screens;
    platform::SimOverlayStacking stacking;
    // Built from the screens and the stacking above, which therefore have to be declared first.
    ShelfTabs tabs{screens, harness.queue, &stacking};
    std::vector<int> selected;
    void SetUp() override {
        harness.reset();
        tabs.select = [this](int key) { selected.push_back(key); };
    }
    void TearDown() override { harness.reset(); }
};

TEST_F(ShelfTabsTest, AStripPerRowAtItsFrameTakingClicksAndSelectingTheTabsWindow) {
    tabs.update({row(1, Rect(100, 100, 600, 28), {"Name 1", "Name 2", "Other"}, 1), row(7, Rect(800, 100, 400, 28), {"A", "B"}, 0)});
    ASSERT_EQ(tabs.panels().size(), 2u);
    const auto& strip = tabs.panels().at(1);
    EXPECT_TRUE(strip.panel->isVisible());
    EXPECT_EQ(strip.panel->geometry(), QRect(100, 100, 600, 28));
    EXPECT_FALSE(strip.panel->windowFlags().testFlag(Qt::WindowTransparentForInput)) << "the strip takes clicks";
    EXPECT_EQ(strip.panel->windowTitle(), QStringLiteral("Windows in this column"));
    const auto buttons = strip.view->tabs();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Name 1"));
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("Other"));
    EXPECT_TRUE(buttons[1]->isChecked()) << "the front tab reads as selected";
    EXPECT_FALSE(buttons[0]->isChecked());
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    // The third tab of row 1 has key 1 + 2 = 3.
    EXPECT_EQ(selected, std::vector<int>{3});
    // The strip only reports the click; the front changes when a later update says so.
    EXPECT_TRUE(buttons[1]->isChecked()) << "the click does not move the front by itself";

    // The row stays: the same panel moves and takes the new items.
    wendrix::OverlayPanel* panel = strip.panel.get();
    // Row 7 is no longer listed, so its strip goes, while row 1 keeps its own.
    tabs.update({row(1, Rect(50, 100, 600, 28), {"Name 1", "Name 2"}, 0)});
    ASSERT_EQ(tabs.panels().size(), 1u);
    EXPECT_EQ(tabs.panels().at(1).panel.get(), panel);
    EXPECT_EQ(panel->geometry().left(), 50);
    EXPECT_EQ(tabs.panels().at(1).view->tabs().size(), 2u);

    // No rows (the shelf stopped): every strip goes.
    tabs.update({});
    EXPECT_TRUE(tabs.panels().empty());
    harness.advance(0);
}

TEST_F(ShelfTabsTest, AStripLandsOverItsRowWhereverTheGlobalSpaceStarts) {
    // A display left of the primary one: the toolkit's coordinates start 1920 further left.
    screens.origin = {1920, 0};
    tabs.update({row(1, Rect(100, 100, 600, 28), {"A", "B"}, 0)});
    wendrix::OverlayPanel* panel = tabs.panels().at(1).panel.get();
    // Rows are given in the global space and the widget's geometry in the toolkit's: 100 + 1920 =
    // 2020. globalFrame() takes the shift off again.
    EXPECT_EQ(panel->geometry(), QRect(2020, 100, 600, 28));
    EXPECT_EQ(panel->globalFrame(), QRect(100, 100, 600, 28));
    tabs.update({row(1, Rect(50, 100, 600, 28), {"A", "B"}, 0)});
    EXPECT_EQ(panel->geometry(), QRect(1970, 100, 600, 28)) << "moved with its row";
    tabs.update({});
    harness.advance(0);
}

TEST_F(ShelfTabsTest, NoScreensTouchesNothing) {
    tabs.update({row(1, Rect(100, 100, 600, 28), {"A", "B"}, 0)});
    screens.list.clear();
    // With a screen present an empty list would remove the strip. With none the update is ignored
    // as a whole, so a moment without displays does not tear the strips down.
    tabs.update({});
    EXPECT_EQ(tabs.panels().size(), 1u);
}

// A name too long for its tab is cut at its end: its start, which tells the window, stays.
TEST_F(ShelfTabsTest, ACutNameKeepsItsStart) {
    const QFont font = QApplication::font();
    const struct {
        QString name;
        double width;
        QString start;
    } cases[] = {
        {QStringLiteral("Mail — Inbox, 3 new messages"), 80, QStringLiteral("Mail")},
        {QStringLiteral("Terminal — ssh build-server-07"), 70, QStringLiteral("Termi")},
    };
    for (const auto& c : cases) {
        const QString shown = ShelfTabsView::shownName(c.name, font, c.width);
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
        // U+2026 is the ellipsis that takes the place of what was cut.
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // The ellipsis counts towards the width, so the cut name still fits its tab.
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(shown), c.width) << shown.toStdString();
        // Without its last character, the ellipsis, what is shown must be the beginning of the
        // full name.
        EXPECT_TRUE(c.name.startsWith(shown.chopped(1))) << "only the end is cut: " << shown.toStdString();
    }
    // A name that fits is left as it is, with no ellipsis.
    EXPECT_EQ(ShelfTabsView::shownName(QStringLiteral("Mail"), font, 200), QStringLiteral("Mail"));
}

TEST_F(ShelfTabsTest, TheFrontTabIsUnderlinedInTheAccentAndTabsShareTheWidth) {
    // With 3 at either end and two gaps of 2, three tabs share 590 of the 600, about 196.7 each; 2
    // above and below leave 24 of the height.
    const auto rects = ShelfTabsView::tabRects(QSizeF(600, 28), 3);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_DOUBLE_EQ(rects[0].left(), 3);
    // A QRectF's right edge is its left plus its width, unlike that of QRect, so the sums here
    // come out without a pixel of correction.
    EXPECT_DOUBLE_EQ(rects[2].right(), 597);
    EXPECT_DOUBLE_EQ(rects[1].left() - rects[0].right(), 2);
    EXPECT_DOUBLE_EQ(rects[0].top(), 2);
    EXPECT_DOUBLE_EQ(rects[0].height(), 24);
    const QRectF line = ShelfTabsView::underline(rects[1]);
    EXPECT_DOUBLE_EQ(line.left(), rects[1].left() + 10);
    EXPECT_DOUBLE_EQ(line.height(), 2);
    EXPECT_DOUBLE_EQ(line.bottom(), rects[1].bottom());

    ShelfTabsState state;
    // Only the items are wanted here, so the row's frame stays empty.
    state.setItems(row(1, Rect(), {"Mail", "Notes", "A very long application name that cannot fit"}, 1).items);
    ShelfTabsView view(state, {}, {});
    wendrix::ViewEnvironment::setAccent(&view, wendrix::Accent(wendrix::AccentPair::fenro()));
    view.resize(600, 28);
    const QImage image = wendrix::ViewHarness::grab(view);
    const QColor accent = wendrix::qColor(wendrix::Accent(wendrix::AccentPair::fenro()).top, &view);
    const QPoint under = line.center().toPoint();
    // The line is 2 high at the foot of the tab, from 24 to 26, so its centre falls inside it and
    // shows the pure accent with no smoothing.
    EXPECT_EQ(image.pixelColor(under).rgb(), accent.rgb()) << "underlined";
    EXPECT_NE(image.pixelColor(ShelfTabsView::underline(rects[0]).center().toPoint()).rgb(), accent.rgb());

    // The front moves: the underline glides there on the spring.
    view.show();
    // Changed in a copy and set in one go, so the state does not pass through a step with two
    // fronts or none.
    auto items = state.items();
    items[1].front = false;
    items[2].front = true;
    state.setItems(items);
    ASSERT_TRUE(view.underlineAt());
    // The position is counted in tabs, so the line travels from 1 to 2 and must not have arrived
    // at once.
    EXPECT_LT(*view.underlineAt(), 2);
    harness.advance(1.5);
    EXPECT_NEAR(*view.underlineAt(), 2, 1e-6);
}

// Where the window manager places the panels (KWin's script), a strip shown anew is unseen until
// it is placed; one on screen that moves stays seen, and one never placed goes unseen.
TEST_F(ShelfTabsTest, AStripShownAnewShowsOnceTheStackingTellsItPlaced) {
    // From here on a placement waits until tellPlaced() is called, where the stacking would
    // otherwise settle it straight away.
    stacking.placesLate = true;
    tabs.update({row(1, Rect(100, 100, 600, 28), {"A", "B"}, 0)});
    wendrix::OverlayPanel* panel = tabs.panels().at(1).panel.get();
    // The window has to be shown for the window manager to place it, so it is hidden by its
    // opacity alone.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->presentationOpacity(), 0) << "not seen where it was not placed";
    tabs.update({row(1, Rect(50, 100, 600, 28), {"A", "B"}, 0)});
    // A move before the first placement does not reveal the strip early.
    EXPECT_EQ(panel->presentationOpacity(), 0);
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_EQ(panel->presentationOpacity(), 1);
    tabs.update({row(1, Rect(100, 100, 600, 28), {"A", "B"}, 0)});
    EXPECT_EQ(stacking.waiting(), 0u) << "moving on screen, nothing waits";
    EXPECT_EQ(panel->presentationOpacity(), 1);

    // Row 1 is listed again because a row left out would lose its strip; only row 7 is new and has
    // to wait.
    tabs.update({row(1, Rect(100, 100, 600, 28), {"A", "B"}, 0), row(7, Rect(800, 100, 400, 28), {"C", "D"}, 0)});
    wendrix::OverlayPanel* second = tabs.panels().at(7).panel.get();
    // Stops just short of the time allowed for a placement, then steps 0.1 past it, to pin the
    // limit from both sides.
    harness.advance(UnplacedPanels::placementBound - 0.1);
    EXPECT_EQ(second->presentationOpacity(), 0);
    harness.advance(0.2);
    EXPECT_FALSE(second->isVisible()) << "not placed in time: it goes unseen";
    // The limit concerns only the panel still waiting; the strip already placed stays.
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(stacking.tellPlaced());
    // A late answer must not bring back a strip that was given up.
    EXPECT_FALSE(second->isVisible()) << "placed too late";
}

} // namespace
} // namespace fenro
