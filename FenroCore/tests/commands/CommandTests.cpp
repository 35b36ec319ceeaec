/*
 * Pins down the table of commands: names, order, kinds, groups, tiers and built-in shortcuts, then
 * the cells that placements resolve to. Many checks walk the full list and compare one property
 * with another, so a command added in one place but not in the others shows up here. The totals
 * and positions are written out as numbers and have to be updated on purpose when a command is
 * added or moved. A Command wraps an enumerator, which is why single constants are written as
 * C(C::leftHalf) before a method is called on them.
 */
#include "fenro/commands/Command.h"

#include <gtest/gtest.h>

#include <set>

using namespace fenro;
using wendrix::Shortcut;
using C = Command;
using K = Command::Kind;
using M = Shortcut::Modifiers;

TEST(Command, RawValuesNameCommandsExactly) {
    ASSERT_EQ(C::allCases().size(), 144u);
    EXPECT_EQ(C::allCases().front(), C::leftHalf);
    EXPECT_EQ(C::allCases().back(), C::sideAppRight);
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < C::allCases().size(); ++i) {
        const Command c = C::allCases()[i];
        // A command's position is its index in allCases, so inserting one shifts the position of
        // all that follow.
        EXPECT_EQ(c.position(), static_cast<int>(i));
        // The insertion fails on a repeated name, which would make fromRaw unable to tell two
        // commands apart.
        EXPECT_TRUE(seen.insert(c.rawValue()).second) << c;
        EXPECT_EQ(C::fromRaw(c.rawValue()), c);
        EXPECT_EQ(C::fromJson(c.toJson()), c);
    }
    const std::pair<Command, const char*> spot[] = {
        {C::leftHalf, "leftHalf"},     {C::centerHalf, "centerHalf"}, {C::restore, "restore"},
        {C::sixth1, "sixth1"},         {C::column6th1, "column6th1"}, {C::column8th8, "column8th8"},
        {C::centerLarge, "centerLarge"}, {C::previousDisplay, "previousDisplay"}, {C::display9, "display9"},
        {C::showShortcuts, "showShortcuts"},
    };
    for (const auto& [c, name] : spot) EXPECT_EQ(c.rawValue(), name);
    EXPECT_EQ(C(C::centerLarge).position(), 102);
    EXPECT_EQ(C(C::previousDisplay).position(), 122);
    EXPECT_EQ(C(C::showShortcuts).position(), 132);
    // Names match exactly: a different case, a trailing space or an empty text finds nothing.
    for (const char* bad : {"LeftHalf", "", "lefthalf", "middleHalf", "leftHalf "}) {
        EXPECT_FALSE(C::fromRaw(bad)) << bad;
    }
    // A JSON value that is not text gives no command.
    EXPECT_FALSE(C::fromJson(wendrix::json::Json(3)));
    EXPECT_TRUE(C(C::leftHalf) < C(C::rightHalf));
    EXPECT_TRUE(C(C::display1) < C(C::showShortcuts));
}

TEST(Command, KindsOfEveryShape) {
    // A cell reads as columns, rows, first column, first row, columns covered and rows covered,
    // with the first ones counted from zero. sixth5 is the fifth cell of a grid three wide, so it
    // lies in column 1, row 1. centerTwoThirds uses six columns because four of them, starting at
    // 1, leave an equal margin on both sides. In Resize::step the flags say whether it grows,
    // whether the width changes and whether the height changes.
    const std::pair<Command, K> cases[] = {
        {C::leftHalf, K::place(Placement::cell({2, 1, 0, 0, 1, 1}))},
        {C::bottomRight, K::place(Placement::cell({2, 2, 1, 1, 1, 1}))},
        {C::centerHalf, K::place(Placement::cell({4, 1, 1, 0, 2, 1}))},
        {C::centerTwoThirds, K::place(Placement::across({6, 1, 1, 0, 4, 1}))},
        {C::centerThreeFourths, K::place(Placement::across({8, 1, 1, 0, 6, 1}))},
        {C::bottomTwoThirds, K::place(Placement::down({1, 3, 0, 1, 1, 2}))},
        {C::bottomRightTwoThirds, K::place(Placement::cell({3, 2, 1, 1, 2, 1}))},
        {C::sixth5, K::place(Placement::cell({3, 2, 1, 1, 1, 1}))},
        {C::ninth9, K::place(Placement::cell({3, 3, 2, 2, 1, 1}))},
        {C::eighth5, K::place(Placement::cell({4, 2, 0, 1, 1, 1}))},
        {C::twelfth9, K::place(Placement::cell({4, 3, 0, 2, 1, 1}))},
        {C::sixteenth16, K::place(Placement::cell({4, 4, 3, 3, 1, 1}))},
        {C::column6th3, K::place(Placement::across({6, 1, 2, 0, 1, 1}))},
        {C::column8th8, K::place(Placement::across({8, 1, 7, 0, 1, 1}))},
        {C::full, K::place(Placement::full())},
        {C::almostFull, K::place(Placement::almostFull())},
        {C::centerLarge, K::place(Placement::large())},
        {C::setSize, K::place(Placement::size())},
        {C::fullHeight, K::fullHeight()},
        {C::center, K::center()},
        {C::restore, K::restore()},
        {C::showShortcuts, K::sheet()},
        {C::moveUp, K::move(Edge::up)},
        {C::smallerWidth, K::resize(Resize::step(false, true, false))},
        {C::largerHeight, K::resize(Resize::step(true, false, true))},
        {C::doubleWidthRight, K::resize(Resize::double_(Edge::right))},
        {C::halveHeightDown, K::resize(Resize::halve(Edge::down))},
        {C::nextDisplay, K::display(DisplayStep::next())},
        {C::previousDisplay, K::display(DisplayStep::previous())},
        {C::display7, K::display(DisplayStep::numbered(7))},
        {C::tileApp, K::many(Many::tile(Tiling::Shape::grid, true))},
        {C::tileRows, K::many(Many::tile(Tiling::Shape::rows, false))},
        {C::cascadeApp, K::many(Many::cascade(true))},
        {C::reverseAll, K::many(Many::reverse())},
        {C::previousInStack, K::stack(false)},
        {C::sideAppRight, K::sideApp(Edge::right)},
    };
    for (const auto& [c, kind] : cases) EXPECT_EQ(c.kind(), kind) << c;
    // Payloads that differ only in a field tell kinds apart.
    EXPECT_NE(K::many(Many::tile(Tiling::Shape::grid, true)), K::many(Many::tile(Tiling::Shape::grid, false)));
    // The same edge in a different kind must not compare equal.
    EXPECT_NE(K::move(Edge::left), K::sideApp(Edge::left));
}

TEST(Command, GridFamiliesRunAcrossThenDown) {
    const auto families = C::gridFamilies();
    ASSERT_EQ(families.size(), 7u);
    std::size_t members = 0;
    for (const auto& f : families) {
        // A family has to fill its grid completely, with one member for each cell.
        ASSERT_EQ(f.members.size(), static_cast<std::size_t>(f.columns * f.rows));
        for (std::size_t i = 0; i < f.members.size(); ++i) {
            const Command c = f.members[i];
            const auto spot = c.gridFamily();
            ASSERT_TRUE(spot) << c;
            // Compares addresses, so gridFamily has to point into the same lasting table that
            // gridFamilies exposes, not into a copy.
            EXPECT_EQ(spot->family, &f);
            EXPECT_EQ(spot->index, static_cast<int>(i));
            const Placement& p = c.kind().placement;
            // Families with a single row are plain columns, placed `across` so that they can turn
            // on a portrait display; families with several rows are fixed cells.
            EXPECT_EQ(p.kind, f.rows == 1 ? Placement::Kind::across : Placement::Kind::cell) << c;
        }
        members += f.members.size();
    }
    // 6 + 9 + 8 + 12 + 16 cells plus 6 and 8 columns make 65.
    EXPECT_EQ(members, 65u);
    EXPECT_EQ(families[5].members.front(), C::column6th1);
    EXPECT_FALSE(C(C::leftHalf).gridFamily());
    // topLeft is a cell of a 2 by 2 grid, but the quarters do not form a numbered family.
    EXPECT_FALSE(C(C::topLeft).gridFamily());
}

TEST(Command, GroupsListEveryCommandOnce) {
    const auto groups = Command::Group::allCases();
    ASSERT_EQ(groups.size(), 20u);
    std::set<Command> listed;
    for (Command::Group g : groups) {
        EXPECT_EQ(Command::Group::fromRaw(g.rawValue()), g);
        for (Command c : g.commands()) {
            EXPECT_TRUE(listed.insert(c).second) << c << " listed twice";
            // Membership is checked from both sides: the group lists the command and the command
            // names the group.
            EXPECT_EQ(c.group(), g) << c;
        }
    }
    // No command was listed twice, so reaching 144 means that none is left out.
    EXPECT_EQ(listed.size(), 144u);

    EXPECT_EQ(Command::Group::fromRaw("columns"), Command::Group::columns);
    EXPECT_FALSE(Command::Group::fromRaw("Columns"));
    EXPECT_EQ(C(C::restore).group(), Command::Group::other);
    EXPECT_EQ(C(C::nextDisplay).group(), Command::Group::displays);
    EXPECT_EQ(C(C::centerLarge).group(), Command::Group::fullAndCenter);
    const auto displays = Command::Group(Command::Group::displays).commands();
    EXPECT_EQ(displays[0], C::nextDisplay);
    EXPECT_EQ(displays[1], C::previousDisplay);
    const auto columns = Command::Group(Command::Group::columns).commands();
    // The six sixth-wide columns come first in the group, so index 6 is the first of the eighths.
    EXPECT_EQ(columns[6], C::column8th1);
}

TEST(Command, TiersAndFlags) {
    ASSERT_EQ(C::starters().size(), 21u);
    EXPECT_EQ(C::starters().back(), C::showShortcuts);
    EXPECT_EQ(C(C::fullHeight).tier(), Command::Tier::starter);
    EXPECT_EQ(C(C::nextDisplay).tier(), Command::Tier::starter);
    EXPECT_EQ(C(C::centerHalf).tier(), Command::Tier::more);
    // The two display steps are in different tiers: only the step to the next display is a
    // starter.
    EXPECT_EQ(C(C::previousDisplay).tier(), Command::Tier::more);

    // Halving counts as shrinking whichever edge it goes towards, and so does a step on one axis
    // alone.
    for (Command c : {C::smaller, C::smallerWidth, C::smallerHeight, C::halveHeightUp, C::halveWidthRight}) {
        EXPECT_TRUE(c.shrinks()) << c;
    }
    for (Command c : {C::larger, C::largerWidth, C::doubleWidthLeft, C::leftHalf, C::moveLeft}) {
        EXPECT_FALSE(c.shrinks()) << c;
    }
    for (Command c : {C::tileAll, C::reverseAll, C::nextInStack, C::sideAppLeft}) EXPECT_FALSE(c.actsOnOneWindow()) << c;
    // showShortcuts counts as acting on one window here although it touches none, so the two flags
    // have to be asked separately.
    for (Command c : {C::leftHalf, C::restore, C::showShortcuts, C::display1}) EXPECT_TRUE(c.actsOnOneWindow()) << c;
    for (Command c : C::allCases()) EXPECT_EQ(c.touchesWindow(), c != C::showShortcuts) << c;
}

TEST(Command, DisplayCommandsForADesk) {
    using V = std::vector<Command>;
    // With no display or only one there is nowhere to send a window, so not even the steps are
    // offered.
    EXPECT_EQ(C::displayCommands(0), V{});
    EXPECT_EQ(C::displayCommands(1), V{});
    // The steps come first, previous before next, which is the reverse of their order in the
    // displays group. One numbered command for each display follows.
    EXPECT_EQ(C::displayCommands(3), (V{C::previousDisplay, C::nextDisplay, C::display1, C::display2, C::display3}));
    const V twelve = C::displayCommands(12);
    // Numbered commands stop at 9, so twelve displays give 2 steps and 9 numbers.
    ASSERT_EQ(twelve.size(), 11u);
    EXPECT_EQ(twelve.back(), C::display9);
    ASSERT_EQ(C::displayNumbers().size(), 9u);
    EXPECT_EQ(C::displayNumbers()[4].kind(), K::display(DisplayStep::numbered(5)));
}

TEST(Command, DefaultShortcuts) {
    const M base = M::control | M::option | M::command;
    std::size_t withDefault = 0;
    std::set<Command> shifted;
    for (Command c : C::allCases()) {
        const auto s = c.defaultShortcut();
        // Most commands have no built-in shortcut; only 30 of the 144 get past this line.
        if (!s) continue;
        ++withDefault;
        // Every built-in combination holds at least these three modifiers, and the only one that
        // may be added is Shift, for the five commands listed below.
        EXPECT_TRUE(s->modifiers.contains(base)) << c;
        if (s->modifiers.contains(M::shift)) shifted.insert(c);
    }
    EXPECT_EQ(withDefault, 30u);
    EXPECT_EQ(shifted, (std::set<Command>{C::moveLeft, C::moveRight, C::moveUp, C::moveDown, C::previousDisplay}));

    EXPECT_EQ(C(C::leftHalf).defaultShortcut(), (Shortcut{123, base}));
    // moveLeft shares its key code, 123, with leftHalf, so Shift alone keeps the two apart.
    EXPECT_EQ(C(C::moveLeft).defaultShortcut(), (Shortcut{123, base | M::shift}));
    EXPECT_EQ(C(C::rightThird).defaultShortcut(), (Shortcut{37, base}));
    EXPECT_EQ(C(C::nextInStack).defaultShortcut(), (Shortcut{1, base}));
    EXPECT_EQ(C(C::showShortcuts).defaultShortcut(), (Shortcut{44, base}));
    EXPECT_FALSE(C(C::centerHalf).defaultShortcut());
}

TEST(Placement, CellOnPortraitDisplays) {
    // centerHalf stays the middle half of the width; centerTwoThirds turns to the height.
    const Placement half = C(C::centerHalf).kind().placement;
    const Placement twoThirds = C(C::centerTwoThirds).kind().placement;
    // The argument says whether the display is portrait. A placement made with `cell` ignores it.
    EXPECT_EQ(half.cell(true), (Cell{4, 1, 1, 0, 2, 1}));
    EXPECT_EQ(twoThirds.cell(false), (Cell{6, 1, 1, 0, 4, 1}));
    // On a portrait display, columns become rows: one to four of six across turns into one to four
    // of six down.
    EXPECT_EQ(twoThirds.cell(true), (Cell{1, 6, 0, 1, 1, 4}));
    // The turn also works the other way, so the top third becomes the left third on a portrait
    // display.
    EXPECT_EQ(C(C::topThird).kind().placement.cell(true), (Cell{3, 1, 0, 0, 1, 1}));
    EXPECT_EQ(Placement::full().cell(true), (Cell{1, 1, 0, 0, 1, 1}));
    // These placements do not lie on a grid, so they give no cell in either orientation.
    EXPECT_FALSE(Placement::almostFull().cell(false));
    EXPECT_FALSE(Placement::large().cell(false));
    EXPECT_FALSE(Placement::size().cell(true));
}

TEST(Cell, FlipsAndTransposes) {
    // The new first column is the columns minus the old first column minus the columns covered: 3
    // - 0 - 2 = 1.
    EXPECT_EQ((Cell{3, 1, 0, 0, 2, 1}.flippedHorizontally()), (Cell{3, 1, 1, 0, 2, 1}));
    // A centred cell maps to itself, since 4 - 1 - 2 is 1 again.
    EXPECT_EQ((Cell{4, 1, 1, 0, 2, 1}.flippedHorizontally()), (Cell{4, 1, 1, 0, 2, 1}));
    EXPECT_EQ((Cell{2, 3, 0, 0, 1, 2}.flippedVertically()), (Cell{2, 3, 0, 1, 1, 2}));
    // Transposing swaps the two numbers of each pair: grid size, position and span.
    EXPECT_EQ((Cell{4, 3, 0, 2, 1, 1}.transposed()), (Cell{3, 4, 2, 0, 1, 1}));
    // Both cells hold the same six numbers in a different order, so a hash that merely added the
    // fields would give them the same value.
    EXPECT_NE(std::hash<Cell>{}(Cell{2, 1, 0, 0, 1, 1}), std::hash<Cell>{}(Cell{1, 2, 0, 0, 1, 1}));
}
