/*
 * Answers what a command does, which group and tier it belongs to, where it sits in a grid and
 * which shortcut it starts with, all from static tables. The kind and group lookups are arrays
 * indexed by position(). Grid families feed the kind table, and the group lists feed the reverse
 * lookup from command to group. Several tables are filled by counting up from a first command, so
 * the numeric order of the commands is part of the design: moving one can change its family, group
 * and action.
 */
#include "fenro/commands/Command.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>

namespace fenro {
namespace {

using C = Command;
using K = Command::Kind;
using wendrix::Shortcut;

// Every table below is built once, on first use, under the runtime's once-guard for
// function-local statics, and only read afterwards.

const std::vector<Command::GridFamily>& families() {
    static const std::vector<Command::GridFamily> all = [] {
        // Takes n commands at consecutive positions from first, so the members of a family must
        // stay adjacent and in reading order among the command values.
        auto run = [](Command first, int n, int columns, int rows) {
            Command::GridFamily f;
            f.columns = columns;
            f.rows = rows;
            for (int i = 0; i < n; ++i) f.members.push_back(static_cast<Command::Value>(first.position() + i));
            return f;
        };
        // The arguments are first command, member count, columns and rows. The count has to equal
        // columns times rows, as in 12 = 4 * 3 for the twelfths, or the cell computed from a
        // member's index would fall outside the grid or leave cells unused.
        return std::vector<Command::GridFamily>{
            run(C::sixth1, 6, 3, 2),      run(C::ninth1, 9, 3, 3),     run(C::eighth1, 8, 4, 2),
            run(C::twelfth1, 12, 4, 3),   run(C::sixteenth1, 16, 4, 4), run(C::column6th1, 6, 6, 1),
            run(C::column8th1, 8, 8, 1),
        };
    }();
    return all;
}

// Index 0 holds display1, and the nine values from there on must be consecutive. The kind table,
// the displays group and displayCommands() all draw on this list.
const std::vector<Command>& displayNumberCommands() {
    static const std::vector<Command> all = [] {
        std::vector<Command> v;
        for (int n = 0; n < 9; ++n) v.push_back(static_cast<Command::Value>(C::display1 + n));
        return v;
    }();
    return all;
}

using Kinds = std::array<std::optional<Command::Kind>, Command::count>;

// Maps position() to a kind. Entries start out empty, which lets add notice a second entry for the
// same command and lets kind() notice a command that was given none.
const Kinds& kinds() {
    static const Kinds table = [] {
        Kinds t;
        auto add = [&t](Command c, const K& k) {
            // Stops a build with asserts when two steps describe the same command; without asserts
            // the later kind would replace the earlier one.
            assert(!t[c.position()]);
            t[c.position()] = k;
        };
        // The numbers are grid columns, grid rows, start column, start row, columns covered and
        // rows covered, with starts counted from 0. For example, bottomRightTwoThirds is 3, 2, 1,
        // 1, 2, 1: columns 1 and 2 of three, in the lower of two rows.
        auto cell = [](int c, int r, int col, int row, int cs, int rs) { return K::place(Placement::cell({c, r, col, row, cs, rs})); };
        // Centered shares need a finer grid than their name suggests. centerTwoThirds covers 4 of
        // 6 columns from column 1, leaving one sixth on either side, and centerThreeFourths covers
        // 6 of 8 in the same way.
        auto across = [](int c, int r, int col, int row, int cs, int rs) { return K::place(Placement::across({c, r, col, row, cs, rs})); };
        auto down = [](int c, int r, int col, int row, int cs, int rs) { return K::place(Placement::down({c, r, col, row, cs, rs})); };

        // The named commands.
        const std::pair<Command, K> literal[] = {
            {C::leftHalf, cell(2, 1, 0, 0, 1, 1)},
            {C::rightHalf, cell(2, 1, 1, 0, 1, 1)},
            {C::topHalf, cell(1, 2, 0, 0, 1, 1)},
            {C::bottomHalf, cell(1, 2, 0, 1, 1, 1)},
            {C::topLeft, cell(2, 2, 0, 0, 1, 1)},
            {C::topRight, cell(2, 2, 1, 0, 1, 1)},
            {C::bottomLeft, cell(2, 2, 0, 1, 1, 1)},
            {C::bottomRight, cell(2, 2, 1, 1, 1, 1)},
            {C::leftThird, across(3, 1, 0, 0, 1, 1)},
            {C::centerThird, across(3, 1, 1, 0, 1, 1)},
            {C::rightThird, across(3, 1, 2, 0, 1, 1)},
            {C::leftTwoThirds, across(3, 1, 0, 0, 2, 1)},
            {C::centerTwoThirds, across(6, 1, 1, 0, 4, 1)},
            {C::rightTwoThirds, across(3, 1, 1, 0, 2, 1)},
            {C::full, K::place(Placement::full())},
            {C::almostFull, K::place(Placement::almostFull())},
            {C::fullHeight, K::fullHeight()},
            {C::center, K::center()},
            {C::centerHalf, cell(4, 1, 1, 0, 2, 1)},
            {C::nextDisplay, K::display(DisplayStep::next())},
            {C::restore, K::restore()},
            {C::leftFourth, across(4, 1, 0, 0, 1, 1)},
            {C::secondFourth, across(4, 1, 1, 0, 1, 1)},
            {C::thirdFourth, across(4, 1, 2, 0, 1, 1)},
            {C::rightFourth, across(4, 1, 3, 0, 1, 1)},
            {C::leftThreeFourths, across(4, 1, 0, 0, 3, 1)},
            {C::centerThreeFourths, across(8, 1, 1, 0, 6, 1)},
            {C::rightThreeFourths, across(4, 1, 1, 0, 3, 1)},
            {C::topThird, down(1, 3, 0, 0, 1, 1)},
            {C::middleThird, down(1, 3, 0, 1, 1, 1)},
            {C::bottomThird, down(1, 3, 0, 2, 1, 1)},
            {C::topTwoThirds, down(1, 3, 0, 0, 1, 2)},
            {C::bottomTwoThirds, down(1, 3, 0, 1, 1, 2)},
            {C::topLeftTwoThirds, cell(3, 2, 0, 0, 2, 1)},
            {C::topRightTwoThirds, cell(3, 2, 1, 0, 2, 1)},
            {C::bottomLeftTwoThirds, cell(3, 2, 0, 1, 2, 1)},
            {C::bottomRightTwoThirds, cell(3, 2, 1, 1, 2, 1)},
            {C::centerLarge, K::place(Placement::large())},
            {C::setSize, K::place(Placement::size())},
            {C::moveLeft, K::move(Edge::left)},
            {C::moveRight, K::move(Edge::right)},
            {C::moveUp, K::move(Edge::up)},
            {C::moveDown, K::move(Edge::down)},
            {C::larger, K::resize(Resize::step(true, true, true))},
            {C::smaller, K::resize(Resize::step(false, true, true))},
            {C::largerWidth, K::resize(Resize::step(true, true, false))},
            {C::smallerWidth, K::resize(Resize::step(false, true, false))},
            {C::largerHeight, K::resize(Resize::step(true, false, true))},
            {C::smallerHeight, K::resize(Resize::step(false, false, true))},
            {C::doubleWidthLeft, K::resize(Resize::double_(Edge::left))},
            {C::doubleWidthRight, K::resize(Resize::double_(Edge::right))},
            {C::halveWidthLeft, K::resize(Resize::halve(Edge::left))},
            {C::halveWidthRight, K::resize(Resize::halve(Edge::right))},
            {C::doubleHeightUp, K::resize(Resize::double_(Edge::up))},
            {C::doubleHeightDown, K::resize(Resize::double_(Edge::down))},
            {C::halveHeightUp, K::resize(Resize::halve(Edge::up))},
            {C::halveHeightDown, K::resize(Resize::halve(Edge::down))},
            {C::previousDisplay, K::display(DisplayStep::previous())},
            {C::showShortcuts, K::sheet()},
        };
        // Pins the number of rows, so a command added or dropped above fails to compile until this
        // count is changed on purpose.
        static_assert(std::size(literal) == 59);
        for (const auto& [c, k] : literal) add(c, k);

        // Grid families: members run left to right, then top to bottom; one-row families turn
        // with a portrait display.
        for (const Command::GridFamily& f : families()) {
            for (int i = 0; i < static_cast<int>(f.members.size()); ++i) {
                // The remainder gives the column and the quotient the row. Index 5 in the family
                // of four columns and two rows becomes column 5 % 4 = 1, row 5 / 4 = 1.
                const Cell c{f.columns, f.rows, i % f.columns, i / f.columns, 1, 1};
                add(f.members[i], K::place(f.rows == 1 ? Placement::across(c) : Placement::cell(c)));
            }
        }
        // Display numbers count from 1 and the list from 0, hence n - 1: numbered(3) goes to the
        // command at index 2.
        for (int n = 1; n <= 9; ++n) add(displayNumberCommands()[n - 1], K::display(DisplayStep::numbered(n)));

        add(C::tileAll, K::many(Many::tile(Tiling::Shape::grid, false)));
        add(C::tileApp, K::many(Many::tile(Tiling::Shape::grid, true)));
        add(C::tileColumns, K::many(Many::tile(Tiling::Shape::columns, false)));
        add(C::tileRows, K::many(Many::tile(Tiling::Shape::rows, false)));
        add(C::cascadeAll, K::many(Many::cascade(false)));
        add(C::cascadeApp, K::many(Many::cascade(true)));
        add(C::reverseAll, K::many(Many::reverse()));
        add(C::nextInStack, K::stack(true));
        add(C::previousInStack, K::stack(false));
        add(C::sideAppLeft, K::sideApp(Edge::left));
        add(C::sideAppRight, K::sideApp(Edge::right));
        return t;
    }();
    return table;
}

// Both ends are included. The result follows command positions, so a command inserted between
// first and last joins the groups built from that range, and a last that lies before first gives
// an empty list.
std::vector<Command> range(Command first, Command last) {
    std::vector<Command> v;
    for (int i = first.position(); i <= last.position(); ++i) v.push_back(static_cast<Command::Value>(i));
    return v;
}

// Group::commands() indexes this array with the group's numeric value, so the rows must stand in
// the order of the Group values. The labels are plain comments: swapped rows would still compile,
// and a row left out would shift the ones after it.
const std::array<std::vector<Command>, Command::Group::count>& groupTable() {
    static const std::array<std::vector<Command>, Command::Group::count> table = [] {
        std::vector<Command> columns = range(C::column6th1, C::column6th6);
        for (Command c : range(C::column8th1, C::column8th8)) columns.push_back(c);
        // Next comes before previous in this group, while displayCommands() puts previous first;
        // the two orders are separate. Refusal::forNoChange also relies on this group to recognise
        // commands that need a second display.
        std::vector<Command> displays{C::nextDisplay, C::previousDisplay};
        for (Command c : displayNumberCommands()) displays.push_back(c);
        return std::array<std::vector<Command>, Command::Group::count>{
            /* halves */ std::vector<Command>{C::leftHalf, C::rightHalf, C::topHalf, C::bottomHalf},
            /* quarters */ {C::topLeft, C::topRight, C::bottomLeft, C::bottomRight},
            /* thirds */ {C::leftThird, C::centerThird, C::rightThird, C::leftTwoThirds, C::centerTwoThirds, C::rightTwoThirds},
            /* fullAndCenter */ {C::full, C::almostFull, C::fullHeight, C::center, C::centerHalf, C::centerLarge, C::setSize},
            /* size */ range(C::larger, C::halveHeightDown),
            /* move */ range(C::moveLeft, C::moveDown),
            /* displays */ displays,
            /* many */ range(C::tileAll, C::reverseAll),
            /* stacks */ {C::nextInStack, C::previousInStack},
            /* sideApp */ {C::sideAppLeft, C::sideAppRight},
            /* fourths */ range(C::leftFourth, C::rightThreeFourths),
            /* thirdsDown */ range(C::topThird, C::bottomTwoThirds),
            /* cornerTwoThirds */ range(C::topLeftTwoThirds, C::bottomRightTwoThirds),
            /* sixths */ range(C::sixth1, C::sixth6),
            /* ninths */ range(C::ninth1, C::ninth9),
            /* eighths */ range(C::eighth1, C::eighth8),
            /* twelfths */ range(C::twelfth1, C::twelfth12),
            /* sixteenths */ range(C::sixteenth1, C::sixteenth16),
            /* columns */ columns,
            /* other */ {C::restore, C::showShortcuts},
        };
    }();
    return table;
}

// Each command's group: the first group, in order, that lists it.
const std::array<Command::Group, Command::count>& groupOf() {
    static const auto table = [] {
        // Optional entries let the first group win and keep a command that no group lists apart
        // from one that belongs to the group with value zero.
        std::array<std::optional<Command::Group>, Command::count> found;
        for (Command::Group g : Command::Group::allCases()) {
            for (Command c : g.commands()) {
                if (!found[c.position()]) found[c.position()] = g;
            }
        }
        std::array<Command::Group, Command::count> t{};
        for (std::size_t i = 0; i < Command::count; ++i) {
            assert(found[i]);
            // A command that no group lists trips the assert above; where asserts are off it is
            // filed under other.
            t[i] = found[i].value_or(Command::Group::other);
        }
        return t;
    }();
    return table;
}

// Serves both starters(), which returns it in this order, and tier(), so adding a command here
// also moves it into the starter tier.
const std::vector<Command>& starterList() {
    static const std::vector<Command> list{
        C::leftHalf, C::rightHalf, C::topHalf, C::bottomHalf, C::topLeft, C::topRight, C::bottomLeft,
        C::bottomRight, C::leftThird, C::centerThird, C::rightThird, C::leftTwoThirds, C::centerTwoThirds,
        C::rightTwoThirds, C::full, C::almostFull, C::fullHeight, C::center, C::nextDisplay, C::restore,
        C::showShortcuts,
    };
    return list;
}

// A command without a row has no default shortcut. The same number may appear twice as long as the
// modifiers differ: 2 with base is nextDisplay and 2 with shifted is previousDisplay. When adding
// a row, check that its pair of number and modifiers is still free, because the map is keyed by
// command and would not notice a clash.
const std::unordered_map<Command, Shortcut>& defaultShortcuts() {
    static const auto table = [] {
        const Shortcut::Modifiers base = Shortcut::Modifiers::control | Shortcut::Modifiers::option | Shortcut::Modifiers::command;
        const Shortcut::Modifiers shifted = base | Shortcut::Modifiers::shift;
        const std::pair<Command, Shortcut> rows[] = {
            {C::leftHalf, {123, base}},        {C::rightHalf, {124, base}},       {C::topHalf, {126, base}},
            {C::bottomHalf, {125, base}},      {C::topLeft, {18, base}},          {C::topRight, {19, base}},
            {C::bottomLeft, {20, base}},       {C::bottomRight, {21, base}},      {C::leftThird, {38, base}},
            {C::centerThird, {40, base}},      {C::rightThird, {37, base}},       {C::leftTwoThirds, {32, base}},
            {C::centerTwoThirds, {34, base}},  {C::rightTwoThirds, {31, base}},   {C::full, {3, base}},
            {C::almostFull, {0, base}},        {C::fullHeight, {4, base}},        {C::center, {8, base}},
            {C::nextDisplay, {2, base}},       {C::restore, {6, base}},           {C::moveLeft, {123, shifted}},
            {C::moveRight, {124, shifted}},    {C::moveUp, {126, shifted}},       {C::moveDown, {125, shifted}},
            {C::larger, {24, base}},           {C::smaller, {27, base}},          {C::previousDisplay, {2, shifted}},
            {C::showShortcuts, {44, base}},    {C::tileAll, {17, base}},          {C::nextInStack, {1, base}},
        };
        // Each command may have one row; a second row for the same command would be dropped
        // without an error.
        return std::unordered_map<Command, Shortcut>(std::begin(rows), std::end(rows));
    }();
    return table;
}

} // namespace

// The reference points into the static table and stays valid afterwards. A new command needs an
// entry in kinds() before this may be called on it.
const Command::Kind& Command::kind() const {
    const auto& k = kinds()[position()];
    assert(k);
    return *k;
}

Command::Group Command::group() const { return groupOf()[position()]; }

Command::Tier Command::tier() const {
    const auto& s = starterList();
    return std::find(s.begin(), s.end(), *this) != s.end() ? Tier::starter : Tier::more;
}

std::span<const Command> Command::starters() { return starterList(); }

// With fewer than two displays there is nowhere to go, so the list is empty. Three displays give
// previous, next and the first three numbered commands; from nine upwards the list stays at
// eleven, since there are nine numbered commands.
std::vector<Command> Command::displayCommands(int displayCount) {
    if (displayCount < 2) return {};
    std::vector<Command> v{previousDisplay, nextDisplay};
    const int last = std::min(displayCount, 9);
    for (int n = 0; n < last; ++n) v.push_back(displayNumberCommands()[n]);
    return v;
}

std::span<const Command> Command::displayNumbers() { return displayNumberCommands(); }

std::span<const Command::GridFamily> Command::gridFamilies() { return families(); }

// Looks through the families in order and returns the family with the member's index, counted from
// 0. The pointer refers to the static list, so callers may keep it. Commands outside the families,
// such as leftHalf, give nullopt.
std::optional<Command::GridSpot> Command::gridFamily() const {
    for (const GridFamily& f : families()) {
        for (std::size_t i = 0; i < f.members.size(); ++i) {
            if (f.members[i] == *this) return GridSpot{&f, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

// Reads the built-in table and knows nothing of the user's settings.
std::optional<wendrix::Shortcut> Command::defaultShortcut() const {
    const auto& table = defaultShortcuts();
    if (auto it = table.find(*this); it != table.end()) return it->second;
    return std::nullopt;
}

// The default branch means a newly added kind counts as acting on one window until it is listed
// here. Opening the sheet is told apart by touchesWindow() instead.
bool Command::actsOnOneWindow() const {
    switch (kind().tag) {
    case Kind::Case::many:
    case Kind::Case::stack:
    case Kind::Case::sideApp: return false;
    default: return true;
    }
}

// The sizing is looked at after the kind is known to be a resize. A step shrinks when grow is
// false, as for smaller, and a halving does so whichever edge it names; doubling does not.
bool Command::shrinks() const {
    const Kind& k = kind();
    if (k.tag != Kind::Case::resize) return false;
    return (k.sizing.kind == Resize::Kind::step && !k.sizing.grow) || k.sizing.kind == Resize::Kind::halve;
}

bool Command::touchesWindow() const { return value() != showShortcuts; }

// The span views the static table, so it remains usable after the group object is gone.
std::span<const Command> Command::Group::commands() const { return groupTable()[static_cast<std::size_t>(value())]; }

} // namespace fenro
