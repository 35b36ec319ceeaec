/*
 * Checks how a shortcut is spelled out in words: the modifiers in one fixed order, however they
 * were combined, then the key. A spoken name for the key's code comes first, then the typed text,
 * and without either the code decides.
 */
#include "wendrix/ShortcutSpokenText.h"

#include <gtest/gtest.h>

using namespace wendrix;
using M = Shortcut::Modifiers;

TEST(ShortcutSpokenText, ModifiersInTableOrderThenTheKey) {
    struct Case {
        Shortcut shortcut;
        std::optional<std::string_view> typed;
        const char* expected;
    };
    const Case cases[] = {
        {{123, M::option | M::control}, std::nullopt, "Control-Option-Left Arrow"},
        {{0, M::command | M::shift | M::option | M::control}, std::nullopt, "Control-Option-Shift-Command-A"},
        {{0, {}}, "q", "Q"},
        {{200, {}}, std::nullopt, "#200"},
        {{121, M::command}, "x", "Command-Page Down"}, // spoken names win over the typed text
        {{122, M::shift}, std::nullopt, "Shift-F1"},
        {{49, M(M::control.rawValue | 16)}, std::nullopt, "Control-Space"}, // unknown bits say nothing
    };
    // The expected text is added to the failure message to tell the rows apart.
    for (const auto& c : cases) EXPECT_EQ(spokenText(c.shortcut, c.typed), c.expected) << c.expected;
}
