/*
 * Turns stored shortcuts, a key code with a set of modifiers, into the text KWin uses for them,
 * and compares it with a table. Modifiers come out in a fixed order, Meta, Ctrl, Alt, Shift,
 * whatever order they were combined in.
 */
#include "platform/kwin/KWinShortcutText.h"

#include <gtest/gtest.h>

namespace {

using platform::kwin::KWinShortcutText;
using wendrix::Shortcut;
using M = Shortcut::Modifiers;

TEST(KWinShortcutText, StoredCombinationsReadAsKWinNamesThem) {
    const M hyper = M::control | M::option | M::command;
    struct Case {
        Shortcut shortcut;
        std::optional<std::string> text;
    };
    // Key code 0 is a real key, A, and must not be read as no key; a code without a usable name
    // gives nullopt, not a text of modifiers alone.
    const Case cases[] = {
        {{123, hyper}, "Meta+Ctrl+Alt+Left"},
        {{124, hyper | M::shift}, "Meta+Ctrl+Alt+Shift+Right"},
        {{126, M::control | M::option}, "Ctrl+Alt+Up"},
        {{36, M::command}, "Meta+Return"},
        {{0, hyper}, "Meta+Ctrl+Alt+A"},
        {{18, hyper}, "Meta+Ctrl+Alt+1"},
        {{24, hyper}, "Meta+Ctrl+Alt+="},
        {{27, hyper}, "Meta+Ctrl+Alt+-"},
        {{49, M::option}, "Alt+Space"},
        {{122, {}}, "F1"},
        {{53, M::control}, "Ctrl+Esc"},
        {{55, hyper}, std::nullopt},   // the command key itself
        {{9999, hyper}, std::nullopt}, // a key without a name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut.displayText());
        EXPECT_EQ(KWinShortcutText::of(c.shortcut), c.text);
    }
}

} // namespace
