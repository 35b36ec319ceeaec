/*
 * Tests the search for shortcuts that clash, either with one another or with a set the system
 * reserves. The search takes a map from any kind of id to a shortcut and returns only the ids in
 * conflict, so an id missing from the result has no clash. The ids here are strings and ints, in
 * ordered and unordered maps.
 */
#include "wendrix/keys/ShortcutConflict.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

using namespace wendrix;
using M = Shortcut::Modifiers;
using Conflict = ShortcutConflict<std::string>;

namespace {
const Shortcut ctrlOptLeft{123, M::control | M::option};
const Shortcut ctrlOptRight{124, M::control | M::option};
const Shortcut cmdLeft{123, M::command};
} // namespace

TEST(ShortcutConflicts, SharedCombinationsAreSymmetricAndSorted) {
    // Unordered input: the answer must not depend on visiting order.
    const std::unordered_map<std::string, Shortcut> bindings{
        {"C", ctrlOptLeft}, {"A", ctrlOptLeft}, {"B", ctrlOptLeft}, {"D", cmdLeft}, {"E", ctrlOptRight},
    };
    // A, B and C share one combination, so each lists the other two in sorted order. D and E share
    // only a key code or only modifiers with them and are left out.
    const auto result = ShortcutConflicts::find(bindings, {});
    const std::map<std::string, Conflict> expected{
        {"A", Conflict::sameAs({"B", "C"})},
        {"B", Conflict::sameAs({"A", "C"})},
        {"C", Conflict::sameAs({"A", "B"})},
    };
    EXPECT_EQ(result, expected);
}

TEST(ShortcutConflicts, SystemClashOnlyWhenNoEntryShares) {
    // A clash between entries takes precedence over one with the system.
    const std::unordered_set<Shortcut> reserved{ctrlOptLeft, ctrlOptRight};

    EXPECT_TRUE(ShortcutConflicts::find(std::map<std::string, Shortcut>{}, reserved).empty());
    EXPECT_EQ(ShortcutConflicts::find(std::map<std::string, Shortcut>{{"A", ctrlOptLeft}}, reserved),
              (std::map<std::string, Conflict>{{"A", Conflict::system()}}));
    EXPECT_TRUE(ShortcutConflicts::find(std::map<std::string, Shortcut>{{"A", ctrlOptLeft}}, {}).empty());

    // A pair that the system also reserves reports only the pair.
    const std::map<std::string, Shortcut> pair{{"A", ctrlOptRight}, {"B", ctrlOptRight}, {"C", cmdLeft}};
    EXPECT_EQ(ShortcutConflicts::find(pair, reserved),
              (std::map<std::string, Conflict>{{"A", Conflict::sameAs({"B"})}, {"B", Conflict::sameAs({"A"})}}));
}

TEST(ShortcutConflicts, ComparesEveryModifierBitExactly) {
    // Same key code, different modifiers, and an extra raw bit: no clash.
    const std::map<int, Shortcut> bindings{
        {1, ctrlOptLeft}, {2, cmdLeft}, {3, {123, M::control | M::option | M(16)}},
    };
    EXPECT_TRUE(ShortcutConflicts::find(bindings, {}).empty());
    // A system clash stays distinct from a shared one, even when the shared list is empty.
    EXPECT_NE(Conflict::system(), Conflict::sameAs({}));
}
