/*
 * Tests the shelf reducer one event at a time: a state, an event and a context go in, and the new
 * state and the list of effects are compared with exact values. Most tests build a state with
 * started(), adjust it by hand, and pass it to run(), which also checks the invariants of the
 * result. States edited by hand therefore need a record in info for each key they add. Two tests
 * go around run() at the end: one drives the reducer's Run directly, the other damages states to
 * see that verifyInvariants notices.
 */
#include "fenro/shelf/ShelfReducer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fenro;
using wendrix::Rect;
using Effects = std::vector<ShelfEffect>;
using E = ShelfEvent;

namespace {

// A 1430-wide area with gap 10: the scroll width is 1410 and a half column is 700 points.
ShelfContext context() {
    ShelfContext c;
    c.areas["A"] = Rect{0, 0, 1430, 800};
    c.areas["B"] = Rect{1430, 0, 1000, 800};
    // The gap is taken off at both sides, 1430 - 2 × 10 = 1410, and two half columns with one gap
    // between them fill that: 700 + 10 + 700. Many expected numbers below rest on these values, so
    // changing the area or the gap means working them out again.
    c.gap = 10;
    c.step = 50;
    return c;
}

// x matters for Start, which sorts by it. The minimum is left unset unless a width is given, and
// the default app is the one the placement rules below match.
ShelfWindow win(int key, double x = 0, std::optional<double> minWidth = std::nullopt,
                std::optional<std::string> app = std::string("org.example.app")) {
    ShelfWindow w{key, {x, 0, 600, 400}, std::move(app), "App " + std::to_string(key), std::nullopt, true, true};
    if (minWidth) w.minSize = wendrix::Size{*minWidth, 100};
    return w;
}

// Runs the reducer and checks the result keeps every invariant.
ShelfReducer::Result run(const ShelfState& state, const ShelfEvent& event, const ShelfContext& ctx = context()) {
    auto result = ShelfReducer::reduce(state, event, ctx);
    const auto problems = ShelfReducer::verifyInvariants(result.state);
    // Reports without ending the test, so the caller's own comparisons still run and show what the
    // broken state looks like.
    for (const auto& p : problems) ADD_FAILURE() << p;
    return result;
}

// Gives one column per window, ordered by x, with the focus on column 0 and the active shelf at
// index 0.
ShelfState started(std::vector<ShelfWindow> windows, const std::string& display = "A") {
    return run(ShelfState(), E::Start{display, std::move(windows)}).state;
}

// The reference points into the state passed in, so it must not be kept beyond a temporary state.
// A display without a set makes at() throw.
const Shelf& active(const ShelfState& s, const std::string& display = "A") { return s.sets.at(display).current(); }

std::vector<std::vector<int>> columnKeys(const Shelf& shelf) {
    std::vector<std::vector<int>> out;
    for (const auto& c : shelf.columns) out.push_back(c.keys);
    return out;
}

} // namespace

TEST(ShelfReducerStart, SortsByLeftEdgeAndKeepsAnExistingSet) {
    // Windows 2 and 3 share the left edge 0 and keep the order they were given in; 1 at 300 comes
    // last.
    auto r = run(ShelfState(), E::Start{"A", {win(1, 300), win(2, 0), win(3, 0)}});
    EXPECT_EQ(columnKeys(active(r.state)), (std::vector<std::vector<int>>{{2}, {3}, {1}}));
    EXPECT_TRUE(r.effects.empty());
    EXPECT_EQ(r.state.info.size(), 3u);
    EXPECT_EQ(active(r.state).columns[0].width, ShelfWidth::share(0.5));

    ShelfState s = r.state;
    s.sets["A"].current().focus = 2;
    s.sets["A"].current().offset = 300;
    // Window 1 is already on the shelf and is not added twice. Window 4 goes to the end although
    // its edge at 50 lies left of window 1's 300: existing columns are not sorted again. Focus and
    // offset return to 0 because no front window is given.
    auto again = run(s, E::Start{"A", {win(1, 300), win(4, 50)}});
    EXPECT_EQ(columnKeys(active(again.state)), (std::vector<std::vector<int>>{{2}, {3}, {1}, {4}}));
    EXPECT_EQ(active(again.state).focus, 0);
    EXPECT_EQ(active(again.state).offset, 0);

    // Too narrow for its column: widened to its minimum, without a note at start.
    auto narrow = run(ShelfState(), E::Start{"A", {win(1, 0, 702)}});
    EXPECT_EQ(active(narrow.state).columns[0].width, ShelfWidth::points(702));
    EXPECT_TRUE(narrow.effects.empty());
}

// The column of the window in front is the focused one from the start, scrolled into view; a
// front window that is not on the shelf leaves the first column focused.
TEST(ShelfReducerStart, FocusesTheFrontWindowsColumn) {
    struct Case {
        const char* name;
        std::optional<int> front;
        int focus;
        bool scrolled;
    };
    // The edges 0, 10 and 300 give the order 2, 3, 1. The first two columns end at exactly 1410
    // and need no scrolling; the third ends at 2120, so focusing window 1 must move the offset.
    for (const Case& c : {Case{"no front window", std::nullopt, 0, false}, Case{"front in the first column", 2, 0, false},
                          Case{"front in the second column", 3, 1, false}, Case{"front in the last column", 1, 2, true},
                          Case{"front not on the shelf", 9, 0, false}}) {
        SCOPED_TRACE(c.name);
        const auto r = run(ShelfState(), E::Start{"A", {win(1, 300), win(2, 0), win(3, 10)}, c.front});
        EXPECT_EQ(active(r.state).focus, c.focus);
        EXPECT_EQ(active(r.state).offset > 0, c.scrolled) << active(r.state).offset;
        EXPECT_TRUE(r.effects.empty());
    }
}

TEST(ShelfReducerStart, RuleWidthAndPinnedLastColumn) {
    ShelfContext ctx = context();
    ctx.settings.startWidth = Fraction::third;
    // A rule's width wins over startWidth for its app; window 1 matches no rule and gets the
    // third.
    ctx.settings.rules = {{"org.wide", "Wide", false, Fraction::threeQuarters, std::nullopt}};
    ShelfState s = run(ShelfState(), E::Start{"A", {win(1, 0), win(2, 10, std::nullopt, "org.wide")}}, ctx).state;
    EXPECT_EQ(active(s).columns[0].width, ShelfWidth::share(1.0 / 3));
    EXPECT_EQ(active(s).columns[1].width, ShelfWidth::share(0.75));

    // With a right pin on the last column, a second Start must put new windows before it: 3 lands
    // between 1 and 2.
    s.sets["A"].current().columns[1].pin = ShelfPin::right;
    s = run(s, E::Start{"A", {win(3, 0)}}, ctx).state;
    EXPECT_EQ(columnKeys(active(s)), (std::vector<std::vector<int>>{{1}, {3}, {2}}));
}

TEST(ShelfReducerOpened, Placement) {
    struct Case {
        const char* name;
        // May be left empty; the case then runs with the focus on column 0 and default settings,
        // and the new window lands at index 1.
        std::function<void(ShelfState&, ShelfContext&)> setup;
        ShelfEvent::Opened event;
        std::vector<std::vector<int>> columns;
        int focus;
        Effects effects;
    };
    // Index 2 is the column of window 3, so a window opened beside it lands at index 3.
    auto fourColumnsFocusTwo = [](ShelfState& s, ShelfContext&) { s.sets["A"].current().focus = 2; };
    const Case cases[] = {
        {"beside the front window", fourColumnsFocusTwo, {win(9), "A", false, {}},
         {{1}, {2}, {3}, {9}, {4}}, 3, {ShelfEffect::Raise{9}}},
        {"at the end", [](ShelfState& s, ShelfContext& c) {
             s.sets["A"].current().focus = 2;
             c.settings.newWindows = ShelfSettings::NewWindowPlace::atEnd;
         }, {win(9), "A", false, {}}, {{1}, {2}, {3}, {4}, {9}}, 4, {ShelfEffect::Raise{9}}},
        {"rule opens at the start, left pin first", [](ShelfState& s, ShelfContext& c) {
             // The left pin keeps its place even against a rule that opens at the start, so the
             // new column gets index 1 instead of 0.
             s.sets["A"].current().columns[0].pin = ShelfPin::left;
             c.settings.rules = {{"org.example.app", "App", false, std::nullopt, ShelfRule::OpensAt::start}};
         }, {win(9), "A", false, {}}, {{1}, {9}, {2}, {3}, {4}}, 1, {ShelfEffect::Raise{9}}},
        {"rule opens at the end, right pin last", [](ShelfState& s, ShelfContext& c) {
             // The mirror case: the right pin stays last and the new column goes to index 3, just
             // before it.
             s.sets["A"].current().columns[3].pin = ShelfPin::right;
             c.settings.rules = {{"org.example.app", "App", false, std::nullopt, ShelfRule::OpensAt::end}};
         }, {win(9), "A", false, {}}, {{1}, {2}, {3}, {9}, {4}}, 3, {ShelfEffect::Raise{9}}},
        {"in the background", fourColumnsFocusTwo, {win(9), "A", true, {}},
         {{1}, {2}, {3}, {9}, {4}}, 2, {}},
        {"in the background before the focus", [](ShelfState& s, ShelfContext& c) {
             // The new column goes in at index 0 and pushes the others along. The focus must
             // follow from 2 to 3 to stay on window 3, and with a background window there is no
             // Raise.
             s.sets["A"].current().focus = 2;
             c.settings.rules = {{"org.example.app", "App", false, std::nullopt, ShelfRule::OpensAt::start}};
         }, {win(9), "A", true, {}}, {{9}, {1}, {2}, {3}, {4}}, 3, {}},
        {"minimum 701 against 700 keeps its share", {}, {win(9, 0, 701), "A", false, {}},
         {{1}, {9}, {2}, {3}, {4}}, 1, {ShelfEffect::Raise{9}}},
        {"minimum 702 against 700 is widened with a note", {}, {win(9, 0, 702), "A", false, {}},
         {{1}, {9}, {2}, {3}, {4}}, 1,
         {ShelfEffect::Note{ShelfNote::TooNarrow{"App 9", 702}}, ShelfEffect::Raise{9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShelfState s = started({win(1, 0), win(2, 1), win(3, 2), win(4, 3)});
        ShelfContext ctx = context();
        if (c.setup) c.setup(s, ctx);
        auto r = run(s, c.event, ctx);
        EXPECT_EQ(columnKeys(active(r.state)), c.columns);
        EXPECT_EQ(active(r.state).focus, c.focus);
        // Effects are compared as a list, so their order counts: the note about a narrow column
        // comes before the Raise.
        EXPECT_EQ(r.effects, c.effects);
        // The record must be the event's window unchanged, including its minimum size.
        EXPECT_EQ(r.state.info.at(9), c.event.window);
    }

    ShelfState s = started({win(1, 0)});
    // Two points over the 700 of a half column is enough to turn the share into fixed points; 701
    // above stays within the slack.
    auto narrow = run(s, E::Opened{win(9, 0, 702), "A", false, {}});
    EXPECT_EQ(narrow.state.sets["A"].current().columns[1].width, ShelfWidth::points(702));
    // A width carried by the event is used in place of the default half.
    auto given = run(s, E::Opened{win(9), "A", false, ShelfWidth::points(300)});
    EXPECT_EQ(given.state.sets["A"].current().columns[1].width, ShelfWidth::points(300));
}

TEST(ShelfReducerOpened, FirstWindowAndIgnoredCases) {
    // Start without windows still creates the display's set; without it the Opened below would be
    // ignored like the one for display B.
    ShelfState empty = run(ShelfState(), E::Start{"A", {}}).state;
    // Opened in the background, yet as the only column it holds the focus at 0. It is still not
    // raised.
    auto first = run(empty, E::Opened{win(1), "A", true, {}});
    EXPECT_EQ(active(first.state).focus, 0);
    EXPECT_EQ(columnKeys(active(first.state)), (std::vector<std::vector<int>>{{1}}));
    EXPECT_TRUE(first.effects.empty());

    ShelfState s = started({win(1)});
    // Placed by hand on a shelf that isn't active, to show that the search for duplicates covers
    // other shelves and floating windows. The record in info keeps the state valid.
    s.sets["A"].shelves[3].floating = {5};
    s.info[5] = win(5);
    ShelfState paused = s;
    paused.paused = true;
    struct Case { const char* name; ShelfState state; ShelfEvent::Opened event; };
    const Case cases[] = {
        {"display without a shelf", s, {win(9), "B", false, {}}},
        {"paused", paused, {win(9), "A", false, {}}},
        {"already in a column", s, {win(1), "A", false, {}}},
        {"already floating on another shelf", s, {win(5), "A", false, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run(c.state, c.event);
        // The whole state is compared, so an ignored event may not leave even a record behind.
        EXPECT_EQ(r.state, c.state);
        EXPECT_TRUE(r.effects.empty());
    }
}

TEST(ShelfReducerClosed, FocusMovesLeftAndTheNewFrontIsRaised) {
    ShelfState s = started({win(1, 0), win(2, 1), win(3, 2)});
    // The closed window is in the focused last column, so the focus falls to index 1 and window 2,
    // its new front, is raised.
    s.sets["A"].current().focus = 2;
    auto r = run(s, E::Closed{3});
    EXPECT_EQ(columnKeys(active(r.state)), (std::vector<std::vector<int>>{{1}, {2}}));
    EXPECT_EQ(active(r.state).focus, 1);
    EXPECT_EQ(r.effects, (Effects{ShelfEffect::Raise{2}}));
    EXPECT_FALSE(r.state.info.count(3));

    // Column 0 focused: the focus stays at 0 and lands on the next column.
    auto first = run(started({win(1, 0), win(2, 1)}), E::Closed{1});
    EXPECT_EQ(active(first.state).focus, 0);
    EXPECT_EQ(first.effects, (Effects{ShelfEffect::Raise{2}}));

    // Not the focused column: nothing raised, the focus keeps its column.
    s.sets["A"].current().focus = 2;
    auto other = run(s, E::Closed{1});
    // Removing column 0 shifts the rest left: focus 1 is still window 3, hence no Raise.
    EXPECT_EQ(active(other.state).focus, 1);
    EXPECT_TRUE(other.effects.empty());

    // A row of a split column: the column stays with equal shares.
    ShelfState split = started({win(1)});
    split.sets["A"].current().columns[0] = ShelfColumn({1, 7, 8}, ShelfWidth::share(0.5));
    // Uneven shares make the reset visible: dropping a row gives 0.5 and 0.5, not 0.5 and 0.3
    // scaled up.
    split.sets["A"].current().columns[0].shares = {0.5, 0.3, 0.2};
    // Front 2 is window 8, the one being closed. The front steps back to index 1, window 7, which
    // is then raised.
    split.sets["A"].current().columns[0].front = 2;
    split.info[7] = win(7);
    split.info[8] = win(8);
    auto row = run(split, E::Closed{8});
    EXPECT_EQ(active(row.state).columns[0].keys, (std::vector<int>{1, 7}));
    EXPECT_EQ(active(row.state).columns[0].shares, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(active(row.state).columns[0].front, 1);
    EXPECT_EQ(row.effects, (Effects{ShelfEffect::Raise{7}}));

    // A floating window is only forgotten.
    ShelfState floating = started({win(1)});
    floating.sets["A"].shelves[2].floating = {4};
    floating.info[4] = win(4);
    auto f = run(floating, E::Closed{4});
    EXPECT_TRUE(f.state.sets["A"].shelves[2].floating.empty());
    EXPECT_FALSE(f.state.info.count(4));
    EXPECT_TRUE(f.effects.empty());
}

TEST(ShelfReducerAway, HiddenWindowComesBackToItsPlaceWithoutTheFocus) {
    ShelfState s = started({win(1, 0), win(2, 1), win(3, 2)});
    // A width other than the default shows that the away entry carries the width along with the
    // column index.
    s.sets["A"].current().columns[1].width = ShelfWidth::points(420);
    s.sets["A"].current().focus = 2;
    auto hid = run(s, E::Hid{2});
    EXPECT_EQ(columnKeys(active(hid.state)), (std::vector<std::vector<int>>{{1}, {3}}));
    // The entry stores index 1 and 420 points. The record in info has to stay, since the window is
    // still held and will come back.
    EXPECT_EQ(active(hid.state).away.at(2), (ShelfAway{1, ShelfWidth::points(420)}));
    EXPECT_TRUE(hid.state.info.count(2));
    EXPECT_EQ(active(hid.state).focus, 1);

    // Window 2 returns at index 1, so the focus moves from 1 to 2 and remains on window 3; nothing
    // is raised.
    auto shown = run(hid.state, E::Shown{2});
    EXPECT_EQ(columnKeys(active(shown.state)), (std::vector<std::vector<int>>{{1}, {2}, {3}}));
    EXPECT_EQ(active(shown.state).columns[1].width, ShelfWidth::points(420));
    EXPECT_EQ(active(shown.state).focus, 2);
    EXPECT_TRUE(active(shown.state).away.empty());
    EXPECT_TRUE(shown.effects.empty());

    // Shown for a window in a column, or unknown, changes nothing.
    for (int key : {1, 42}) EXPECT_EQ(run(hid.state, E::Shown{key}).state, hid.state);
}

TEST(ShelfReducerFocused, SwitchesShelfColumnAndFront) {
    ShelfState s = started({win(1)});
    // Shelf 4 is filled while shelf 0 is active. One event for key 7 has to change three levels:
    // the active shelf to 4, the focus to column 1 and that column's front to row 1.
    s.sets["A"].shelves[4] = Shelf({ShelfColumn({5}, ShelfWidth::share(0.5)), ShelfColumn({6, 7}, ShelfWidth::share(0.5))});
    for (int k : {5, 6, 7}) s.info[k] = win(k);
    auto r = run(s, E::Focused{7});
    EXPECT_EQ(r.state.sets["A"].active, 4);
    EXPECT_EQ(active(r.state).focus, 1);
    EXPECT_EQ(active(r.state).columns[1].front, 1);
    EXPECT_TRUE(r.effects.empty());
}

TEST(ShelfReducerLeaving, LeaveUnpinAndDrop) {
    const ShelfState s = started({win(1, 0), win(2, 1)});
    // All three events remove the window and its record and differ in effects alone: Leave
    // restores it, Unpin posts a note and Drop says nothing. Window 2 isn't in the focused column,
    // so no Raise joins these effects.
    struct Case { ShelfEvent event; Effects effects; };
    const Case cases[] = {
        {E::Leave{2}, {ShelfEffect::Restore{2}}},
        {E::Unpin{2}, {ShelfEffect::Note{ShelfNote::OffShelf{}}}},
        {E::Drop{2}, {}},
    };
    for (const Case& c : cases) {
        auto r = run(s, c.event);
        EXPECT_EQ(columnKeys(active(r.state)), (std::vector<std::vector<int>>{{1}}));
        EXPECT_FALSE(r.state.info.count(2));
        EXPECT_EQ(r.effects, c.effects);
        // A key in no column is ignored.
        EXPECT_EQ(run(s, E::Leave{42}).state, s);
    }
}

TEST(ShelfReducerStop, RestoresEveryWindowInOrder) {
    // Stopping a display that was never started has no effects.
    EXPECT_TRUE(run(ShelfState(), E::Stop{"A"}).effects.empty());

    ShelfState s = started({win(1, 0), win(2, 1)});
    // A second display shows that Stop is limited to its own: window 8 must keep its set and its
    // record.
    s = run(s, E::Start{"B", {win(8)}}).state;
    s.sets["A"].shelves[0].floating = {3};
    s.sets["A"].shelves[1].away[4] = {0, ShelfWidth::share(0.5)};
    s.info[3] = win(3);
    s.info[4] = win(4);
    auto r = run(s, E::Stop{"A"});
    // The order is by shelf, and within shelf 0 columns come before floating windows: 1 and 2,
    // then 3, then the away window 4 from shelf 1.
    EXPECT_EQ(r.effects, (Effects{ShelfEffect::Restore{1}, ShelfEffect::Restore{2}, ShelfEffect::Restore{3},
                                  ShelfEffect::Restore{4}}));
    EXPECT_FALSE(r.state.sets.count("A"));
    // Just window 8's record is left; a forgotten cleanup of floating or away records would show
    // here.
    EXPECT_EQ(r.state.info.size(), 1u);
    EXPECT_TRUE(r.state.isActive());
}

TEST(ShelfReducerSizes, Reshare) {
    // Shares are computed in floating point, so they are compared within 1e-9. The size check
    // comes first because the loop indexes b by a's length.
    auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > 1e-9) return false;
        return true;
    };
    // The change is added to the row's share and the others divide what is left in their old
    // ratio. In the first case 0.5 + 0.5 is capped at 0.8, and the remaining 0.2 is split 3 to 2
    // into 0.12 and 0.08.
    struct Case { std::vector<double> shares; int row; double change; std::vector<double> expected; };
    const Case cases[] = {
        {{0.5, 0.3, 0.2}, 0, 0.5, {0.8, 0.12, 0.08}},
        {{0.5, 0.3, 0.2}, 0, 0.9, {0.8, 0.12, 0.08}},     // the others keep a tenth each
        {{0.5, 0.5}, 1, -0.9, {0.9, 0.1}},                 // never below a tenth
        {{1.0, 0.0, 0.0}, 0, -0.5, {0.5, 0.25, 0.25}},     // others had nothing: they split the rest
        {{0.5, 0.5}, 5, 0.2, {0.5, 0.5}},                  // no such row
    };
    for (const Case& c : cases) {
        auto got = ShelfReducer::reshare(c.shares, c.row, c.change);
        EXPECT_TRUE(near(got, c.expected)) << got[0];
    }
}

TEST(ShelfReducerSizes, ResizedByTheUser) {
    const ShelfState s = started({win(1, 0), win(2, 1)});
    // Column 0 is 700 points wide.
    struct Case { wendrix::Size size; std::optional<ShelfWidth> width; };
    // A difference of up to 2 points from 700 counts as no change, so 698 and 702 keep the share.
    // 703 is taken over as fixed points, and 500.4 is rounded to 500.
    const Case cases[] = {
        {{702, 780}, std::nullopt},
        {{698, 780}, std::nullopt},
        {{703, 780}, ShelfWidth::points(703)},
        {{500.4, 780}, ShelfWidth::points(500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        auto r = run(s, E::Resized{1, c.size});
        EXPECT_EQ(active(r.state).columns[0].width, c.width.value_or(ShelfWidth::share(0.5)));
        EXPECT_TRUE(r.effects.empty());
    }

    // A split column of two in an inset height of 780: each row is 385 high.
    ShelfState split = s;
    split.sets["A"].current().columns[1] = ShelfColumn({2, 3}, ShelfWidth::share(0.5));
    split.info[3] = win(3);
    // 387 is within 2 points of the row's 385, and the width matches, so nothing may change.
    EXPECT_EQ(run(split, E::Resized{2, {700, 387}}).state, split);
    auto taller = run(split, E::Resized{2, {700, 585}});
    // (585 + 10) / 790 - 0.5 more for the top row.
    const auto& shares = active(taller.state).columns[1].shares;
    // 790 is the inset height plus one gap, 780 + 10: a row's height is its share of 790 less a
    // gap, as in 0.5 × 790 - 10 = 385. Solved for 585 points this gives about 0.753, and the other
    // row gets the rest.
    EXPECT_NEAR(shares[0], 595.0 / 790, 1e-9);
    EXPECT_NEAR(shares[1], 1 - 595.0 / 790, 1e-9);
    // The event's width of 700 equals the column's, so the height change must not turn the width
    // into points.
    EXPECT_EQ(active(taller.state).columns[1].width, ShelfWidth::share(0.5));

    // Stacked columns keep their shares.
    split.sets["A"].current().columns[1].mode = ShelfColumn::Mode::stacked;
    // The very event that changed the split column above leaves the state as it was.
    EXPECT_EQ(run(split, E::Resized{2, {700, 585}}).state, split);
}

TEST(ShelfReducerSizes, SetAndScaleWidth) {
    ShelfState s = started({win(1, 0), win(2, 1), win(3, 2)});
    // Setting a width also moves the focus to that column and scrolls it into view, which is why
    // focus and offset are checked too.
    auto set = run(s, E::SetWidth{3, ShelfWidth::points(400)});
    EXPECT_EQ(active(set.state).columns[2].width, ShelfWidth::points(400));
    EXPECT_EQ(active(set.state).focus, 2);
    // Columns at 0, 710, 1420 (700 wide): bringing the last into view scrolls to 1420 + 400 - 1410.
    EXPECT_EQ(active(set.state).offset, 410);

    // The factor applies to the current 700 points and the result is kept between 100 and the
    // view's 1410: 70 becomes 100, 2100 becomes 1410, and 1050 passes as it is.
    struct Case { double factor; ShelfWidth width; };
    const Case cases[] = {{0.1, ShelfWidth::points(100)}, {3, ShelfWidth::points(1410)}, {1.5, ShelfWidth::points(1050)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(active(run(s, E::ScaleWidth{1, c.factor}).state).columns[0].width, c.width);
    }
    // A key in no column is ignored.
    EXPECT_EQ(run(s, E::ScaleWidth{42, 2}).state, s);
}

TEST(ShelfReducerScroll, OffsetStaysWithinRange) {
    ShelfState s = started({win(1, 0), win(2, 1), win(3, 2)});
    // A focused column wider than the view aligns its left edge.
    s.sets["A"].current().columns[1].width = ShelfWidth::points(2000);
    auto wide = run(s, E::Focused{2});
    EXPECT_EQ(active(wide.state).offset, 710); // column 1 starts at 710 and is held to the view's 1410
    // Back to half widths, since the largest offset worked out below counts three columns of 700.
    s.sets["A"].current().columns[1].width = ShelfWidth::share(0.5);
    s.sets["A"].current().columns[0].width = ShelfWidth::share(0.5);

    // Works on Run itself, so that scrollToFocus can be called alone with a focus and an offset
    // that are out of range.
    ShelfReducer::Run r(s, context());
    r.state.sets["A"].current().focus = 2;
    r.state.sets["A"].current().offset = 5000;
    r.scrollToFocus("A", 0);
    // Largest offset: 3 × 700 + 2 × 10 − 1410.
    EXPECT_EQ(r.state.sets["A"].current().offset, 710);
    // There are three columns, so focus 7 is invalid. It falls back to 0, and the offset follows
    // to show that column.
    r.state.sets["A"].current().focus = 7;
    r.scrollToFocus("A", 0);
    EXPECT_EQ(r.state.sets["A"].current().focus, 0);
    EXPECT_EQ(r.state.sets["A"].current().offset, 0);
}

TEST(ShelfReducerInvariants, CatchesBrokenStates) {
    const ShelfState good = started({win(1, 0), win(2, 1)});
    // The starting state must pass, or the cases below would prove nothing.
    EXPECT_TRUE(ShelfReducer::verifyInvariants(good).empty());
    struct Case { const char* name; std::function<void(ShelfState&)> damage; };
    // Each entry breaks one rule of a state that is otherwise good. Focus 2 is one past its two
    // columns, shares of 0.9 don't add up to 1, and a key may appear once across all displays,
    // shelves, floating and away windows.
    const Case cases[] = {
        {"eight shelves", [](ShelfState& s) { s.sets["A"].shelves.pop_back(); }},
        {"active 9", [](ShelfState& s) { s.sets["A"].active = 9; }},
        {"key twice", [](ShelfState& s) { s.sets["A"].shelves[3].floating = {1}; }},
        {"key on two displays", [](ShelfState& s) { s.sets["B"].shelves[0].away[2] = {0, ShelfWidth::share(1)}; }},
        {"no record", [](ShelfState& s) { s.info.erase(2); }},
        {"shares short", [](ShelfState& s) { s.sets["A"].current().columns[0].shares.clear(); }},
        {"shares off", [](ShelfState& s) { s.sets["A"].current().columns[0].shares = {0.9}; }},
        {"focus out of range", [](ShelfState& s) { s.sets["A"].current().focus = 2; }},
        {"focus on an empty shelf", [](ShelfState& s) { s.sets["A"].shelves[5].focus = 1; }},
        {"two left pins", [](ShelfState& s) {
             // The state has two columns, so this puts two pins on the same side.
             for (auto& c : s.sets["A"].current().columns) c.pin = ShelfPin::left;
         }},
        {"negative front", [](ShelfState& s) { s.sets["A"].current().columns[1].front = -1; }},
        {"empty column", [](ShelfState& s) { s.sets["A"].current().columns.push_back(ShelfColumn({}, ShelfWidth::share(1))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one case's damage out of the next.
        ShelfState s = good;
        c.damage(s);
        // Any reported problem satisfies this; which rule was named is not checked, so new damage
        // should break as little else as possible.
        EXPECT_FALSE(ShelfReducer::verifyInvariants(s).empty());
    }
}
