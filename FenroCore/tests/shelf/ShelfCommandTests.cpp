/*
 * Holds the shelf command list to its contract: order, raw names, groups, numbers, default
 * shortcuts and shortcut ids. Each test sets S::allCases() against a literal table or a round
 * trip, so inserting, renaming or moving a command shows up as a failure. Numbered commands are
 * reached by enum arithmetic such as S::column1 + n - 1, which works only while each numbered run
 * stays consecutive. The tests share nothing but the two modifier constants and can run in any
 * order.
 */
#include "fenro/shelf/ShelfCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace fenro;
using wendrix::Shortcut;
using S = ShelfCommand;
using SG = ShelfCommand::Group;
using M = Shortcut::Modifiers;

namespace {
const M ctrlOpt = M::control | M::option;
const M ctrlOptShift = ctrlOpt | M::shift;
} // namespace

TEST(ShelfCommand, OrderAndRawNames) {
    const auto all = S::allCases();
    // The count is also the sum of the group sizes checked below: 16 + 4 + 13 + 9 + 7 + 18 + 2 =
    // 69.
    ASSERT_EQ(all.size(), 69u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A position is the zero-based index in allCases(), so inserting a command shifts every
        // later one.
        EXPECT_EQ(all[i].position(), static_cast<int>(i));
        // insert reports false in second for a name already seen, which catches two commands with
        // one raw name.
        EXPECT_TRUE(names.insert(all[i].rawValue()).second) << all[i];
        EXPECT_EQ(S::fromRaw(all[i].rawValue()), all[i]);
        EXPECT_EQ(S::fromJson(all[i].toJson()), all[i]);
    }
    // float is a C++ keyword, so the enumerator carries an underscore that the raw name must not
    // have.
    const std::pair<S, const char*> spots[] = {
        {S::focusLeft, "focusLeft"}, {S::map, "map"},        {S::moveLeft, "moveLeft"}, {S::width1, "width1"},
        {S::float_, "float"},        {S::fit2x2, "fit2x2"},  {S::fit1and2, "fit1and2"}, {S::send9, "send9"},
        {S::toggleShelf, "toggleShelf"},
    };
    for (const auto& [c, name] : spots) EXPECT_EQ(c.rawValue(), name);
    // These three sit on group borders: map ends the 16 focus commands at 15, fullScreen ends
    // layouts at 48, and pause opens the last group at 67.
    EXPECT_EQ(S(S::map).position(), 15);
    EXPECT_EQ(S(S::fullScreen).position(), 48);
    EXPECT_EQ(S(S::pause).position(), 67);
    // Lookup is exact: case counts, the enumerator spelling float_ is unknown, and the prefixed
    // form belongs to fromShortcutId.
    for (const char* bad : {"FocusLeft", "focusleft", "", "float_", "shelf.map"}) EXPECT_FALSE(S::fromRaw(bad)) << bad;
    EXPECT_FALSE(S::fromJson(wendrix::json::Json(nullptr)));
}

TEST(ShelfCommand, GroupsInOrder) {
    const std::pair<SG, std::size_t> sizes[] = {
        {SG::focus, 16}, {SG::move, 4}, {SG::size, 13}, {SG::columns, 9}, {SG::layouts, 7}, {SG::shelves, 18}, {SG::shelf, 2},
    };
    // Stops the test before the loop indexes seven entries of both lists.
    ASSERT_EQ(SG::allCases().size(), 7u);
    std::vector<S> concatenated;
    for (std::size_t i = 0; i < 7; ++i) {
        const SG g = SG::allCases()[i];
        EXPECT_EQ(g, sizes[i].first);
        EXPECT_EQ(SG::fromRaw(g.rawValue()), g);
        EXPECT_EQ(g.commands().size(), sizes[i].second) << g;
        for (S c : g.commands()) {
            EXPECT_EQ(c.group(), g) << c;
            concatenated.push_back(c);
        }
    }
    // The form of std::equal with four iterators compares lengths too, so the groups joined in
    // order must give the whole list with no command left out or repeated.
    EXPECT_TRUE(std::equal(concatenated.begin(), concatenated.end(), S::allCases().begin(), S::allCases().end()));
    EXPECT_EQ(S(S::showFloating).group(), SG::columns);
    EXPECT_EQ(S(S::fullScreen).group(), SG::layouts);
    EXPECT_EQ(SG(SG::shelf).rawValue(), "shelf");
    EXPECT_FALSE(SG::fromRaw("Focus"));
}

TEST(ShelfCommand, Numbers) {
    const std::map<S, int> numbered = [] {
        std::map<S, int> m;
        for (int n = 1; n <= 9; ++n) {
            m[static_cast<S::Value>(S::column1 + n - 1)] = n;
            m[static_cast<S::Value>(S::show1 + n - 1)] = n;
            m[static_cast<S::Value>(S::send1 + n - 1)] = n;
        }
        for (int n = 1; n <= 5; ++n) m[static_cast<S::Value>(S::width1 + n - 1)] = n;
        // The fit commands are listed by hand because their numbers follow their order, not their
        // names: fit2x2 is 4 and fit1and2 is 5.
        for (auto [c, n] : {std::pair{S::fit1, 1}, {S::fit2, 2}, {S::fit3, 3}, {S::fit2x2, 4}, {S::fit1and2, 5}}) m[c] = n;
        return m;
    }();
    for (S c : S::allCases()) {
        const auto it = numbered.find(c);
        // A command absent from the map must have no number at all, not zero. The map holds 27 + 5
        // + 5 = 37 commands, so the other 32 give nullopt.
        EXPECT_EQ(c.number(), it == numbered.end() ? std::nullopt : std::optional<int>(it->second)) << c;
    }
}

TEST(ShelfCommand, DefaultShortcuts) {
    const M all = ctrlOptShift | M::command;
    // Key codes for the digits 1 to 9, indexed by n - 1. They do not rise with the digit (5 is 23
    // but 6 is 22), so they need a table.
    const std::uint16_t digits[] = {18, 19, 20, 21, 23, 22, 26, 28, 25};
    for (int n = 1; n <= 9; ++n) {
        // One digit key serves three commands, told apart by modifiers alone: column, then shift
        // for show, then shift and command for send.
        EXPECT_EQ(S(static_cast<S::Value>(S::column1 + n - 1)).defaultShortcut(), (Shortcut{digits[n - 1], ctrlOpt}));
        EXPECT_EQ(S(static_cast<S::Value>(S::show1 + n - 1)).defaultShortcut(), (Shortcut{digits[n - 1], ctrlOptShift}));
        EXPECT_EQ(S(static_cast<S::Value>(S::send1 + n - 1)).defaultShortcut(), (Shortcut{digits[n - 1], all}));
    }
    EXPECT_EQ(S(S::column5).defaultShortcut(), (Shortcut{23, ctrlOpt}));
    EXPECT_EQ(S(S::send5).defaultShortcut(), (Shortcut{23, all}));
    for (S c : {S::width3, S::fit3, S::fit1, S::fit1and2, S::showFloating, S::fullScreen, S::toggleShelf}) {
        EXPECT_FALSE(c.defaultShortcut()) << c;
    }

    // Pairs that share a key and differ only by shift.
    const std::pair<S, S> shiftPairs[] = {
        {S::taller, S::wider},         {S::shorter, S::narrower},   {S::leaveLeft, S::joinLeft},
        {S::leaveRight, S::joinRight}, {S::pinRight, S::pinLeft},   {S::evenHeights, S::lastColumn},
    };
    for (const auto& [shifted, plain] : shiftPairs) {
        SCOPED_TRACE(testing::Message() << shifted << " / " << plain);
        // Both optionals are dereferenced below, so a missing default has to end the test here.
        ASSERT_TRUE(shifted.defaultShortcut() && plain.defaultShortcut());
        EXPECT_EQ(shifted.defaultShortcut()->keyCode, plain.defaultShortcut()->keyCode);
        EXPECT_EQ(shifted.defaultShortcut()->modifiers, ctrlOptShift);
        EXPECT_EQ(plain.defaultShortcut()->modifiers, ctrlOpt);
    }
    const std::pair<S, S> moveFocus[] = {
        {S::moveLeft, S::focusLeft}, {S::moveRight, S::focusRight}, {S::moveUp, S::focusUp}, {S::moveDown, S::focusDown},
    };
    // A move command reuses the second key of its focus command and adds shift: focusLeft has key
    // 4 as its second, so moveLeft is key 4 with ctrlOptShift.
    for (const auto& [move, focus] : moveFocus) {
        ASSERT_TRUE(focus.defaultSecondShortcut());
        EXPECT_EQ(move.defaultShortcut(), (Shortcut{focus.defaultSecondShortcut()->keyCode, ctrlOptShift})) << move;
    }
    EXPECT_EQ(S(S::focusLeft).defaultSecondShortcut(), (Shortcut{4, ctrlOpt}));
    EXPECT_EQ(S(S::map).defaultShortcut(), (Shortcut{31, ctrlOpt}));
    EXPECT_EQ(S(S::map).defaultSecondShortcut(), (Shortcut{3, ctrlOpt}));
    EXPECT_EQ(S(S::pause).defaultShortcut(), (Shortcut{12, ctrlOpt}));
    EXPECT_EQ(S(S::float_).defaultShortcut(), (Shortcut{17, ctrlOpt}));
    // Only the four focus directions and map have a second shortcut.
    std::size_t seconds = 0;
    for (S c : S::allCases()) seconds += c.defaultSecondShortcut().has_value();
    EXPECT_EQ(seconds, 5u);

    // No two commands share a default: every built-in key is unique among the first and second
    // shortcuts.
    std::set<std::pair<std::uint16_t, std::int64_t>> keys;
    // First and second shortcuts go into one set, so a second shortcut that equals another
    // command's first is caught too. The key code is paired with the modifiers, since sharing a
    // key is fine when the modifiers differ.
    for (S c : S::allCases()) {
        for (auto s : {c.defaultShortcut(), c.defaultSecondShortcut()}) {
            if (s) {
                EXPECT_TRUE(keys.insert({s->keyCode, s->modifiers.rawValue}).second) << c;
            }
        }
    }
}

TEST(ShelfCommand, ShortcutIds) {
    EXPECT_EQ(S(S::send9).shortcutId(), "shelf.send9");
    EXPECT_EQ(S(S::float_).shortcutId(), "shelf.float");
    for (S c : S::allCases()) EXPECT_EQ(S::fromShortcutId(c.shortcutId()), c);
    EXPECT_EQ(S::fromShortcutId("shelf.map"), S::map);
    // The prefix must match exactly, dot and case included, and what follows must be a raw name:
    // "shelf..map" leaves ".map", which is none.
    for (const char* bad : {"shelf.", "map", "Shelf.map", "shelf.Map", "shelfmap", "shelf..map", ""}) {
        EXPECT_FALSE(S::fromShortcutId(bad)) << bad;
    }
}
