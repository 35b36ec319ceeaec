#include "wendrix/basics/ListSelection.h"

#include <gtest/gtest.h>

#include <string>

using Sel = wendrix::ListSelection<std::string>;
using Set = Sel::Set;
using Rows = std::vector<std::string>;

namespace {
Sel make(Sel::Kind kind, Rows rows) {
    Sel s(kind);
    s.setRows(std::move(rows));
    return s;
}
Sel highlight(Rows rows) { return make(Sel::Kind::highlight, std::move(rows)); }
Sel ticks(Rows rows) { return make(Sel::Kind::ticks, std::move(rows)); }

// A highlight list over a, b, c with nothing selected, no current row and no anchor.
Sel highlightWithoutFocus() {
    auto s = highlight({"a", "b", "c"});
    s.selectAll([](const std::string&) { return true; });
    s.invert();
    return s;
}
} // namespace

TEST(ListSelection, SettingRowsInAHighlightList) {
    auto s = highlight({"a", "b", "c"});
    EXPECT_EQ(s.current(), "a");
    EXPECT_EQ(s.selected(), Set({"a"}));

    s.pick("b");
    s.setRows({"a", "c"}); // the focused row left the list
    EXPECT_EQ(s.current(), "a");
    EXPECT_EQ(s.anchor(), "a");
    EXPECT_EQ(s.selected(), Set({"a"}));

    auto t = highlight({"a", "b", "c"});
    t.pick("b");
    t.click("c", true, false);
    ASSERT_EQ(t.selected(), Set({"b", "c"}));
    t.setRows({"a", "c"}); // the focused row stays; b drops out of the selection
    EXPECT_EQ(t.current(), "c");
    EXPECT_EQ(t.selected(), Set({"c"}));
    EXPECT_EQ(t.anchor(), "b");

    t.setRows({});
    EXPECT_FALSE(t.current());
    EXPECT_FALSE(t.anchor());
    EXPECT_TRUE(t.selected().empty());
}

TEST(ListSelection, TicksSurviveFiltering) {
    auto s = ticks({"a", "b", "c"});
    s.toggle("b");
    s.setRows({"a", "c"});
    EXPECT_EQ(s.selected(), Set({"b"}));
    EXPECT_TRUE(s.selectedRows().empty());
    EXPECT_EQ(s.current(), "a");

    s.selectAll([](const std::string&) { return true; }); // hidden tick b stays
    EXPECT_EQ(s.selected(), Set({"a", "b", "c"}));
    s.invert(); // shown rows flip, the hidden tick survives
    EXPECT_EQ(s.selected(), Set({"b"}));
    s.setRows({"a", "b", "c"});
    EXPECT_EQ(s.selectedRows(), Rows({"b"}));
    s.selectNone();
    EXPECT_TRUE(s.selected().empty());
    EXPECT_EQ(s.anchor(), s.current());
}

TEST(ListSelection, MovingStopsAtTheEnds) {
    struct Case {
        const char* start;
        long delta;
        const char* expected;
    };
    for (const Case& c : {Case{"a", -1, "a"}, Case{"b", 5, "c"}, Case{"c", -2, "a"}, Case{"b", 0, "b"}}) {
        auto s = highlight({"a", "b", "c"});
        s.pick(c.start);
        s.move(c.delta, false);
        EXPECT_EQ(s.current(), c.expected) << c.start << " by " << c.delta;
        EXPECT_EQ(s.selected(), Set({c.expected}));
    }

    auto unfocused = highlightWithoutFocus();
    unfocused.move(1, false); // from position 0: lands on the second row
    EXPECT_EQ(unfocused.current(), "b");

    Sel empty(Sel::Kind::ticks);
    empty.move(1, false);
    empty.moveToEnd(true, false);
    EXPECT_EQ(empty, Sel(Sel::Kind::ticks));
}

TEST(ListSelection, ExtendingSelectsRanges) {
    auto s = highlight({"a", "b", "c", "d"});
    s.pick("c");
    s.move(-2, true); // upwards from the anchor, both ends included
    EXPECT_EQ(s.selectedRows(), Rows({"a", "b", "c"}));
    EXPECT_EQ(s.current(), "a");
    EXPECT_EQ(s.anchor(), "c");
    s.moveToEnd(false, true);
    EXPECT_EQ(s.selectedRows(), Rows({"c", "d"}));

    auto t = ticks({"a", "b", "c", "d"});
    t.toggle("a");
    t.pick("c");
    t.click("d", true, false); // a tick list adds the range to its ticks
    EXPECT_EQ(t.selected(), Set({"a", "c", "d"}));

    auto u = highlightWithoutFocus();
    ASSERT_FALSE(u.anchor());
    u.select("b", true); // no anchor: only the row, and the anchor stays empty
    EXPECT_EQ(u.selected(), Set({"b"}));
    EXPECT_FALSE(u.anchor());
}

TEST(ListSelection, CommandClickInAHighlightList) {
    auto s = highlight({"a", "b", "c"});
    s.click("b", false, true);
    s.click("c", false, true);
    ASSERT_EQ(s.selected(), Set({"a", "b", "c"}));
    s.click("b", false, true); // a and c are equally near: the upper one
    EXPECT_EQ(s.selected(), Set({"a", "c"}));
    EXPECT_EQ(s.current(), "a");
    EXPECT_EQ(s.anchor(), "a");

    s.click("a", false, true);
    EXPECT_EQ(s.current(), "c");
    s.click("c", false, true); // the only highlighted row stays
    EXPECT_EQ(s.selected(), Set({"c"}));
    EXPECT_EQ(s.current(), "c");

    const Sel before = s;
    s.click("zzz", false, true); // not a row
    s.pick("zzz");
    EXPECT_EQ(s, before);
}

TEST(ListSelection, ClicksInATickList) {
    auto s = ticks({"a", "b", "c"});
    s.click("c", false, true);
    EXPECT_EQ(s.selected(), Set({"c"}));
    EXPECT_EQ(s.current(), "c");
    EXPECT_EQ(s.anchor(), "c");
    s.toggle("c");
    EXPECT_TRUE(s.selected().empty());
    s.click("b", false, false); // a plain click focuses without ticking
    EXPECT_EQ(s.current(), "b");
    EXPECT_TRUE(s.selected().empty());
}

TEST(ListSelection, SelectAllInvertAndNoneInAHighlightList) {
    auto s = highlightWithoutFocus();
    EXPECT_FALSE(s.current());
    s.selectAll([](const std::string& r) { return r != "a"; }); // the first row becomes current though hidden
    EXPECT_EQ(s.selected(), Set({"b", "c"}));
    EXPECT_EQ(s.current(), "a");
    EXPECT_FALSE(s.anchor());

    s.invert(); // current a is selected now, so it stays
    EXPECT_EQ(s.selected(), Set({"a"}));
    EXPECT_EQ(s.current(), "a");
    s.click("c", true, false);
    s.invert(); // a, b, c → nothing selected, no current row
    EXPECT_FALSE(s.current());
    EXPECT_FALSE(s.anchor());

    s.selectNone(); // no current row: nothing selected, anchor none
    EXPECT_TRUE(s.selected().empty());
    EXPECT_FALSE(s.anchor());

    auto t = highlight({"a", "b", "c"});
    t.click("c", true, false);
    t.selectNone(); // keeps only the focused row
    EXPECT_EQ(t.selected(), Set({"c"}));
    EXPECT_EQ(t.anchor(), "c");
}
