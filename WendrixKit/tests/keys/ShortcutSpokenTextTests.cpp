/*
 * Checks the spoken form of a shortcut, which uses words such as "Left Arrow" where the displayed
 * form uses symbols.
 */
#include "wendrix/keys/ShortcutSpokenText.h"

#include <gtest/gtest.h>

using namespace wendrix;
using M = Shortcut::Modifiers;

TEST(ShortcutSpokenText, ModifiersInTheDesktopsOrderThenTheKey) {
    struct Case {
        Shortcut shortcut;
        std::optional<std::string_view> typed;
        const char* expected;
    };
    // The first row sets its modifiers in reverse, yet Ctrl is still spoken first. Typed text
    // counts only for keys without a fixed name, and a key with neither falls back to its number.
    const Case cases[] = {
        {{123, M::option | M::control}, std::nullopt, "Ctrl+Alt+Left Arrow"},
        {{0, M::command | M::shift | M::option | M::control}, std::nullopt, "Ctrl+Alt+Shift+Super+A"},
        {{0, {}}, "q", "Q"},
        {{122, {}}, std::nullopt, "F1"}, // no modifier: no "+" in front
        {{200, {}}, std::nullopt, "#200"},
        {{121, M::command}, "x", "Super+Page Down"}, // spoken names win over the typed text
        {{122, M::shift}, std::nullopt, "Shift+F1"},
        {{49, M(M::control.rawValue | 16)}, std::nullopt, "Ctrl+Space"}, // unknown bits say nothing
    };
    for (const auto& c : cases) EXPECT_EQ(spokenText(c.shortcut, c.typed), c.expected) << c.expected;
}
