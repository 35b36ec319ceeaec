/*
 * Tests how a key press acts on a list selection, given the layout, the tickable predicate and the
 * callbacks. Small helpers build a key and a starting selection; the main test then runs a table
 * of cases through SelectableListKeys::handle and compares the kind of action, the current row,
 * the selected rows and the callback that ran. The later tests cover keys whose callback is not
 * set, arrows in an empty list, and the steps and equality of ListLayout.
 */
#include "wendrix/lists/SelectableListKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wendrix;

namespace {

using Sel = ListSelection<std::string>;
using Key = ListKey::Key;
using Kind = ListKeyAction::Kind;
using KeyRows = std::vector<std::string>;

// In a grid of 4 these make the lines a b c d and e f, which the up and down cases count on.
const KeyRows sixRows{"a", "b", "c", "d", "e", "f"};

// The held text is searched for each name, so ctrl+shift sets two flags and the empty default sets
// none.
ListKey press(Key k, const std::string& held = "", bool repeat = false) {
    ListKey key;
    key.key = k;
    key.shift = held.find("shift") != std::string::npos;
    key.control = held.find("ctrl") != std::string::npos;
    key.alt = held.find("alt") != std::string::npos;
    key.repeat = repeat;
    return key;
}

// A highlight list over `rows` with `more` highlighted and then `current`, which has the focus.
Sel highlight(const std::string& current, const KeyRows& more = {}, const KeyRows& rows = sixRows) {
    Sel s(Sel::Kind::highlight);
    s.setRows(rows);
    if (more.empty()) {
        s.pick(current);
        return s;
    }
    // The first pick starts the highlight and the clicks add to it. The current row comes last
    // because the last row clicked takes the focus: for c with d also highlighted, d is picked and
    // then c is clicked.
    s.pick(more.front());
    for (std::size_t i = 1; i < more.size(); ++i) s.click(more[i], false, true);
    s.click(current, false, true);
    return s;
}

// A tick list over `rows` with `ticked` ticked and the focus on `current` (none when empty).
Sel ticks(const std::string& current, const KeyRows& ticked = {}, const KeyRows& rows = sixRows) {
    Sel s(Sel::Kind::ticks);
    s.setRows(rows);
    // Ticking comes before the pick so that the focus ends on the current row. The pick itself
    // ticks nothing: the case of a repeated space starts with the focus on c and wants no ticked
    // row.
    for (const auto& r : ticked) s.toggle(r);
    if (!current.empty()) s.pick(current);
    return s;
}

Sel::Set set(const KeyRows& rows) { return Sel::Set(rows.begin(), rows.end()); }

// An empty current row means there is none, and an empty ran means that no callback was called.
struct Outcome {
    Kind kind;
    std::string current;
    KeyRows selected;
    std::string ran;
};

// Each case carries its own starting selection, so no case depends on the one before it.
struct Case {
    const char* name;
    ListKey key;
    ListLayout layout;
    Sel start;
    Outcome want;
};

} // namespace

// The arrow cases follow row indexes from 0. In a grid of 4, down from a goes from 0 to 4, which
// is e, and up from f goes from 5 to 1, which is b; down from c would be 6, past the last index 5,
// and so stops at f. A grid of 0 steps like a grid of 1. With Shift the range from the starting
// row is selected, so Ctrl+Shift+Down from d gives d, e and f.
TEST(SelectableListKeys, KeyTable) {
    const auto none = std::string();
    // Row b is refused by the predicate set in the loop below. Ctrl+A therefore leaves it out of a
    // highlight but keeps it where it was already ticked, and space may untick it but not tick it.
    // A range extended with Shift does take it in: going from c to the first row adds a, b and c
    // to the ticked f. Arrows and delete also act on a repeat, while space and return pass it on.
    const std::vector<Case> cases{
        // Arrows by layout.
        {"up in a row passes on", press(Key::up), ListLayout::row(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"down in a row passes on", press(Key::down), ListLayout::row(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"left in a column passes on", press(Key::left), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"right in a column passes on", press(Key::right), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"down in a column", press(Key::down), ListLayout::column(), highlight("c"), {Kind::move, "d", {"d"}, none}},
        {"up in a column", press(Key::up), ListLayout::column(), highlight("c"), {Kind::move, "b", {"b"}, none}},
        {"right in a row", press(Key::right), ListLayout::row(), highlight("c"), {Kind::move, "d", {"d"}, none}},
        {"left in a grid", press(Key::left), ListLayout::grid(4), highlight("c"), {Kind::move, "b", {"b"}, none}},
        {"down in a grid of 0", press(Key::down), ListLayout::grid(0), highlight("a"), {Kind::move, "b", {"b"}, none}},
        {"down in a grid of 1", press(Key::down), ListLayout::grid(1), highlight("a"), {Kind::move, "b", {"b"}, none}},
        {"down in a grid of 4", press(Key::down), ListLayout::grid(4), highlight("a"), {Kind::move, "e", {"e"}, none}},
        {"up in a grid of 4", press(Key::up), ListLayout::grid(4), highlight("f"), {Kind::move, "b", {"b"}, none}},
        {"down in a grid stops at the end", press(Key::down), ListLayout::grid(4), highlight("c"), {Kind::move, "f", {"f"}, none}},
        {"shift extends", press(Key::down, "shift"), ListLayout::column(), highlight("c"), {Kind::move, "d", {"c", "d"}, none}},
        {"arrows repeat", press(Key::down, "", true), ListLayout::column(), highlight("c"), {Kind::move, "d", {"d"}, none}},
        {"alt does not change an arrow", press(Key::down, "alt"), ListLayout::column(), highlight("c"), {Kind::move, "d", {"d"}, none}},
        // Ctrl goes to the ends.
        {"ctrl up to the first", press(Key::up, "ctrl"), ListLayout::column(), highlight("c"), {Kind::moveToEnd, "a", {"a"}, none}},
        {"ctrl left to the first", press(Key::left, "ctrl"), ListLayout::grid(3), highlight("c"), {Kind::moveToEnd, "a", {"a"}, none}},
        {"ctrl down to the last", press(Key::down, "ctrl"), ListLayout::grid(4), highlight("a"), {Kind::moveToEnd, "f", {"f"}, none}},
        {"ctrl right to the last", press(Key::right, "ctrl"), ListLayout::row(), highlight("c"), {Kind::moveToEnd, "f", {"f"}, none}},
        {"ctrl shift down extends to the last", press(Key::down, "ctrl+shift"), ListLayout::column(), highlight("d"),
         {Kind::moveToEnd, "f", {"d", "e", "f"}, none}},
        {"ctrl shift up extends to the first in a tick list", press(Key::up, "ctrl+shift"), ListLayout::column(), ticks("c", {"f"}),
         {Kind::moveToEnd, "a", {"a", "b", "c", "f"}, none}},
        {"ctrl up in a row passes on", press(Key::up, "ctrl"), ListLayout::row(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        // A.
        {"a alone passes on", press(Key::a), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"ctrl a selects every tickable row", press(Key::a, "ctrl"), ListLayout::column(), highlight("c"),
         {Kind::selectAll, "c", {"a", "c", "d", "e", "f"}, none}},
        {"ctrl a keeps other ticks", press(Key::a, "ctrl"), ListLayout::column(), ticks("c", {"b"}),
         {Kind::selectAll, "c", {"a", "b", "c", "d", "e", "f"}, none}},
        {"ctrl shift a selects none", press(Key::a, "ctrl+shift"), ListLayout::column(), highlight("c", {"d", "e"}),
         {Kind::selectNone, "c", {"c"}, none}},
        {"ctrl shift a unticks", press(Key::a, "ctrl+shift"), ListLayout::column(), ticks("c", {"d", "e"}), {Kind::selectNone, "c", {}, none}},
        // Space.
        {"space ticks the current row", press(Key::space), ListLayout::column(), ticks("c"), {Kind::toggleCurrent, "c", {"c"}, none}},
        {"space unticks the current row", press(Key::space), ListLayout::column(), ticks("c", {"c", "d"}),
         {Kind::toggleCurrent, "c", {"d"}, none}},
        {"space on a refused unticked row does nothing", press(Key::space), ListLayout::column(), ticks("b", {"d"}),
         {Kind::nothing, "b", {"d"}, none}},
        {"space on a refused ticked row unticks it", press(Key::space), ListLayout::column(), ticks("b", {"b", "d"}),
         {Kind::toggleCurrent, "b", {"d"}, none}},
        {"space without a current row runs onSpace", press(Key::space), ListLayout::column(), ticks("", {}, {}), {Kind::runSpace, "", {}, "space"}},
        {"space in a highlight list runs onSpace", press(Key::space), ListLayout::column(), highlight("c"), {Kind::runSpace, "c", {"c"}, "space"}},
        {"space repeating passes on", press(Key::space, "", true), ListLayout::column(), ticks("c"), {Kind::passOn, "c", {}, none}},
        // Return and the delete keys.
        {"return runs onReturn", press(Key::returnKey), ListLayout::column(), highlight("c"), {Kind::runReturn, "c", {"c"}, "return"}},
        {"return repeating passes on", press(Key::returnKey, "", true), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"keypad enter is not return", press(Key::enter), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"backspace runs onDelete", press(Key::deleteBackward), ListLayout::column(), highlight("c"), {Kind::runDelete, "c", {"c"}, "delete"}},
        {"delete runs onDelete", press(Key::deleteForward, "", true), ListLayout::column(), highlight("c"),
         {Kind::runDelete, "c", {"c"}, "delete"}},
        // Escape.
        {"escape narrows a highlight", press(Key::escape), ListLayout::column(), highlight("c", {"d"}), {Kind::selectNone, "c", {"c"}, none}},
        {"escape with one highlighted row passes on", press(Key::escape), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
        {"escape never unticks", press(Key::escape), ListLayout::column(), ticks("c", {"c", "d"}), {Kind::passOn, "c", {"c", "d"}, none}},
        {"other keys pass on", press(Key::other), ListLayout::column(), highlight("c"), {Kind::passOn, "c", {"c"}, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a callback run by an earlier one cannot show up here.
        std::string ran;
        SelectableListSettings<std::string> settings;
        settings.tickable = [](const std::string& id) { return id != "b"; };
        settings.onReturn = [&] { ran = "return"; };
        settings.onDelete = [&] { ran = "delete"; };
        settings.onSpace = [&] { ran = "space"; };
        settings.layout = c.layout;
        // The case is const and handle changes the selection, so it works on a copy.
        Sel s = c.start;
        const ListKeyAction action = SelectableListKeys::handle(c.key, settings, s);
        EXPECT_EQ(action.kind, c.want.kind);
        EXPECT_EQ(s.current().value_or(""), c.want.current);
        EXPECT_EQ(s.selected(), set(c.want.selected));
        EXPECT_EQ(ran, c.want.ran);
    }
}

TEST(SelectableListKeys, KeysWithoutTheirActionPassOn) {
    SelectableListSettings<std::string> bare;
    Sel noCurrent(Sel::Kind::ticks);
    // Space belongs here because this list has no current row: with nothing to tick it would run
    // onSpace, which is not set either.
    for (const Key k : {Key::returnKey, Key::deleteBackward, Key::deleteForward, Key::space}) {
        SCOPED_TRACE(int(k));
        EXPECT_EQ(SelectableListKeys::decide(press(k), bare, noCurrent).kind, Kind::passOn);
    }
    // The delete character counts as a delete key whichever key typed it.
    ListKey typed = press(Key::other);
    // U+007F is the delete character; the key itself is other, so it is the text that leads to
    // onDelete.
    typed.text = U'\x7f';
    bool deleted = false;
    bare.onDelete = [&] { deleted = true; };
    Sel s = highlight("a");
    EXPECT_EQ(SelectableListKeys::handle(typed, bare, s).kind, Kind::runDelete);
    EXPECT_TRUE(deleted);
    // With no predicate every row may be ticked.
    Sel t = ticks("b");
    EXPECT_EQ(SelectableListKeys::handle(press(Key::space), bare, t).kind, Kind::toggleCurrent);
    EXPECT_EQ(t.selected(), set({"b"}));
}

TEST(SelectableListKeys, ArrowsInAnEmptyListAreHandledAndChangeNothing) {
    SelectableListSettings<std::string> settings;
    // No rows are set, so there is nothing to move to; the arrow must still come back as a move
    // and not be passed on.
    Sel empty(Sel::Kind::highlight);
    const Sel before = empty;
    EXPECT_EQ(SelectableListKeys::handle(press(Key::down), settings, empty).kind, Kind::move);
    EXPECT_EQ(empty, before);
}

TEST(ListLayout, EqualityAndSteps) {
    EXPECT_EQ(ListLayout::grid(3), ListLayout::grid(3));
    EXPECT_NE(ListLayout::grid(3), ListLayout::grid(4));
    // A column made with the number 7 still equals the plain one, while grids with different
    // numbers differ.
    EXPECT_EQ(ListLayout::column(), (ListLayout{ListLayout::Kind::column, 7}));
    EXPECT_NE(ListLayout::row(), ListLayout::column());
    // A count below 1 gives a step of 1, in line with the grid of 0 in the key table.
    EXPECT_EQ(ListLayout::grid(-2).verticalStep(), 1);
    // A row has no vertical step, which agrees with up and down being passed on in a row.
    EXPECT_EQ(ListLayout::row().verticalStep(), std::nullopt);
}
