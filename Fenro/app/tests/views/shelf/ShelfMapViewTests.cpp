/*
 * Checks a map of shelves from two sides: its geometry through static functions that need no
 * widget, and its behaviour through a real window driven by keys and clicks. The view and the test
 * share one state, so a key sent to the search field shows up there as a changed query or choice.
 * Return or a click hands the picked entry to a callback, which collects it in a list for the test
 * to read. Tiles are looked up by the first key of their column, so a stacked column answers to
 * one key only.
 */
#include "views/ViewFixture.h"

#include "fenro/app/controls/SearchBox.h"
#include "fenro/app/shelf/ShelfMapView.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace fenro {
namespace {

using testing::ViewFixture;

// Keys and labels run in parallel, one label for each key; apps is given the same length with
// empty entries, so an index valid for one list is valid for all three.
ShelfEngine::MapColumn column(std::vector<int> keys, std::vector<std::string> labels, double share, bool stacked = false) {
    ShelfEngine::MapColumn c;
    c.keys = std::move(keys);
    c.labels = std::move(labels);
    c.apps.resize(c.keys.size());
    c.share = share;
    c.stacked = stacked;
    return c;
}

// A map of two shelves in a window of its own: the shown one with a stacked column.
struct MapWindow {
    QWidget window;
    ShelfMapState state;
    std::vector<ShelfMapState::Entry> went;
    // Owned by the window through its Qt parent, so it is not deleted here.
    ShelfMapView* view;

    MapWindow() {
        ShelfEngine::MapRow shown;
        shown.shelf = 0;
        shown.current = true;
        shown.view = std::pair{0.0, 0.5};
        shown.columns = {column({1}, {"Editor"}, 0.25), column({2, 3, 4}, {"Mail", "Notes", "Chat"}, 0.25, true),
                         column({5}, {"Terminal"}, 0.5)};
        ShelfEngine::MapRow other;
        other.shelf = 3;
        other.columns = {column({6}, {"Files"}, 1.0)};
        // The state is filled before the view is made, so sizeHint() below already measures both
        // rows.
        state.open({shown, other});
        view = new ShelfMapView(state, [this](const ShelfMapState::Entry& e) { went.push_back(e); }, {}, &window);
        ViewFixture::stage(&window);
        wendrix::ViewEnvironment::setAppearance(&window, wendrix::Appearance::dark);
        window.resize(view->sizeHint());
        view->resize(view->sizeHint());
        window.show();
        QApplication::setActiveWindow(&window);
        view->search()->input()->setFocus();
    }
    void type(const char* text) { QTest::keyClicks(view->search()->input(), QString::fromUtf8(text)); }
    void key(Qt::Key k) { QTest::keyClick(view->search()->input(), k); }
    const ShelfMapView::Tile& tile(int key) const {
        // Static so that the returned reference outlives the call. It is good only until the next
        // call, which refills the list: read what is needed at once, or copy it as the tests do
        // with rect.
        static std::vector<ShelfMapView::Tile> all;
        all = view->tiles();
        for (const auto& t : all)
            if (t.entry.key == key) return t;
        ADD_FAILURE() << "no tile for " << key;
        return all.front();
    }
};

struct ShelfMapViewTest : ViewFixture {};

TEST_F(ShelfMapViewTest, GeometryAndTileTexts) {
    // A column takes its share of the area less 4, and at least 28: 0.25 of 700 is 175, giving
    // 171, while 0.01 gives 7 - 4 = 3 and is raised to 28.
    struct Case {
        double share, area, width;
    } widths[] = {{0.25, 700, 171}, {0.01, 700, 28}, {0, 0, 28}};
    for (const auto& c : widths) EXPECT_DOUBLE_EQ(ShelfMapView::columnWidth(c.share, c.area), c.width) << c.share;

    // The frame stands 3 out on both sides: half of 700 is 350, so it starts at -3 and is 356
    // wide. An empty range at 350 is first widened to 8, then framed: 347 and 14.
    EXPECT_EQ(ShelfMapView::viewFrame(std::pair{0.0, 0.5}, 700), (std::pair{-3.0, 356.0}));
    EXPECT_EQ(ShelfMapView::viewFrame(std::pair{0.5, 0.5}, 700), (std::pair{347.0, 14.0})) << "never narrower than 8";
    EXPECT_EQ(ShelfMapView::viewFrame(std::pair{0.8, 0.6}, 700), std::nullopt) << "an inverted range has no frame";
    EXPECT_EQ(ShelfMapView::viewFrame(std::nullopt, 700), std::nullopt);
    EXPECT_DOUBLE_EQ(ShelfMapView::areaHeight(true), 96);
    EXPECT_DOUBLE_EQ(ShelfMapView::areaHeight(false), 60);

    const auto stacked = column({2, 3, 4}, {"Mail", "Notes", "Chat"}, 0.25, true);
    EXPECT_EQ(ShelfMapView::tileText(stacked, 0), QStringLiteral("Mail, ") + QString::fromStdString(Words::shelfMapTabs(3)));
    // Markup in a window's name comes through as plain characters.
    EXPECT_EQ(ShelfMapView::tileText(column({1}, {"<b>Editor</b>"}, 0.2), 0), QStringLiteral("<b>Editor</b>"));
}

TEST_F(ShelfMapViewTest, RowsTilesAndTheChosenRing) {
    MapWindow map;
    const auto tiles = map.view->tiles();
    // Five windows stand on the two shelves, but keys 2, 3 and 4 share a tile.
    ASSERT_EQ(tiles.size(), 4u) << "a stacked column is one tile";
    EXPECT_DOUBLE_EQ(map.tile(1).rect.height(), 96);
    EXPECT_DOUBLE_EQ(map.tile(6).rect.height(), 60);
    EXPECT_TRUE(map.tile(1).chosen);
    ASSERT_TRUE(map.view->onScreenFrame());
    EXPECT_NEAR(map.view->onScreenFrame()->width(), map.view->rowsArea()->width() * 0.5 + 6, 0.01);

    // The chosen tile's ring is drawn in the accent.
    const QImage shot = map.view->rowsArea()->grab().toImage();
    const QRectF r = map.tile(1).rect;
    const QColor accent = wendrix::qColor(wendrix::Accent(wendrix::AccentPair::fenro()).top, wendrix::Appearance::dark);
    // One pixel below the middle of the tile's top edge, where the ring runs; the tolerance of 40
    // leaves room for smoothing at the edge.
    const QColor ring = shot.pixelColor(static_cast<int>(r.center().x()), static_cast<int>(r.top()) + 1);
    EXPECT_TRUE(testing::near(ring, accent, 40)) << ring.name().toStdString() << " vs " << accent.name().toStdString();
}

TEST_F(ShelfMapViewTest, KeysMoveTheChoiceAndReturnGoes) {
    MapWindow map;
    map.key(Qt::Key_Down);
    // The choice starts on the first column of the current shelf, "0.1", and Down takes it to the
    // next tile.
    EXPECT_EQ(map.state.choice, "0.2");
    EXPECT_TRUE(map.tile(2).chosen);
    map.key(Qt::Key_Return);
    ASSERT_EQ(map.went.size(), 1u);
    EXPECT_EQ(map.went[0].key, 2);
    // The entry of a stacked column carries the key of its first window but the names of all
    // three.
    EXPECT_EQ(map.went[0].label, "Mail Notes Chat");

    // A click goes to the tile under it.
    const QPointF at = map.tile(6).rect.center();
    QTest::mouseClick(map.view->rowsArea(), Qt::LeftButton, {}, at.toPoint());
    ASSERT_EQ(map.went.size(), 2u);
    EXPECT_EQ(map.went[1].key, 6);
}

TEST_F(ShelfMapViewTest, TextMatchingNothingDimsEveryTileAndReturnStays) {
    MapWindow map;
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(map.view->noMatch()->isHidden());
    map.type("zzz");
    EXPECT_EQ(map.state.query, "zzz");
    EXPECT_EQ(map.state.choice, std::nullopt);
    EXPECT_FALSE(map.view->noMatch()->isHidden());
    for (const auto& t : map.view->tiles()) EXPECT_FALSE(t.matches) << t.entry.id;
    map.key(Qt::Key_Return);
    EXPECT_TRUE(map.went.empty());

    // Dimmed to 0.35: the tile's fill shows less against the backdrop than a lit one.
    const QImage dim = map.view->rowsArea()->grab().toImage();
    map.key(Qt::Key_Escape);
    EXPECT_EQ(map.state.query, "") << "the first Escape empties the text";
    EXPECT_EQ(map.state.choice, "0.1");
    const QImage lit = map.view->rowsArea()->grab().toImage();
    // Thirty below the centre of a tile 96 high is still 18 above its foot. Tile 5 is not the
    // chosen one in either picture, so the ring plays no part in the difference.
    const QPoint inside = map.tile(5).rect.center().toPoint() + QPoint(0, 30);
    EXPECT_NE(dim.pixelColor(inside), lit.pixelColor(inside));

    // Escape has emptied the field, so the query is just this word; capitals still find "Chat",
    // which is the last name in its column.
    map.type("CHAT");
    EXPECT_EQ(map.state.choice, "0.2") << "a stacked column is found by any of its names";
    EXPECT_TRUE(map.tile(2).matches);
    EXPECT_FALSE(map.tile(1).matches);
}

} // namespace
} // namespace fenro
