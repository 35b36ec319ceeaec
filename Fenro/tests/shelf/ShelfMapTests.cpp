// The shelf map's rows from the engine, going to a window, and the map's search and choice.

#include "ShelfEngineScene.h"

#include "fenro/controller/shelf/ShelfMapState.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using shelftest::EngineScene;
using Row = ShelfEngine::MapRow;
using Column = ShelfEngine::MapColumn;

// Builds a map column by hand, so the search tests need no engine. The apps list is resized to
// match the keys; labels are taken as given, so a caller passes one for each key.
Column column(std::vector<int> keys, std::vector<std::string> labels, bool stacked = false) {
    Column c;
    c.keys = std::move(keys);
    c.labels = std::move(labels);
    c.apps.resize(c.keys.size());
    c.stacked = stacked;
    c.share = 0.25;
    return c;
}

TEST(ShelfMapRows, TheShownShelfComesFirstAndEmptyShelvesHaveNoRow) {
    EngineScene scene(4);
    // The focused (first) window goes to the third shelf, which is then shown.
    scene.command(ShelfCommand::send3, scene.shown().columns[0].keys[0]);
    scene.command(ShelfCommand::show3);
    const auto rows = scene.engine->mapRows("A");
    ASSERT_EQ(rows.size(), 2u);
    // Commands count shelves from one and rows count from zero, so show3 makes shelf 2 the current
    // one.
    EXPECT_EQ(rows[0].shelf, 2);
    EXPECT_TRUE(rows[0].current);
    EXPECT_TRUE(rows[0].view.has_value());
    EXPECT_EQ(rows[1].shelf, 0);
    EXPECT_FALSE(rows[1].current);
    EXPECT_FALSE(rows[1].view.has_value());
    // One application's windows are numbered across the display's shelves.
    std::vector<std::string> labels;
    for (const auto& row : rows)
        for (const auto& c : row.columns) labels.insert(labels.end(), c.labels.begin(), c.labels.end());
    // The labels were gathered in row order, which puts the window that was sent away first
    // whatever its number, so they are sorted to check the numbering alone.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"App 1", "App 2", "App 3", "App 4"}));
    EXPECT_TRUE(scene.engine->mapRows("B").empty()) << "a display without a shelf";
}

TEST(ShelfMapRows, TheShownPartOfAShelfAtItsStart) {
    // Four columns half the area wide: the screen shows the first half of the shelf.
    EngineScene scene(4);
    const auto rows = scene.engine->mapRows("A");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].view);
    EXPECT_DOUBLE_EQ(rows[0].view->first, 0);
    // Four columns of half an area make a shelf two areas wide, so a view that starts at 0 ends
    // near 1/2.
    EXPECT_NEAR(rows[0].view->second, 0.5, 0.02);
    double shares = 0;
    for (const auto& c : rows[0].columns) shares += c.share;
    // Shares are fractions of the whole shelf's width. The 1e-9 absorbs rounding in the sum, and
    // the lower bound lets a little of the width belong to no column.
    EXPECT_LE(shares, 1.0 + 1e-9);
    EXPECT_GT(shares, 0.9);
}

TEST(ShelfMapRows, GoingToAWindowOnAHiddenShelfShowsThatShelfFirst) {
    EngineScene scene(3);
    // The key is read before the send, because afterwards this window is no longer on the shown
    // shelf.
    const int sent = scene.shown().columns[0].keys[0];
    scene.command(ShelfCommand::send2, sent);
    // Sending a window away does not switch shelves. Without this check the test could pass with
    // goTo never having to show the other shelf.
    ASSERT_EQ(scene.engine->state().sets.at("A").active, 0);
    // Drops the calls made so far, so that a raise found below can only come from goTo.
    scene.port->clearCalls();
    scene.engine->goTo("A", 1, sent);
    EXPECT_EQ(scene.engine->state().sets.at("A").active, 1);
    EXPECT_EQ(scene.shown().focusedKey(), sent);
    const auto raises = scene.callsOf(FakeShelfPort::Call::Kind::raise);
    ASSERT_FALSE(raises.empty());
    EXPECT_EQ(raises.back().key, sent);
}

TEST(ShelfMapRows, TheFrontFrameIsTheLastWrittenFrameOfTheFrontWindow) {
    EngineScene scene(4);
    const int first = scene.shown().columns[0].keys[0];
    const int last = scene.shown().columns[3].keys[0];
    scene.port->setFront(first);
    ASSERT_TRUE(scene.engine->frontFrame());
    EXPECT_EQ(*scene.engine->frontFrame(), scene.engine->applied().at(first));
    // The last of four half-wide columns lies outside the view. Its window is parked, and the
    // answer is then nothing rather than the frame of its parking place.
    scene.port->setFront(last);
    EXPECT_EQ(scene.engine->frontFrame(), std::nullopt) << "parked";
    scene.port->setFront(std::nullopt);
    EXPECT_EQ(scene.engine->frontFrame(), scene.engine->applied().at(first)) << "the focused key without a front";
}

// A map of two shelves filled by hand, the shown one first. An entry's id is its shelf and its
// column's first key: the stack of keys 2, 3 and 4 on shelf 1 is "1.2".
class ShelfMapSearch : public ::testing::Test {
protected:
    ShelfMapSearch() {
        Row shown;
        shown.shelf = 1;
        shown.current = true;
        shown.columns = {column({1}, {"Editor 1"}), column({2, 3, 4}, {"Mail", "Notes", "Editor 2"}, true),
                         column({5}, {"Terminal"})};
        Row other;
        other.shelf = 0;
        other.columns = {column({6}, {"Files"})};
        state.open({shown, other});
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& e : state.filtered()) out.push_back(e.id);
        return out;
    }
    ShelfMapState state;
};

TEST_F(ShelfMapSearch, AStackedColumnIsOneEntryFoundByAnyOfItsNames) {
    const auto all = state.entries();
    // Six windows make four entries, since the three stacked ones share one.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1], (ShelfMapState::Entry{"1.2", 1, 1, 2, "Mail Notes Editor 2"}));
    EXPECT_EQ(state.choice, "1.1") << "the first entry is chosen when the map opens";
    // Setting the query is enough for filtered() and tileMatches(), which follow it directly and
    // ignore case; queryChanged() is needed only to bring the choice into line.
    state.query = "notes";
    EXPECT_EQ(ids(), std::vector<std::string>{"1.2"});
    EXPECT_TRUE(state.tileMatches(state.rows[0], state.rows[0].columns[1], 0));
    state.query = "editor";
    EXPECT_EQ(ids(), (std::vector<std::string>{"1.1", "1.2"})) << "both windows of one application";
    state.query = "   ";
    EXPECT_EQ(ids().size(), 4u) << "spaces match everything";
}

TEST_F(ShelfMapSearch, TheChoiceMovesWithinTheMatchesAndStopsAtTheEnds) {
    // The result tells whether there is a match to choose, not whether the choice moved: it is
    // true even at the ends and false when nothing matches.
    EXPECT_TRUE(state.move(-1));
    EXPECT_EQ(state.choice, "1.1") << "up on the first stays";
    // Three steps lead from the first of four entries to the last, so five run past the end.
    for (int i = 0; i < 5; ++i) state.move(+1);
    EXPECT_EQ(state.choice, "0.6") << "down on the last stays";
    state.choice = "1.2";
    state.query = "e";  // Editor 1, the stack (Notes, Editor 2), Terminal, Files all hold an e
    state.queryChanged();
    EXPECT_EQ(state.choice, "1.2") << "a choice that still matches stays";
    EXPECT_TRUE(state.tileChosen(state.rows[0], state.rows[0].columns[1], 0));
    state.query = "term";
    state.queryChanged();
    // Only Terminal matches "term", so the earlier choice "1.2" drops out and the first remaining
    // match takes its place.
    EXPECT_EQ(state.choice, "1.5");
    EXPECT_EQ(state.submitted()->key, 5);
}

TEST_F(ShelfMapSearch, TextThatMatchesNothingClearsTheChoiceAndReturnGoesNowhere) {
    state.query = "zzz";
    state.queryChanged();
    EXPECT_EQ(state.choice, std::nullopt);
    EXPECT_TRUE(state.filtered().empty());
    EXPECT_FALSE(state.move(1));
    EXPECT_EQ(state.submitted(), std::nullopt);
    for (const auto& row : state.rows)
        for (const auto& c : row.columns) EXPECT_FALSE(state.tileMatches(row, c, 0));
    // Opening again empties the text and chooses the first entry.
    state.open(state.rows);
    EXPECT_EQ(state.query, "");
    // This also shows that the old text is gone before the choice is made: under "zzz" there would
    // be no entry to choose.
    EXPECT_EQ(state.choice, "1.1");
    // With no rows there is no first entry, so the choice left from the previous opening must be
    // cleared.
    state.open({});
    EXPECT_EQ(state.choice, std::nullopt);
}

} // namespace
} // namespace fenro
