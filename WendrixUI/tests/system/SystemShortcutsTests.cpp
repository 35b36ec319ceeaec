#include "wendrix/system/KeyboardLayout.h"
#include "wendrix/system/SystemShortcuts.h"

#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimSystemHotKeys.h"

#include <gtest/gtest.h>

using platform::SimKeyLabels;
using platform::SimSystemHotKeys;
using wendrix::KeyboardLayout;
using wendrix::Shortcut;
using wendrix::SystemShortcuts;
using Entry = platform::SystemHotKeys::Entry;
using Set = std::unordered_set<Shortcut>;

namespace {
constexpr auto kCommand = Shortcut::Modifiers::command;
constexpr auto kControl = Shortcut::Modifiers::control;
} // namespace

TEST(SystemShortcuts, TakesOnlyEnabledWellFormedEntries) {
    SimSystemHotKeys system;
    system.entries = std::vector<Entry>{
        {true, 49, 0x100},             // ⌘Space
        {false, 48, 0x100},            // disabled: not reserved
        {true, 65535, 0x100},          // no key
        {true, -1, 0x100},             // out of range
        {true, 123, 0x1000 | 0x20000}, // ⌃← with an extra bit that is dropped
        {std::nullopt, 1, 0x100},      // no enabled flag
        {true, std::nullopt, 0x100},   // no key code (or not an integer)
        {true, 2, std::nullopt},       // no modifiers
        {true, 49, 0x100},             // a duplicate collapses
    };
    EXPECT_EQ(SystemShortcuts::current(system), (Set{{49, kCommand}, {123, kControl}}));
}

TEST(SystemShortcuts, AnUnreadableListReservesNothing) {
    SimSystemHotKeys system;
    EXPECT_TRUE(SystemShortcuts::current(system).empty()) << "the simulated desktop reserves nothing";
    system.entries = std::nullopt;
    EXPECT_TRUE(SystemShortcuts::current(system).empty());
}

TEST(KeyboardLayout, LabelsAreTrimmedAndKeepTheirCase) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {"a", "a"},
        {"Ä", "Ä"},
        {" ß\t", "ß"},
        {" ", std::nullopt},      // the space bar
        {"\r", std::nullopt},     // Return
        {"\x1b", std::nullopt},   // Escape
        {"\u00a0", std::nullopt}, // no-break space is white space too
        {"", std::nullopt},
        {"abcd", "abcd"},
        {"abcde", std::nullopt},  // more than the four code units a key can give
        {"😀", "😀"},             // two code units
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SimKeyLabels layout;
        layout.overrides[0] = c.text;
        EXPECT_EQ(KeyboardLayout::label(layout, 0), c.label) << c.text.value_or("(none)");
    }
}

TEST(KeyboardLayout, TextNamesTheKeyAsTheLayoutPrintsIt) {
    SimKeyLabels layout;
    EXPECT_EQ(KeyboardLayout::text(layout, 6, kControl), "Ctrl+Z");
    EXPECT_EQ(KeyboardLayout::text(layout, 49, kCommand), "Super+Space") << "no label: the kit's own name";
    layout.overrides[6] = "y"; // a German layout swaps Y and Z
    EXPECT_EQ(KeyboardLayout::text(layout, 6, kControl), "Ctrl+Y");
    layout.noLayout = true;
    EXPECT_EQ(KeyboardLayout::text(layout, 6, kControl), "Ctrl+Z") << "no layout: the ANSI name";
    EXPECT_EQ(KeyboardLayout::text(layout, 200, {}), "#200");
}
