/*
 * Exercises the methods that change a FenroSettings record in memory, and the checks that decide
 * from it which apps and windows are left alone. An edit that breaks a rule leaves the record as
 * it was: the add methods report this through their result, while the update and remove methods do
 * nothing without saying so. Some edits reach further than their own list, as when removing a
 * layout changes throw slots and workspace entries that refer to it. Resetting the drag settings
 * can be undone from a copy of s.drag that the caller takes beforehand. Several cases write to the
 * fields directly to build states that the edit methods would not produce but a file can hold.
 */
#include "fenro/settings/FenroSettings.h"
#include "fenro/shelf/ShelfRules.h"
#include "fenro/shelf/ShelfWindow.h"
#include "fenro/settings/NewWindows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace fenro {
namespace {

// The left column of a grid of two columns and one row. Later tests vary single numbers of the
// same cell: a column count of 0 makes it invalid, and a start column of 1 gives the right half.
const LayoutShape half = LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1});

// Zero-padded to the eight lowercase hex digits that ids need: 0x100 becomes "00000100".
std::string editHexId(int i) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", i);
    return buf;
}

// Keeps the stored order, so one comparison checks both which apps are listed and how they are
// sorted.
std::vector<std::string> names(const FenroSettings& s) {
    std::vector<std::string> out;
    for (const IgnoredApp& a : s.ignored) out.push_back(a.name);
    return out;
}

// Uses the app id as the display name too and leaves the optional last field empty, for cases
// where only the app and the place matter.
Workspace::Entry editEntry(const std::string& appId, LayoutRef place) { return {appId, appId, std::move(place), std::nullopt}; }

TEST(IgnoredApps, TheThreeTestsByScope) {
    struct Case {
        IgnoreScope scope;
        bool notIgnored, forDragging, entirely;
    };
    // The scopes widen from row to row: keys fails only the first test, drag the first two, and
    // everything all three. An app that fails notIgnoredEntirely therefore fails the other two as
    // well.
    const Case cases[] = {
        {IgnoreScope::keys, false, true, true},
        {IgnoreScope::drag, false, false, true},
        {IgnoreScope::everything, false, false, false},
    };
    for (const Case& c : cases) {
        FenroSettings s;
        s.ignoreApp({"org.app", "App", c.scope});
        EXPECT_EQ(s.notIgnored("org.app"), c.notIgnored);
        EXPECT_EQ(s.notIgnoredForDragging("org.app"), c.forDragging);
        EXPECT_EQ(s.notIgnoredEntirely("org.app"), c.entirely);
        // An absent id, an unlisted app and the listed id in capitals all pass, so ids are
        // compared by exact case and a window without a known app is never treated as ignored.
        for (std::optional<std::string_view> other : {std::optional<std::string_view>{}, {"org.other"}, {"ORG.APP"}}) {
            EXPECT_TRUE(s.notIgnored(other) && s.notIgnoredForDragging(other) && s.notIgnoredEntirely(other));
        }
    }
}

TEST(IgnoredApps, EditsKeepOneEntryPerAppInNameOrder) {
    FenroSettings s;
    s.ignoreApp({"org.t10", "Tool 10", IgnoreScope::keys});
    s.ignoreApp({"org.b", "beta", IgnoreScope::keys});
    s.ignoreApp({"org.t9", "Tool 9", IgnoreScope::keys});
    s.ignoreApp({"org.a", "Alpha", IgnoreScope::keys});
    // The order ignores case and reads digits as numbers. Plain byte order would put "Tool 10"
    // before "Tool 9" and "beta" after both.
    EXPECT_EQ(names(s), (std::vector<std::string>{"Alpha", "beta", "Tool 9", "Tool 10"}));

    s.ignoreApp({"org.t9", "Renamed", IgnoreScope::everything});  // already listed: unchanged
    EXPECT_EQ(s.ignored[2], (IgnoredApp{"org.t9", "Tool 9", IgnoreScope::keys}));
    // Since ignoreApp leaves a listed app alone, this is the way to change the scope of an
    // existing entry. For an unknown app it adds nothing.
    s.setIgnoreScope("org.t9", IgnoreScope::drag);
    EXPECT_EQ(s.ignored[2].scope, IgnoreScope::drag);
    s.setIgnoreScope("org.unknown", IgnoreScope::drag);

    s.ignored.push_back({"org.a", "Alpha again", IgnoreScope::everything});  // as a file may hold it
    // Removes every entry with this id, the sorted one and the duplicate appended above; otherwise
    // the app would still count as ignored.
    s.unignoreApp("org.a");
    s.unignoreApp("org.unknown");
    EXPECT_EQ(names(s), (std::vector<std::string>{"beta", "Tool 9", "Tool 10"}));
}

TEST(NewWindows, OnlyNormalWindowsOfAppsNotIgnoredEntirely) {
    FenroSettings s;
    s.ignoreApp({"org.drag", "Drag", IgnoreScope::drag});
    s.ignoreApp({"org.all", "All", IgnoreScope::everything});
    struct Case {
        bool normal;
        std::optional<std::string_view> appId;
        bool accepted;
    };
    // A window is accepted if it is normal, does not belong to the app passed as the last
    // argument, here org.fenro itself, and its app is not ignored entirely. The drag scope is too
    // narrow to matter, and an unknown app id does not stand in the way.
    const Case cases[] = {
        {true, "org.other", true},
        {true, std::nullopt, true},
        {true, "org.drag", true},
        {true, "org.all", false},
        {true, "org.fenro", false},
        {false, "org.other", false}, // a dialog, a utility window, or a window of unreadable kind
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewWindows::accepts(c.normal, c.appId, s, "org.fenro"), c.accepted)
            << (c.normal ? "normal" : "not normal") << " " << c.appId.value_or("-");
    }
}

TEST(ShelfRules, JoinsShelf) {
    FenroSettings s;
    s.ignoreApp({"org.keys", "Keys", IgnoreScope::keys});
    s.ignoreApp({"org.all", "All", IgnoreScope::everything});
    // The true in a rule keeps the app's windows off the shelf. org.keys has two rules that
    // disagree, and the first match counts, so swapping them would turn the result around.
    s.shelf.rules = {{"org.float", "Float", true, std::nullopt, std::nullopt},
                     {"org.keys", "Keys", false, std::nullopt, std::nullopt},
                     {"org.keys", "Keys", true, std::nullopt, std::nullopt}};
    auto window = [](std::optional<std::string> app, bool resizable = true, bool standard = true) {
        ShelfWindow w;
        w.app = std::move(app);
        w.resizable = resizable;
        w.standard = standard;
        return w;
    };
    struct Case {
        ShelfWindow window;
        bool joins;
    };
    // Being resizable and being a standard window are both needed on top of the rules: org.keys
    // joins in the third case but not in the last, where only the standard flag differs.
    const Case cases[] = {
        {window("org.other"), true},
        {window(std::nullopt), true},
        {window("org.keys"), true},  // ignored for keys only: its first rule decides
        {window("org.float"), false},
        {window("org.all"), false},
        {window("org.other", false), false},
        {window("org.float", true, false), false},
        {window("org.keys", true, false), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShelfRules::joinsShelf(c.window, s), c.joins) << c.window.app.value_or("-");
}

TEST(SettingsEdits, AddingLayoutsFollowsTheLimits) {
    FenroSettings s;
    struct Case {
        CustomLayout layout;
        bool added;
    };
    // The refused rows each break one rule: an id in use, an uppercase digit, seven digits, nine
    // digits, a character beyond f, a name that is blank once trimmed, and a grid with no columns.
    // A name that is too long is no reason to refuse; its 50 characters are cut to 40.
    const Case cases[] = {
        {{"0000000a", "  Left  \n", half, std::nullopt}, true},
        {{"0000000a", "Again", half, std::nullopt}, false},
        {{"0000000B", "Upper", half, std::nullopt}, false},
        {{"000000b", "Short", half, std::nullopt}, false},
        {{"00000000b", "Long", half, std::nullopt}, false},
        {{"0000000g", "Beyond f", half, std::nullopt}, false},
        {{"0000000c", " \n ", half, std::nullopt}, false},
        {{"0000000d", "Bad", LayoutShape::grid(Cell{0, 1, 0, 0, 1, 1}), std::nullopt}, false},
        {{"0000000e", std::string(50, 'x'), half, std::nullopt}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(s.addCustomLayout(c.layout), c.added) << c.layout.id << " " << c.layout.name;
    ASSERT_EQ(s.customLayouts.size(), 2u);
    EXPECT_EQ(s.customLayouts[0].name, "Left");
    EXPECT_EQ(s.customLayouts[1].name, std::string(40, 'x'));

    // The loop ends on the size and not on i, so a refused add would keep it running; the ASSERT
    // stops it. With two layouts stored it adds 38, using ids from 0x100 to 0x125, clear of the
    // short ids above.
    for (int i = 0x100; s.customLayouts.size() < 40; ++i) ASSERT_TRUE(s.addCustomLayout({editHexId(i), "L", half, std::nullopt}));
    const auto full = s.customLayouts;
    // The id is unused and the name and shape are valid, so only the limit of 40 can cause the
    // refusal. The stored layouts must stay as they are; nothing makes room for the new one.
    EXPECT_FALSE(s.addCustomLayout({editHexId(0x999), "41st", half, std::nullopt}));
    EXPECT_EQ(s.customLayouts, full);
}

TEST(SettingsEdits, UpdatingLayoutsReplacesInPlace) {
    FenroSettings s;
    ASSERT_TRUE(s.addCustomLayout({"0000000a", "A", half, std::nullopt}));
    ASSERT_TRUE(s.addCustomLayout({"0000000b", "B", half, std::nullopt}));
    const auto before = s.customLayouts;
    // Three updates that must change nothing: an invalid shape, a blank name and an id that is not
    // stored. An update never adds a layout.
    s.updateCustomLayout({"0000000a", "A", LayoutShape::grid(Cell{0, 1, 0, 0, 1, 1}), std::nullopt});
    s.updateCustomLayout({"0000000a", "   ", half, std::nullopt});
    s.updateCustomLayout({"0000000c", "C", half, std::nullopt});
    EXPECT_EQ(s.customLayouts, before);

    const LayoutShape right = LayoutShape::grid(Cell{2, 1, 1, 0, 1, 1});
    s.updateCustomLayout({"0000000a", " Right ", right, wendrix::Shortcut{1, wendrix::Shortcut::Modifiers(3)}});
    EXPECT_EQ(s.customLayouts[0], (CustomLayout{"0000000a", "Right", right, wendrix::Shortcut{1, wendrix::Shortcut::Modifiers(3)}}));
    EXPECT_EQ(s.customLayouts[1].id, "0000000b");
    // The lookup returns the address of the stored element, not of a copy, so the pointer should
    // not be kept across edits that add or remove layouts.
    EXPECT_EQ(s.customLayout("0000000a"), &s.customLayouts[0]);
    EXPECT_EQ(s.customLayout("0000000f"), nullptr);
}

TEST(SettingsEdits, RemovingALayoutInlinesItsShape) {
    FenroSettings s;
    ASSERT_TRUE(s.addCustomLayout({"0000000a", "A", half, std::nullopt}));
    // The workspace has the same id as the layout. Ids need to be unique only within their own
    // list.
    ASSERT_TRUE(s.addWorkspace(Workspace::make("0000000a", "W1", std::nullopt,
                                               {editEntry("org.a", LayoutRef::custom("0000000a")),
                                                {"org.b", "B", LayoutRef::custom("0000000a"), 2}})));
    const ThrowSlot slot{ThrowRing::far, ThrowDirection::downLeft};
    s.pointer.slots[slot] = LayoutRef::custom("0000000a");
    // Written straight into the map, since no layout has this id. It shows that a removal touches
    // only references to a layout that was really there.
    s.pointer.slots[{ThrowRing::far, ThrowDirection::upLeft}] = LayoutRef::custom("0000000f");
    const FenroSettings before = s;
    s.removeCustomLayout("0000000f");  // no such layout: even the slot naming it stays
    EXPECT_EQ(s, before);

    // Looking for references by this argument after erasing the element would read a destroyed
    // string if it was passed by reference. The id has to be used up or copied before the layout
    // goes.
    s.removeCustomLayout(s.customLayouts[0].id);  // an id that lives in the layout being removed
    EXPECT_TRUE(s.customLayouts.empty());
    EXPECT_FALSE(s.pointer.slots.contains(slot));
    // Slots and workspace entries are treated differently: the slot is erased, while the entries
    // below keep their place by taking over the shape itself, along with their other fields. The
    // slot naming 0000000f stays, so exactly one is missing.
    EXPECT_EQ(s.pointer.slots.size(), before.pointer.slots.size() - 1);
    const auto& entries = s.workspaces[0].entries;
    EXPECT_EQ(entries[0], editEntry("org.a", LayoutRef::shape(half)));
    EXPECT_EQ(entries[1], (Workspace::Entry{"org.b", "B", LayoutRef::shape(half), 2}));
}

TEST(SettingsEdits, WorkspacesFollowTheLimits) {
    FenroSettings s;
    std::vector<Workspace::Entry> entries;
    for (int i = 0; i < 20; ++i) {
        // nextDisplay does not name a place for a window, so this one entry out of twenty is not
        // accepted.
        entries.push_back(editEntry("org.app" + std::to_string(i), i == 2 ? LayoutRef::command(Command::nextDisplay)
                                                                       : LayoutRef::command(Command::leftHalf)));
    }
    Workspace w;
    w.id = "0000000a";
    w.name = "  Work ";
    w.entries = entries;
    w.launch = true;
    ASSERT_TRUE(s.addWorkspace(w));
    // A reference into the stored list, used only before further workspaces are added, which could
    // move the elements.
    const Workspace& stored = s.workspaces[0];
    EXPECT_EQ(stored.name, "Work");
    // The unusable entry is dropped before the cut to 16, so 19 are left to choose from. app2 is
    // gone, which shifts the rest by one: index 2 holds app3 and index 15 holds app16. Cutting
    // first would leave only 15.
    ASSERT_EQ(stored.entries.size(), 16u);
    EXPECT_EQ(stored.entries[2].appId, "org.app3");
    EXPECT_EQ(stored.entries[15].appId, "org.app16");
    EXPECT_TRUE(stored.launch);

    for (const char* id : {"0000000a", "0000000A", "0000000", "0000000z"}) {
        w.id = id;
        EXPECT_FALSE(s.addWorkspace(w)) << id;
    }
    w.id = "0000000b";
    w.name = "\n";
    EXPECT_FALSE(s.addWorkspace(w));

    s.updateWorkspace(w);  // blank name: untouched
    w.id = "0000000c";
    w.name = "Elsewhere";
    s.updateWorkspace(w);  // not stored: nothing added
    EXPECT_EQ(s.workspaces.size(), 1u);
    w.id = "0000000a";
    w.name = "Renamed";
    // An update filters entries just as adding does: tileAll is no place for a single window, so
    // only org.y is kept.
    w.entries = {editEntry("org.x", LayoutRef::command(Command::tileAll)), editEntry("org.y", LayoutRef::command(Command::center))};
    s.updateWorkspace(w);
    EXPECT_EQ(s.workspaces[0].name, "Renamed");
    EXPECT_EQ(s.workspaces[0].entries, (std::vector<Workspace::Entry>{editEntry("org.y", LayoutRef::command(Command::center))}));
    EXPECT_EQ(s.workspace("0000000a"), &s.workspaces[0]);

    // Starts from the one stored workspace and adds 39, with ids 0x100 to 0x126. The ASSERT ends
    // the loop if an add is refused.
    for (int i = 0x100; s.workspaces.size() < 40; ++i) ASSERT_TRUE(s.addWorkspace(Workspace::make(editHexId(i), "W", {}, {})));
    EXPECT_FALSE(s.addWorkspace(Workspace::make(editHexId(0x999), "41st", {}, {})));
    s.removeWorkspace("0000000f");
    EXPECT_EQ(s.workspaces.size(), 40u);
    s.removeWorkspace("0000000a");
    EXPECT_EQ(s.workspaces.size(), 39u);
    EXPECT_EQ(s.workspace("0000000a"), nullptr);
}

TEST(SettingsEdits, ResetDraggingKeepsWhetherItIsOn) {
    for (bool on : {false, true}) {
        FenroSettings s;
        s.drag.on = on;
        s.drag.cornerSize = 60;
        s.drag.keys = DragKeys{3};
        EXPECT_FALSE(s.draggingIsDefault());
        s.resetDragging();
        // The reset covers every drag setting but this switch. draggingIsDefault leaves it out
        // too; otherwise it would report false after a reset with dragging on.
        EXPECT_EQ(s.drag.on, on);
        EXPECT_EQ(s.drag.cornerSize, 20);
        EXPECT_TRUE(s.draggingIsDefault());
    }
}

TEST(SettingsEdits, PuttingDraggingBackKeepsAnOnSwitchedSinceTheReset) {
    FenroSettings s;
    s.drag.on = true;
    s.drag.cornerSize = 60;
    s.drag.keys = DragKeys::control();
    s.drag.setAction(Zone::top, ZoneAction::nothing(), false);
    s.drag.setAction(Zone::left, ZoneAction::run(Command::full), true);
    // Taken before the reset, so the copy still says that dragging is on. Assigning it back whole
    // would undo the dragOff below; putBackDragging must take everything from it except that
    // switch.
    const DragSettings saved = s.drag;
    s.resetDragging();
    s.dragOff();
    EXPECT_FALSE(s.drag.on);
    s.putBackDragging(saved);
    EXPECT_FALSE(s.drag.on) << "switched off after the reset, and it stays off";
    DragSettings expected = saved;
    expected.on = false;
    EXPECT_EQ(s.drag, expected);
}

TEST(SettingsEdits, ToggleDragKeyAddsAMissingKeyAndTakesOutAHeldOne) {
    struct Case {
        std::int64_t held;
        std::int64_t key;
        std::int64_t after;
    };
    // The key's bits are taken out only when all of them are held, and otherwise added. Held 1
    // with key 3 has just one of the two bits, so the result is 3; held 3 with key 3 gives 0. A
    // key of 0 changes nothing, and bits outside the key are left alone, so 32 with 8 gives 40.
    const std::vector<Case> cases{
        {0, 1, 1}, {1, 1, 0}, {1, 2, 3}, {3, 2, 1}, {16, 16, 0}, {0, 16, 16},
        {1, 3, 3},   // a bit missing: the key's bits are added
        {3, 3, 0},   // all held: taken out
        {5, 0, 5},   // no bits: nothing
        {32, 8, 40}, // unknown bits from a file stay
    };
    for (const Case& c : cases) {
        FenroSettings s;
        s.drag.keys = DragKeys{c.held};
        s.toggleDragKey(DragKeys{c.key});
        EXPECT_EQ(s.drag.keys.raw, c.after) << c.held << " " << c.key;
    }
}

} // namespace
} // namespace fenro
