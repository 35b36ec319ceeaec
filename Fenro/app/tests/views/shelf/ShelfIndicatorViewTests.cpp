/*
 * Checks the shelf's indicator strip at two levels: static geometry and drop arithmetic by plain
 * numbers, then a staged view driven by synthetic mouse events and grabbed as an image. The view
 * reads its columns from a shared state object and reports clicks and drags through two callbacks,
 * which here append to vectors that the tests compare. A test that needs the view must call make()
 * before it touches a cell, while later changes to the state reach the view without building it
 * again.
 */
#include "views/ViewFixture.h"

#include "fenro/app/shelf/ShelfIndicatorView.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QAbstractButton>
#include <QTest>

namespace fenro {
namespace {

using testing::ViewFixture;

struct ShelfIndicatorViewTest : ViewFixture {
    // Declared before the view so that it outlives it: members are destroyed in reverse order, and
    // the view works on this state and on callbacks that write to the two vectors.
    ShelfIndicatorState state;
    std::vector<int> selected;
    std::vector<std::pair<int, int>> reordered;
    std::unique_ptr<ShelfIndicatorView> view;

    // The items go into the state before the view is built, and the view is sized from their
    // count, so three items give a strip 100 wide (3 * 28 + 16).
    void make(std::vector<ShelfEngine::IndicatorItem> items) {
        state.setItems(std::move(items));
        view = std::make_unique<ShelfIndicatorView>(
            state, [this](int id) { selected.push_back(id); }, [this](int from, int to) { reordered.emplace_back(from, to); },
            ShelfMapView::Icon{});
        stage(view.get());
        view->resize(int(ShelfIndicatorView::width(state.items().size())), int(ShelfIndicatorView::height));
        view->show();
    }
    // Drags cell `index` by `dx` points and lets go; the pointer's place in the cell follows the
    // cell as it moves.
    void drag(int index, int dx) {
        QWidget* cell = view->cells()[static_cast<std::size_t>(index)];
        const QPointF start = cell->mapToGlobal(QPointF(14, 15));
        // Both positions are sent, and the local one is worked out anew for each event, because a
        // dragged cell moves under the pointer and a local point kept from the press would go
        // stale.
        auto send = [cell](QEvent::Type type, QPointF global, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, cell->mapFromGlobal(global), global, button, buttons, {});
            QApplication::sendEvent(cell, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Four even steps let the drag cross its threshold partway, as a real one would: 41 points
        // arrive as 10.25, 20.5, 30.75 and 41, while 3 points never reach four.
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, start + QPointF(dx * step / 4.0, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::LeftButton, Qt::NoButton);
    }
};

std::vector<ShelfEngine::IndicatorItem> three() {
    return {{1, std::nullopt, "Mail", 3}, {4, std::nullopt, "Notes", 1}, {5, std::nullopt, "Chat", 1}};
}

TEST_F(ShelfIndicatorViewTest, GeometryOfTheStripItsCellsAndTheOutline) {
    // A cell takes 28 points and the strip adds 16, so five columns need 5 * 28 + 16 = 156. An
    // empty shelf is measured as if it had one column.
    EXPECT_DOUBLE_EQ(ShelfIndicatorView::width(1), 44);
    EXPECT_DOUBLE_EQ(ShelfIndicatorView::width(5), 156);
    EXPECT_DOUBLE_EQ(ShelfIndicatorView::width(0), 44);
    // The range counts both its ends: 2 to 4 is three cells, hence 84 wide, and it starts two
    // cells in, at 56.
    const QRectF outline = ShelfIndicatorView::outlineRect({2, 4});
    EXPECT_DOUBLE_EQ(outline.width(), 84);
    EXPECT_DOUBLE_EQ(outline.left() - ShelfIndicatorView::cellRect(0).left(), 56) << "56 points from the first cell";
    EXPECT_DOUBLE_EQ(outline.height(), 32);
    const QRectF icon = ShelfIndicatorView::iconRect(ShelfIndicatorView::cellRect(1));
    EXPECT_EQ(icon.size(), QSizeF(20, 20));
    EXPECT_EQ(ShelfIndicatorView::focusBar(icon).size(), QSizeF(14, 2));
    EXPECT_DOUBLE_EQ(ShelfIndicatorView::focusBar(icon).center().y(), icon.bottom() + 3);
}

TEST_F(ShelfIndicatorViewTest, WhereADraggedIconLands) {
    // The shift is rounded to whole cells of 28, halves away from zero, and the result is kept
    // within the columns. From cell 0, 41 points are 1.46 cells and land on 1, while 42 are
    // exactly 1.5 and land on 2; from cell 1, -14 is half a cell and lands on 0, but -13.9 stays.
    struct Case {
        int index;
        double dx;
        int target;
    } cases[] = {{0, 41, 1}, {0, 42, 2}, {0, 13, 0}, {0, 500, 2}, {2, -500, 0}, {2, -42, 0}, {1, -14, 0}, {1, -13.9, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ShelfIndicatorView::dropTarget(c.index, c.dx, 3), c.target) << c.index << " by " << c.dx;
}

TEST_F(ShelfIndicatorViewTest, ClicksSelectAndDragsPastFourPointsReorder) {
    make(three());
    QTest::mouseClick(view->cells()[1], Qt::LeftButton, {}, QPoint(14, 15));
    EXPECT_EQ(selected, std::vector<int>{4}) << "the column's first key";

    struct Case {
        int dx;
        std::vector<std::pair<int, int>> reorders;
    } cases[] = {{41, {{0, 1}}}, {42, {{0, 2}}}, {13, {}}, {300, {{0, 2}}}};
    // The reorder callback only records, so the state keeps its order and cell 0 is still the
    // column with key 1 in each round and in the click after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        reordered.clear();
        selected.clear();
        drag(0, c.dx);
        EXPECT_EQ(reordered, c.reorders);
        EXPECT_TRUE(selected.empty()) << "a drag is no click";
        EXPECT_FALSE(view->dragging());
    }

    reordered.clear();
    selected.clear();
    drag(0, 3);
    EXPECT_TRUE(reordered.empty());
    EXPECT_EQ(selected, std::vector<int>{1}) << "under four points it stays a click";
}

TEST_F(ShelfIndicatorViewTest, BadgeFocusBarOutlineAndWhatIsRead) {
    make(three());
    state.setFocus(1);
    state.setInView(std::pair{1, 2});
    const auto cells = view->cells();
    // The spoken name counts the rest of the column, 3 - 1 = 2, while the tooltip keeps to the
    // bare name. A column of one gets no such suffix.
    EXPECT_EQ(cells[0]->accessibleName(), QStringLiteral("Mail and 2 more"));
    EXPECT_EQ(cells[0]->toolTip(), QStringLiteral("Mail"));
    EXPECT_EQ(cells[1]->accessibleName(), QStringLiteral("Notes"));
    EXPECT_TRUE(cells[1]->isChecked()) << "the focused column reads as selected";
    EXPECT_FALSE(cells[0]->isChecked());

    // Grabbed while the range is still set, since this image is also the one compared with the
    // strip without an outline further down.
    const QImage image = wendrix::ViewHarness::grab(*view);
    const QColor accent = wendrix::qColor(wendrix::Accent(wendrix::AccentPair::fenro()).top, view.get());
    const QRectF bar = ShelfIndicatorView::focusBar(ShelfIndicatorView::iconRect(ShelfIndicatorView::cellRect(1)));
    EXPECT_EQ(image.pixelColor(bar.center().toPoint()).rgb(), accent.rgb()) << "the focus bar";
    const QRectF noBar = ShelfIndicatorView::focusBar(ShelfIndicatorView::iconRect(ShelfIndicatorView::cellRect(0)));
    EXPECT_NE(image.pixelColor(noBar.center().toPoint()).rgb(), accent.rgb());
    // The badge's capsule lies at the first icon's top-right corner, moved right and up.
    const QRectF icon0 = ShelfIndicatorView::iconRect(ShelfIndicatorView::cellRect(0));
    // The same offset is sampled beside an icon whose column holds one window, so the check needs
    // no knowledge of the badge's own colour.
    const QRectF icon1 = ShelfIndicatorView::iconRect(ShelfIndicatorView::cellRect(1));
    EXPECT_NE(image.pixelColor(QPoint(int(icon0.right() + 2), int(icon0.top() - 1))).rgb(),
              image.pixelColor(QPoint(int(icon1.right() + 2), int(icon1.top() - 1))).rgb())
        << "a badge on the column of three, none on the column of one";

    state.setInView(std::nullopt);
    const QImage plain = wendrix::ViewHarness::grab(*view);
    const QRectF outline = ShelfIndicatorView::outlineRect({1, 2});
    // The middle of the top edge falls where cells 1 and 2 meet, away from the outline's corners.
    const QPoint edge(int(outline.center().x()), int(outline.top()) + 0);
    EXPECT_NE(image.pixelColor(edge).rgb(), plain.pixelColor(edge).rgb()) << "the outline goes with the range";
}

} // namespace
} // namespace fenro
