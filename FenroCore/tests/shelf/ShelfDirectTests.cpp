/*
 * Sends single events for scrolling, settling, dropping, reordering and arranging through
 * reduceChecked and compares the resulting state and effects, then tests the ShelfPlans functions
 * directly. Windows are named by integer keys that start at 1, while columns and focus are indexes
 * that start at 0, so column k often holds window k + 1. Each event starts from a state built or
 * copied for it, so no case sees the result of another.
 */
#include "ShelfTestShelves.h"

#include "fenro/shelf/ShelfPlans.h"

using namespace shelftest;
using E = ShelfEvent;
using Drop = ShelfLayout::Drop;

TEST(ShelfScrolling, ScrolledStoresAnyOffsetAndSettleSnapsToAColumn) {
    const ShelfContext ctx = plainContext();
    // Five columns 400 wide on a 1000-wide view: lefts 0, 400, 800, 1200, 1600; the largest offset is 1000.
    std::vector<ShelfColumn> cols;
    for (int k = 1; k <= 5; ++k) cols.push_back(col({k}, ShelfWidth::points(400)));
    ShelfState s = shelfState(cols);
    // A scroll stores even an offset left of the first column; limiting it is left to the settle
    // event.
    EXPECT_EQ(shown(reduceChecked(s, E::Scrolled{"A", -75}, ctx).state).offset, -75);

    struct Case {
        double offset, velocity;
        int column;
        // The offset after settling: the chosen column's left edge, but at most 1000. From 950,
        // column 3 at 1200 and column 4 at 1600 are both cut to 1000, which is nearer than column
        // 2 at 800.
        double rest;
    };
    for (const Case& c : std::vector<Case>{
             {390, 0, 1, 400},      // nearest left edge
             {100, 1000, 1, 400},   // aim 250: 400 is nearer than 0
             {950, 0, 3, 1000},     // columns 3 and 4 both offer the largest offset; the first wins
         }) {
        // Settling starts from a copy, so the focus and offset of one case do not leak into the
        // next.
        ShelfState at = s;
        at.sets["A"].current().offset = c.offset;
        auto r = reduceChecked(at, E::Settle{"A", c.velocity}, ctx);
        EXPECT_EQ(shown(r.state).focus, c.column);
        EXPECT_EQ(shown(r.state).offset, c.rest);
        // Effects name the window key, which is one more than the column index here.
        EXPECT_EQ(r.effects, (Effects{raised(c.column + 1)}));
    }
}

TEST(ShelfDropping, DropsSplitJoinAndOverflow) {
    ShelfContext ctx = plainContext();
    // Two windows now fill a column, so {2, 3} below can take no third.
    ctx.settings.mostInColumn = 2;
    struct Case {
        const char* name;
        ShelfState before;
        int key;
        Drop drop;
        Keys keys;  // empty: unchanged
        int focus;
        Effects effects;
    };
    const auto abc = shelfState({col({1}), col({2, 3}), col({4})});
    // A drop that means nothing leaves the state untouched: before(1) is where window 1 already
    // stands, and into(3) is beyond the last index, 2. A full column is different: the windows
    // stay put, but focus moves to the dragged window's column, it is raised and a note is given.
    for (const Case& c : std::vector<Case>{
             {"next to itself", abc, 1, Drop::before(1), {}, 0, {}},
             {"into its own column", abc, 2, Drop::into(1), {}, 0, {}},
             {"past the end", abc, 1, Drop::into(3), {}, 0, {}},
             {"out of a shared column, right of it", abc, 3, Drop::before(2), {{1}, {2}, {3}, {4}}, 2, {raised(3)}},
             {"into the next column", shelfState({col({1}), col({2})}), 1, Drop::into(1), {{2, 1}}, 0, {raised(1)}},
             {"into a full column", abc, 4, Drop::into(1), {{1}, {2, 3}, {4}}, 2,
              {note(ShelfNote::MostInColumn{2}), raised(4)}},
         }) {
        SCOPED_TRACE(c.name);
        auto r = reduceChecked(c.before, E::Dropped{c.key, c.drop}, ctx);
        // Empty keys ask for equality of the whole state, focus and offset included, not just the
        // same columns.
        if (c.keys.empty()) {
            EXPECT_EQ(r.state, c.before);
        } else {
            EXPECT_EQ(keysOf(shown(r.state)), c.keys);
            EXPECT_EQ(shown(r.state).focus, c.focus);
        }
        EXPECT_EQ(r.effects, c.effects);
    }
    // The joined window comes to the front of its new column.
    auto joined = reduceChecked(shelfState({col({1}), col({2})}), E::Dropped{1, Drop::into(1)}, ctx);
    // front is an index into the column's windows: the keys are {2, 1}, so 1 means window 1.
    EXPECT_EQ(shown(joined.state).columns[0].front, 1);
}

TEST(ShelfReordering, KeepsTheFocusedWindowAndSkipsPins) {
    const ShelfContext ctx = plainContext();
    // The target is the index after removal: taking column 0 out leaves {2}, {3}, {4}, and
    // inserting at 2 puts window 1 between 3 and 4. Focus follows it from 0 to 2, and as the same
    // window stays focused nothing is raised.
    auto r = reduceChecked(shelfState({col({1}), col({2}), col({3}), col({4})}), E::Reorder{"A", 0, 2}, ctx);
    EXPECT_EQ(keysOf(shown(r.state)), (Keys{{2}, {3}, {1}, {4}}));
    EXPECT_EQ(shown(r.state).focus, 2);
    EXPECT_TRUE(r.effects.empty());

    // Three moves that must change nothing: a pinned column moved away, a column moved into the
    // pinned slot, and a target beyond the last column.
    ShelfState pinned = shelfState({col({1}, ShelfWidth::share(0.2), ShelfPin::left), col({2}), col({3})}, 1);
    EXPECT_EQ(reduceChecked(pinned, E::Reorder{"A", 0, 2}, ctx).state, pinned);
    EXPECT_EQ(reduceChecked(pinned, E::Reorder{"A", 2, 0}, ctx).state, pinned);
    EXPECT_EQ(reduceChecked(pinned, E::Reorder{"A", 1, 5}, ctx).state, pinned);
}

namespace {
// Uses one list for both the application ids and the names, and leaves the column unstacked.
ShelfPlan::Column planned(std::vector<std::string> apps, double share = 0.5, std::optional<ShelfPin> pin = std::nullopt) {
    return ShelfPlan::Column{apps, apps, share, false, pin};
}
} // namespace

TEST(ShelfPlans, ArrangeTakesWindowsByApplication) {
    using Offered = ShelfPlans::Offered;
    const std::vector<Offered> windows = {{1, "A"}, {2, "A"}, {3, "B"}, {4, std::nullopt}};
    // Each entry takes the first window of its application that is still free: A gets 1 and B gets
    // 3. C has no window, so its column is dropped and C is reported once though planned twice.
    // Windows 2 and 4 are left over and get columns of their own at half width. The share 0.05 is
    // raised to 0.1.
    auto r = ShelfPlans::arrange({planned({"A", "B"}, 0.05), planned({"C", "C"}, 3)}, windows);
    EXPECT_EQ(keysOf(Shelf(r.columns)), (Keys{{1, 3}, {2}, {4}}));
    EXPECT_EQ(r.columns[0].shares, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(r.columns[0].width, ShelfWidth::share(0.1));
    EXPECT_EQ(r.columns[1].width, ShelfWidth::share(0.5));
    EXPECT_EQ(r.missing, std::vector<std::string>{"C"});

    // Extra pins on a taken side lose the pin, not the windows.
    auto pins = ShelfPlans::arrange({planned({"B"}), planned({"A"}, 0.3, ShelfPin::left), planned({"A"}, 0.3, ShelfPin::left),
                                     planned({"B"}, 0.3, ShelfPin::right)},
                                    {{1, "A"}, {2, "A"}, {3, "B"}, {5, "B"}, {6, "D"}});
    // The left pin moves to the front with window 1 and the right pin to the end with window 5.
    // Window 2 keeps its planned place unpinned, and the leftover 6 goes in before the right pin.
    EXPECT_EQ(keysOf(Shelf(pins.columns)), (Keys{{1}, {3}, {2}, {6}, {5}}));
    EXPECT_EQ(pins.columns[0].pin, ShelfPin::left);
    EXPECT_FALSE(pins.columns[2].pin);
    EXPECT_EQ(pins.columns[4].pin, ShelfPin::right);
}

TEST(ShelfPlans, FromShelfTurnsWidthsIntoShares) {
    std::map<int, ShelfWindow> table = {{1, record(1)}};
    ShelfColumn points = col({1, 2}, ShelfWidth::points(600));
    points.mode = ShelfColumn::Mode::stacked;
    auto plan = ShelfPlans::fromShelf({points, col({3}, ShelfWidth::share(0.25), ShelfPin::right)}, table, 1990, 10);
    ASSERT_EQ(plan.columns.size(), 2u);
    // Points become a share with the gap counted in on both sides: (600 + 10) / (1990 + 10) =
    // 0.305.
    EXPECT_DOUBLE_EQ(plan.columns[0].share, 0.305);
    // Window 2 has no record in the table, so it gives empty strings and keeps its row, which
    // holds apps and names in step.
    EXPECT_EQ(plan.columns[0].apps, (std::vector<std::string>{"org.example.w1", ""}));
    EXPECT_EQ(plan.columns[0].names, (std::vector<std::string>{"W1", ""}));
    EXPECT_TRUE(plan.columns[0].stacked);
    EXPECT_EQ(plan.columns[1].share, 0.25);
    EXPECT_EQ(plan.columns[1].pin, ShelfPin::right);
    EXPECT_FALSE(plan.hideOthers);
}

TEST(ShelfArranging, RebuildsTheActiveShelfFromAPlan) {
    const ShelfContext ctx = plainContext();
    ShelfState s = shelfState({col({1}), col({2}), col({3})}, 2);
    s.sets["A"].current().offset = 300;
    ShelfPlan plan = ShelfPlan::make({planned({"org.example.w3", "org.example.w1"})}, std::nullopt, false);
    auto r = reduceChecked(s, E::Arrange{"A", plan}, ctx);
    // The plan's order decides the rows, so 3 stands above 1, and the unplanned window 2 follows
    // in its own column. Focus began at 2 and the offset at 300, so the zeros below show that both
    // were set anew.
    EXPECT_EQ(keysOf(shown(r.state)), (Keys{{3, 1}, {2}}));
    EXPECT_EQ(shown(r.state).focus, 0);
    EXPECT_EQ(shown(r.state).offset, 0);

    ShelfState paused = s;
    // While paused, an arrange event is ignored as a whole.
    paused.paused = true;
    EXPECT_EQ(reduceChecked(paused, E::Arrange{"A", plan}, ctx).state, paused);
}
