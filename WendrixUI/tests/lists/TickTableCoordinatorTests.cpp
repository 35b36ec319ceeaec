/*
 * Drives a TickTableCoordinator between a fake table and a fake caller and checks what reaches
 * each side. A test describes a table with describe, Fixture attaches a coordinator to it, and
 * later descriptions go in through update; the coordinator answers with calls that FakeTable logs
 * and with fills that FakeCell keeps. Selection also runs the other way: the fake reports a change
 * through its source pointer, and the coordinator writes to Caller through the binding. Attaching
 * comes first and its log entries are dropped, so a test's log shows what happened after it.
 */
#include "wendrix/lists/TickTableCoordinator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace wendrix;

namespace {

using Table = TickTable<std::string, std::string>;
using Coordinator = TickTableCoordinator<std::string, std::string>;
using Row = TickTableRow<std::string>;
using Rows = std::vector<Row>;

// Keeps the whole history of fills, not just the latest, so a test can tell a cell filled once
// from one filled again with the same content.
struct FakeCell : TickTableCell<std::string> {
    std::vector<std::pair<std::string, std::int64_t>> fills;
    void fill(std::string content, std::int64_t revision) override { fills.emplace_back(std::move(content), revision); }
};

// A table that records what the coordinator asks of it. It shows the first `shown` rows, each in
// a cell of its own; selecting tells the source at once when the selection changed, as a real
// table does, and a reload drops a selection past the new rows.
struct FakeTable : TickTableSurface<std::string> {
    // Not owned, and dereferenced without a check by reloadData, noteNumberOfRowsChanged and
    // change, so it has to be set before the coordinator is attached.
    TickTableSource<std::string>* source = nullptr;
    std::vector<std::string> log;
    // The table's own idea of its length. It moves only on a reload or a count notice, so it falls
    // behind the coordinator's rows if an update forgets to tell the table.
    long count = 0;
    long selected = -1;
    long clicked = -1;
    long shown = 3;
    // Cells by row number; cellFor puts its cells here too, under numbers from 1001 up, clear of
    // the small row numbers the tests use.
    std::map<long, std::unique_ptr<FakeCell>> cells;
    std::vector<std::string> kindsMade;
    // Rows past the end that stay on screen a while, as a table may keep them during an update.
    std::vector<long> stale;

    // Takes the new count before it looks at the selection: with row 2 selected and one row left,
    // 2 >= 1 and the selection falls to -1. Cells are not refilled here, so a fill seen after a
    // reload came from the coordinator.
    void reloadData() override {
        log.push_back("reload");
        count = source->rowCount();
        if (selected >= count) change(-1);
    }
    void noteNumberOfRowsChanged() override {
        log.push_back("count " + std::to_string(source->rowCount()));
        count = source->rowCount();
        if (selected >= count) change(-1);
    }
    long numberOfRows() const override { return count; }
    long selectedRow() const override { return selected; }
    void selectRow(long row) override {
        log.push_back("select " + std::to_string(row));
        change(row);
    }
    void deselectAll() override {
        log.push_back("deselect");
        change(-1);
    }
    void scrollRowToVisible(long row) override { log.push_back("scroll " + std::to_string(row)); }
    long clickedRow() const override { return clicked; }
    // Builds the views from count, not from the source, as a table shows what it was last told.
    // With four rows and shown at 3 the views are rows 0, 1 and 2, followed by the stale ones.
    std::vector<TickTableRowView<std::string>> rowViews() override {
        std::vector<TickTableRowView<std::string>> views;
        for (long row = 0; row < std::min(shown, count); ++row) views.push_back({row, cell(row)});
        for (long row : stale) views.push_back({row, cell(row)});
        return views;
    }
    // Hands out a new, unfilled cell on each call by counting the kinds asked for: the first call
    // gives cell 1001, the second 1002.
    TickTableCell<std::string>* cellFor(const std::string& kind) override {
        kindsMade.push_back(kind);
        return cell(1000 + long(kindsMade.size()));
    }

    // Creates the cell on first use, so asking about a row that was never shown gives an empty
    // history instead of a null pointer.
    FakeCell* cell(long row) {
        auto& c = cells[row];
        if (!c) c = std::make_unique<FakeCell>();
        return c.get();
    }
    // What the cell of `row` was last filled with.
    std::string lastFill(long row) {
        // The result reads like "content a @2", content first and then the revision; "-" stands
        // for a cell that was never filled.
        const auto& fills = cell(row)->fills;
        if (fills.empty()) return "-";
        std::ostringstream out;
        out << fills.back().first << " @" << fills.back().second;
        return out.str();
    }
    void change(long row) {
        // Selecting the row that is already selected stays silent. The new row is stored before
        // the source is told, because the coordinator may read selectedRow() while it handles the
        // call.
        if (row == selected) return;
        selected = row;
        source->selectionChanged();
    }
    // The user clicks a row (or a key moves the selection outside the coordinator).
    void userSelects(long row) {
        // Asks the coordinator first, as a click can be refused; selectRow, which the coordinator
        // calls itself, skips this question.
        if (source->maySelect(row)) change(row);
    }
};

// The caller of a table: the chosen row it keeps and what the table told it.
struct Caller {
    std::optional<std::string> chosen;
    // Counts writes made through the binding. A test that assigns chosen directly does not raise
    // it, so a count of 0 after an update proves that the caller's own choice was not echoed back.
    int chosenWrites = 0;
    std::vector<std::string> ticked;
    std::vector<std::string> opened;
};

// Splits the ids at white space and gives all rows the same kind and height; a test that needs a
// mixed table edits single rows afterwards. Repeated ids are kept, which the tests for duplicates
// rely on.
Rows rowsOf(const std::string& ids, const std::string& kind = "item", double height = 20) {
    Rows rows;
    std::istringstream in(ids);
    for (std::string id; in >> id;) rows.push_back({id, kind, height});
    return rows;
}

// The parts of a description that tests vary. Left at its defaults it means a fixed height of 20,
// no rows key, revision 1, rows that may be chosen and no scroll target; a rowHeight of nullopt
// makes the heights vary by row.
struct Options {
    std::optional<double> rowHeight;
    std::optional<TickTableRowsKey> rowsKey;
    std::int64_t revision;
    bool selects;
    std::optional<std::string> scrollTo;

    Options(std::optional<double> rowHeight = 20, std::optional<TickTableRowsKey> rowsKey = std::nullopt, std::int64_t revision = 1,
            bool selects = true, std::optional<std::string> scrollTo = std::nullopt)
        : rowHeight(rowHeight), rowsKey(std::move(rowsKey)), revision(revision), selects(selects), scrollTo(std::move(scrollTo)) {}
};

// The closures hold the caller by reference, so it must outlive the description and whatever keeps
// a copy of its functions. The content is built from the id alone, which lets a fill be traced
// back to its row.
Table describe(Caller& caller, Rows rows, const Options& o = {}) {
    return Table(
        std::move(rows), o.rowHeight, o.rowsKey, o.revision,
        Binding<std::optional<std::string>>{[&caller] { return caller.chosen; },
                                            [&caller](const std::optional<std::string>& v) {
                                                caller.chosen = v;
                                                ++caller.chosenWrites;
                                            }},
        o.selects, o.scrollTo, [&caller](const std::string& id) { caller.ticked.push_back(id); },
        [&caller](const std::string& id) { caller.opened.push_back(id); }, [](const std::string& id) { return "content " + id; });
}

// A coordinator on a fake table, made from `first` as a table on screen is.
struct Fixture {
    // Caller and table stand before the coordinator because members are destroyed in reverse
    // order: the coordinator goes first, while what it refers to still exists.
    Caller caller;
    FakeTable table;
    std::unique_ptr<Coordinator> coordinator;

    explicit Fixture(Rows rows, const Options& o = {}) {
        const Table first = describe(caller, std::move(rows), o);
        coordinator = Coordinator::forDescription(first);
        // Has to come before attach, since the table reaches for its source as soon as it is asked
        // to load or count.
        table.source = coordinator.get();
        coordinator->attach(table, first);
        // Forgets what attaching caused, so that an empty log later means the update itself asked
        // nothing of the table.
        table.log.clear();
    }
    void update(Rows rows, const Options& o = {}) { coordinator->update(describe(caller, std::move(rows), o)); }
};

ListKey tablePress(ListKey::Key k, bool control = false, bool shift = false, bool alt = false, bool meta = false) {
    ListKey key;
    key.key = k;
    key.control = control;
    key.shift = shift;
    key.alt = alt;
    key.meta = meta;
    return key;
}

} // namespace

// Pins down the cheapest answer to each kind of change. At a fixed height a change of ids or kinds
// needs no more than a refill, and a new number of rows a count notice; with varying heights a
// changed height, kind or number of rows costs a full reload.
TEST(TickTableCoordinator, UpdatesReloadOnlyWhenRowsMayHaveMoved) {
    struct Case {
        const char* name;
        std::optional<double> rowHeight;
        Rows before;
        Rows after;
        std::vector<std::string> log;
        // The last fill of row 0. "@2" means the update refilled the visible cells; "@1" means it
        // left them alone, as is expected after a reload, where the table fetches its cells anew.
        const char* firstCell;
    };
    Rows kindChanged = rowsOf("a b c d");
    // Row 0 stays "a" in both changed sets, so the revision alone tells whether its cell was
    // refilled.
    kindChanged[2].kind = "header";
    Rows heightChanged = rowsOf("a b c d");
    heightChanged[1].height = 30;
    const std::vector<Case> cases{
        {"unchanged rows refill", 20, rowsOf("a b c d"), rowsOf("a b c d"), {}, "content a @2"},
        {"unchanged varying rows refill", std::nullopt, rowsOf("a b c d"), rowsOf("a b c d"), {}, "content a @2"},
        {"fixed height, other rows, same count", 20, rowsOf("a b c d"), rowsOf("w x y z"), {}, "content w @2"},
        {"fixed height, fewer rows", 20, rowsOf("a b c d"), rowsOf("x y"), {"count 2"}, "content x @2"},
        {"fixed height, kinds changed", 20, rowsOf("a b c d"), kindChanged, {}, "content a @2"},
        {"varying, same heights and kinds", std::nullopt, rowsOf("a b c d"), rowsOf("w x y z"), {}, "content w @2"},
        {"varying, one kind changed in place", std::nullopt, rowsOf("a b c d"), kindChanged, {"reload"}, "content a @1"},
        {"varying, one height changed", std::nullopt, rowsOf("a b c d"), heightChanged, {"reload"}, "content a @1"},
        {"varying, more rows", std::nullopt, rowsOf("a b c d"), rowsOf("a b c d e"), {"reload"}, "content a @1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.before, Options{c.rowHeight});
        // Fills the visible cells at revision 1, which gives the reload cases their "content a
        // @1"; without it they would read "-".
        f.coordinator->refreshVisible();
        f.update(c.after, Options{c.rowHeight, std::nullopt, 2});
        EXPECT_EQ(f.table.log, c.log);
        EXPECT_EQ(f.table.lastFill(0), c.firstCell);
        EXPECT_EQ(f.coordinator->rows(), c.after);
        // The count must be right even when nothing was logged, so attaching has to have told the
        // table its first count.
        EXPECT_EQ(f.table.count, long(c.after.size()));
    }
}

// A key stands in for comparing rows: while it stays equal, new rows in the description are not
// looked at. A caller must therefore change the key whenever its rows change.
TEST(TickTableCoordinator, TheRowsKeyDecidesWhetherRowsChanged) {
    Fixture f(rowsOf("a b c"), Options{20, TickTableRowsKey(1)});
    // The same token with other rows: the rows taken with it stay.
    f.update(rowsOf("x y"), Options{20, TickTableRowsKey(1), 2});
    EXPECT_EQ(f.coordinator->rows(), rowsOf("a b c"));
    EXPECT_TRUE(f.table.log.empty());
    // The kept rows are still refilled at the new revision, so content can change under an
    // unchanged key.
    EXPECT_EQ(f.table.lastFill(0), "content a @2");
    // Another token (of another type, too) brings the rows.
    f.update(rowsOf("x y"), Options{20, TickTableRowsKey(std::string("1")), 3});
    EXPECT_EQ(f.coordinator->rows(), rowsOf("x y"));
    EXPECT_EQ(f.table.log, (std::vector<std::string>{"count 2"}));
    // No token any more: the rows are compared.
    f.table.log.clear();
    // Dropping the key does not by itself count as a change: "x y" equals the rows held, so the
    // table gets no notice, but the cells move on to revision 4.
    f.update(rowsOf("x y"), Options{20, std::nullopt, 4});
    EXPECT_TRUE(f.table.log.empty());
    EXPECT_EQ(f.table.lastFill(1), "content y @4");

    // A literal and a string of the same text make equal keys, so the text is compared and not the
    // pointer.
    EXPECT_EQ(TickTableRowsKey("abc"), TickTableRowsKey(std::string("abc")));
    // The type is part of the key: an int 1 and a long 1 differ. A caller that switches types
    // brings its rows in again even though the number is the same.
    EXPECT_FALSE(TickTableRowsKey(1) == TickTableRowsKey(1L));
    const TickTableRowsKey copy = TickTableRowsKey(2.5);
    EXPECT_EQ(copy, TickTableRowsKey(2.5));
}

// Covers the loop between binding and table. Selecting in the table reports straight back to the
// coordinator, so it must tell its own selecting from the user's, or the caller's choice would be
// written back to it.
TEST(TickTableCoordinator, ChosenRowGoesBothWaysWithoutEcho) {
    Fixture f(rowsOf("a b a c"));
    // The caller's choice selects the first row with that id and writes nothing back.
    f.caller.chosen = "a";
    f.update(rowsOf("a b a c"));
    EXPECT_EQ(f.table.selected, 0);
    EXPECT_EQ(f.caller.chosenWrites, 0);
    // A choice not among the rows deselects all and stays as the caller set it.
    f.caller.chosen = "zz";
    f.update(rowsOf("a b a c"));
    EXPECT_EQ(f.table.selected, -1);
    EXPECT_EQ(f.caller.chosen, "zz");
    EXPECT_EQ(f.caller.chosenWrites, 0);
    // The user's choice reaches the caller once.
    f.caller.chosen = std::nullopt;
    f.update(rowsOf("a b a c"));
    // Row 3 is "c". This change comes from outside an update, so it is the one that has to be
    // written.
    f.table.userSelects(3);
    EXPECT_EQ(f.caller.chosen, "c");
    EXPECT_EQ(f.caller.chosenWrites, 1);
    // A reload that drops the selected row changes nothing the caller sees.
    f.update(rowsOf("a b"), Options{std::nullopt});
    EXPECT_EQ(f.table.selected, -1);
    EXPECT_EQ(f.caller.chosen, "c");
    EXPECT_EQ(f.caller.chosenWrites, 1);
}

TEST(TickTableCoordinator, ChosenRowInAVaryingTableSurvivesItsReload) {
    Fixture f(rowsOf("a b c"), Options{std::nullopt});
    f.caller.chosen = "c";
    f.update(rowsOf("a b c"), Options{std::nullopt});
    ASSERT_EQ(f.table.selected, 2);
    f.table.log.clear();
    // The reload drops the selection of row 2; the chosen row is found again at 0.
    f.update(rowsOf("c"), Options{std::nullopt});
    // The order matters: selecting 0 before the reload would pick a row of the old set.
    EXPECT_EQ(f.table.log, (std::vector<std::string>{"reload", "select 0"}));
    EXPECT_EQ(f.table.selected, 0);
    EXPECT_EQ(f.caller.chosenWrites, 0);
}

// The target is remembered once it has been scrolled to, so later updates that still carry it do
// not pull the user back.
TEST(TickTableCoordinator, ScrollsOncePerTargetOnceItIsThere) {
    Fixture f(rowsOf("a b c"));
    f.update(rowsOf("a b c"), Options{20, std::nullopt, 1, true, "e"});
    EXPECT_TRUE(f.table.log.empty());
    // A target that is not among the rows is not marked as done; otherwise the row would be missed
    // when it arrives.
    EXPECT_EQ(f.coordinator->scrolledTo(), std::nullopt);
    f.update(rowsOf("a b c d e e"), Options{20, std::nullopt, 1, true, "e"});
    // The count notice goes first, because the table cannot scroll to row 4 while it believes it
    // has three rows. Of the two rows named "e" the first is taken.
    EXPECT_EQ(f.table.log, (std::vector<std::string>{"count 6", "scroll 4"}));
    f.table.log.clear();
    f.update(rowsOf("a b c d e e"), Options{20, std::nullopt, 2, true, "e"});
    // An update without a target does not clear the memory, so "e" in the next one still causes no
    // scroll; it takes another target, "a", to do that.
    f.update(rowsOf("a b c d e e"), Options{20, std::nullopt, 3, true, std::nullopt});
    f.update(rowsOf("a b c d e e"), Options{20, std::nullopt, 4, true, "e"});
    EXPECT_TRUE(f.table.log.empty());
    f.update(rowsOf("a b c d e e"), Options{20, std::nullopt, 5, true, "a"});
    EXPECT_EQ(f.table.log, (std::vector<std::string>{"scroll 0"}));
}

TEST(TickTableCoordinator, RefreshSkipsRowViewsPastTheRowsAndForeignViews) {
    Fixture f(rowsOf("a b c d"));
    // 4 is the first index past the four rows and 7 lies well beyond; reading a row for either
    // would run off the end.
    f.table.stale = {4, 7};
    f.table.cells[2] = nullptr;
    f.update(rowsOf("a b c d"), Options{20, std::nullopt, 9});
    EXPECT_EQ(f.table.lastFill(1), "content b @9");
    EXPECT_EQ(f.table.lastFill(4), "-");
    EXPECT_EQ(f.table.lastFill(7), "-");
}

TEST(TickTableCoordinator, CellsComeFromThePoolOfTheirKind) {
    Rows rows = rowsOf("a b c");
    rows[1].kind = "header";
    Fixture f(rows);
    // The cast holds because FakeTable makes nothing but FakeCells.
    auto* cell = static_cast<FakeCell*>(f.coordinator->cellForRow(1));
    EXPECT_EQ(f.table.kindsMade, (std::vector<std::string>{"header"}));
    // One fill shows that the cell is handed over already filled, and not filled twice.
    ASSERT_EQ(cell->fills.size(), 1u);
    EXPECT_EQ(cell->fills[0].first, "content b");
    // 3 equals the number of rows and -1 means no row; both give null, and no cell is filled.
    EXPECT_EQ(f.coordinator->cellForRow(3), nullptr);
    EXPECT_EQ(f.coordinator->cellForRow(-1), nullptr);
}

// Handled means the table must not act on the key itself, not that something changed: Down on the
// last row is handled and moves nothing. Control, alt or meta leave the key to the table, while
// shift makes no difference.
TEST(TickTableCoordinator, Keys) {
    using K = ListKey::Key;
    struct Case {
        const char* name;
        ListKey key;
        bool selects;
        std::optional<std::string> chosen;
        bool handled;
        std::optional<std::string> chosenAfter;
        std::vector<std::string> ticked, opened;
    };
    const std::vector<Case> cases{
        {"down with nothing chosen chooses the first", tablePress(K::down), true, std::nullopt, true, "a", {}, {}},
        {"up with nothing chosen chooses the first", tablePress(K::up), true, std::nullopt, true, "a", {}, {}},
        {"down", tablePress(K::down), true, "b", true, "c", {}, {}},
        {"shift down is down", tablePress(K::down, false, true), true, "b", true, "c", {}, {}},
        {"down on the last stays", tablePress(K::down), true, "d", true, "d", {}, {}},
        {"up on the first stays", tablePress(K::up), true, "a", true, "a", {}, {}},
        {"ctrl down is the table's own", tablePress(K::down, true), true, "b", false, "b", {}, {}},
        {"alt up is the table's own", tablePress(K::up, false, false, true), true, "b", false, "b", {}, {}},
        {"meta space is the table's own", tablePress(K::space, false, false, false, true), true, "b", false, "b", {}, {}},
        {"space ticks the chosen row", tablePress(K::space), true, "b", true, "b", {"b"}, {}},
        {"space with nothing chosen", tablePress(K::space), true, std::nullopt, true, std::nullopt, {}, {}},
        {"return opens the chosen row", tablePress(K::returnKey), true, "c", true, "c", {}, {"c"}},
        {"keypad enter opens the chosen row", tablePress(K::enter), true, "c", true, "c", {}, {"c"}},
        {"other keys are the table's own", tablePress(K::left), true, "c", false, "c", {}, {}},
        {"arrows choose nothing when rows are not chosen", tablePress(K::down), false, "b", true, "b", {}, {}},
        {"arrows with nothing chosen when rows are not chosen", tablePress(K::down), false, std::nullopt, true, std::nullopt, {}, {}},
        {"space still ticks when rows are not chosen", tablePress(K::space), false, "b", true, "b", {"b"}, {}},
        {"return still opens when rows are not chosen", tablePress(K::returnKey), false, "d", true, "d", {}, {"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(rowsOf("a b c d"), Options{20, std::nullopt, 1, c.selects});
        f.caller.chosen = c.chosen;
        // Carries the caller's choice into the table's selection, from which the keys start; this
        // works even where the user may not choose rows.
        f.update(rowsOf("a b c d"), Options{20, std::nullopt, 1, c.selects});
        // Asked before keyDown, and must have no effect of its own: had it ticked the row, ticked
        // would hold "b" twice.
        EXPECT_EQ(f.coordinator->takesKey(c.key), c.handled);
        EXPECT_EQ(f.coordinator->keyDown(c.key), c.handled);
        EXPECT_EQ(f.caller.chosen, c.chosenAfter);
        EXPECT_EQ(f.caller.ticked, c.ticked);
        EXPECT_EQ(f.caller.opened, c.opened);
    }
}

TEST(TickTableCoordinator, MovingScrollsTheNewChoiceIntoView) {
    Fixture f(rowsOf("a b c d"));
    f.caller.chosen = "b";
    f.update(rowsOf("a b c d"));
    f.table.log.clear();
    f.coordinator->moveSelection(1);
    // From row 1 a step of 1 leads to row 2, which is selected and then scrolled to. The write
    // that follows is the user's kind, so the caller hears of it once.
    EXPECT_EQ(f.table.log, (std::vector<std::string>{"select 2", "scroll 2"}));
    EXPECT_EQ(f.caller.chosenWrites, 1);
}

// Turning selects off stops the user and not the caller: the click on row 2 is refused, yet a
// choice of "c" set by the caller still selects that same row.
TEST(TickTableCoordinator, ClicksChooseOnlyWhenRowsMayBeChosen) {
    Fixture f(rowsOf("a b c d"), Options{20, std::nullopt, 1, false});
    f.table.userSelects(2);
    EXPECT_EQ(f.caller.chosen, std::nullopt);
    f.caller.chosen = "c";
    f.update(rowsOf("a b c d"), Options{20, std::nullopt, 1, false});
    EXPECT_EQ(f.table.selected, 2);
}

TEST(TickTableCoordinator, DoubleClickOpensTheClickedRow) {
    struct Case {
        long clicked;
        std::vector<std::string> opened;
    };
    // -1 is a click on no row and 4 is one past the end; both open nothing. The rows cannot be
    // chosen here, so the clicked row counts and not the selection.
    for (const Case& c : {Case{3, {"d"}}, Case{0, {"a"}}, Case{-1, {}}, Case{4, {}}}) {
        SCOPED_TRACE(c.clicked);
        Fixture f(rowsOf("a b c d"), Options{20, std::nullopt, 1, false});
        f.table.clicked = c.clicked;
        f.coordinator->doubleClicked();
        EXPECT_EQ(f.caller.opened, c.opened);
    }
}

// Whether heights vary is settled by the first description and kept for the coordinator's life,
// whatever later descriptions say.
TEST(TickTableCoordinator, HeightsAreAskedOfVaryingTablesOnly) {
    Rows rows = rowsOf("a b");
    rows[1].height = 44;
    Fixture varying(rows, Options{std::nullopt});
    EXPECT_TRUE(varying.coordinator->varyingHeights());
    EXPECT_EQ(varying.coordinator->heightOfRow(1), 44);
    Fixture fixed(rows, Options{30});
    EXPECT_FALSE(fixed.coordinator->varyingHeights());
    // A later description without a fixed height does not make the table ask for heights, nor
    // reload it when the kinds move.
    Rows moved = rows;
    moved[0].kind = "header";
    fixed.update(moved, Options{std::nullopt});
    EXPECT_FALSE(fixed.coordinator->varyingHeights());
    EXPECT_TRUE(fixed.table.log.empty());
}

// The index maps an id to its first row, so "b" at 1 and 2 gives 1. Equal rows keep the index;
// other rows must replace it, or "a" would still be found at its old place.
TEST(TickTableCoordinator, TheIndexIsBuiltOncePerRowSet) {
    Fixture f(rowsOf("a b b c"));
    EXPECT_EQ(f.coordinator->place("b"), 1);
    EXPECT_TRUE(f.coordinator->placeMade());
    f.update(rowsOf("a b b c"));
    EXPECT_TRUE(f.coordinator->placeMade());
    f.update(rowsOf("c b"));
    EXPECT_EQ(f.coordinator->place("c"), 0);
    EXPECT_EQ(f.coordinator->place("a"), std::nullopt);
}

TEST(TickTableCoordinator, NothingHappensOnceTheTableIsGone) {
    Fixture f(rowsOf("a b"));
    // The fake itself lives on, so the empty log at the end proves that no call went to it. Even
    // the new rows are not taken over: they stay "a b".
    f.coordinator->setTable(nullptr);
    f.caller.chosen = "b";
    f.update(rowsOf("x y z"));
    EXPECT_EQ(f.coordinator->rows(), rowsOf("a b"));
    EXPECT_EQ(f.coordinator->selectedID(), std::nullopt);
    f.coordinator->moveSelection(1);
    f.coordinator->openCurrent();
    f.coordinator->doubleClicked();
    EXPECT_TRUE(f.caller.opened.empty());
    EXPECT_TRUE(f.table.log.empty());
}
