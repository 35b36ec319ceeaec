/*
 * Follows a shortcut from what the record stores to what gets registered. A command's shortcut is
 * its built-in default unless a custom one replaces it or a cleared mark turns it off, and the
 * setters keep only such departures. Second shortcuts work alike under string ids and appear among
 * the bindings with "#2" added. bindings gives what is to be registered, so it leaves out bare
 * keys unless anyKeys is set, and the shelf's unless asked for them; conflicts looks at everything
 * bound. Bulk edits clear, reset or take back lists of commands, and undoing one needs a copy of
 * the record made before the edit.
 */
#include "fenro/settings/FenroSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fenro {
namespace {

using wendrix::Shortcut;
using Mods = Shortcut::Modifiers;
using Kind = FenroSettings::Conflict::Kind;

// Shift alone does not lift a key out of the bare ones, so this shortcut is registered only with
// anyKeys on.
const Shortcut shiftA{0, Mods::shift};
// Has no modifiers at all, yet is registered even with anyKeys off.
const Shortcut f5{96, Mods{}};
// The same value as the built-in second shortcut of shelf.map, Shortcut{3, Mods(3)}. Two tests
// below depend on this: one expects setting it to store nothing, the other expects a conflict.
const Shortcut ctrlOptF{3, Mods::control | Mods::option};
const Shortcut hyperQ{12, Mods(11)};

// Scans the ids of all bindings, as the test wants to know that a whole group is absent and not
// just one id.
bool hasPrefix(const FenroSettings::Bindings& b, std::string_view prefix) {
    return std::any_of(b.begin(), b.end(), [&](const auto& e) { return e.first.starts_with(prefix); });
}

TEST(ShortcutBindings, FreshRecord) {
    const FenroSettings s;
    EXPECT_EQ(s.shortcut(Command::leftHalf), (Shortcut{123, Mods(11)}));
    EXPECT_EQ(s.shortcut(Command::moveLeft), (Shortcut{123, Mods(15)}));
    EXPECT_EQ(s.shortcut(Command::previousDisplay), (Shortcut{2, Mods(15)}));
    EXPECT_EQ(s.shortcut(Command::centerHalf), std::nullopt);
    EXPECT_EQ(s.shortcut(Command::leftFourth), std::nullopt);
    EXPECT_EQ(s.commandShortcuts().size(), 30u);
    // The same count as above, although anyKeys is off, so none of the default shortcuts is a bare
    // key.
    EXPECT_EQ(s.usableCommandShortcuts().size(), 30u);
    EXPECT_TRUE(s.conflicts({}).empty());
    // Built-in second shortcuts exist for some shelf commands; leftHalf shows a command without
    // one.
    EXPECT_EQ(s.secondShortcut("shelf.focusLeft"), (Shortcut{4, Mods(3)}));
    EXPECT_EQ(s.secondShortcut("leftHalf"), std::nullopt);
}

TEST(ShortcutBindings, TheSettingRuleStoresOnlyDepartures) {
    FenroSettings s;
    // Setting a command to the value it already has by default must leave no trace. If it were
    // stored, the command would count as changed.
    s.setShortcut(Command::leftHalf, s.shortcut(Command::leftHalf));
    EXPECT_TRUE(s.custom.empty() && s.cleared.empty());
    EXPECT_TRUE(s.shortcutIsDefault(Command::leftHalf));

    s.setShortcut(Command::leftHalf, std::nullopt);
    EXPECT_EQ(s.cleared, (std::set<Command>{Command::leftHalf}));
    EXPECT_EQ(s.shortcut(Command::leftHalf), std::nullopt);
    const Command both[] = {Command::rightHalf, Command::leftHalf};
    // Reports only on the commands it is given and leaves out rightHalf, which still has its
    // default.
    EXPECT_EQ(s.changedCommands(both), (std::vector<Command>{Command::leftHalf}));

    s.setShortcut(Command::leftHalf, hyperQ);  // a custom shortcut lifts the cleared mark
    EXPECT_TRUE(s.cleared.empty());
    EXPECT_EQ(s.shortcut(Command::leftHalf), hyperQ);
    EXPECT_FALSE(s.shortcutIsDefault(Command::leftHalf));

    s.setShortcut(Command::centerHalf, hyperQ);
    s.setShortcut(Command::centerHalf, std::nullopt);  // no default: nothing left, no mark
    EXPECT_FALSE(s.custom.contains(Command::centerHalf));
    EXPECT_FALSE(s.cleared.contains(Command::centerHalf));

    s.cleared.insert(Command::full);  // both marks, as only a stored file can hold them
    s.custom[Command::full] = hyperQ;
    // When both are present, the cleared mark wins over the custom shortcut. The setters keep the
    // two apart, so the marks are written directly here.
    EXPECT_EQ(s.shortcut(Command::full), std::nullopt);

    s.setSecondShortcut("shelf.focusLeft", std::nullopt);
    EXPECT_TRUE(s.secondCleared.contains("shelf.focusLeft"));
    // leftHalf has no built-in second shortcut, so there is nothing to mark as cleared. The next
    // line sets shelf.map to its built-in value, which is not stored either. Only the mark for
    // shelf.focusLeft remains.
    s.setSecondShortcut("leftHalf", std::nullopt);
    s.setSecondShortcut("shelf.map", ctrlOptF);
    EXPECT_TRUE(s.second.empty());
    EXPECT_EQ(s.secondCleared.size(), 1u);

    s.setShelfShortcut(ShelfCommand::pause, hyperQ);
    EXPECT_EQ(s.shelfShortcut(ShelfCommand::pause), hyperQ);
    EXPECT_FALSE(s.shelfShortcutIsDefault(ShelfCommand::pause));
}

TEST(ShortcutBindings, BareKeysAreRegisteredOnlyWithAnyKeys) {
    FenroSettings s;
    s.setShortcut(Command::centerHalf, shiftA);
    s.setShortcut(Command::leftFourth, f5);
    // The argument says whether the shelf's shortcuts are to be included.
    auto registered = s.bindings(false);
    EXPECT_FALSE(registered.contains("centerHalf"));
    EXPECT_EQ(registered.at("leftFourth"), f5);
    EXPECT_FALSE(s.usableCommandShortcuts().contains(Command::centerHalf));
    // Conflicts look at everything bound, bare keys too.
    s.setShortcut(Command::rightFourth, shiftA);
    // The list passed in holds shortcuts that the system uses. A match with it is reported as the
    // system kind, while a match between commands names the others that share the shortcut.
    const auto conflicts = s.conflicts({f5});
    EXPECT_EQ(conflicts.at("centerHalf"), FenroSettings::Conflict::sameAs({"rightFourth"}));
    EXPECT_EQ(conflicts.at("leftFourth").kind, Kind::system);

    s.anyKeys = true;
    registered = s.bindings(false);
    EXPECT_EQ(registered.at("centerHalf"), shiftA);
    EXPECT_EQ(registered.at("leftFourth"), f5);
}

TEST(ShortcutBindings, ShelfAndSecondBindings) {
    FenroSettings s;
    const auto without = s.bindings(false);
    EXPECT_FALSE(hasPrefix(without, "shelf."));
    const auto with = s.bindings(true);
    EXPECT_EQ(with.at("shelf.focusLeft#2"), (Shortcut{4, Mods(3)}));
    EXPECT_EQ(with.at("shelf.map#2"), (Shortcut{3, Mods(3)}));

    s.setSecondShortcut("leftHalf", hyperQ);
    EXPECT_EQ(s.bindings(false).at("leftHalf#2"), hyperQ);
    s.setShortcut(Command::leftHalf, std::nullopt);
    // The second shortcut is still stored, but it is bound only while the command has a first one.
    // It comes back below as soon as a first one is set.
    EXPECT_FALSE(s.bindings(false).contains("leftHalf#2"));

    // A bare first shortcut is dropped after the second one was looked up.
    s.setShortcut(Command::leftHalf, shiftA);
    const auto registered = s.bindings(false);
    EXPECT_FALSE(registered.contains("leftHalf"));
    EXPECT_EQ(registered.at("leftHalf#2"), hyperQ);

    // Layouts and workspaces bind by their own shortcut.
    ASSERT_TRUE(s.addCustomLayout({"0000000a", "L", LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}), ctrlOptF}));
    ASSERT_TRUE(s.addWorkspace(Workspace::make("0000000a", "W", hyperQ, {})));
    s.setSecondShortcut("custom.0000000a", Shortcut{9, Mods(3)});
    // The prefixes keep the layout and the workspace apart although both have the id 0000000a. The
    // same prefixed id, with "#2" added, serves for the layout's second shortcut.
    const auto main = s.mainBindings();
    EXPECT_EQ(main.at("custom.0000000a"), ctrlOptF);
    EXPECT_EQ(main.at("workspace.0000000a"), hyperQ);
    EXPECT_EQ(s.bindings(false).at("custom.0000000a#2"), (Shortcut{9, Mods(3)}));
    const auto conflicts = s.conflicts({});
    // A second shortcut takes part in conflicts under its own "#2" id. leftHalf itself is not
    // named, since its first shortcut is different.
    EXPECT_EQ(conflicts.at("workspace.0000000a"), FenroSettings::Conflict::sameAs({"leftHalf#2"}));
    // The shelf's map shares ⌃⌥F with the layout whether the shelf runs or not.
    EXPECT_EQ(conflicts.at("custom.0000000a"), FenroSettings::Conflict::sameAs({"shelf.map#2"}));
}

TEST(ShortcutBindings, BaseIds) {
    // Cuts off the "#2" ending and returns an id without it unchanged. The id is not checked for
    // being known, so the bare ending gives an empty string.
    EXPECT_EQ(FenroSettings::baseId("custom.0000000a#2"), "custom.0000000a");
    EXPECT_EQ(FenroSettings::baseId("leftHalf"), "leftHalf");
    EXPECT_EQ(FenroSettings::baseId("#2"), "");
}

TEST(ShortcutBindings, BulkEdits) {
    FenroSettings s;
    s.setShortcut(Command::centerHalf, hyperQ);
    s.setShortcut(Command::leftFourth, hyperQ);
    s.setShortcut(Command::full, hyperQ);
    s.setShortcut(Command::almostFull, std::nullopt);
    const auto conflicts = s.conflicts({});
    EXPECT_EQ(conflicts.at("full"), FenroSettings::Conflict::sameAs({"centerHalf", "leftFourth"}));

    FenroSettings before = s;
    // The command passed in keeps its shortcut; the ones that lost theirs are returned, so a
    // caller knows which to take back later.
    EXPECT_EQ(s.clearOthersWithSameShortcut(Command::leftFourth), (std::vector<Command>{Command::full, Command::centerHalf}));
    EXPECT_EQ(s.shortcut(Command::leftFourth), hyperQ);
    EXPECT_EQ(s.shortcut(Command::full), std::nullopt);
    // The two are cleared in different ways: full has a default and needs a mark to suppress it,
    // while for centerHalf dropping the custom entry is enough.
    EXPECT_TRUE(s.cleared.contains(Command::full));
    EXPECT_FALSE(s.custom.contains(Command::centerHalf));
    // A command without a shortcut matches nobody. Comparing the empty values would otherwise pick
    // out every other command that has none.
    EXPECT_TRUE(s.clearOthersWithSameShortcut(Command::almostFull).empty());  // cleared itself

    // Undo from the saved copy, in canonical form.
    const Command touched[] = {Command::full, Command::centerHalf};
    s.takeShortcuts(touched, before);
    EXPECT_EQ(s.shortcut(Command::full), hyperQ);
    EXPECT_EQ(s.shortcut(Command::centerHalf), hyperQ);
    before.custom[Command::topHalf] = *before.shortcut(Command::topHalf);  // stored although it is the default
    const Command top[] = {Command::topHalf};
    // Takes over the effective shortcut and not the raw entries of the copy, so the redundant
    // custom entry made above does not spread to this record.
    s.takeShortcuts(top, before);
    EXPECT_FALSE(s.custom.contains(Command::topHalf));

    const Command some[] = {Command::full, Command::almostFull, Command::centerHalf};
    s.resetShortcuts(some);
    EXPECT_TRUE(s.changedCommands(some).empty());
    EXPECT_EQ(s.shortcut(Command::almostFull), (Shortcut{0, Mods(11)}));
    s.clearShortcuts(some);
    // centerHalf was cleared too but has no default, so having no shortcut is its normal state and
    // it does not count as changed.
    EXPECT_EQ(s.changedCommands(some), (std::vector<Command>{Command::full, Command::almostFull}));

    s.setShelfShortcut(ShelfCommand::focusLeft, hyperQ);
    s.setSecondShortcut("shelf.focusLeft", std::nullopt);
    s.setSecondShortcut("shelf.focusRight", hyperQ);
    const ShelfCommand shelf[] = {ShelfCommand::focusLeft, ShelfCommand::focusRight};
    // Second shortcuts are reset along with the first ones, both the cleared mark of focusLeft and
    // the replacement for focusRight.
    s.resetShelfShortcuts(shelf);
    EXPECT_TRUE(s.shelfShortcutIsDefault(ShelfCommand::focusLeft));
    EXPECT_TRUE(s.second.empty());
    EXPECT_TRUE(s.secondCleared.empty());

    // Taking the keys off clears both shortcuts, built-in second ones too; taking them back from a
    // saved copy restores exactly the listed commands.
    const FenroSettings saved = s;
    // Changed after the copy was made and not in the list, so the restore below must not roll it
    // back.
    s.setShelfShortcut(ShelfCommand::map, hyperQ);
    s.clearShelfShortcuts(shelf);
    for (ShelfCommand c : shelf) {
        EXPECT_EQ(s.shelfShortcut(c), std::nullopt) << c.rawValue();
        EXPECT_EQ(s.secondShortcut(c.shortcutId()), std::nullopt) << c.rawValue();
    }
    EXPECT_TRUE(saved.secondShortcut("shelf.focusLeft").has_value()) << "a built-in second shortcut was cleared";
    s.restoreShelfShortcuts(shelf, saved);
    for (ShelfCommand c : shelf) {
        EXPECT_EQ(s.shelfShortcut(c), saved.shelfShortcut(c)) << c.rawValue();
        EXPECT_EQ(s.secondShortcut(c.shortcutId()), saved.secondShortcut(c.shortcutId())) << c.rawValue();
        EXPECT_TRUE(s.shelfShortcutIsDefault(c)) << "stored in canonical form";
    }
    EXPECT_EQ(s.shelfShortcut(ShelfCommand::map), hyperQ) << "an unlisted command keeps its later change";
}


TEST(ShortcutBindings, ShelfKeysClearedRestoredAndCountedAsChanged) {
    FenroSettings s;
    const ShelfCommand two[] = {ShelfCommand::focusLeft, ShelfCommand::pause};
    EXPECT_TRUE(s.changedShelfCommands(ShelfCommand::allCases()).empty());
    const FenroSettings before = s;

    // Cleared: both keys off, marked cleared where a built-in one exists.
    s.clearShelfShortcuts(two);
    EXPECT_EQ(s.shelfShortcut(ShelfCommand::focusLeft), std::nullopt);
    EXPECT_EQ(s.secondShortcut("shelf.focusLeft"), std::nullopt);
    EXPECT_TRUE(s.shelfCleared.contains(ShelfCommand::focusLeft));
    EXPECT_TRUE(s.secondCleared.contains("shelf.focusLeft"));
    EXPECT_FALSE(s.secondCleared.contains("shelf.pause")) << "pause has no built-in second key to mark";
    // The result follows the order of the commands passed in. focusLeft has both shortcuts cleared
    // but is listed once.
    EXPECT_EQ(s.changedShelfCommands(ShelfCommand::allCases()),
              (std::vector<ShelfCommand>{ShelfCommand::focusLeft, ShelfCommand::pause}));

    // A second key alone counts as changed; set back to its built-in value it does not.
    FenroSettings second;
    second.setSecondShortcut("shelf.focusRight", std::nullopt);
    EXPECT_EQ(second.changedShelfCommands(ShelfCommand::allCases()), std::vector<ShelfCommand>{ShelfCommand::focusRight});
    // Setting the built-in value again lifts the cleared mark and stores nothing, so the command
    // no longer counts as changed.
    second.setSecondShortcut("shelf.focusRight", ShelfCommand(ShelfCommand::focusRight).defaultSecondShortcut());
    EXPECT_TRUE(second.changedShelfCommands(ShelfCommand::allCases()).empty());
    EXPECT_TRUE(second.second.empty());

    // Restored from the copy: only the listed commands, in canonical form.
    s.setShelfShortcut(ShelfCommand::moveLeft, hyperQ);
    const ShelfCommand focus[] = {ShelfCommand::focusLeft};
    // The copy is of a fresh record, so restoring focusLeft has to remove its cleared marks for
    // both shortcuts and not store the defaults as custom ones.
    s.restoreShelfShortcuts(focus, before);
    EXPECT_TRUE(s.shelfShortcutIsDefault(ShelfCommand::focusLeft));
    EXPECT_FALSE(s.secondCleared.contains("shelf.focusLeft"));
    EXPECT_EQ(s.shelfShortcut(ShelfCommand::pause), std::nullopt) << "not listed, stays cleared";
    EXPECT_EQ(s.shelfShortcut(ShelfCommand::moveLeft), hyperQ);
}

} // namespace
} // namespace fenro
