/*
 * Checks how refused shortcuts are traced to the program that holds them. ManagerKeys turns a
 * window manager's reported name into a known manager and says which combinations that manager
 * takes. TakenKeys::of builds on such knowledge: from the shortcuts asked for, the names refused
 * and the manager's name it makes shares, one for each holder, and lists second keys that still
 * work. The tests start with the name and key rules and then go through whole results beside
 * icewm, openbox and an unknown manager.
 */
#include "fenro/settings/ManagerKeys.h"
#include "fenro/settings/TakenKeys.h"
#include "fenro/settings/FenroSettings.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Shortcut;
using M = Shortcut::Modifiers;
using Manager = ManagerKeys::Manager;

namespace {

// Key codes, given as the first value of a Shortcut; the modifiers come second.
constexpr std::uint16_t left = 123, right = 124, hKey = 4;
const M ctrlAlt = M::control | M::option;
// Differs from ctrlAlt by the command modifier alone, which is what decides between icewm and
// openbox in the checks below.
const M layoutKeys = M::control | M::option | M::command;

// Copying into a std::map sorts the shortcuts by binding name, and the order of combos and
// stillWork expected below rests on that. The flag is passed on to bindings; the tests that refuse
// shelf names set it to true.
std::map<std::string, Shortcut> defaults(bool shelf) {
    const auto bindings = FenroSettings::defaults().bindings(shelf);
    return {bindings.begin(), bindings.end()};
}

} // namespace

// Letter case is ignored, and text after the name, such as a version, does not matter. A word must
// match whole, so Openboxer is unknown. A known name in parentheses counts too: "Metacity (Marco)"
// is marco, not metacity, and "Compiz (Metacity)" is metacity. An unknown or empty name gives
// nullopt.
TEST(ManagerKeys, KnowsTheManagersByTheFirstWordOfTheirOwnNames) {
    EXPECT_EQ(ManagerKeys::fromName("Openbox"), Manager::openbox);
    EXPECT_EQ(ManagerKeys::fromName("IceWM 3.3.1 (Linux/x86_64)"), Manager::icewm);
    EXPECT_EQ(ManagerKeys::fromName("Xfwm4"), Manager::xfwm4);
    EXPECT_EQ(ManagerKeys::fromName("METACITY"), Manager::metacity);
    EXPECT_EQ(ManagerKeys::fromName("Metacity (Marco)"), Manager::marco);
    EXPECT_EQ(ManagerKeys::shortName("Metacity (Marco)"), "Marco");
    EXPECT_EQ(ManagerKeys::fromName("Compiz (Metacity)"), Manager::metacity);
    EXPECT_EQ(ManagerKeys::fromName("Openboxer"), std::nullopt);
    EXPECT_EQ(ManagerKeys::fromName("KWin"), std::nullopt);
    EXPECT_EQ(ManagerKeys::fromName(""), std::nullopt);
    EXPECT_EQ(ManagerKeys::shortName("IceWM 3.3.1 (Linux/x86_64)"), "IceWM");
    EXPECT_EQ(ManagerKeys::shortName("Openbox"), "Openbox");
}

TEST(ManagerKeys, IcewmTakesSuperWholeTheOthersSingleCombinations) {
    // layoutKeys contains command, so icewm holds the combination whatever the key is. The next
    // line shows the same with command alone and another key code.
    EXPECT_TRUE(ManagerKeys::holds(Manager::icewm, {left, layoutKeys}));
    EXPECT_TRUE(ManagerKeys::holds(Manager::icewm, {0, M::command}));
    EXPECT_FALSE(ManagerKeys::holds(Manager::openbox, {left, layoutKeys}));
    EXPECT_TRUE(ManagerKeys::holds(Manager::openbox, {left, ctrlAlt}));
    EXPECT_FALSE(ManagerKeys::holds(Manager::openbox, {hKey, ctrlAlt}));
    // icewm's own desktop keys: Ctrl+Alt (and Shift) with the digits.
    EXPECT_TRUE(ManagerKeys::holds(Manager::icewm, {18, ctrlAlt}));
    EXPECT_TRUE(ManagerKeys::holds(Manager::icewm, {25, ctrlAlt | M::shift}));
    // Without command the whole-key rule does not apply, and this key is not among icewm's single
    // combinations either.
    EXPECT_FALSE(ManagerKeys::holds(Manager::icewm, {126, ctrlAlt}));
    // Its keys file's Ctrl+Alt+S (a browser through xdg-open): a refused Ctrl+Alt+S is icewm's.
    EXPECT_TRUE(ManagerKeys::holds(Manager::icewm, {1, ctrlAlt}));
    EXPECT_FALSE(ManagerKeys::holds(Manager::openbox, {1, ctrlAlt}));
    EXPECT_FALSE(ManagerKeys::holds(Manager::fluxbox, {126, ctrlAlt}));
    // This modifier turns up again as wholeKey in the share that TakenKeys builds for icewm.
    EXPECT_EQ(ManagerKeys::wholeModifier(Manager::icewm), M::command);
    EXPECT_EQ(ManagerKeys::wholeModifier(Manager::openbox), std::nullopt);
}

// Beside icewm every layout shortcut (all have Super) is refused: one share, the whole Super key,
// no combination listed, the panel still runs them, and icewm's setting frees them.
TEST(TakenKeys, BesideIcewmTheSuperKeyIsHeldWhole) {
    const auto asked = defaults(false);
    std::set<std::string> refused;
    // Refused names are picked from the defaults by their modifier instead of being written out,
    // so the expected counts follow when the default bindings change.
    for (const auto& [name, keys] : asked)
        if (keys.modifiers.contains(M::command)) refused.insert(name);
    // With an empty set the comparisons of counts below would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(refused.empty());
    const TakenKeys taken = TakenKeys::of(asked, refused, "IceWM 3.3.1 (Linux/x86_64)");
    ASSERT_EQ(taken.shares.size(), 1u);
    const auto& share = taken.shares[0];
    EXPECT_EQ(share.manager, "IceWM");
    EXPECT_EQ(share.wholeKey, M::command);
    EXPECT_TRUE(share.combos.empty());
    EXPECT_EQ(share.count, std::int64_t(refused.size()));
    // Each refused shortcut contains command, so the part explained by the whole key equals the
    // full count.
    EXPECT_EQ(share.wholeCount, share.count);
    EXPECT_EQ(share.freeing, Manager::icewm);
    EXPECT_TRUE(taken.layouts);
    EXPECT_TRUE(taken.stillWork.empty());
    // holderOf answers with a pointer into taken.shares, so the address itself is compared, and
    // the pointer is good only as long as taken is. A combination that no share holds gives null.
    EXPECT_EQ(taken.holderOf({left, layoutKeys}), &share);
    EXPECT_EQ(taken.holderOf({hKey, ctrlAlt}), nullptr);
}

// Beside openbox with the shelf on, its desktop keys take the shelf's focus moves: their second
// keys still work, and nothing of the layouts is held.
TEST(TakenKeys, BesideOpenboxTheShelfAnswersItsSecondKeys) {
    const auto asked = defaults(true);
    const std::set<std::string> refused{"shelf.focusLeft", "shelf.focusRight", "shelf.focusUp", "shelf.focusDown"};
    const TakenKeys taken = TakenKeys::of(asked, refused, "Openbox");
    ASSERT_EQ(taken.shares.size(), 1u);
    EXPECT_EQ(taken.shares[0].manager, "Openbox");
    EXPECT_EQ(taken.shares[0].wholeKey, std::nullopt);
    EXPECT_EQ(taken.shares[0].combos.size(), 4u);
    // The map's name order puts focusDown before focusLeft, focusRight and focusUp, whatever order
    // the refused names were written in.
    EXPECT_EQ(taken.shares[0].combos.front(), (Shortcut{125, ctrlAlt})) << "in the bindings' name order: focusDown first";
    EXPECT_FALSE(taken.layouts);
    ASSERT_EQ(taken.stillWork.size(), 4u);
    EXPECT_EQ(taken.stillWork[0], (TakenKeys::Second{"shelf.focusDown", {38, ctrlAlt}}));
    // The last argument narrows the answer by binding name: "shelf." fits all four refused names
    // and leaves the result equal, while "leftHalf" fits none of them and leaves it empty.
    EXPECT_EQ(TakenKeys::of(asked, refused, "Openbox", "shelf."), taken);
    EXPECT_TRUE(TakenKeys::of(asked, refused, "Openbox", "leftHalf").empty());
}

// What no known window manager explains is another program's; a second key held too is not
// offered as still working.
TEST(TakenKeys, WhatNoKnownManagerExplainsIsAnotherPrograms) {
    const auto asked = defaults(true);
    // The suffix #2 names the second key of a binding. The name "unknown" matches no shortcut
    // asked for, so it adds no combination to either share.
    const std::set<std::string> refused{"leftHalf", "shelf.focusLeft", "shelf.focusLeft#2", "unknown"};
    const TakenKeys beside = TakenKeys::of(asked, refused, "Openbox");
    ASSERT_EQ(beside.shares.size(), 2u);
    EXPECT_EQ(beside.shares[0].manager, "Openbox");
    // Of the refused combinations openbox explains just Ctrl+Alt with left. The other two,
    // leftHalf and the second key of focusLeft, fall to the share without a manager.
    EXPECT_EQ(beside.shares[0].combos, (std::vector<Shortcut>{{left, ctrlAlt}}));
    EXPECT_EQ(beside.shares[1].manager, std::nullopt);
    EXPECT_EQ(beside.shares[1].freeing, std::nullopt);
    EXPECT_EQ(beside.shares[1].combos, (std::vector<Shortcut>{{left, layoutKeys}, {hKey, ctrlAlt}}));
    // The second key of focusLeft is itself refused, so nothing is left to offer.
    EXPECT_TRUE(beside.stillWork.empty());
    EXPECT_TRUE(beside.layouts);

    // A manager name that is not recognised gives the same unnamed share as no name at all, which
    // the last check passes as nullopt.
    const TakenKeys unknown = TakenKeys::of(asked, {"shelf.focusLeft"}, "KWin");
    ASSERT_EQ(unknown.shares.size(), 1u);
    EXPECT_EQ(unknown.shares[0].manager, std::nullopt);
    EXPECT_TRUE(TakenKeys::of(asked, {}, "Openbox").empty());
    EXPECT_TRUE(TakenKeys::of(asked, {"shelf.focusLeft"}, std::nullopt).shares[0].manager == std::nullopt);
}
